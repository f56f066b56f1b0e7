// SPDX-License-Identifier: MIT
// Showing a window beside another without the keyboard leaving the other one. Window
// managers differ: some honour a window shown without activation, some focus every new
// window anyway, some focus a window that is raised; on Wayland an application cannot
// take the focus back at all.
#pragma once

class QWidget;

// `window` belongs to `owner`: window managers keep it above `owner` and give `owner` the
// keyboard back when it closes. Before `window` is first shown.
void BelongTo(QWidget& window, const QWidget& owner);

// For a moment after `shown` is shown or raised, any activation of it hands the keyboard
// straight back to `owner`. Call it before showing `shown`.
void KeepKeyboardWhileShowing(QWidget& shown, QWidget& owner);

// Keys typed into `window` go on to `owner`: a key that is the shortcut of one of its
// buttons presses that button, any other goes to its focused control. For a window with no
// keys of its own that may keep the keyboard where it cannot be handed back.
void PassKeysOn(QWidget& window, QWidget& owner);
