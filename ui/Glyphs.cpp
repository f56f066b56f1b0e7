// SPDX-License-Identifier: MIT
#include "ui/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

#include "widgets/ClassicFont.h"
#include "widgets/ScalableIcon.h"

// Each drawing fills the box of its classic image (16 × 16, the move arrow 18 × 18), in
// that image's pixel units, and follows its shapes and colours.
namespace {

// Shared by the digits and by the outline and question mark of the help glyph.
const QColor Navy(0x00, 0x00, 0x80);

// Centres the text in the whole 16 × 16 box, so the digit's place follows from the font's metrics
// and not from fixed coordinates.
void digit(QPainter& p, const QString& text)
{
    QFont font = ClassicFont(u"Arial", -15, true);
    p.setFont(font);
    p.setPen(Navy);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
}

void digit1(QPainter& p, QIcon::Mode) { digit(p, QStringLiteral("1")); }
void digit2(QPainter& p, QIcon::Mode) { digit(p, QStringLiteral("2")); }

void exitDoor(QPainter& p, QIcon::Mode)
{
    // A pen 1 wide is centred on its line, so the half coordinates make the frame cover whole
    // pixels: its left side at 1.5 spans 1 to 2.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 7, 12)); // the door frame
    p.fillRect(QRectF(3, 3, 3, 10), QColor(0x80, 0x60, 0x00));
    const QColor red(0xc0, 0x00, 0x00);
    // The shaft, from x 7 to 13, starts on the door and runs under the head, which begins at 12,
    // so no gap shows between them. Both are centred on y 7.5.
    p.fillRect(QRectF(7, 6, 6, 3), red);
    // Without this the frame's black pen would outline the arrow head.
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawPolygon(QPolygonF({{12, 3.5}, {16, 7.5}, {12, 11.5}}));
}

void moveArrow(QPainter& p, QIcon::Mode mode)
{
    p.setPen(Qt::NoPen);
    // The one drawing here that depends on the mode: grey when disabled, green in every other
    // mode.
    p.setBrush(mode == QIcon::Disabled ? QColor(0xa0, 0xa0, 0xa0) : QColor(0x00, 0x80, 0x00));
    p.drawPolygon(QPolygonF({{2, 6}, {8, 6}, {8, 2}, {15, 9}, {8, 16}, {8, 12}, {2, 12}}));
}

void help(QPainter& p, QIcon::Mode)
{
    p.setPen(QPen(Navy, 1));
    p.setBrush(QColor(0xff, 0xff, 0x80));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 12));
    p.setFont(ClassicFont(u"Arial", -10, true));
    // Text takes the pen's colour, still navy from the outline; the yellow brush does not affect
    // it.
    p.drawText(QRectF(1.5, 1.5, 13, 12), Qt::AlignCenter, QStringLiteral("?"));
}

// A small board: the polygon with green and aqua connections across it.
void picture(QPainter& p, QIcon::Mode)
{
    QPolygonF polygon;
    for (int k = 0; k < 9; ++k) {
        // Nine corners 40° apart. As y grows downwards, taking off a quarter turn puts corner 0 at
        // the top, (8, 1.5), and the rest follow clockwise.
        const double angle = k * 2 * std::numbers::pi / 9 - std::numbers::pi / 2;
        polygon << QPointF(8 + 6.5 * std::cos(angle), 8 + 6.5 * std::sin(angle));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), 1));
    p.drawPolyline(QPolygonF({{4, 10}, {6.5, 3.5}, {12.5, 9.5}}));
    p.setPen(QPen(QColor(0x00, 0xc0, 0xc0), 1));
    p.drawPolyline(QPolygonF({{10.5, 5.5}, {3.5, 11.5}, {12.5, 11.5}}));
    // The outline comes last, over the connections; the brush is still off, so it does not fill
    // over them.
    p.setPen(QPen(Qt::black, 1));
    p.drawPolygon(polygon);
}

void okTick(QPainter& p, QIcon::Mode)
{
    QPainterPath tick;
    tick.moveTo(2, 7);
    tick.lineTo(6, 11);
    tick.lineTo(14, 3);
    // A brush would fill the open path as if its ends were joined, turning the tick into a
    // triangle.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x00, 0x64, 0x00), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    // The same path again, narrower: 1.4 over 3 leaves a dark rim of 0.8 on each side.
    p.setPen(QPen(QColor(0x00, 0xb0, 0x00), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

} // namespace

namespace {

GlyphDrawing drawingOf(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Digit1: return digit1;
    case Glyph::Digit2: return digit2;
    case Glyph::Exit: return exitDoor;
    case Glyph::Move: return moveArrow;
    case Glyph::Help: return help;
    case Glyph::Picture: return picture;
    case Glyph::Ok: return okTick;
    }
    return nullptr;
}

} // namespace

QIcon GlyphIcon(Glyph glyph, const QIcon& classic)
{
    return ScalableIcon(classic, drawingOf(glyph));
}

QIcon ApplicationIcon()
{
    // Up to 64 px: title and task bars up to twice the usual size. Desktops draw bigger ones
    // from the installed icon set, and decoding those too made start-up a tenth slower.
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icon/%1/kronsel.png").arg(size), QSize(size, size));
    return icon;
}
