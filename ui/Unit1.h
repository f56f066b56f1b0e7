// SPDX-License-Identifier: MIT
// The main window: start buttons, move entry, move table, game log, status bar, and
// the two small buttons that open the rules and the picture windows.
#pragma once

#include <QWidget>

#include <memory>

#include "flow/GameController.h"
#include "ui_Unit1.h"

// The form's controls are its members under their designer names (Ui::TForm1).
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    GameController& controller() { return *controller_; }

    void FormCreate();
    void Edit1Change();
    // Enter and Space make the move; true when the key is consumed.
    bool Edit1KeyDown(int key);
    void BitBtn3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void closeEvent(QCloseEvent* event) override; // FormClose
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpFonts();
    void setUpStatusBar();
    void startGame(void (GameController::*start)());
    bool askStartWithoutLog();

    std::unique_ptr<GameController> controller_;
};

extern TForm1* Form1;

// Runs once before any window exists: the starting board, the counters, the seed.
void InitializeUnit1();
