// SPDX-License-Identifier: MIT
// Icons for the classic glyphs that stay sharp on scaled screens: at the glyph's own pixel
// size the classic image itself, at any other size a vector drawing of the same glyph
// made at that size (never the small image scaled up or blurred down).
#pragma once

#include <QIcon>

class QPainter;

// Draws the glyph into a box as large as the classic image, in its pixel units; mode is
// QIcon::Disabled for the disabled look where the glyph has one.
using GlyphDrawing = void (*)(QPainter& painter, QIcon::Mode mode);

// classic holds the classic images already read (a form's icon), so they are not read
// again: its normal one, and its own disabled one, if any; without that the glyph keeps
// its look while disabled.
QIcon ScalableIcon(const QIcon& classic, GlyphDrawing drawing);
