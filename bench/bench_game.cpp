// SPDX-License-Identifier: MIT
// Speed of the rules: the opponent's choice, the scoring, and a whole game.
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true.
#include "game/Board.h"
#include "game/Mode.h"
#include "game/Opponent.h"
#include "game/Score.h"
#include "tests/board_fault.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace {

GamePosition startGame()
{
    GamePosition p;
    SetSideColors(p, GameMode::ProgramFirst);
    ResetBoard(p.Board);
    return p;
}

// The opponent plays both sides: on green's turns as the program, on blue's turns with
// the colours swapped, so each side's move is chosen for its own colour.
void playMoves(GamePosition& p, int count)
{
    for (int n = 0; n < count; ++n) {
        const bool green = p.ProgramMoves == p.PlayerMoves;
        if (!green)
            std::swap(p.ProgramColor, p.PlayerColor);
        const Move move = ChooseProgramMove(p);
        ConnectPoints(p.Board, move.first, move.second, p.ProgramColor);
        if (!green)
            std::swap(p.ProgramColor, p.PlayerColor);
        ++(green ? p.ProgramMoves : p.PlayerMoves);
    }
}

bool soundBoard(const GamePosition& p, benchmark::State& state)
{
    if (*BoardFault(p) == '\0')
        return true;
    state.SkipWithError(BoardFault(p));
    return false;
}

void BM_ChooseProgramMove_Start(benchmark::State& state)
{
    const GamePosition p = startGame();
    for ([[maybe_unused]] auto _ : state) {
        Move move = ChooseProgramMove(p);
        benchmark::DoNotOptimize(move);
        benchmark::ClobberMemory(); // the board may have changed, as far as the compiler knows
    }
}
BENCHMARK(BM_ChooseProgramMove_Start);

void BM_ChooseProgramMove_HalfFull(benchmark::State& state)
{
    GamePosition p = startGame();
    playMoves(p, ConnectionCount / 2);
    if (!soundBoard(p, state))
        return;
    for ([[maybe_unused]] auto _ : state) {
        Move move = ChooseProgramMove(p);
        benchmark::DoNotOptimize(move);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ChooseProgramMove_HalfFull);

void BM_ScoreFullBoard(benchmark::State& state)
{
    GamePosition p = startGame();
    playMoves(p, ConnectionCount);
    if (!soundBoard(p, state))
        return;
    for ([[maybe_unused]] auto _ : state) {
        GameScore score = ScoreBoard(p);
        benchmark::DoNotOptimize(score);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScoreFullBoard);

void BM_WholeGame(benchmark::State& state)
{
    GamePosition p;
    for ([[maybe_unused]] auto _ : state) {
        p = startGame();
        playMoves(p, ConnectionCount);
        GameScore score = ScoreBoard(p);
        benchmark::DoNotOptimize(score);
        benchmark::ClobberMemory();
    }
    soundBoard(p, state);
}
BENCHMARK(BM_WholeGame);

} // namespace

BENCHMARK_MAIN();
