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
