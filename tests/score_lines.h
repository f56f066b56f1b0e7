// SPDX-License-Identifier: MIT
// The scoring block as Qt strings, the form the tests compare it in.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "game/Score.h"

inline QStringList toQt(const std::vector<std::string>& lines)
{
    QStringList result;
    for (const std::string& line : lines)
        result << QString::fromStdString(line);
    return result;
}

// The block the scoring gives for the board as it stands.
inline QStringList scoreLines()
{
    return toQt(ScoreBoard().lines);
}
