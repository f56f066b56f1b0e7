// SPDX-License-Identifier: MIT
// The main window's controls that the game flow drives, by their designer names.
// The main window fills this in once; the flow knows no window class.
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
    QGroupBox& GroupBox1;
    QLineEdit& Edit1;
    QPushButton& BitBtn4;
    QGroupBox& GroupBox2;
    QLineEdit& Edit2;
    QLabel& Label2;
    StringGrid& StringGrid1;
    QPlainTextEdit& Memo1;
    StatusBar& StatusBar1;
};
