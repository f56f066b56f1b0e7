// SPDX-License-Identifier: MIT
// What the application sets up before its windows: Russian texts for Qt's own
// buttons and menus, the forms' fonts, the icon.
#pragma once

class QApplication;

void SetUpApplication(QApplication& app);

// The game's state first, then the main, picture and rules windows in that order.
// They live until the process ends; none is shown yet.
void CreateForms();
