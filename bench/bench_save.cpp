// SPDX-License-Identifier: MIT
// One save of a whole game's log by each way of naming it: the file made, flushed to disk,
// given its name, the folder flushed. Run it in a folder of the file system to measure:
// its temporary folders are made in the current directory.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "flow/GameTexts.h"
#include "save/GameLogFile.h"
#include "save/LogFolder.h"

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

// A folder of its own in the current directory, entered for the length of a benchmark.
class BenchFolder {
public:
    BenchFolder() : dir_(QDir::current().filePath(QStringLiteral("bench_save-XXXXXX"))), previous_(QDir::currentPath())
    {
        QDir::setCurrent(dir_.path());
    }
    ~BenchFolder() { QDir::setCurrent(previous_); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

void save(benchmark::State& state, NamingWay way)
{
    BenchFolder folder;
    // Other games' logs in the folder, which every save looks through for leftovers.
    for (int i = 0; i < state.range(0); ++i) {
        QFile log(GameLogName(QTime(i / 60 % 24, i % 60), i / 1440 + 1));
        if (log.open(QIODevice::WriteOnly))
            log.write("log\r\n");
    }
    const QStringList lines = wholeGameLog();
    for ([[maybe_unused]] auto _ : state) {
        const SavedLog saved = SaveGameLogFile(lines, QTime(23, 59), SaveOptions{way, {}});
        state.PauseTiming();
        if (saved.way != way)
            state.SkipWithError("this file system has no such way");
        QFile::remove(saved.name); // every save finds the same free name
        state.ResumeTiming();
    }
}

void SaveByUnnamedFile(benchmark::State& state) { save(state, NamingWay::UnnamedFile); }
void SaveByNoReplaceRename(benchmark::State& state) { save(state, NamingWay::NoReplaceRename); }
void SaveByHardLink(benchmark::State& state) { save(state, NamingWay::HardLink); }
void SaveByClaimAndRename(benchmark::State& state) { save(state, NamingWay::ClaimAndRename); }
BENCHMARK(SaveByUnnamedFile)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveByNoReplaceRename)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveByHardLink)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveByClaimAndRename)->Arg(0)->Unit(benchmark::kMicrosecond);

// What the flush of the folder after a new name costs in a save.
void FlushFolderAfterANewName(benchmark::State& state)
{
    BenchFolder folder;
    LogFolder here({});
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        QFile name(QStringLiteral("GameLog_23_59.txt"));
        name.open(QIODevice::WriteOnly);
        name.close();
        state.ResumeTiming();
        if (here.flushFolder("GameLog_23_59.txt") != 0)
            state.SkipWithError("the folder could not be flushed");
        state.PauseTiming();
        QFile::remove(name.fileName());
        state.ResumeTiming();
    }
}
BENCHMARK(FlushFolderAfterANewName)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
