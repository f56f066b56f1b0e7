// SPDX-License-Identifier: MIT
// In a browser tab, often a phone's: the picture where it is seen whole without covering the
// main window, and the windows drawn again sharp when the screen's pixel ratio changes.
#include "ui/PlatformWindows.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtCore/private/qstdweb_p.h>
#include <qpa/qplatformwindow.h>

#include <emscripten/val.h>

#include <memory>
#include <string>

#include "widgets/WindowPlacement.h"

using emscripten::val;

QPoint PictureCorner(const QRect& mainFrame, QSize pictureFrame)
{
    // A phone's page is as wide as the main window, and taller than both windows together.
    return BesideOrBelowCorner(mainFrame, pictureFrame, AreaHolding(mainFrame));
}

namespace {

qreal drawnRatio = 0;
std::unique_ptr<qstdweb::EventCallback> onResolution;

// Qt keeps each window's canvas at the size it had for the ratio it was last placed at, and
// paints into it only what changed: each window is placed again where it is, which gives it
// a canvas for the new ratio, and painted whole.
void redrawIfRatioChanged()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 0;
    if (!screen || ratio == drawnRatio)
        return;
    drawnRatio = ratio;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QWindow* handle = window->windowHandle();
        if (!window->isVisible() || !handle || !handle->handle())
            continue;
        handle->handle()->setGeometry(handle->geometry());
        window->update();
    }
}

void watchResolution();

// After the browser's event, once Qt has taken the new sizes.
void ratioMayHaveChanged()
{
    QTimer::singleShot(0, qApp, [] {
        redrawIfRatioChanged();
        watchResolution();
    });
}

// The page zoomed or moved to a screen of another density: the query for the present
// ratio stops matching. Asked again for each new ratio.
void watchResolution()
{
    const double ratio = val::global("window")["devicePixelRatio"].as<double>();
    const std::string query = "(resolution: " + std::to_string(ratio) + "dppx)";
    val media = val::global("window").call<val>("matchMedia", query);
    onResolution = std::make_unique<qstdweb::EventCallback>(media, "change", [](val) { ratioMayHaveChanged(); });
}

} // namespace

void RedrawOnPixelRatioChange()
{
    static qstdweb::EventCallback onResize(val::global("window"), "resize", [](val) { ratioMayHaveChanged(); });
    // A pinch or a turned phone changes the page's scale, which Qt draws at.
    if (val viewport = val::global("window")["visualViewport"]; !viewport.isUndefined()) {
        static qstdweb::EventCallback onScale(viewport, "resize", [](val) { ratioMayHaveChanged(); });
    }
    drawnRatio = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 0;
    watchResolution();
}
