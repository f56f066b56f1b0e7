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
