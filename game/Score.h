// SPDX-License-Identifier: MIT
// Scoring a game: every one-coloured triangle, the totals and the result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GameScore {
    std::uint16_t program = 0; // the program's triangles
    std::uint16_t player = 0;
    std::vector<std::string> lines; // UTF-8, in the order they go into the log
};

// Reads Board, the colours and the counters; changes nothing. The end line is only
// there when all 36 moves were made, so an unfinished game scores the same way.
GameScore ScoreBoard();
