// SPDX-License-Identifier: MIT
// Where a game started from the desktop menu saves its logs: the menu starts it in / or at
// the top of home (on Windows in the program's folder, where a user may not write), where
// logs could not be written or would get lost, so it works in a folder of its own among
// the documents. Each system finds that folder in its own file (GameFolderPosix.cpp,
// GameFolderWindows.cpp); entering it is shared (GameFolder.cpp).
#pragma once

#include <QByteArray>
#include <QString>

#ifdef Q_OS_WIN
using FolderPath = QString; // as Windows' wide calls take it, with its separators
#else
using FolderPath = QByteArray; // the path's own bytes, which no text conversion may change
#endif

// The folder for the menu start, «Кронсель» among the user's documents, made when missing
// (never above an existing home or Documents folder). Empty when none can be made.
FolderPath MenuStartFolder();

// Makes the menu start's folder the current directory; stays where the game was started
// when there is none. True when it moved.
bool EnterMenuStartFolder();
