// SPDX-License-Identifier: MIT
#include "Board.h"

namespace {

bool isSide(int p, int q)
{
    // Ruled out before the gap test: 0-1 has gap 1 and 0-8 gap 8, yet both are spokes.
    if (p == 0 || q == 0)
        return false;
    const int gap = p > q ? p - q : q - p;
    return gap == 1 || gap == 8; // 9-1 closes the polygon
}

std::uint8_t startingCell(int p, int q)
{
    if (p == q)
        return CellSelf;
    return isSide(p, q) ? CellSide : CellFree;
}

} // namespace

void ResetBoard(BoardCells& board)
{
    for (int p = 0; p < PointCount; ++p)
        for (int q = 0; q < PointCount; ++q)
            board[p][q] = startingCell(p, q);
}

bool CanConnect(const BoardCells& board, Point first, Point second)
{
    // Sides, self pairs and coloured connections all fail; one order is enough while the matrix is
    // symmetric.
    return board[first][second] == CellFree;
}

void ConnectPoints(BoardCells& board, Point first, Point second, std::uint8_t color)
{
    board[first][second] = color;
    // Without this mirror write, CanConnect would still find the reversed pair free.
    board[second][first] = color;
}
