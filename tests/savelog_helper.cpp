// SPDX-License-Identifier: MIT
// A second process that saves a game log in its current directory, for the tests of
// several copies of the game at once and of process limits.
//   savelog_helper [--wait] LINE...
// With --wait it saves only when a byte arrives on its input, so many copies can be
// released at one moment. Prints the file's name, or the error and exits with 1.
#include <QCoreApplication>
#include <QStringList>
#include <QTime>

#include <cstdio>

#include "flow/GameLogFile.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList lines = QCoreApplication::arguments().mid(1);
    if (!lines.isEmpty() && lines.first() == QStringLiteral("--wait")) {
        lines.removeFirst();
        if (std::getchar() == EOF)
            return 2;
    }
    try {
        std::puts(qPrintable(WriteGameLog(lines, QTime(9, 5))));
    } catch (const GameLogError& e) {
        std::fputs(e.what(), stderr);
        return 1;
    }
    return 0;
}
