// SPDX-License-Identifier: MIT
// The windows' controls as a user finds them on the screen: by their designer names. The
// windows keep their forms to themselves; a test reads what a control shows, or sends it
// the keys and clicks a user would, and never writes it.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include "widgets/BitBtn.h"
#include "widgets/EditField.h"
#include "widgets/PaintBox.h"
#include "widgets/StatusBar.h"
#include "widgets/StringGrid.h"

// The window's control of that name and class; a form without it ends the test run, as
// every check after it would be about nothing.
template <class Control>
Control* FormControl(const QWidget& window, const char* name)
{
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    if (!control) {
        std::fprintf(stderr, "%s has no control %s of the expected class\n",
                     qPrintable(window.objectName()), name);
        std::abort();
    }
    return control;
}

// The main window's controls.
struct MainControls {
    MainControls() = default;
    explicit MainControls(const QWidget& w)
        : BitBtn1(FormControl<BitBtn>(w, "BitBtn1"))
        , BitBtn2(FormControl<BitBtn>(w, "BitBtn2"))
        , BitBtn3(FormControl<BitBtn>(w, "BitBtn3"))
        , BitBtn4(FormControl<BitBtn>(w, "BitBtn4"))
        , GroupBox1(FormControl<QGroupBox>(w, "GroupBox1"))
        , GroupBox2(FormControl<QGroupBox>(w, "GroupBox2"))
        , Edit1(FormControl<EditField>(w, "Edit1"))
        , Edit2(FormControl<EditField>(w, "Edit2"))
        , StaticText1(FormControl<QLabel>(w, "StaticText1"))
        , Label1(FormControl<QLabel>(w, "Label1"))
        , Label2(FormControl<QLabel>(w, "Label2"))
        , StringGrid1(FormControl<StringGrid>(w, "StringGrid1"))
        , Memo1(FormControl<QPlainTextEdit>(w, "Memo1"))
        , SpeedButton1(FormControl<QToolButton>(w, "SpeedButton1"))
        , SpeedButton2(FormControl<QToolButton>(w, "SpeedButton2"))
        , StatusBar1(FormControl<StatusBar>(w, "StatusBar1"))
    {
    }

    BitBtn* BitBtn1 = nullptr; // program first
    BitBtn* BitBtn2 = nullptr; // player first
    BitBtn* BitBtn3 = nullptr; // exit
    BitBtn* BitBtn4 = nullptr; // the move
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    EditField* Edit1 = nullptr; // the player's move
    EditField* Edit2 = nullptr; // the program's move
    QLabel* StaticText1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr; // the «П» mark
    StringGrid* StringGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QToolButton* SpeedButton1 = nullptr; // the rules
    QToolButton* SpeedButton2 = nullptr; // the picture
    StatusBar* StatusBar1 = nullptr;
};

// The rules window's controls.
struct RulesControls {
    RulesControls() = default;
    explicit RulesControls(const QWidget& w)
        : Label1(FormControl<QLabel>(w, "Label1"))
        , Label2(FormControl<QLabel>(w, "Label2"))
        , Label3(FormControl<QLabel>(w, "Label3"))
        , Label4(FormControl<QLabel>(w, "Label4"))
        , Label5(FormControl<QLabel>(w, "Label5"))
        , Label6(FormControl<QLabel>(w, "Label6"))
        , Memo1(FormControl<QTextEdit>(w, "Memo1"))
        , Memo2(FormControl<QTextEdit>(w, "Memo2"))
        , BitBtn1(FormControl<QPushButton>(w, "BitBtn1"))
    {
    }

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QTextEdit* Memo1 = nullptr;
    QTextEdit* Memo2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
};

// The picture window's one control, the canvas.
inline PaintBox* PictureCanvas(const QWidget& picture)
{
    return FormControl<PaintBox>(picture, "PaintBox1");
}
