// SPDX-License-Identifier: MIT
#include "Score.h"

GameScore ScoreBoard()
{
    GameScore score;
    for (int k = 0; k < PointCount; ++k) {
        for (int l = k + 1; l < PointCount; ++l) {
            for (int m = l + 1; m < PointCount; ++m) {
                const std::uint8_t kl = Board[k][l];
                const std::uint8_t lm = Board[l][m];
                const std::uint8_t mk = Board[m][k];
                if (kl != lm || lm != mk)
                    continue;
                const Triangle triangle{Point(k), Point(l), Point(m), kl};
                if (kl == PlayerColor) {
                    score.triangles.push_back(triangle);
                    ++score.player;
                }
                if (kl == ProgramColor) {
                    score.triangles.push_back(triangle);
                    ++score.program;
                }
            }
        }
    }
    score.allMovesMade = ProgramMoves + PlayerMoves == ConnectionCount;
    return score;
}
