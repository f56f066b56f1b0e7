// SPDX-License-Identifier: MIT
// Where the picture goes beside the main window, on the platform the game was built for:
// a desktop's screen holds the two side by side, a phone's page often does not.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The corner of the picture's frame of `pictureFrame`, placed by the main window's frame.
QPoint PictureCorner(const QRect& mainFrame, QSize pictureFrame);

// In a browser tab only: the windows drawn again whole, at the screen's new pixel ratio,
// whenever it changes (a pinch, a turned phone, the page zoomed or moved to another screen).
void RedrawOnPixelRatioChange();
