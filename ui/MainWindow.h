// SPDX-License-Identifier: MIT
// The main window: start buttons, move entry, move table, game log, status bar, and
// the two small buttons that open the rules and the picture windows.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

#include "flow/GameController.h"
#include "flow/GameState.h"
#include "ui/KeyboardAndPlacement.h"
#include "ui_MainWindow.h"

class Announcer;
class PictureWindow;
class RulesDialog;

// The form's controls are the window's own, under their designer names (Ui::MainWindow,
// held privately). What the game decides they show from the game's state and its signals;
// the window alone writes them, and hands the controller what the player does.
class MainWindow : public QWidget, private Ui::MainWindow {
    Q_OBJECT
public:
    explicit MainWindow(GameState& game, QWidget* parent = nullptr);
    ~MainWindow() override;

    GameController& controller() { return *controller_; }
    // Who has the keyboard and where the other windows go; tests shorten its waits.
    KeyboardAndPlacement& keyboardAndPlacement() { return placement_; }
    const GameState& game() const { return game_; }

    // The windows that the help and picture buttons open. Without them the buttons
    // make windows of their own at the first press: start-up makes the picture window
    // and leaves the rules window to its first opening.
    void setPictureWindow(PictureWindow& picture);
    void setOtherWindows(PictureWindow& picture, RulesDialog& rules);
    // The rules window, made now if it is not yet; rulesDialog() is null until then.
    RulesDialog& rules();
    RulesDialog* rulesDialog() const { return rules_; }

    void fillTableHeadings();
    void moveEntryChanged();
    // The move button's press: the typed move is made, if it can be.
    void makeMove();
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
    void setUpAnnouncer();
    void showGame();
    void followGame();
    void showPlayerMoveNumber(int number);
    void showProgramMoveNumber(int number);
    void markProgramRow(int row);
    void colourSides(std::uint8_t playerColor, std::uint8_t programColor);
    void startGame(SaveFailure (GameController::*start)());
    bool askStartWithoutLog();
    PictureWindow& picture();

    GameState& game_;
    std::unique_ptr<GameController> controller_;
    PictureWindow* picture_ = nullptr;
    RulesDialog* rules_ = nullptr;
    Announcer* announcer_ = nullptr;
    QString programMark_; // the «П» mark and its hint, shown once a game names the row
    QString programMarkHint_;
    KeyboardAndPlacement placement_{*this};
    std::unique_ptr<PictureWindow> ownPicture_;
    std::unique_ptr<RulesDialog> ownRules_;
};
