// SPDX-License-Identifier: MIT
// The forms name the classic Windows fonts. They are drawn in the metric twins of those,
// the Liberation 2 faces, which the game carries itself: the forms keep their sizes and
// pixels whatever fonts the system has, lacks or has in another version.
#pragma once

#include <QFont>
#include <QStringList>
#include <QStringView>

// height is the classic font height: its absolute value is the size in pixels.
QFont ClassicFont(QStringView family, int height, bool bold = false);

// Makes the game's own faces the only fonts Qt draws with. ClassicFont does it on its
// first call; start-up calls it before anything is drawn.
void InstallClassicFonts();

// The faces the game carries, as resource paths (":/fonts/LiberationSans-Regular.ttf", ...).
QStringList ClassicFontFaces();
