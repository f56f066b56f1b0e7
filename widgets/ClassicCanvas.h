// SPDX-License-Identifier: MIT
// The few calls of the classic canvas that a drawing routine needs, on a QImage, with
// the meanings such routines were written for: rectangle() covers [x1, x2) × [y1, y2),
// the brush inside the pen's outline; lineTo() leaves out its end pixel; textOut()
// fills the text's box with the brush.
//
// Coordinates are the widget's; on a screen scaled by the image's device pixel ratio
// the drawing lands on the device pixels those coordinates scale to, with lines one
// device pixel wide and texts set at the screen's resolution.
//
// Pixels and lines are written straight into the image: a one-pixel solid pen needs no
// painter, and QPainter's general line path costs several microseconds a line. One
// drawing of the full picture board takes about 54 µs this way against about 190 µs
// with QPainter (bench/bench_picture).
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <optional>

class ClassicCanvas {
public:
    // image must be Format_RGB32 and not shared while the canvas draws on it.
    ClassicCanvas(QImage& image, const QFont& font, QRgb brush, QRgb text);

    void setPenColor(QRgb color) { pen_ = color; }
    void rectangle(int x1, int y1, int x2, int y2);
    void setPixel(int x, int y, QRgb color);
    void moveTo(int x, int y)
    {
        x_ = x;
        y_ = y;
    }
    // Bresenham from the current position up to, not including, (x, y).
    void lineTo(int toX, int toY);
    void textOut(int x, int y, const QString& text);

private:
    int device(int v) const;
    QRgb* row(int y) { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }
    void fill(int x1, int y1, int x2, int y2, QRgb color);

    QImage& image_;
    uchar* const bits_; // taken before any painter starts on the image
    const qsizetype stride_;
    const int width_;
    const int height_;
    const qreal scale_;
    QFont font_;
    QFontMetrics metrics_;
    QRgb brush_;
    QRgb text_;
    QRgb pen_ = 0xff000000;
    int x_ = 0;
    int y_ = 0;
    std::optional<QPainter> painter_; // for texts only, begun at the first one
};
