// SPDX-License-Identifier: MIT
// The main window: start buttons, move entry, move table, game log, status bar, and
// the two small buttons that open the rules and the picture windows.
#pragma once

#include <QWidget>

#include <memory>

#include "flow/GameController.h"
#include "ui_MainWindow.h"

// The form's controls are its members under their designer names (Ui::MainWindow).
class MainWindow : public QWidget, public Ui::MainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    GameController& controller() { return *controller_; }

    void fillTableHeadings();
    void moveEntryChanged();
    // Enter and Space make the move; true when the key is consumed.
    bool moveEntryKey(int key);
    void exitGame();
    void showRules();
    void showPicture();

protected:
    void closeEvent(QCloseEvent* event) override; // asks before the game ends
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpFonts();
    void setUpStatusBar();
    void startGame(void (GameController::*start)());
    bool askStartWithoutLog();

    std::unique_ptr<GameController> controller_;
};

extern MainWindow* Form1;

// Runs once before any window exists: the starting board, the counters, the seed.
void InitializeGameState();
