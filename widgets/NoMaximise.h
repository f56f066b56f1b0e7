// SPDX-License-Identifier: MIT
// A window of fixed size is never left maximised. On Wayland Qt draws the title bar
// itself and offers maximise there whatever the window's flags; the compositor then
// configures the whole screen, and a window that keeps its fixed size is a protocol error
// that ends the process. So the maximised size is taken for the moment it is asked for,
// and the window is put back to its own size at once.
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

    QPointer<QWidget> window_;
    QPointer<QWindow> watched_;
    QSize fixed_;
    bool relaxed_ = false;
};

// Gives `window` its refuser, unless it has one already.
void RefuseMaximise(QWidget& window);
