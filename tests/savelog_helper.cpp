// SPDX-License-Identifier: MIT
// A second process that saves a game log in its current directory, for the tests of
// several copies of the game at once, of process limits and of a save cut short.
//   savelog_helper [--wait | --pause-before-naming] LINE...
// With --wait it saves only when a byte arrives on its input, so many copies can be
// released at one moment. With --pause-before-naming it prints "written" once the log is
// on the disk and names it only when a byte arrives. Prints the file's name, or the error
// and exits with 1. KRONSEL_NAMED_TEMPORARY in the environment makes the save take the
// named temporary file, as on a file system without unnamed files.
#include <QCoreApplication>
#include <QStringList>
#include <QTime>

#include <cstdio>

#include "flow/GameLogFile.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList lines = QCoreApplication::arguments().mid(1);
    if (qEnvironmentVariableIsSet("KRONSEL_NAMED_TEMPORARY"))
        GameLogSavingForTests().unnamedFile = false;
    const QString option = lines.isEmpty() ? QString() : lines.first();
    if (option == QStringLiteral("--wait")) {
        lines.removeFirst();
        if (std::getchar() == EOF)
            return 2;
    } else if (option == QStringLiteral("--pause-before-naming")) {
        lines.removeFirst();
        GameLogSavingForTests().beforeNaming = [] {
            std::puts("written");
            std::fflush(stdout);
            if (std::getchar() == EOF)
                std::_Exit(2);
        };
    }
    try {
        std::puts(qPrintable(WriteGameLog(lines, QTime(9, 5))));
    } catch (const GameLogError& e) {
        std::fputs(e.what(), stderr);
        return 1;
    }
    return 0;
}
