// SPDX-License-Identifier: MIT
// The main window's controls that the game flow drives, by their roles (the designer
// names stand beside them). The main window fills this in once; the flow knows no
// window class.
#pragma once

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StatusBar;
class StringGrid;

// The status bar's panels by what they show.
enum StatusPanel : int {
    ErrorPanel = 0,  // the last input error, until the field changes
    StatePanel = 1,  // the state of the game
    CreditPanel = 2, // a fixed credit line
};

struct MainControls {
    QGroupBox& playerMoveBox;     // GroupBox1: "Ваш ход № " and the player's next number
    QLineEdit& moveEntry;         // Edit1: the player types his move here
    QPushButton& moveButton;      // BitBtn4: enabled exactly while the player is to move
    QGroupBox& programMoveBox;    // GroupBox2: the number of the program's last move
    QLineEdit& programMoveField;  // Edit2: the program's last move
    QLabel& programRowMark;       // Label2: "П" beside the program's row of the table
    StringGrid& moveTable;        // StringGrid1
    QPlainTextEdit& gameLog;      // Memo1
    StatusBar& statusBar;         // StatusBar1
};
