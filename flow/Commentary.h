// SPDX-License-Identifier: MIT
// What the game writes into its log besides the scoring: the start lines of a game
// and one comment per move in one of six phrasings.
#pragma once

#include <QString>
#include <QStringList>

enum class GameMode { ProgramFirst, PlayerFirst };

inline constexpr int CommentVariants = 6;

QStringList StartLines(GameMode mode);

// number is the move's number in the game (1..36); a and b its points in the order
// they are shown. variant is 0..5.
QString ProgramMoveComment(int variant, int number, int a, int b);
QString PlayerMoveComment(int variant, int number, int a, int b);
