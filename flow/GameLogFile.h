// SPDX-License-Identifier: MIT
// The saved game log: "GameLog_<hour>_<minute>.txt" in the current directory,
// Windows-1251, every line ending in CR LF, no byte-order mark.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTime>

#include <stdexcept>

// A log file that cannot be created or written.
class GameLogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString GameLogName(QTime time, int copy = 1);
QByteArray GameLogBytes(const QStringList& lines);

// Writes the lines under the first name of that minute not yet taken (another game's
// log is never overwritten) and returns the file's name. The file appears whole or not
// at all. Throws GameLogError.
QString WriteGameLog(const QStringList& lines, QTime time);
