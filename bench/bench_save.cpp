// SPDX-License-Identifier: MIT
// One save of a whole game's log: the file made, flushed to disk and given its name.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "flow/GameTexts.h"
#include "flow/GameLogFile.h"

namespace {

// A finished game's log: the start lines, 36 comments and a scoring block.
QStringList wholeGameLog()
{
    QStringList lines = StartLines(GameMode::ProgramFirst);
    for (int n = 1; n <= 36; ++n)
        lines.append(n % 2 ? ProgramMoveComment(n % 6, n, 1, 3) : PlayerMoveComment(n % 6, n, 2, 5));
    for (int t = 0; t < 10; ++t)
        lines.append(QStringLiteral("Зелёный треугольник 1-3-5"));
    lines.append(QStringLiteral("Конец!!! Сделаны все возможные ходы"));
    lines.append(QStringLiteral("Победила программа со счётом 13:5."));
    return lines;
}

void SaveWholeGameLog(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QStringList lines = wholeGameLog();
    for (auto _ : state) {
        const QString name = WriteGameLog(lines, QTime(9, 5));
        state.PauseTiming();
        QFile::remove(name); // every save finds the same free name
        state.ResumeTiming();
    }
    QDir::setCurrent(previous);
}
BENCHMARK(SaveWholeGameLog)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
