// SPDX-License-Identifier: MIT
// One game and what stays of it on screen until the next start: the position (board,
// both sides' colours and move counters), whose turn it is, whether any game has been
// started yet, the log's lines, the move table's moves, the numbers over the two move
// fields, the program's last move and the mark of its row, the state of the game and the
// last input error, and how far the log of the game on screen has got towards its file.
// The game controller changes it through the operations below, each a step of the game;
// the windows show it, and the signals tell them every change they show, at the moment it
// happens and in the order of the game's steps.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

#include "flow/Random.h"
#include "game/Board.h"
#include "game/Mode.h"

// What a line of the log is: a start line, a move's comment, one of the one-coloured
// triangles, or the end of the scoring (the totals and the result).
enum class LogLine { Start, Comment, Triangle, Result };

class GameState : public QObject {
    Q_OBJECT
public:
    // Saved: nothing is left to save, the log was written or given up.
    enum class LogState { Open, Scored, Saved };

    // As at start-up: the starting board, counters and colours 0, no game yet, and the
    // commentary seeded from the clock.
    explicit GameState(QObject* parent = nullptr);

    const GamePosition& position() const { return position_; }
    const BoardCells& board() const { return position_.Board; }
    bool firstGame() const { return firstGame_; }
    bool playerToMove() const { return playerToMove_; }
    const QStringList& logLines() const { return logLines_; }
    // The move text in the table's column 1..18 of row 1 (green) or 2 (blue).
    QString tableMove(int column, int row) const;
    LogState logState() const { return logState_; }
    // The number of the player's next move and of the program's move last begun; 0 until
    // the game first tells one.
    int playerMoveNumber() const { return playerMoveNumber_; }
    int programMoveNumber() const { return programMoveNumber_; }
    // The program's last move as its field shows it; empty before its first of a game.
    const QString& programMove() const { return programMove_; }
    // The table's row (1 or 2) that holds the program's moves; 0 before any game.
    int programRow() const { return programRow_; }
    // What the game is doing, and the last input error until the typed move changes.
    const QString& stateText() const { return stateText_; }
    const QString& inputError() const { return inputError_; }

    // The commentary's generator, for a test that replays the same phrasings.
    RandomGenerator& random() { return random_; }

    // A game of the mode begins: no longer the first, the program's row, the player to
    // move when he starts, the mode's colours, and his move 1 when he starts.
    void beginGame(GameMode mode);
    // Counters, board, move table, log, the typed move and the program's move as before
    // the first move; the state asks for a game.
    void resetForNewGame();
    void ClearMoveTable();
    // The three start lines of the mode.
    void WriteStartLines(GameMode mode);
    // The player's move, as typed, on a free connection: counted, coloured, commented
    // and tabled; then it is the program's turn. Returns the move's number in the game.
    int makePlayerMove(Move typed);
    // The program's answer: counted and numbered, thought over, chosen, coloured,
    // commented, tabled and shown; then the player is to move and types again, and the
    // number of his next move is shown unless every move is made. Precondition: a
    // connection is free.
    Move makeProgramMove();
    // The player is to type (his move field takes the keyboard).
    void askTyping();
    // The typed move is used up: the move field empties.
    void clearTypedMove();
    // A move attempt, or a change of the typed move, takes the last input error away.
    void clearInputError();
    // A typed move that cannot be made: the player types again, and the message says why.
    void refuseMove(QStringView message);
    // The board's triangles and the result into the log, once for the game on screen.
    void ScoreGame();
    // Nobody moves any more: the game is over.
    void endPlay();
    // The log needs no saving any more: it is in its file or the player gave it up.
    void markLogSaved();

signals:
    void playerToMoveChanged(bool playerToMove);
    void logCleared();
    void logLineAdded(const QString& line, LogLine kind);
    void tableMoveChanged(int column, int row, const QString& text);
    void playerMoveNumberChanged(int number);
    void programMoveNumberChanged(int number);
    void programMoveChanged(const QString& move);
    void programRowChanged(int row);
    // Both sides' colours, cell values CellGreen or CellBlue.
    void sideColorsChanged(std::uint8_t playerColor, std::uint8_t programColor);
    void stateTextChanged(const QString& text);
    void inputErrorChanged(const QString& message);
    // Events, not state: the typed move is gone; the player is asked to type.
    void typedMoveCleared();
    void typingAsked();

private:
    void setPlayerToMove(bool toMove);
    void setPlayerMoveNumber(int number);
    void setProgramMove(const QString& move);
    void setStateText(QStringView text);
    void setInputError(QStringView message);
    void appendLog(const QString& line, LogLine kind);
    void setTableMove(int column, int row, const QString& text);
    void CommentProgramMove(int number, int a, int b);
    void CommentPlayerMove(int number, int a, int b);

    GamePosition position_;
    bool firstGame_ = true;
    bool playerToMove_ = false;
    QStringList logLines_;
    QString table_[2][MovesPerSide]; // [row - 1][column - 1]
    LogState logState_ = LogState::Open;
    int playerMoveNumber_ = 0;
    int programMoveNumber_ = 0;
    QString programMove_;
    int programRow_ = 0;
    QString stateText_;
    QString inputError_;
    RandomGenerator random_;
};
