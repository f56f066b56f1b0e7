// SPDX-License-Identifier: MIT
// The picture window left open on a finished game with nothing else happening: the
// CPU time the whole process spends meanwhile (getrusage), and how many drawings it
// made. Run by bench/idle_picture.sh, headless and under Xvfb.
//
// Usage: idle_picture [seconds]   (10 by default)
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "bench/full_board.h"
#include "game/Board.h"
#include "ui/Application.h"
#include "ui/KeyboardAndPlacement.h"
#include "ui/PictureWindow.h"

namespace {

double cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;

    BoardCells board;
    FillBoardAlternately(board);
    QWidget mainWindow; // stands in for the main window: the picture opens beside it
    mainWindow.setWindowTitle(QStringLiteral("Кронсель"));
    mainWindow.setGeometry(40, 40, 612, 173);
    mainWindow.show();
    PictureWindow form2(board);
    KeyboardAndPlacement placement(mainWindow); // as the main window has it
    placement.showBeside(form2);

    double startCpu = 0;
    int startDrawings = 0;
    double idleCpu = 0;
    int idleDrawings = 0;
    // Let the windows come up first; then measure only the idle stretch.
    QTimer::singleShot(1000, &app, [&] {
        startCpu = cpuMilliseconds();
        startDrawings = form2.drawingCount();
        QTimer::singleShot(seconds * 1000, &app, [&] {
            idleCpu = cpuMilliseconds() - startCpu;
            idleDrawings = form2.drawingCount() - startDrawings;
            app.quit();
        });
    });
    app.exec();

    std::printf("platform %s: idle %d s with the picture window open: CPU %.1f ms, "
                "%d drawings; whole process CPU %.1f ms\n",
                qPrintable(QGuiApplication::platformName()), seconds, idleCpu, idleDrawings,
                cpuMilliseconds());
    return 0;
}
