// SPDX-License-Identifier: MIT
// The invariants of a position between moves, which the rules tests, the random games
// and the benchmarks lean on. Returns an empty string when all hold, otherwise the first
// broken one.
#pragma once

#include "game/Board.h"

// Checks a position from the cells up: symmetry and fixed layout first, then counters, colours and
// turn order. The layout comes from isPolygonSide, where points 1 to 9 form a ring and 0 lies off
// it. The first check that fails ends the walk, so later ones may rely on earlier ones.
inline bool isPolygonSide(int p, int q)
{
    if (p == 0 || q == 0)
        return false;
    const int gap = p > q ? p - q : q - p;
    return gap == 1 || gap == 8; // 9-1 closes the polygon
}

inline const char* BoardFault(const GamePosition& position)
{
    const BoardCells& board = position.Board;
    int green = 0;
    int blue = 0;
    for (int p = 0; p < PointCount; ++p) {
        for (int q = 0; q < PointCount; ++q) {
            const std::uint8_t cell = board[p][q];
            if (cell != board[q][p])
                return "board is not symmetric";
            const std::uint8_t start = p == q ? CellSelf : isPolygonSide(p, q) ? CellSide : CellFree;
            if (start != CellFree) {
                if (cell != start)
                    return "a side or a self cell changed";
                // Fixed cells stay out of the colour counts below.
                continue;
            }
            if (cell == CellGreen)
                ++green;
            else if (cell == CellBlue)
                ++blue;
            else if (cell != CellFree)
                return "a connection holds an unknown value";
        }
    }
    // The loops met each connection twice, as p-q and q-p; symmetry is proven by now, so the
    // halves are exact.
    green /= 2;
    blue /= 2;
    if (position.ProgramMoves > MovesPerSide || position.PlayerMoves > MovesPerSide)
        return "a move counter is above 18";
    // Both colours 0 means no mode has been set yet, so counters and board must be untouched.
    if (position.ProgramColor == 0 && position.PlayerColor == 0) {
        if (position.ProgramMoves + position.PlayerMoves != 0)
            return "moves counted before any game";
        return green + blue == 0 ? "" : "coloured connections before any game";
    }
    if (!((position.ProgramColor == CellGreen && position.PlayerColor == CellBlue)
          || (position.ProgramColor == CellBlue && position.PlayerColor == CellGreen)))
        return "the colours are not one green and one blue";
    const int programCount = position.ProgramColor == CellGreen ? green : blue;
    const int playerCount = position.PlayerColor == CellGreen ? green : blue;
    if (programCount != position.ProgramMoves)
        return "program's connections differ from its move count";
    if (playerCount != position.PlayerMoves)
        return "player's connections differ from its move count";
    // Green starts, so it is level or one ahead: after five moves 3 and 2 pass, 2 and 3 do not.
    if (green < blue || green > blue + 1)
        return "green and blue did not alternate";
    return "";
}
