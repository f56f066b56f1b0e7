// SPDX-License-Identifier: MIT
// Where the picture goes beside the main window, on the platform the game was built for:
// a desktop's screen holds the two side by side, a phone's page often does not.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

// The corner of the picture's frame of `pictureFrame`, placed by the main window's frame.
QPoint PictureCorner(const QRect& mainFrame, QSize pictureFrame);

// Where the page's screen changes its shape under the shown `window` (a phone turned) and
// leaves part of it off the screen, `placeAgain` is called; a desktop's windows are left
// where the player and the window manager put them.
void PlaceAgainWhenCut(QWidget& window, const std::function<void()>& placeAgain);

// In a browser tab only: the windows drawn again whole, at the screen's new pixel ratio,
// whenever it changes (a pinch, a turned phone, the page zoomed or moved to another screen).
void RedrawOnPixelRatioChange();
