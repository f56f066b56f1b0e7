// SPDX-License-Identifier: MIT
// The scoring block as the log gets it, for the board as it stands.
#pragma once

#include <QStringList>

#include "flow/GameTexts.h"
#include "game/Score.h"

inline QStringList scoreLines(const GamePosition& position)
{
    return ScoreLines(ScoreBoard(position));
}
