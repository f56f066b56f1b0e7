// SPDX-License-Identifier: MIT
#include "Score.h"

#include "Board.h"

namespace {

constexpr const char* GreenWord = "зелёного";
constexpr const char* BlueWord = "синего";

std::string triangleLine(int k, int l, int m, const char* word)
{
    std::string line = "Треугольник ";
    line += static_cast<char>('0' + k);
    line += static_cast<char>('0' + l);
    line += static_cast<char>('0' + m);
    line += " - ";
    line += word;
    line += " цвета";
    return line;
}

} // namespace

GameScore ScoreBoard()
{
    GameScore score;
    const char* playerWord = PlayerColor == CellGreen ? GreenWord : BlueWord;
    const char* programWord = PlayerColor == CellGreen ? BlueWord : GreenWord;

    for (int k = 0; k < PointCount; ++k) {
        for (int l = k + 1; l < PointCount; ++l) {
            for (int m = l + 1; m < PointCount; ++m) {
                const std::uint8_t kl = Board[k][l];
                const std::uint8_t lm = Board[l][m];
                const std::uint8_t mk = Board[m][k];
                if (kl != lm || lm != mk)
                    continue;
                if (kl == PlayerColor) {
                    score.lines.push_back(triangleLine(k, l, m, playerWord));
                    ++score.player;
                }
                if (kl == ProgramColor) {
                    score.lines.push_back(triangleLine(k, l, m, programWord));
                    ++score.program;
                }
            }
        }
    }

    if (ProgramMoves + PlayerMoves == ConnectionCount)
        score.lines.emplace_back("Конец!!! Сделаны все возможные ходы");

    const std::string p = std::to_string(score.program);
    const std::string q = std::to_string(score.player);
    if (ProgramColor == CellBlue) {
        score.lines.push_back("У программа получилось " + p + " треугольника синего цвета!");
        score.lines.push_back("У игрока получилось " + q + " треугольника зелёного цвета!");
    } else {
        score.lines.push_back("У программа получилось " + p + " треугольника зелёного цвета!");
        score.lines.push_back("У игрока получилось " + q + " треугольника синего цвета!");
    }

    if (score.program < score.player)
        score.lines.push_back("Победила программа со счётом " + q + ":" + p + ".");
    else if (score.player < score.program)
        score.lines.push_back("Победил игрок со счётом " + p + ":" + q + ".");
    else
        score.lines.push_back("Ничья! Счёт " + q + ":" + p + ".");
    return score;
}
