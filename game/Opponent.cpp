#include "Opponent.h"

namespace {

bool freeOr(std::uint8_t cell, std::uint8_t color)
{
    return cell == CellFree || cell == color;
}

} // namespace

std::uint8_t CountBegunTriangles(Point a, Point b, std::uint8_t color)
{
    std::uint8_t count = 0;
    for (int k = 0; k < PointCount; ++k) {
        const std::uint8_t ak = Board[a][k];
        const std::uint8_t bk = Board[b][k];
        if ((ak == color && freeOr(bk, color)) || (bk == color && freeOr(ak, color)))
            ++count;
    }
    return count;
}

std::uint8_t CountOpenTriangles(Point a, Point b, std::uint8_t color)
{
    std::uint8_t count = 0;
    for (int k = 0; k < PointCount; ++k)
        if (freeOr(Board[a][k], color) && freeOr(Board[b][k], color))
            ++count;
    return count;
}

Move ChooseProgramMove()
{
    Move best;
    // Starts above any real score (at most 16), so the first free pair always wins once.
    unsigned bestScore = 200;
    for (Point first = 0; first < PointCount - 1; ++first) {
        for (Point second = first + 1; second < PointCount; ++second) {
            if (Board[first][second] != CellFree)
                continue;
            const unsigned score = unsigned{CountBegunTriangles(first, second, PlayerColor)}
                                   + CountOpenTriangles(first, second, ProgramColor);
            if (score <= bestScore) { // <=: the latest pair among equals wins
                bestScore = score;
                best = {first, second};
            }
        }
    }
    return best;
}
