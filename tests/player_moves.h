// SPDX-License-Identifier: MIT
// The player's next move as the window tests type it: the first free connection, or a
// free one picked by a seeded generator.
#pragma once

#include <QString>

#include <random>
#include <vector>

#include "game/Board.h"

// The first free connection in scan order, smaller point first: the same moves in every
// game, so pictures and commentary can be replayed.
inline QString firstFreeConnection(const BoardCells& board)
{
    for (int p = 0; p < PointCount; ++p)
        for (int q = p + 1; q < PointCount; ++q)
            if (board[p][q] == CellFree)
                return QString::number(p) + QString::number(q);
    return {};
}

// A free connection picked by a seeded generator, typed in either order, so spokes come
// with 0 first or second.
inline QString pickMove(const BoardCells& board, std::mt19937& rng)
{
    std::vector<QString> free;
    for (int p = 0; p < 10; ++p)
        for (int q = p + 1; q < 10; ++q)
            if (board[p][q] == CellFree)
                free.push_back(rng() % 2 ? QString::number(p) + QString::number(q)
                                         : QString::number(q) + QString::number(p));
    return free.empty() ? QString() : free[rng() % free.size()];
}
