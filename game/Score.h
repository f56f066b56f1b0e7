// SPDX-License-Identifier: MIT
// Scoring a game: every one-coloured triangle, the totals and whether all moves were made.
// Data only; the log's wording of it is the game flow's.
#pragma once

#include <cstdint>
#include <vector>

#include "Board.h"

struct Triangle {
    Point first = 0; // first < second < third
    Point second = 0;
    Point third = 0;
    std::uint8_t color = 0; // the colour of all three connections
};

struct GameScore {
    std::vector<Triangle> triangles; // in the order the log lists them
    std::uint16_t program = 0;       // the program's triangles
    std::uint16_t player = 0;
    bool allMovesMade = false; // all 36 moves: the log says the game has ended
    std::uint8_t programColor = 0; // whose totals are green and whose blue
};

// Reads the board, the colours and the counters; changes nothing. An unfinished game
// scores the same way, only allMovesMade is false.
GameScore ScoreBoard(const GamePosition& position);
