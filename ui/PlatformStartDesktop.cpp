// SPDX-License-Identifier: MIT
// On the desktop the windows are the system's own and need nothing more.
#include "ui/PlatformStart.h"

#include "ui/Application.h"

void ShowGame(GameWindows& windows)
{
    windows.main.show();
}

QString ControlsForPlatform(const QString& controls)
{
    return controls;
}
