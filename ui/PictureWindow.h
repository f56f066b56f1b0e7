// SPDX-License-Identifier: MIT
// The picture window: the nine-sided polygon, the numbers of the ten points and every
// coloured connection of the game's board. Nothing tells it about moves; while it is
// open it draws the whole picture afresh from the board once a second and whenever the
// window system exposes it, so a move shows within one second.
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

#include "game/Board.h"
#include "ui_PictureWindow.h"

class QTimer;

struct PicturePoint {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
};

// The drawing state. It lives as long as the window and every drawing overwrites it;
// the label offsets are never reset, so a label can inherit the offsets of the one
// before.
struct PictureDrawingState {
    PicturePoint Points[10]; // computed coordinates of points 0..9, before the +10 shift
    double AngleStep = 0;    // 2π/9, stored again at every drawing
    double X = 0;            // unrounded coordinates of the point computed last
    double Y = 0;
    std::int32_t LabelOffsetX = 0; // offsets of the label drawn last
    std::int32_t LabelOffsetY = 0;
};

// The form's control is the window's own, under its designer name (Ui::PictureWindow, held
// privately): PaintBox1, the canvas the picture is drawn on.
class PictureWindow : public QWidget, private Ui::PictureWindow {
    Q_OBJECT
public:
    // Draws the board it is given, which must outlive the window.
    explicit PictureWindow(const BoardCells& board, QWidget* parent = nullptr);
    ~PictureWindow() override;

    // 1000 ms, stopped until the window is first painted. Tests and benchmarks drive
    // the redrawing through it: they stop it and tick by hand, or shorten its interval.
    QTimer* redrawTimer() const { return redrawTimer_; }

    void redrawOnExpose(); // a real repaint: start the timer and draw
    void redrawTick();     // draw
    void stopRedrawing();  // on close: the window is only hidden
    void drawPicture();    // the whole picture afresh from the board

    // How many drawings the window has made; lets a test or a benchmark see that an
    // idle window draws once a tick and that repaints caused by a drawing do not draw.
    int drawingCount() const { return drawings_; }
    const PictureDrawingState& drawingState() const { return drawing_; }

    // What a screen reader hears when the picture is shown: that it is, and what it shows.
    // The picture takes no keyboard, so it would not hear of it otherwise; the main window
    // says it, as a message of its status bar, which a reader does not call a notification.
    QString shownInWords() const;

    // The board as the picture shows it, in words: each side's connections and how many
    // are free. The drawing's accessible description, kept to the last drawing.
    QString positionInWords() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const BoardCells& board_;
    PictureDrawingState drawing_;
    QTimer* redrawTimer_ = nullptr;
    QPointer<QWindow> watchedWindow_;
    int drawings_ = 0;
};
