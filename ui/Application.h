// SPDX-License-Identifier: MIT
// What the application sets up before its windows: its name and version, Russian texts
// for Qt's own buttons and menus, the forms' fonts; then the game's state and its windows.
#pragma once

#include "flow/GameState.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/RulesDialog.h"

class QApplication;
class QByteArray;
class QCoreApplication;

// The platform to ask Qt for when the user has asked for none: the X server where one is
// reachable (XWayland too), since the game places its picture beside its main window and
// Wayland lets no application place its windows; Wayland where it is not. On Windows, its
// own platform with the letters drawn by FreeType. Empty: leave Qt's choice alone. From
// the values of QT_QPA_PLATFORM and DISPLAY.
QByteArray PreferredPlatform(const QByteArray& asked, const QByteArray& display);

// True when the command line asks only for a text (--help, --version), so that it can be
// answered by a QCoreApplication, with no display at all.
bool AsksOnlyForText(int argc, const char* const argv[]);

// Name, version and Russian texts for Qt's own messages; needs no display.
void SetUpIdentity(QCoreApplication& app);

// Prints the help or the version and exits; exits with an error on an option neither Qt nor
// the game knows and on any argument. With --in-documents, as the desktop menu starts the
// game, enters the menu start's folder (GameFolder.h). Returns when there is a game to start.
void ProcessCommandLine(const QCoreApplication& app);

void SetUpApplication(QApplication& app);

// The game's state first, then the main and picture windows in that order. They live as
// long as this, which the program keeps until it ends; none is shown yet. The main
// window makes the rules window when it is first opened.
struct GameWindows {
    GameWindows();
    GameWindows(const GameWindows&) = delete;
    GameWindows& operator=(const GameWindows&) = delete;

    GameState game;
    MainWindow main;
    PictureWindow picture;
};
