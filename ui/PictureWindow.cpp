// SPDX-License-Identifier: MIT
#include "ui/PictureWindow.h"

#include <QCloseEvent>
#include <QFont>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <numbers>

#include "ui/Guard.h"
#include "ui/WindowTexts.h"
#include "widgets/ClassicBorder.h"
#include "widgets/ClassicCanvas.h"
#include "widgets/ClassicFont.h"
#include "widgets/NoMaximise.h"

namespace {

constexpr int RedrawInterval = 1000; // ms
constexpr double AngleStep = 2 * std::numbers::pi / 9;
constexpr int Radius = 100;
constexpr int Centre = 100;
constexpr int Shift = 10; // everything tied to a point is drawn this far right and down

constexpr QRgb Black = 0xff000000;
constexpr QRgb GreenLine = 0xff008000;
constexpr QRgb BlueLine = 0xff00ffff; // the blue side's connections are drawn in aqua

// k·α in extended precision, the sum stored as a double, then rounded to nearest even.
void computePoint(PictureDrawingState& d, int k)
{
    const long double angle = static_cast<long double>(k) * d.AngleStep;
    d.X = static_cast<double>(Radius * std::cos(angle) + Centre);
    d.Y = static_cast<double>(Radius * std::sin(angle) + Centre);
    d.Points[k] = {static_cast<std::uint16_t>(std::lrint(d.X)),
                   static_cast<std::uint16_t>(std::lrint(d.Y))};
}

void computeLabelOffsets(PictureDrawingState& d, const PicturePoint& point)
{
    d.LabelOffsetX = point.x >= Centre ? 2 : -10;
    d.LabelOffsetY = point.y >= Centre ? 2 : -7;
}

int drawnX(const PictureDrawingState& d, int point) { return d.Points[point].x + Shift; }
int drawnY(const PictureDrawingState& d, int point) { return d.Points[point].y + Shift; }

void drawLabel(ClassicCanvas& canvas, const PictureDrawingState& d, int point)
{
    const PicturePoint& p = d.Points[point];
    canvas.textOut(p.x + d.LabelOffsetX + Shift, p.y + d.LabelOffsetY + Shift,
                   QString::number(point));
}

} // namespace

PictureWindow::PictureWindow(const BoardCells& board, QWidget* parent)
    : QWidget(parent, DialogBorder), board_(board)
{
    setupUi(this);
    RefuseMaximise(*this); // fixed size: on Wayland a maximised window would end the game
    redrawTimer_ = new QTimer(this);
    redrawTimer_->setInterval(RedrawInterval);
    // A coarse timer may slip by up to 5 % a tick; the picture keeps to once a second.
    redrawTimer_->setTimerType(Qt::PreciseTimer);

    QFont font = ClassicFont(u"MS Sans Serif", -11);
    // The labels were written in a bitmap font: crisp digits, no grey fringes.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
    setFont(font);
    setAttribute(Qt::WA_QuitOnClose, false);

    connect(redrawTimer_, &QTimer::timeout, this, GuardedSlot(this, &PictureWindow::redrawTick));
    PaintBox1->setAccessibleDescription(positionInWords());
    setAccessibleDescription(PaintBox1->accessibleDescription()); // "where am I" in the window
}

PictureWindow::~PictureWindow() = default;

void PictureWindow::redrawOnExpose()
{
    if (!redrawTimer_->isActive()) // start() would restart a running timer
        redrawTimer_->start();
    drawPicture();
}

void PictureWindow::redrawTick()
{
    drawPicture();
}

void PictureWindow::stopRedrawing()
{
    redrawTimer_->stop();
}

void PictureWindow::drawPicture()
{
    const QRgb face = palette().color(backgroundRole()).rgb();
    ClassicCanvas canvas(PaintBox1->canvas(), PaintBox1->font(),
                         PaintBox1->palette().color(PaintBox1->backgroundRole()).rgb(),
                         PaintBox1->palette().color(QPalette::WindowText).rgb());

    // The background rectangle erases the previous picture; its outline is invisible.
    canvas.setPenColor(face);
    canvas.rectangle(0, 0, PaintBox1->width(), PaintBox1->height());
    // Not shifted: it sits 10 pixels up and left of the drawn centre.
    canvas.setPixel(Centre, Centre, Black);
    canvas.setPenColor(Black);

    PictureDrawingState& d = drawing_;
    d.AngleStep = AngleStep;
    d.Points[0] = {Centre, Centre};
    computePoint(d, 1);
    for (int k = 2; k <= 9; ++k) {
        computePoint(d, k);
        canvas.moveTo(drawnX(d, k), drawnY(d, k));
        canvas.lineTo(drawnX(d, k - 1), drawnY(d, k - 1));
        computeLabelOffsets(d, d.Points[k - 1]);
        drawLabel(canvas, d, k - 1);
    }
    canvas.moveTo(drawnX(d, 1), drawnY(d, 1));
    canvas.lineTo(drawnX(d, 9), drawnY(d, 9));
    // Label 9 keeps the offsets left over from point 8, so it sits above the point.
    drawLabel(canvas, d, 9);
    canvas.textOut(Centre + 6, Centre + 6, QStringLiteral("0"));

    // Only the upper triangle: each connection once, later ones over earlier ones.
    for (int i = 0; i < PointCount; ++i) {
        for (int j = i; j < PointCount; ++j) {
            const auto cell = static_cast<std::int8_t>(board_[i][j]);
            if (cell > 1) { // CellSelf is negative as a signed byte
                canvas.moveTo(drawnX(d, i), drawnY(d, i));
                canvas.setPenColor(cell == CellGreen ? GreenLine : BlueLine);
                canvas.lineTo(drawnX(d, j), drawnY(d, j));
            }
        }
    }

    ++drawings_;
    PaintBox1->update();
    // Told to a screen reader only when the position has changed.
    if (const QString words = positionInWords(); words != PaintBox1->accessibleDescription()) {
        PaintBox1->setAccessibleDescription(words);
        setAccessibleDescription(words);
    }
}

QString PictureWindow::positionInWords() const
{
    QStringList green;
    QStringList blue;
    QStringList free;
    for (int i = 0; i < PointCount; ++i) {
        for (int j = i + 1; j < PointCount; ++j) {
            const QString connection = Text::ConnectionInWords.toString().arg(i).arg(j);
            if (board_[i][j] == CellGreen)
                green.append(connection);
            else if (board_[i][j] == CellBlue)
                blue.append(connection);
            else if (board_[i][j] == CellFree)
                free.append(connection);
        }
    }
    const auto listed = [](const QStringList& connections) {
        return connections.isEmpty() ? Text::NoConnections.toString() : connections.join(Text::ConnectionsBetween);
    };
    QString words = Text::PictureInWords.toString().arg(listed(green), listed(blue), QString::number(free.size()));
    if (!free.isEmpty() && free.size() <= Text::FreeConnectionsNamed)
        words += Text::FreeConnectionsInWords.toString().arg(listed(free));
    return words;
}

void PictureWindow::showEvent(QShowEvent* event)
{
    // Real repaints come to the native window as expose (or platform paint) events;
    // the repaints the drawing itself asks for never do, so they cannot loop.
    QWindow* window = windowHandle();
    if (window && window != watchedWindow_) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        window->installEventFilter(this);
        watchedWindow_ = window;
    }
    QWidget::showEvent(event);
}

bool PictureWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedWindow_) {
        const bool exposed = event->type() == QEvent::Expose &&
                             static_cast<QWindow*>(watched)->isExposed();
        if (exposed || event->type() == QEvent::Paint)
            Guarded([this] { redrawOnExpose(); });
    }
    return QWidget::eventFilter(watched, event);
}

void PictureWindow::closeEvent(QCloseEvent* event)
{
    stopRedrawing();
    QWidget::closeEvent(event);
}

QString PictureWindow::shownInWords() const
{
    return Text::PictureShownSaid.toString().arg(windowTitle(), positionInWords());
}
