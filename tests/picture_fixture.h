// SPDX-License-Identifier: MIT
// The picture window under test: a fresh one on a starting board for each test
// function, the drawing's colours, and where its points are drawn.
#pragma once

#include <QColor>
#include <QPoint>

#include "game/Board.h"
#include "form_controls.h"
#include "on_screen.h"
#include "ui/PictureWindow.h"

inline const QRgb Black = qRgb(0, 0, 0);
inline const QRgb Green = qRgb(0, 128, 0);
inline const QRgb Aqua = qRgb(0, 255, 255);

// Where the points are drawn, in the window's own coordinates: the computed table
// shifted by 10.
inline const QPoint Drawn[PointCount] = {{110, 110}, {187, 174}, {127, 208}, {60, 197}, {16, 144},
                                         {16, 76},   {60, 23},   {127, 12},  {187, 46}, {210, 110}};

// The window under test and the board it draws, made afresh by openFreshPicture().
inline BoardCells PictureBoard{};
inline PictureWindow* Picture = nullptr;

// A redraw tick of the tests' own, so that no test waits for real seconds; a fresh
// window's own interval of 1000 ms is checked where the window's design is.
inline constexpr int QuickTick = 20; // ms

// For a test's init(): a new window on a starting board.
inline void openFreshPicture()
{
    ResetBoard(PictureBoard);
    Picture = new PictureWindow(PictureBoard);
}

// For a test's cleanup(): the window gone.
inline void closeFreshPicture()
{
    delete Picture;
    Picture = nullptr;
}

// The colour the drawing leaves where nothing is drawn.
inline QRgb pictureFace()
{
    return PictureCanvas(*Picture)->palette().color(PictureCanvas(*Picture)->backgroundRole()).rgb();
}
