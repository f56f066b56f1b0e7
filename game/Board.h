// SPDX-License-Identifier: MIT
// The board and the process-wide game state.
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

// Process-wide state: it lives for the whole run and the windows read it directly.
extern BoardCells Board;
extern std::uint8_t ProgramColor; // 0 until the first game, then CellGreen or CellBlue
extern std::uint8_t PlayerColor;
extern std::uint8_t ProgramMoves; // 0..18 within a game
extern std::uint8_t PlayerMoves;
extern bool FirstGame;            // true until the first game is started

struct Move {
    Point first = 0;
    Point second = 0;
    friend bool operator==(const Move&, const Move&) = default;
};

// Writes the starting position; colours and counters are left alone on purpose,
// both callers set the counters themselves.
void ResetBoard();

bool CanConnect(Point first, Point second);

// Colours a free connection: writes (first, second), then (second, first).
void ConnectPoints(Point first, Point second, std::uint8_t color);

// The invariants of the board and the counters between moves; for tests and
// debug checks. Returns an empty string when all hold, otherwise the first broken one.
const char* BoardFault();
