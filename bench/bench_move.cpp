// SPDX-License-Identifier: MIT
// One player move and the program's reply through the main window's move button,
// with every widget update it causes. Run with QT_QPA_PLATFORM=offscreen or on a display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include "game/Board.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"

namespace {

// The first free connection, typed larger point first.
QString firstFree()
{
    for (int p = 0; p < PointCount; ++p)
        for (int q = p + 1; q < PointCount; ++q)
            if (Board[p][q] == CellFree)
                return QString::number(q) + QString::number(p);
    return {};
}

void PlayerMoveAndReply(benchmark::State& state)
{
    QTemporaryDir dir; // the finished games' logs go here
    QDir::setCurrent(dir.path());
    InitializeGameState();
    MainWindow form;
    form.controller().setBeep([] {});
    form.show();
    QApplication::processEvents();
    QLineEdit* edit = form.Edit1;
    GameController& game = form.controller();
    game.startPlayerFirst();

    for (auto _ : state) {
        if (PlayerMoves == MovesPerSide) {
            state.PauseTiming();
            game.startPlayerFirst();
            QApplication::processEvents();
            state.ResumeTiming();
        }
        edit->setText(firstFree());
        game.makePlayerMove();
        QApplication::processEvents(); // the repaints the move caused
    }
}
BENCHMARK(PlayerMoveAndReply)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
