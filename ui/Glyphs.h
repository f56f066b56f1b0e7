// SPDX-License-Identifier: MIT
// The windows' glyphs as icons sharp at every scale: the classic images at scale 1, and
// drawings of the same glyphs at the screen's resolution elsewhere.
#pragma once

#include <QIcon>

enum class Glyph { Digit1, Digit2, Exit, Move, Help, Picture, Ok };

QIcon GlyphIcon(Glyph glyph);
