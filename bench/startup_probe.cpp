// SPDX-License-Identifier: MIT
// The game's own start-up, as app/main.cpp runs it, reporting the main window's first
// paint (bench/startup.sh).
#include <QApplication>

#include "bench/first_paint.h"
#include "ui/Application.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    ProcessCommandLine(app);
    GameWindows windows;
    ReportFirstPaint(windows.main);
    windows.main.show();
    return app.exec();
}
