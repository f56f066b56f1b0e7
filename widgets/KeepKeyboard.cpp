// SPDX-License-Identifier: MIT
#include "KeepKeyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <QWindow>

// Keeps the keyboard with an owner window while another is shown beside it, in two ways.
// KeyboardKeeper, once armed, asks for the owner to be activated when its own window becomes
// active and again at each timer tick, until the hold runs out. KeyPasser leaves the focus where
// it is and sends the key events on to the owner instead. Both are event filters parented to the
// shown window, where of() finds them again.
void BelongTo(QWidget& window, const QWidget& owner)
{
    window.winId(); // the native window, to hold its owner
    if (QWindow* handle = window.windowHandle(); handle && owner.windowHandle())
        handle->setTransientParent(owner.windowHandle());
}

KeyboardKeeper& KeyboardKeeper::of(QWidget& shown)
{
    if (auto* keeper = shown.findChild<KeyboardKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        return *keeper;
    return *new KeyboardKeeper(shown);
}

KeyboardKeeper::KeyboardKeeper(QWidget& shown) : QObject(&shown), shown_(&shown)
{
    shown.installEventFilter(this);
    // Some window managers let a request to hand the focus back go unheard while they
    // are still busy mapping the new window: it is asked again until they are done.
    connect(&retry_, &QTimer::timeout, this, [this] { giveBack(); });
}

void KeyboardKeeper::arm(QWidget& owner, Timing timing)
{
    owner_ = &owner;
    // The clock must run before setTiming(), which stops the timer and invalidates the clock when
    // holding() is false.
    since_.start();
    setTiming(timing);
    if (holding())
        retry_.start();
}

void KeyboardKeeper::setTiming(Timing timing)
{
    timing_ = timing;
    retry_.setInterval(timing.retry);
    // With 600 ms gone, a hold of 500 invalidates the clock, so a later hold of 1000 cannot revive
    // it.
    if (!holding()) {
        since_.invalidate();
        retry_.stop();
    }
}

bool KeyboardKeeper::holding() const
{
    return since_.isValid() && since_.elapsed() < timing_.hold;
}

bool KeyboardKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == shown_ && event->type() == QEvent::WindowActivate)
        giveBack();
    return false;
}

void KeyboardKeeper::giveBack()
{
    if (!holding() || !shown_ || !owner_) {
        since_.invalidate();
        retry_.stop();
        return;
    }
    // While the window is not active nothing is asked, but the timer runs on until the hold ends.
    if (shown_->isActiveWindow() && owner_->isVisible())
        owner_->activateWindow();
}

KeyPasser& KeyPasser::of(QWidget& window, QWidget& owner)
{
    auto* passer = window.findChild<KeyPasser*>(QString(), Qt::FindDirectChildrenOnly);
    if (!passer)
        passer = new KeyPasser(window);
    passer->owner_ = &owner;
    return *passer;
}

KeyPasser::KeyPasser(QWidget& window) : QObject(&window)
{
    window.installEventFilter(this);
}

bool KeyPasser::eventFilter(QObject*, QEvent* event)
{
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!key || !owner_ || !owner_->isVisible() || !owner_->isEnabled())
        return false;
    const auto* original = static_cast<QKeyEvent*>(event);
    if (QAbstractButton* button = buttonFor(original->keyCombination())) {
        // The release is swallowed as well, or the owner's focused control would get one without
        // its press.
        if (event->type() == QEvent::KeyPress)
            button->click();
        return true;
    }
    // focusWidget() remembers the owner's last focused child even while the owner is not the
    // active window.
    QWidget* target = owner_->focusWidget() ? owner_->focusWidget() : owner_.data();
    QKeyEvent copy(original->type(), original->key(), original->modifiers(), original->text(),
                   original->isAutoRepeat(), ushort(original->count()));
    QCoreApplication::sendEvent(target, &copy);
    return true;
}

QAbstractButton* KeyPasser::buttonFor(QKeyCombination key) const
{
    const QKeySequence pressed(key);
    for (QAbstractButton* button : owner_->findChildren<QAbstractButton*>())
        if (button->shortcut() == pressed && button->isVisible() && button->isEnabled())
            return button;
    return nullptr;
}
