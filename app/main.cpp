// SPDX-License-Identifier: MIT
// Start-up: the game's state, the main and picture windows; only the main window is shown.
// The rules window is made when it is first opened.
#include <QApplication>

#include "ui/Application.h"
#include "ui/PlatformStart.h"

int main(int argc, char* argv[])
{
    // --help and --version are answered before anything tries to open a display.
    if (AsksOnlyForText(argc, argv)) {
        QCoreApplication info(argc, argv);
        SetUpIdentity(info);
        ProcessCommandLine(info);
    }
    if (const QByteArray platform = PreferredPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
        !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    SetUpApplication(app);
    ProcessCommandLine(app);
    GameWindows windows;
    ShowGame(windows);
    return app.exec();
}
