// SPDX-License-Identifier: MIT
// Every event handler runs inside Guarded(): an error the game does not expect ends the
// action and shows the standard error box, and the program goes on. Exceptions never
// reach Qt's event loop. A log that cannot be saved is the game's own result, shown in
// the same box.
#pragma once

#include <exception>
#include <utility>

class QString;

void ShowErrorBox(const QString& message);
void ShowErrorBox(const char* what);

template <class Handler>
void Guarded(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
    }
}

// A slot for connect() that runs object's handler inside Guarded(); the signal's
// arguments are not passed on.
template <class Object>
auto GuardedSlot(Object* object, void (Object::*handler)())
{
    return [object, handler] { Guarded([object, handler] { (object->*handler)(); }); };
}
