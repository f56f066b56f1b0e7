// SPDX-License-Identifier: MIT
// The classic paint box: a drawing surface the form's own routine paints on. The drawing
// goes into an off-screen image; the paint event only shows that image, so a repaint
// never draws and cannot start a repaint loop.
#pragma once

#include <QImage>
#include <QWidget>

class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    // The image at the widget's size, created on first use and kept afterwards.
    QImage& canvas();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage canvas_;
};
