// SPDX-License-Identifier: MIT
// Positions for the rules tests. A position is a mode plus the coloured connections
// written as two-digit moves, one list per colour: {ProgramFirst, "01 05 15", "25 28"}.
#pragma once

#include "board_fault.h"
#include "game/Board.h"
#include "game/Mode.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// What the start buttons do to the rules' position: colours of the mode, counters, board.
inline void StartGame(GamePosition& position, GameMode mode)
{
    SetSideColors(position, mode);
    position.ProgramMoves = 0;
    position.PlayerMoves = 0;
    ResetBoard(position.Board);
}

// "01 59 13" -> the moves in that order; blanks separate them, anything else is a fault
// of the fixture and gives an empty list.
inline std::vector<Move> ParseMoves(std::string_view text)
{
    std::vector<Move> moves;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size() || text[i] < '0' || text[i] > '9' || text[i + 1] < '0'
            || text[i + 1] > '9' || (i + 2 < text.size() && text[i + 2] != ' '))
            return {};
        moves.push_back({Point(text[i] - '0'), Point(text[i + 1] - '0')});
        i += 2;
    }
    return moves;
}

// Colours the listed connections as moves of whoever plays the colour. False when a
// listed pair is not free: the fixture itself is wrong then.
inline bool ColorMoves(GamePosition& position, std::string_view text, std::uint8_t color)
{
    const std::vector<Move> moves = ParseMoves(text);
    if (moves.empty() && text.find_first_not_of(' ') != std::string_view::npos)
        return false;
    for (const Move& move : moves) {
        if (!CanConnect(position.Board, move.first, move.second))
            return false;
        ConnectPoints(position.Board, move.first, move.second, color);
        if (color == position.ProgramColor)
            ++position.ProgramMoves;
        else
            ++position.PlayerMoves;
    }
    return true;
}

inline bool SetUpPosition(GamePosition& position, GameMode mode, std::string_view green,
                          std::string_view blue)
{
    StartGame(position, mode);
    return ColorMoves(position, green, CellGreen) && ColorMoves(position, blue, CellBlue);
}

using BoardBytes = std::array<std::uint8_t, 100>;

// The board as the picture window sees it: 100 bytes, row by row.
inline BoardBytes BoardSnapshot(const BoardCells& board)
{
    static_assert(sizeof(BoardCells) == 100);
    BoardBytes bytes{};
    std::memcpy(bytes.data(), &board[0][0], bytes.size());
    return bytes;
}

inline std::string MoveText(Move move)
{
    return {char('0' + move.first), char('0' + move.second)};
}
