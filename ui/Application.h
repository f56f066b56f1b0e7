// What the application sets up before its windows: Russian texts for Qt's own
// buttons and menus, the forms' fonts, the icon.
#pragma once

class QApplication;

void SetUpApplication(QApplication& app);
