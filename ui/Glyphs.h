// SPDX-License-Identifier: MIT
// The game's images: the windows' glyphs as icons sharp at every scale (the classic images
// at scale 1, and drawings of the same glyphs at the screen's resolution elsewhere), and
// the game's own icon.
#pragma once

#include <QIcon>

enum class Glyph { Digit1, Digit2, Exit, Move, Help, Picture, Ok };

// classic: the form's icon, which holds the classic images (read once, by the form).
QIcon GlyphIcon(Glyph glyph, const QIcon& classic);

// The game's icon for its windows, from the smaller images of the installed icon set.
QIcon ApplicationIcon();
