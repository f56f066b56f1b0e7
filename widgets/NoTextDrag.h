// SPDX-License-Identifier: MIT
// Read-only text views whose selection cannot be dragged away. Qt starts a drag when the
// mouse is pressed on the selection; leaving the view with the button down then lets the
// view's auto-scroll timer start the drag again and again, and the program stops
// answering. A press always begins a new selection instead; selecting and copying stay.
#pragma once

class QPlainTextEdit;
class QTextEdit;

void OfferNoTextDrag(QPlainTextEdit& view);
void OfferNoTextDrag(QTextEdit& view);
