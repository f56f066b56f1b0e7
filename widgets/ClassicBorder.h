// SPDX-License-Identifier: MIT
// The classic forms' borders as window flags, given to a window when it is constructed.
#pragma once

#include <Qt>

// A window that cannot be resized: title bar with the minimize and close buttons.
inline constexpr Qt::WindowFlags SingleBorder = Qt::Window | Qt::WindowTitleHint
                                                | Qt::WindowSystemMenuHint
                                                | Qt::WindowMinimizeButtonHint
                                                | Qt::WindowCloseButtonHint;

// A dialog frame: fixed size, the title bar has only the close button.
inline constexpr Qt::WindowFlags DialogBorder = Qt::Dialog | Qt::CustomizeWindowHint
                                                | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                                | Qt::MSWindowsFixedSizeDialogHint;
