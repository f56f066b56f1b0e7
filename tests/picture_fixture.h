// SPDX-License-Identifier: MIT
// The picture window under test: a fresh one as Form2 on a starting board for each test
// function, the drawing's colours, and where its points are drawn.
#pragma once

#include <QColor>
#include <QPoint>

#include "game/Board.h"
#include "on_screen.h"
#include "ui/PictureWindow.h"

inline const QRgb Black = qRgb(0, 0, 0);
inline const QRgb Green = qRgb(0, 128, 0);
inline const QRgb Aqua = qRgb(0, 255, 255);

// Where the points are drawn, in the window's own coordinates: the computed table
// shifted by 10.
inline const QPoint Drawn[PointCount] = {{110, 110}, {187, 174}, {127, 208}, {60, 197}, {16, 144},
                                         {16, 76},   {60, 23},   {127, 12},  {187, 46}, {210, 110}};

// For a test's init(): a new window on a starting board.
inline void openFreshPicture()
{
    ResetBoard();
    Form2 = new PictureWindow;
}

// For a test's cleanup(): the window gone, the board as at the start.
inline void closeFreshPicture()
{
    delete Form2;
    Form2 = nullptr;
    ResetBoard();
}

// The colour the drawing leaves where nothing is drawn.
inline QRgb pictureFace()
{
    return Form2->PaintBox1->palette().color(Form2->PaintBox1->backgroundRole()).rgb();
}
