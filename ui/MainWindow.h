// SPDX-License-Identifier: MIT
// The main window: start buttons, move entry, move table, game log, status bar, and
// the two small buttons that open the rules and the picture windows.
#pragma once

#include <QWidget>

#include <memory>

#include "flow/GameController.h"
#include "flow/GameState.h"
#include "ui_MainWindow.h"

class Announcer;
class PictureWindow;
class RulesDialog;

// The form's controls are its members under their designer names (Ui::MainWindow).
// The log, the move table and the move button show the game's state and follow its
// signals; the controller keeps the rest in line.
class MainWindow : public QWidget, public Ui::MainWindow {
    Q_OBJECT
public:
    explicit MainWindow(GameState& game, QWidget* parent = nullptr);
    ~MainWindow() override;

    GameController& controller() { return *controller_; }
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
    void startGame(void (GameController::*start)());
    bool askStartWithoutLog();
    PictureWindow& picture();

    GameState& game_;
    std::unique_ptr<GameController> controller_;
    PictureWindow* picture_ = nullptr;
    RulesDialog* rules_ = nullptr;
    Announcer* announcer_ = nullptr;
    std::unique_ptr<PictureWindow> ownPicture_;
    std::unique_ptr<RulesDialog> ownRules_;
};
