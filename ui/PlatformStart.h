// SPDX-License-Identifier: MIT
// The start-up's last step, on the platform the game was built for: the main window shown,
// with whatever that platform needs besides (in a browser tab, what the page needs).
#pragma once

#include <QString>

struct GameWindows;

void ShowGame(GameWindows& windows);

// The rules window's text on the controls, as the form has it, told for this platform: in a
// browser its last sentence says where the log goes there.
QString ControlsForPlatform(const QString& controls);
