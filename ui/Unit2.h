// SPDX-License-Identifier: MIT
// The picture window: the nine-sided polygon, the numbers of the ten points and every
// coloured connection of Board. Nothing tells it about moves; while it is open it draws
// the whole picture afresh from Board once a second and whenever the window system
// exposes it, so a move shows within one second.
//
// The drawing goes into PaintBox1's off-screen image; the widget's paint event only
// shows that image. A drawing asks for one repaint, and a repaint never draws, so
// there is no repaint loop: an idle open window draws exactly once a second. The
// window does not keep the application alive.
#pragma once

#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdint>

#include "ui_Unit2.h"

class QTimer;

struct PicturePoint {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
};

// The drawing state. It lives for the process and every drawing overwrites it; the
// label offsets are never reset, so a label can inherit the offsets of the one before.
struct PictureDrawingState {
    PicturePoint Points[10]; // computed coordinates of points 0..9, before the +10 shift
    double AngleStep = 0;    // 2π/9, stored again at every drawing
    double X = 0;            // unrounded coordinates of the point computed last
    double Y = 0;
    std::int32_t LabelOffsetX = 0; // offsets of the label drawn last
    std::int32_t LabelOffsetY = 0;
};
extern PictureDrawingState PictureDrawing;

// The form's controls are its members under their designer names (Ui::TForm2): PaintBox1,
// and Button1, invisible, whose click is the drawing routine.
class TForm2 : public QWidget, public Ui::TForm2 {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    QTimer* Timer1 = nullptr; // 1000 ms, stopped until the window is first painted

    void FormPaint();   // a real repaint: start the timer and draw
    void Timer1Timer(); // draw
    void FormClose();   // stop the timer; the window is only hidden
    void Button1Click(); // the drawing routine

    // How many drawings the window has made; lets a test or a benchmark see that an
    // idle window draws once a tick and that repaints caused by a drawing do not draw.
    int drawingCount() const { return drawings_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> watchedWindow_;
    int drawings_ = 0;
};

// Created at start-up and kept for the whole process.
extern TForm2* Form2;

// The main window's picture button: shows the picture window (or brings it to the
// front), puts it against the main window's right edge, top edges level, and gives the
// keyboard back to the main window and its focused control.
void ShowPictureBeside(QWidget& mainWindow);
