// SPDX-License-Identifier: MIT
// Typed characters as key presses. Qt in a browser page hands every one-character key to
// a text control as committed text, not as a key press, so a control's own keys (Space
// and Enter in a move field) would never be seen and Space would land in the text. Each
// such character goes to the control as the press and release it was, as on the desktop.
// Compositions (an input method's preedit, a replacement) pass unchanged.
#pragma once

#include <QObject>

class TypedCharactersAsKeys : public QObject {
    Q_OBJECT
public:
    // Watches `application` from the start and lives as long as it.
    explicit TypedCharactersAsKeys(QObject& application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installed on the application: it sees the input of every control.
void TypeCharactersAsKeys(QObject& application);
