// SPDX-License-Identifier: MIT
#include "Board.h"

BoardCells Board{};
std::uint8_t ProgramColor = 0;
std::uint8_t PlayerColor = 0;
std::uint8_t ProgramMoves = 0;
std::uint8_t PlayerMoves = 0;
bool FirstGame = true;

namespace {

bool isSide(int p, int q)
{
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

void ResetBoard()
{
    for (int p = 0; p < PointCount; ++p)
        for (int q = 0; q < PointCount; ++q)
            Board[p][q] = startingCell(p, q);
}

bool CanConnect(Point first, Point second)
{
    return Board[first][second] == CellFree;
}

void ConnectPoints(Point first, Point second, std::uint8_t color)
{
    Board[first][second] = color;
    Board[second][first] = color;
}

const char* BoardFault()
{
    int green = 0;
    int blue = 0;
    for (int p = 0; p < PointCount; ++p) {
        for (int q = 0; q < PointCount; ++q) {
            const std::uint8_t cell = Board[p][q];
            if (cell != Board[q][p])
                return "board is not symmetric";
            const std::uint8_t start = startingCell(p, q);
            if (start != CellFree) {
                if (cell != start)
                    return "a side or a self cell changed";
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
    green /= 2;
    blue /= 2;
    if (ProgramMoves > MovesPerSide || PlayerMoves > MovesPerSide)
        return "a move counter is above 18";
    if (ProgramColor == 0 && PlayerColor == 0) {
        if (ProgramMoves + PlayerMoves != 0)
            return "moves counted before any game";
        return green + blue == 0 ? "" : "coloured connections before any game";
    }
    if (!((ProgramColor == CellGreen && PlayerColor == CellBlue)
          || (ProgramColor == CellBlue && PlayerColor == CellGreen)))
        return "the colours are not one green and one blue";
    const int programCount = ProgramColor == CellGreen ? green : blue;
    const int playerCount = PlayerColor == CellGreen ? green : blue;
    if (programCount != ProgramMoves)
        return "program's connections differ from its move count";
    if (playerCount != PlayerMoves)
        return "player's connections differ from its move count";
    if (green < blue || green > blue + 1)
        return "green and blue did not alternate";
    return "";
}
