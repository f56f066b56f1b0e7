// SPDX-License-Identifier: MIT
// Showing a window beside another without the keyboard leaving the other one. Window
// managers differ: some honour a window shown without activation, some focus every new
// window anyway, some focus a window that is raised; on Wayland an application cannot
// take the focus back at all.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractButton;
class QWidget;

// `window` belongs to `owner`: window managers keep it above `owner` and give `owner` the
// keyboard back when it closes. Before `window` is first shown.
void BelongTo(QWidget& window, const QWidget& owner);

// For a while after arm(), any activation of its window hands the keyboard straight back
// to the owner. A child of that window; one per window.
class KeyboardKeeper : public QObject {
    Q_OBJECT
public:
    struct Timing {
        int hold; // ms after arm() during which an activation is undone
        int retry; // ms between requests to hand the keyboard back
    };

    // The window's keeper, made at the first call.
    static KeyboardKeeper& of(QWidget& shown);

    // From now on, for timing.hold ms. Before the window is shown or raised.
    void arm(QWidget& owner, Timing timing);
    // Takes effect at once: a hold already over stays over.
    void setTiming(Timing timing);
    bool holding() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyboardKeeper(QWidget& shown);
    void giveBack();

    QPointer<QWidget> shown_;
    QPointer<QWidget> owner_;
    QElapsedTimer since_;
    Timing timing_{0, 0};
    QTimer retry_;
};

// Keys typed into its window go on to the owner: a key that is the shortcut of one of its
// buttons presses that button, any other goes to its focused control. For a window with
// no keys of its own that may keep the keyboard where it cannot be handed back. A child of
// that window; one per window.
class KeyPasser : public QObject {
    Q_OBJECT
public:
    // The window's passer, made at the first call, passing keys on to `owner` from now on.
    static KeyPasser& of(QWidget& window, QWidget& owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyPasser(QWidget& window);
    QAbstractButton* buttonFor(QKeyCombination key) const;

    QPointer<QWidget> owner_;
};
