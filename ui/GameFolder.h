// SPDX-License-Identifier: MIT
// Where a game started from the desktop menu saves its logs: the menu starts it in / or at
// the top of home (on Windows in the program's folder, where a user may not write), where
// logs could not be written or would get lost, so it works in a folder of its own among
// the documents.
#pragma once

#include <QByteArray>
#include <QString>

#ifdef Q_OS_WIN
// The folder for the menu start: «Кронсель» in the user's Documents known folder, which is
// made when missing (its parents never). Empty when none can be made.
QString MenuStartFolder();
#else
// The folder for the menu start, as the bytes of its path: «Кронсель» in the documents
// folder that user-dirs.dirs names (made when missing); where none is named,
// ~/Documents/Кронсель when ~/Documents is there, else ~/Кронсель. The folders are made
// and the path is checked to lead to a folder; nothing is made outside an existing home.
// Empty when no folder could be made (no home, or nothing there can be made).
QByteArray MenuStartFolder();
#endif

// Makes the menu start's folder the current directory; stays where the game was started
// when there is none. True when it moved.
bool EnterMenuStartFolder();
