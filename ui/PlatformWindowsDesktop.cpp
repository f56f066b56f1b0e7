// SPDX-License-Identifier: MIT
// On the desktop the picture stands against the main window's right edge, pulled back onto
// the screen the shorter way where the screen ends.
#include "ui/PlatformWindows.h"

#include "widgets/WindowPlacement.h"

QPoint PictureCorner(const QRect& mainFrame, QSize pictureFrame)
{
    return BesideCorner(mainFrame, pictureFrame);
}

void PlaceAgainWhenCut(QWidget&, const std::function<void()>&) {}
