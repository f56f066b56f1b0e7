// SPDX-License-Identifier: MIT
// The main window's controls that the game controller drives around the game's
// state, by their roles (the designer names stand beside them). The main window fills
// this in once; the flow knows no window class. The log, the move table and the move
// button show the game's state: the main window fills them from its signals.
#pragma once

class QGroupBox;
class QLabel;
class QLineEdit;
class StatusBar;

// The status bar's panels by what they show.
enum StatusPanel : int {
    ErrorPanel = 0,  // the last input error, until the field changes
    StatePanel = 1,  // the state of the game
    CreditPanel = 2, // a fixed credit line
};

struct MainControls {
    QGroupBox& playerMoveBox;    // GroupBox1: "Ваш ход № " and the player's next number
    QLineEdit& moveEntry;        // Edit1: the player types his move here
    QGroupBox& programMoveBox;   // GroupBox2: the number of the program's last move
    QLineEdit& programMoveField; // Edit2: the program's last move
    QLabel& programRowMark;      // Label2: "П" beside the program's row of the table
    StatusBar& statusBar;        // StatusBar1
};
