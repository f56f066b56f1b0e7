// SPDX-License-Identifier: MIT
#include "Score.h"

// Walks each triple k < l < m once, 120 for ten points, and keeps those whose three connections
// hold one side's colour, so the triangles come out sorted by their points.
GameScore ScoreBoard(const GamePosition& position)
{
    const BoardCells& board = position.Board;
    GameScore score;
    score.programColor = position.ProgramColor;
    for (int k = 0; k < PointCount; ++k) {
        for (int l = k + 1; l < PointCount; ++l) {
            for (int m = l + 1; m < PointCount; ++m) {
                const std::uint8_t kl = board[k][l];
                const std::uint8_t lm = board[l][m];
                const std::uint8_t mk = board[m][k];
                if (kl != lm || lm != mk)
                    continue;
                const Triangle triangle{Point(k), Point(l), Point(m), kl};
                // Three free connections are equal too; matching neither side's colour, they are
                // dropped here.
                if (kl == position.PlayerColor) {
                    score.triangles.push_back(triangle);
                    ++score.player;
                }
                if (kl == position.ProgramColor) {
                    score.triangles.push_back(triangle);
                    ++score.program;
                }
            }
        }
    }
    // Taken from the counters, not the board: 18 + 18 = 36.
    score.allMovesMade = position.ProgramMoves + position.PlayerMoves == ConnectionCount;
    return score;
}
