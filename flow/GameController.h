// SPDX-License-Identifier: MIT
// Runs a game from its start to its end, step by step, on the game's state; the windows
// show what the state tells and hand the controller what the player does.
//
// Turn protocol:
//  - A start (startProgramFirst: program first and green; startPlayerFirst: player
//    first and green) finishes the game on screen unless it is already finished and
//    saved, resets board, counters, table, log and fields, writes the start lines and,
//    when the program is first, makes its move at once.
//  - The player is to move from a start in which he is first, or from the program's
//    reply, until his own move; the move button is enabled exactly then.
//    makePlayerMove takes the typed move, comments and tables it, then makes the
//    program's reply inside the same call, so the player never acts between his move
//    and the reply.
//  - After the 36th move FinishGame scores the board into the log, ends the play and
//    saves the log, once the player's move is over (his field emptied, typing asked for
//    once): the same in both modes, whichever side made the last move.
//  - A failed save stops the operation that asked for it, which tells the save's message
//    as its result; the scoring stays in the log and the next start saves again without
//    scoring twice, unless DropPendingLog gave that log up.
#pragma once

#include <QString>
#include <QStringView>
#include <QTime>

#include <functional>
#include <optional>

#include "flow/GameState.h"
#include "game/Mode.h"

// The move field's text as the game keeps it, and where its caret stands.
struct MoveEntry {
    QString text;
    int caret = 0;
};

// What the move field keeps of a text: the digits among its first two characters, the
// caret between two digits (so that a further digit replaces the second) or at the end.
MoveEntry FilterMoveEntry(QStringView text);

// How an operation that may save the log ended: empty when the log was saved or nothing
// was to be saved, else the failed save's message (what ran before it stays done, the rest
// of the operation did not happen).
using SaveFailure = std::optional<QString>;

class GameController {
public:
    // beep: the sound of a refused move.
    GameController(GameState& game, std::function<void()> beep);

    [[nodiscard]] SaveFailure startProgramFirst();
    [[nodiscard]] SaveFailure startPlayerFirst();
    // typed: the move field's text, the two points in the order typed.
    [[nodiscard]] SaveFailure makePlayerMove(const QString& typed);
    // The typed move changed, by the player or by the game: an input error was about the
    // text before, so it goes.
    void moveEntryChanged();

    // After a failed save, the player may give up the log on screen: the next start
    // then begins at once, without saving it.
    void DropPendingLog();

    // Seams for tests; the clock's default is the local time.
    void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }
    void setClock(std::function<QTime()> clock) { clock_ = std::move(clock); }

private:
    void startGame(GameMode mode);
    void takePlayerMove(const QString& typed);
    void rejectMove(QStringView message);
    // The program's move, where a connection is left; true when it made one.
    bool makeProgramMove();
    // The steps of the game; a failed save throws GameLogError out of them.
    void ProgramTurn();
    void FinishGame();
    void SaveGameLog();

    GameState& game_;
    std::function<void()> beep_;
    std::function<QTime()> clock_;
};
