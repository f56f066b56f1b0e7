// SPDX-License-Identifier: MIT
#include "KeepKeyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// How long after a show a window manager may still hand the new window the focus: it
// focuses it when it maps it, which can come well after the show was asked for.
constexpr int SettleTime = 1500; // ms
constexpr int RetryInterval = 100; // ms

class KeyboardKeeper : public QObject {
public:
    static constexpr QLatin1StringView Name{"keyboardKeeper"};

    KeyboardKeeper(QWidget& shown, QWidget& owner) : QObject(&shown), shown_(&shown), owner_(&owner)
    {
        setObjectName(Name);
        shown.installEventFilter(this);
        // Some window managers let a request to hand the focus back go unheard while they
        // are still busy mapping the new window: it is asked again until they are done.
        retry_.setInterval(RetryInterval);
        connect(&retry_, &QTimer::timeout, this, [this] { giveBack(); });
    }

    void arm(QWidget& owner)
    {
        owner_ = &owner;
        since_.start();
        retry_.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == shown_ && event->type() == QEvent::WindowActivate)
            giveBack();
        return false;
    }

private:
    void giveBack()
    {
        if (!since_.isValid() || since_.hasExpired(SettleTime) || !shown_ || !owner_) {
            retry_.stop();
            return;
        }
        if (shown_->isActiveWindow() && owner_->isVisible())
            owner_->activateWindow();
    }

    QPointer<QWidget> shown_;
    QPointer<QWidget> owner_;
    QElapsedTimer since_;
    QTimer retry_;
};

class KeyPasser : public QObject {
public:
    static constexpr QLatin1StringView Name{"keyPasser"};

    KeyPasser(QWidget& window, QWidget& owner) : QObject(&window), owner_(&owner)
    {
        setObjectName(Name);
        window.installEventFilter(this);
    }

    void setOwner(QWidget& owner) { owner_ = &owner; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (!key || !owner_ || !owner_->isVisible() || !owner_->isEnabled())
            return false;
        const auto* original = static_cast<QKeyEvent*>(event);
        if (QAbstractButton* button = buttonFor(original->keyCombination())) {
            if (event->type() == QEvent::KeyPress)
                button->click();
            return true;
        }
        QWidget* target = owner_->focusWidget() ? owner_->focusWidget() : owner_.data();
        QKeyEvent copy(original->type(), original->key(), original->modifiers(), original->text(),
                       original->isAutoRepeat(), ushort(original->count()));
        QCoreApplication::sendEvent(target, &copy);
        return true;
    }

private:
    QAbstractButton* buttonFor(QKeyCombination key) const
    {
        const QKeySequence pressed(key);
        for (QAbstractButton* button : owner_->findChildren<QAbstractButton*>())
            if (button->shortcut() == pressed && button->isVisible() && button->isEnabled())
                return button;
        return nullptr;
    }

    QPointer<QWidget> owner_;
};

} // namespace

void BelongTo(QWidget& window, const QWidget& owner)
{
    window.winId(); // the native window, to hold its owner
    if (QWindow* handle = window.windowHandle(); handle && owner.windowHandle())
        handle->setTransientParent(owner.windowHandle());
}

void KeepKeyboardWhileShowing(QWidget& shown, QWidget& owner)
{
    // By name and dynamic_cast: Qt 6.8's findChild<T> wants T to carry Q_OBJECT.
    auto* keeper = dynamic_cast<KeyboardKeeper*>(
        shown.findChild<QObject*>(KeyboardKeeper::Name, Qt::FindDirectChildrenOnly));
    if (!keeper)
        keeper = new KeyboardKeeper(shown, owner);
    keeper->arm(owner);
}

void PassKeysOn(QWidget& window, QWidget& owner)
{
    if (auto* passer = dynamic_cast<KeyPasser*>(
            window.findChild<QObject*>(KeyPasser::Name, Qt::FindDirectChildrenOnly)))
        passer->setOwner(owner);
    else
        new KeyPasser(window, owner);
}
