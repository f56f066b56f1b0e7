// SPDX-License-Identifier: MIT
// The two ways to start a game and the colour each side plays in them. Green always
// moves first, so the side that starts plays green.
#pragma once

#include <cstdint>

#include "Board.h"

enum class GameMode { ProgramFirst, PlayerFirst };

constexpr std::uint8_t ProgramColorIn(GameMode mode)
{
    return mode == GameMode::ProgramFirst ? CellGreen : CellBlue;
}

constexpr std::uint8_t PlayerColorIn(GameMode mode)
{
    return mode == GameMode::ProgramFirst ? CellBlue : CellGreen;
}

// Gives the position's ProgramColor and PlayerColor the colours of the mode.
inline void SetSideColors(GamePosition& position, GameMode mode)
{
    position.ProgramColor = ProgramColorIn(mode);
    position.PlayerColor = PlayerColorIn(mode);
}
