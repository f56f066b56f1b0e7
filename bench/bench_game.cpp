// SPDX-License-Identifier: MIT
// Speed of the rules: the opponent's choice, the scoring, and a whole game.
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true.
#include "game/Board.h"
#include "game/Mode.h"
#include "game/Opponent.h"
#include "game/Score.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace {

void startGame()
{
    SetSideColors(GameMode::ProgramFirst);
    ProgramMoves = 0;
    PlayerMoves = 0;
    ResetBoard();
}

// The opponent plays both sides: on green's turns as the program, on blue's turns with
// the colours swapped, so each side's move is chosen for its own colour.
void playMoves(int count)
{
    for (int n = 0; n < count; ++n) {
        const bool green = ProgramMoves == PlayerMoves;
        if (!green)
            std::swap(ProgramColor, PlayerColor);
        const Move move = ChooseProgramMove();
        ConnectPoints(move.first, move.second, ProgramColor);
        if (!green)
            std::swap(ProgramColor, PlayerColor);
        ++(green ? ProgramMoves : PlayerMoves);
    }
}

bool soundBoard(benchmark::State& state)
{
    if (*BoardFault() == '\0')
        return true;
    state.SkipWithError(BoardFault());
    return false;
}

void BM_ChooseProgramMove_Start(benchmark::State& state)
{
    startGame();
    for (auto _ : state) {
        Move move = ChooseProgramMove();
        benchmark::DoNotOptimize(move);
        benchmark::ClobberMemory(); // the board may have changed, as far as the compiler knows
    }
}
BENCHMARK(BM_ChooseProgramMove_Start);

void BM_ChooseProgramMove_HalfFull(benchmark::State& state)
{
    startGame();
    playMoves(ConnectionCount / 2);
    if (!soundBoard(state))
        return;
    for (auto _ : state) {
        Move move = ChooseProgramMove();
        benchmark::DoNotOptimize(move);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ChooseProgramMove_HalfFull);

void BM_ScoreFullBoard(benchmark::State& state)
{
    startGame();
    playMoves(ConnectionCount);
    if (!soundBoard(state))
        return;
    for (auto _ : state) {
        GameScore score = ScoreBoard();
        benchmark::DoNotOptimize(score);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScoreFullBoard);

void BM_WholeGame(benchmark::State& state)
{
    for (auto _ : state) {
        startGame();
        playMoves(ConnectionCount);
        GameScore score = ScoreBoard();
        benchmark::DoNotOptimize(score);
        benchmark::ClobberMemory();
    }
    soundBoard(state);
}
BENCHMARK(BM_WholeGame);

} // namespace

BENCHMARK_MAIN();
