// SPDX-License-Identifier: MIT
// A finished game for the picture benchmarks: all 36 connections, green and blue in turn.
#pragma once

#include "game/Board.h"

inline void FillBoardAlternately()
{
    ResetBoard();
    int moves = 0;
    for (Point i = 0; i < PointCount; ++i)
        for (Point j = i + 1; j < PointCount; ++j)
            if (CanConnect(i, j))
                ConnectPoints(i, j, moves++ % 2 == 0 ? CellGreen : CellBlue);
}
