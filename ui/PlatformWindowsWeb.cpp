// SPDX-License-Identifier: MIT
// In a browser tab, often a phone's: the picture where it is seen whole without covering the
// main window, and the windows drawn again sharp when the screen's pixel ratio changes.
#include "ui/PlatformWindows.h"

#include <QApplication>
#include <QEvent>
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

void PlaceAgainWhenCut(QWidget& window, const std::function<void()>& placeAgain)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QObject::connect(screen, &QScreen::availableGeometryChanged, &window,
                     [&window, placeAgain](const QRect& area) {
                         if (window.isVisible() && !area.contains(FrameNow(window)))
                             placeAgain();
                     });
}

namespace {

// Qt's windows in a page keep the canvas they were given at the ratio they were last placed
// at: told of the new ratio (as a window is next painted), each is placed again where it is,
// which gives it a canvas for that ratio, just before it is painted whole.
class CanvasAtNewRatio : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DevicePixelRatioChange || !watched->isWidgetType())
            return false;
        const auto* window = static_cast<QWidget*>(watched);
        QWindow* handle = window->isWindow() ? window->windowHandle() : nullptr;
        if (handle && handle->handle() && window->isVisible())
            handle->handle()->setGeometry(handle->geometry());
        return false;
    }
};

std::unique_ptr<qstdweb::EventCallback> onResolution;

void watchResolution();

// Qt learns of a new ratio only as it paints a window: each is painted now.
void ratioMayHaveChanged()
{
    QTimer::singleShot(0, qApp, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->update();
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
    qApp->installEventFilter(new CanvasAtNewRatio(qApp));
    static qstdweb::EventCallback onResize(val::global("window"), "resize", [](val) { ratioMayHaveChanged(); });
    // A pinch or a turned phone changes the page's scale, which Qt draws at.
    if (val viewport = val::global("window")["visualViewport"]; !viewport.isUndefined()) {
        static qstdweb::EventCallback onScale(viewport, "resize", [](val) { ratioMayHaveChanged(); });
    }
    watchResolution();
}
