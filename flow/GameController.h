// SPDX-License-Identifier: MIT
// Runs a game from its start to its end: changes the game's state step by step and
// keeps the main window's other controls in line with it.
//
// Turn protocol:
//  - A start (startProgramFirst: program first and green; startPlayerFirst: player
//    first and green) finishes the game on screen unless it is already finished and
//    saved, resets board, counters, table, log and fields, writes the start lines and,
//    when the program is first, makes its move at once.
//  - The player is to move from a start in which he is first, or from the program's
//    reply, until his own move; the move button is enabled exactly then.
//    makePlayerMove takes the typed move, comments and tables it, then runs
//    ProgramTurn inside the same call, so the player never acts between his move and
//    the reply.
//  - After the 36th move FinishGame scores the board into the log, ends the play and
//    saves the log: in makePlayerMove when the program moved first, in
//    ProgramTurn when the player did.
//  - A failed save throws GameLogError out of the operation that asked for it; the
//    scoring stays in the log and the next start saves again without scoring twice,
//    unless DropPendingLog gave that log up.
#pragma once

#include <QStringView>
#include <QTime>

#include <functional>

#include "flow/GameState.h"
#include "flow/MainControls.h"
#include "game/Mode.h"

class GameController {
public:
    GameController(GameState& game, const MainControls& controls);

    void startProgramFirst();
    void startPlayerFirst();
    void makePlayerMove();
    void ProgramTurn();
    void FinishGame();
    void NewGameReset();
    void FilterMoveEntry();
    void SaveGameLog();

    // After a failed save, the player may give up the log on screen: the next start
    // then begins at once, without saving it.
    void DropPendingLog();

    // Seams for tests; the defaults are the system beep and the local clock.
    void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }
    void setClock(std::function<QTime()> clock) { clock_ = std::move(clock); }

private:
    void startGame(GameMode mode);
    void rejectMove(QStringView message);

    GameState& game_;
    MainControls c_;
    std::function<void()> beep_;
    std::function<QTime()> clock_;
};
