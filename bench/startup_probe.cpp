// SPDX-License-Identifier: MIT
// The game's own start-up, as app/main.cpp runs it, reporting the main window's first
// paint (bench/startup.sh).
#include <QApplication>

#include "bench/first_paint.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    ProcessCommandLine(app);
    CreateForms();
    ReportFirstPaint(*Form1);
    Form1->show();
    return app.exec();
}
