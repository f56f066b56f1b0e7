// SPDX-License-Identifier: MIT
// A finished game for the picture benchmarks: all 36 connections, green and blue in turn.
#pragma once

#include "game/Board.h"

inline void FillBoardAlternately(BoardCells& board)
{
    ResetBoard(board);
    int moves = 0;
    for (Point i = 0; i < PointCount; ++i)
        for (Point j = i + 1; j < PointCount; ++j)
            if (CanConnect(board, i, j))
                ConnectPoints(board, i, j, moves++ % 2 == 0 ? CellGreen : CellBlue);
}
