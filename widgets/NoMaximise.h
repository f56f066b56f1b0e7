// SPDX-License-Identifier: MIT
// A window of fixed size is never left maximised. On Wayland Qt draws the title bar
// itself and offers maximise there whatever the window's flags, and the compositor
// maximises any window from its own keys (weston's Super+Shift+M) or title bar; it then
// configures the whole screen, and a window that keeps its fixed size is a protocol error
// that ends the process. So the maximised size is taken, the form drawn as it is with the
// rest in the window's colour, and the window asks back for its own size at once. Under
// native Wayland the compositor's maximise comes unannounced, so there the window's
// native size is never bounded above; the form keeps its own size and is brought back to
// it whenever the compositor leaves it another.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;
class QWindow;

// A child of the window it watches; one per window.
class MaximiseRefuser : public QObject {
    Q_OBJECT
public:
    explicit MaximiseRefuser(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch();
    void resized();
    bool unbounded() const;

    QPointer<QWidget> window_;
    QPointer<QWindow> watched_;
    QSize fixed_;
    bool relaxed_ = false;
};

// Gives `window` its refuser, unless it has one already.
void RefuseMaximise(QWidget& window);
