// SPDX-License-Identifier: MIT
// A window of fixed size is never left maximised. On Wayland Qt draws the title bar
// itself and offers maximise there whatever the window's flags; the compositor then
// configures the whole screen, and a window that keeps its fixed size is a protocol error
// that ends the process. So the maximised size is taken for the moment it is asked for,
// and the window is put back to its own size at once.
#pragma once

class QWidget;

void RefuseMaximise(QWidget& window);
