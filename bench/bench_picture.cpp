// SPDX-License-Identifier: MIT
// The picture window's drawing: one whole drawing of a finished game, as every timer
// tick makes it, and the same followed by the repaint that shows it. With QT_SCALE_FACTOR
// set, the drawing is made in the scaled screen's device pixels.
#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "bench/full_board.h"
#include "game/Board.h"
#include "ui/Application.h"
#include "ui/PictureWindow.h"
#include "widgets/PaintBox.h"

namespace {

void BM_DrawFinishedGame(benchmark::State& state)
{
    BoardCells board;
    FillBoardAlternately(board);
    PictureWindow form(board);
    auto* canvas = form.findChild<PaintBox*>(QStringLiteral("PaintBox1"));
    form.drawPicture(); // the first drawing fills the glyph caches
    for ([[maybe_unused]] auto _ : state) {
        form.drawPicture();
        benchmark::DoNotOptimize(canvas->canvas().constBits());
    }
}
BENCHMARK(BM_DrawFinishedGame)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_DrawAndShowFinishedGame(benchmark::State& state)
{
    BoardCells board;
    FillBoardAlternately(board);
    PictureWindow form(board);
    auto* canvas = form.findChild<PaintBox*>(QStringLiteral("PaintBox1"));
    form.show();
    QCoreApplication::processEvents();
    form.redrawTimer()->stop(); // ticks are driven here
    for ([[maybe_unused]] auto _ : state) {
        form.redrawTick();
        canvas->repaint();
    }
    form.close();
}
BENCHMARK(BM_DrawAndShowFinishedGame)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetUpApplication(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
