// SPDX-License-Identifier: MIT
#include "PaintBox.h"

#include <QPaintEvent>
#include <QPainter>

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    // The image covers the whole box, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& PaintBox::canvas()
{
    // One image pixel per device pixel, so a scaled screen shows the drawing sharp.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (canvas_.size() != pixels || canvas_.devicePixelRatio() != ratio) {
        canvas_ = QImage(pixels, QImage::Format_RGB32);
        canvas_.setDevicePixelRatio(ratio);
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
        painter.drawImage(QPoint(0, 0), canvas_); // clipped to the exposed part, 1:1
}
