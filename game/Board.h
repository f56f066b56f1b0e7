// SPDX-License-Identifier: MIT
// The board, and the position the rules read: the board with both sides' colours
// and move counters.
//
// Points: 0 is the centre, 1..9 the vertices in order around the nine-sided polygon.
// Board[p][q] describes the pair p-q; the matrix is stored row by row (cell p*10+q,
// 100 bytes) and is always symmetric. The sides 1-2, 2-3, ..., 8-9, 9-1 belong to
// nobody; the 36 other pairs of different points (27 diagonals, 9 spokes) are the
// connections the two sides colour. Green always moves first.
#pragma once

#include <cstdint>

using Point = std::uint8_t;

enum : std::uint8_t {
    CellSide = 0,   // a side of the polygon, never coloured
    CellFree = 1,   // a connection nobody has coloured yet
    CellGreen = 2,
    CellBlue = 3,
    CellSelf = 255, // a point paired with itself
};

inline constexpr int PointCount = 10;
inline constexpr int ConnectionCount = 36;
inline constexpr int MovesPerSide = 18;

using BoardCells = std::uint8_t[PointCount][PointCount];

// Everything the rules look at. A game owns one; the rules only read or write the one
// they are given.
struct GamePosition {
    BoardCells Board{};
    std::uint8_t ProgramColor = 0; // 0 until the first game, then CellGreen or CellBlue
    std::uint8_t PlayerColor = 0;
    std::uint8_t ProgramMoves = 0; // 0..18 within a game
    std::uint8_t PlayerMoves = 0;
};

struct Move {
    Point first = 0;
    Point second = 0;
    friend bool operator==(const Move&, const Move&) = default;
};

// Writes the starting position; colours and counters are the caller's.
void ResetBoard(BoardCells& board);

bool CanConnect(const BoardCells& board, Point first, Point second);

// Colours a free connection: writes (first, second), then (second, first).
void ConnectPoints(BoardCells& board, Point first, Point second, std::uint8_t color);
