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

// Writes the lines under the first name of that minute not yet taken and returns the
// file's name. The log is written whole to a temporary file in the current directory,
// flushed to disk, then given a name that no entry of any kind holds, and the folder is
// flushed too, so that the new name outlasts a power cut. Nothing is ever replaced, and on
// any failure nothing of this save is left behind; hidden temporaries that earlier saves
// killed on the way left in the folder are removed. The saved file is then handed to the
// player where the platform needs it (LogDelivery.h). Throws GameLogError.
QString WriteGameLog(const QStringList& lines, QTime time);

// The error box's text when the log saved as `name` cannot be read back to hand it on.
QString SavedLogUnreadable(const QString& name);

// The full path of a name in the current directory as the user knows it, also when the
// directory has been removed or its path is longer than the system's limit.
QString FullLogPath(const QString& name);
