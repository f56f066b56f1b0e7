// SPDX-License-Identifier: MIT
// The saved game log: "GameLog_<hour>_<minute>.txt" in the current directory,
// Windows-1251, every line ending in CR LF, no byte-order mark.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <stdexcept>

// A log file that cannot be created or written.
class GameLogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString GameLogName(QTime time, int copy = 1);
QByteArray GameLogBytes(const QStringList& lines);

// Writes the lines under the first name of that minute not yet taken and returns the
// file's name. The log is written to a temporary file in the current directory, flushed
// to disk, then given a name that no entry of any kind holds; nothing is ever replaced,
// and on any failure no file is left behind. On Linux the temporary file has no name at
// all, so not even a game killed during the save leaves one; where the file system has
// no such files, it is a hidden file beside the log. Throws GameLogError.
QString WriteGameLog(const QStringList& lines, QTime time);

// The full path of a name in the current directory as the user knows it, also when the
// directory has been removed or its path is longer than the system's limit.
QString FullLogPath(const QString& name);

// The two ways a finished temporary file gets its name without replacing anything;
// both return 0 or the errno value (EEXIST: the name is taken). Names are relative
// to the current directory, so the directory's own name never goes through text.
int ClaimNameByRename(const char* temporary, const char* name);
int ClaimNameByLink(const char* temporary, const char* name);

// How a save goes about it; the game keeps the defaults, the tests change them.
struct GameLogSaving {
    bool unnamedFile = true; // false: the hidden named file, as without unnamed files
    std::function<void()> beforeNaming; // called once the log is on the disk, before it has a name
};
GameLogSaving& GameLogSavingForTests();
