// SPDX-License-Identifier: MIT
#include "ClassicCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Draws on the image by turning widget coordinates into device pixels and writing those straight
// into its memory; only texts go through a QPainter, which then stays open as long as the canvas.
// The public calls convert with device(), while fill() and row() expect device pixels. The image
// must outlive the canvas and keep its pixel buffer, since the address is taken once, here.
ClassicCanvas::ClassicCanvas(QImage& image, const QFont& font, QRgb brush, QRgb text)
    : image_(image), bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()),
      height_(image.height()), scale_(image.devicePixelRatio()), font_(font), metrics_(font),
      brush_(brush), text_(text)
{
    Q_ASSERT(image.format() == QImage::Format_RGB32);
}

int ClassicCanvas::device(int v) const
{
    // Halves round away from zero: at a scale of 1.5, 3 becomes 4.5 and then 5.
    return scale_ == 1.0 ? v : int(std::lround(v * scale_));
}

// The outline is one device pixel wide, the pen's width on the screen.
void ClassicCanvas::rectangle(int x1, int y1, int x2, int y2)
{
    x1 = device(x1);
    y1 = device(y1);
    x2 = device(x2);
    y2 = device(y2);
    // The brush goes first, as the outline is drawn over its edge pixels.
    fill(x1, y1, x2, y2, brush_);
    fill(x1, y1, x2, y1 + 1, pen_);
    fill(x1, y2 - 1, x2, y2, pen_);
    fill(x1, y1, x1 + 1, y2, pen_);
    fill(x2 - 1, y1, x2, y2, pen_);
}

void ClassicCanvas::setPixel(int x, int y, QRgb color)
{
    x = device(x);
    y = device(y);
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        row(y)[x] = color;
}

// Works on locals: the pixel stores could otherwise alias the members and force reloads.
// The line runs between the device pixels of its ends, one device pixel wide.
void ClassicCanvas::lineTo(int toX, int toY)
{
    const int x = device(toX);
    const int y = device(toY);
    int px = device(x_);
    int py = device(y_);
    // From (0, 0) to (3, 1), dx is 3, dy is -1 and the error starts at 2; this sets (0, 0), (1, 0)
    // and (2, 1) and stops at the end pixel.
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
    // Kept unscaled, so rounding does not add up over joined lines.
    x_ = toX;
    y_ = toY;
}

void ClassicCanvas::textOut(int x, int y, const QString& text)
{
    fill(device(x), device(y), device(x + metrics_.horizontalAdvance(text)), device(y + metrics_.height()), brush_);
    if (!painter_) {
        painter_.emplace(&image_);
        painter_->setFont(font_);
        painter_->setPen(QColor(text_));
    }
    // The painter applies the image's pixel ratio itself, and drawText wants the baseline, hence
    // the ascent.
    painter_->drawText(QPoint(x, y + metrics_.ascent()), text);
}

void ClassicCanvas::fill(int x1, int y1, int x2, int y2, QRgb color)
{
    if (x1 <= 0 && y1 <= 0 && x2 >= width_ && y2 >= height_) {
        image_.fill(color); // Qt's wide fill; the image is not shared, bits_ stays
        return;
    }
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width_);
    y2 = std::min(y2, height_);
    // A box wholly outside can leave x2 below x1; the max makes that an empty run.
    for (int y = y1; y < y2; ++y)
        std::fill(row(y) + x1, row(y) + std::max(x1, x2), color);
}
