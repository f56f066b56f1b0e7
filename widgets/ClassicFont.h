// SPDX-License-Identifier: MIT
// The forms name the classic Windows fonts. Here they are asked for by the names of
// their metric twins (fonts-liberation2), so the forms keep their sizes and Qt finds
// the font at once instead of searching fontconfig's aliases and fallbacks.
#pragma once

#include <QFont>
#include <QStringView>

// height is the classic font height: its absolute value is the size in pixels.
QFont ClassicFont(QStringView family, int height, bool bold = false);
