// SPDX-License-Identifier: MIT
// Start-up: the game's state and the three windows; only the main window is shown.
#include <QApplication>

#include "ui/Application.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    CreateForms();
    Form1->show();
    return app.exec();
}
