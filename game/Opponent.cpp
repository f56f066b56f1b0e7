// SPDX-License-Identifier: MIT
#include "Opponent.h"

#include <array>

namespace {

// Bit counts of every set of third points (ten bits); the portable build has no popcount
// instruction and the library call costs more than the rest of a pair.
constexpr auto BitCounts = [] {
    std::array<std::uint8_t, 1 << PointCount> counts{};
    for (unsigned set = 1; set < counts.size(); ++set)
        counts[set] = std::uint8_t(counts[set >> 1] + (set & 1));
    return counts;
}();

bool freeOr(std::uint8_t cell, std::uint8_t color)
{
    return (cell == CellFree) | (cell == color);
}

} // namespace

std::uint8_t CountBegunTriangles(const BoardCells& board, Point a, Point b, std::uint8_t color)
{
    std::uint8_t count = 0;
    for (int k = 0; k < PointCount; ++k) {
        const std::uint8_t ak = board[a][k];
        const std::uint8_t bk = board[b][k];
        if ((ak == color && freeOr(bk, color)) || (bk == color && freeOr(ak, color)))
            ++count;
    }
    return count;
}

std::uint8_t CountOpenTriangles(const BoardCells& board, Point a, Point b, std::uint8_t color)
{
    std::uint8_t count = 0;
    for (int k = 0; k < PointCount; ++k)
        if (freeOr(board[a][k], color) && freeOr(board[b][k], color))
            ++count;
    return count;
}

Move ChooseProgramMove(const GamePosition& position)
{
    const BoardCells& board = position.Board;
    const std::uint8_t player = position.PlayerColor;
    const std::uint8_t program = position.ProgramColor;
    // CountBegunTriangles with the player's colour and CountOpenTriangles with the
    // program's, for every free pair at once: each row becomes a set of third points,
    // so a pair costs two look-ups instead of two scans of ten cells.
    unsigned playerCells[PointCount] = {};   // k where (p, k) holds the player's colour
    unsigned playerUsable[PointCount] = {};  // k where (p, k) is free or the player's
    unsigned programUsable[PointCount] = {}; // k where (p, k) is free or the program's
    for (int p = 0; p < PointCount; ++p) {
        for (int k = 0; k < PointCount; ++k) {
            const std::uint8_t cell = board[p][k];
            playerCells[p] |= unsigned{cell == player} << k;
            playerUsable[p] |= unsigned{freeOr(cell, player)} << k;
            programUsable[p] |= unsigned{freeOr(cell, program)} << k;
        }
    }

    Move best;
    // Starts above any real score (at most 16), so the first free pair always wins once.
    unsigned bestScore = 200;
    for (Point first = 0; first < PointCount - 1; ++first) {
        for (Point second = first + 1; second < PointCount; ++second) {
            if (board[first][second] != CellFree)
                continue;
            const unsigned begun = BitCounts[(playerCells[first] & playerUsable[second])
                                             | (playerCells[second] & playerUsable[first])];
            const unsigned open = BitCounts[programUsable[first] & programUsable[second]];
            if (begun + open <= bestScore) { // <=: the latest pair among equals wins
                bestScore = begun + open;
                best = {first, second};
            }
        }
    }
    return best;
}
