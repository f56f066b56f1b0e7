// SPDX-License-Identifier: MIT
// The computer's choice of move: one pass over the free connections, each scored by
// two triangle counts; lowest score wins, the latest in scan order among equals.
// Deterministic: the same position and colours always give the same move.
#pragma once

#include "Board.h"

// Triangles through a-b that the player has begun (one other side in colour, the
// other free or in colour): colouring a-b takes them away from the player.
std::uint8_t CountBegunTriangles(const BoardCells& board, Point a, Point b, std::uint8_t color);

// Triangles through a-b that can still end up wholly in the colour.
std::uint8_t CountOpenTriangles(const BoardCells& board, Point a, Point b, std::uint8_t color);

// The program's move in the position, for its ProgramColor against its PlayerColor.
// Precondition: at least one connection is free. Returns first < second.
Move ChooseProgramMove(const GamePosition& position);
