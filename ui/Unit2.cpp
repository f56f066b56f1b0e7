// SPDX-License-Identifier: MIT
#include "ui/Unit2.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "game/Board.h"
#include "ui/Guard.h"
#include "ui_Unit2.h"
#include "widgets/ClassicFont.h"
#include "widgets/WindowPlacement.h"

TForm2* Form2 = nullptr;
PictureDrawingState PictureDrawing;

namespace {

constexpr int RedrawInterval = 1000; // ms
constexpr double AngleStep = 2 * std::numbers::pi / 9;
constexpr int Radius = 100;
constexpr int Centre = 100;
constexpr int Shift = 10; // everything tied to a point is drawn this far right and down

constexpr QRgb Black = 0xff000000;
constexpr QRgb GreenLine = 0xff008000;
constexpr QRgb BlueLine = 0xff00ffff; // blue connections are drawn in aqua, as always

// The few canvas calls the drawing needs, with the meanings the drawing was written
// for: Rectangle covers [x1, x2) × [y1, y2), the brush inside the pen's outline;
// LineTo leaves out its end pixel; TextOut fills the text's box with the brush.
// Pixels and lines are written straight into the image: a one-pixel solid pen needs
// no painter, and QPainter's general line path costs several microseconds a line.
class ClassicCanvas {
public:
    ClassicCanvas(QImage& image, const QFont& font, QRgb brush, QRgb text)
        : image_(image), bits_(image.bits()), stride_(image.bytesPerLine()),
          width_(image.width()), height_(image.height()), font_(font), metrics_(font),
          brush_(brush), text_(text)
    {
        Q_ASSERT(image.format() == QImage::Format_RGB32);
    }

    void SetPenColor(QRgb color) { pen_ = color; }

    void Rectangle(int x1, int y1, int x2, int y2)
    {
        fill(x1, y1, x2, y2, brush_);
        fill(x1, y1, x2, y1 + 1, pen_);
        fill(x1, y2 - 1, x2, y2, pen_);
        fill(x1, y1, x1 + 1, y2, pen_);
        fill(x2 - 1, y1, x2, y2, pen_);
    }

    void SetPixel(int x, int y, QRgb color) { plot(x, y, color); }

    void MoveTo(int x, int y)
    {
        x_ = x;
        y_ = y;
    }

    // Bresenham from the current position up to, not including, (x, y). Works on
    // locals: the pixel stores could otherwise alias the members and force reloads.
    void LineTo(int x, int y)
    {
        int px = x_;
        int py = y_;
        const int dx = std::abs(x - px);
        const int dy = -std::abs(y - py);
        const int sx = px < x ? 1 : -1;
        const int sy = py < y ? 1 : -1;
        const int width = width_;
        const int height = height_;
        const QRgb pen = pen_;
        uchar* const bits = bits_;
        const qsizetype stride = stride_;
        int error = dx + dy;
        while (px != x || py != y) {
            if (px >= 0 && py >= 0 && px < width && py < height)
                reinterpret_cast<QRgb*>(bits + py * stride)[px] = pen;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                px += sx;
            }
            if (twice <= dx) {
                error += dx;
                py += sy;
            }
        }
        x_ = x;
        y_ = y;
    }

    void TextOut(int x, int y, const QString& text)
    {
        fill(x, y, x + metrics_.horizontalAdvance(text), y + metrics_.height(), brush_);
        if (!painter_) {
            painter_.emplace(&image_);
            painter_->setFont(font_);
            painter_->setPen(QColor(text_));
        }
        painter_->drawText(QPoint(x, y + metrics_.ascent()), text);
    }

private:
    QRgb* row(int y) { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }

    void plot(int x, int y, QRgb color)
    {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            row(y)[x] = color;
    }

    void fill(int x1, int y1, int x2, int y2, QRgb color)
    {
        if (x1 <= 0 && y1 <= 0 && x2 >= width_ && y2 >= height_) {
            image_.fill(color); // Qt's wide fill; the image is not shared, bits_ stays
            return;
        }
        x1 = std::max(x1, 0);
        y1 = std::max(y1, 0);
        x2 = std::min(x2, width_);
        y2 = std::min(y2, height_);
        for (int y = y1; y < y2; ++y)
            std::fill(row(y) + x1, row(y) + std::max(x1, x2), color);
    }

    QImage& image_;
    uchar* const bits_; // taken before any painter starts on the image
    const qsizetype stride_;
    const int width_;
    const int height_;
    QFont font_;
    QFontMetrics metrics_;
    QRgb brush_;
    QRgb text_;
    QRgb pen_ = 0xff000000;
    int x_ = 0;
    int y_ = 0;
    std::optional<QPainter> painter_; // for the labels only, begun at the first one
};

// k·α in extended precision, the sum stored as a double, then rounded to nearest even.
void computePoint(int k)
{
    PictureDrawingState& d = PictureDrawing;
    const long double angle = static_cast<long double>(k) * d.AngleStep;
    d.X = static_cast<double>(Radius * std::cos(angle) + Centre);
    d.Y = static_cast<double>(Radius * std::sin(angle) + Centre);
    d.Points[k] = {static_cast<std::uint16_t>(std::lrint(d.X)),
                   static_cast<std::uint16_t>(std::lrint(d.Y))};
}

void computeLabelOffsets(const PicturePoint& point)
{
    PictureDrawing.LabelOffsetX = point.x >= Centre ? 2 : -10;
    PictureDrawing.LabelOffsetY = point.y >= Centre ? 2 : -7;
}

int drawnX(int point) { return PictureDrawing.Points[point].x + Shift; }
int drawnY(int point) { return PictureDrawing.Points[point].y + Shift; }

void drawLabel(ClassicCanvas& canvas, int point)
{
    const PicturePoint& p = PictureDrawing.Points[point];
    canvas.TextOut(p.x + PictureDrawing.LabelOffsetX + Shift,
                   p.y + PictureDrawing.LabelOffsetY + Shift, QString::number(point));
}

} // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    // The image covers the whole box, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& PaintBox::Canvas()
{
    if (canvas_.size() != size()) {
        canvas_ = QImage(size(), QImage::Format_RGB32);
        canvas_.fill(palette().color(backgroundRole()));
    }
    return canvas_;
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (canvas_.isNull())
        painter.fillRect(event->rect(), palette().brush(backgroundRole()));
    else
        painter.drawImage(event->rect(), canvas_, event->rect());
}

TForm2::TForm2(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm2>())
{
    ui_->setupUi(this);
    PaintBox1 = ui_->PaintBox1;
    Button1 = ui_->Button1;
    Timer1 = new QTimer(this);
    Timer1->setInterval(RedrawInterval);
    // A coarse timer may slip by up to 5 % a tick; the picture keeps to once a second.
    Timer1->setTimerType(Qt::PreciseTimer);

    // Dialog frame: fixed size, the title bar has only the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont font = ClassicFont(u"MS Sans Serif", -11);
    // The labels were written in a bitmap font: crisp digits, no grey fringes.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
    setFont(font);
    // Shown beside the main window, which keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);

    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(); }); });
}

TForm2::~TForm2() = default;

void TForm2::FormPaint()
{
    if (!Timer1->isActive()) // start() would restart a running timer
        Timer1->start();
    Button1Click();
}

void TForm2::Timer1Timer()
{
    Button1Click();
}

void TForm2::FormClose()
{
    Timer1->stop();
}

void TForm2::Button1Click()
{
    const QRgb face = palette().color(backgroundRole()).rgb();
    ClassicCanvas canvas(PaintBox1->Canvas(), PaintBox1->font(),
                         PaintBox1->palette().color(PaintBox1->backgroundRole()).rgb(),
                         PaintBox1->palette().color(QPalette::WindowText).rgb());

    // The background rectangle erases the previous picture; its outline is invisible.
    canvas.SetPenColor(face);
    canvas.Rectangle(0, 0, PaintBox1->width(), PaintBox1->height());
    // Not shifted: it sits 10 pixels up and left of the drawn centre.
    canvas.SetPixel(Centre, Centre, Black);
    canvas.SetPenColor(Black);

    PictureDrawing.AngleStep = AngleStep;
    PictureDrawing.Points[0] = {Centre, Centre};
    computePoint(1);
    for (int k = 2; k <= 9; ++k) {
        computePoint(k);
        canvas.MoveTo(drawnX(k), drawnY(k));
        canvas.LineTo(drawnX(k - 1), drawnY(k - 1));
        computeLabelOffsets(PictureDrawing.Points[k - 1]);
        drawLabel(canvas, k - 1);
    }
    canvas.MoveTo(drawnX(1), drawnY(1));
    canvas.LineTo(drawnX(9), drawnY(9));
    // Label 9 keeps the offsets left over from point 8, so it sits above the point.
    drawLabel(canvas, 9);
    canvas.TextOut(Centre + 6, Centre + 6, QStringLiteral("0"));

    // Only the upper triangle: each connection once, later ones over earlier ones.
    for (int i = 0; i < PointCount; ++i) {
        for (int j = i; j < PointCount; ++j) {
            const auto cell = static_cast<std::int8_t>(Board[i][j]);
            if (cell > 1) { // CellSelf is negative as a signed byte
                canvas.MoveTo(drawnX(i), drawnY(i));
                canvas.SetPenColor(cell == CellGreen ? GreenLine : BlueLine);
                canvas.LineTo(drawnX(j), drawnY(j));
            }
        }
    }

    ++drawings_;
    PaintBox1->update();
}

void TForm2::showEvent(QShowEvent* event)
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

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedWindow_) {
        const bool exposed = event->type() == QEvent::Expose &&
                             static_cast<QWindow*>(watched)->isExposed();
        if (exposed || event->type() == QEvent::Paint)
            Guarded([this] { FormPaint(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void ShowPictureBeside(QWidget& mainWindow)
{
    if (!Form2) // start-up creates it; this keeps the button safe all the same
        Form2 = new TForm2;
    ShowBeside(*Form2, mainWindow);
    mainWindow.activateWindow();
}
