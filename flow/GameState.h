// SPDX-License-Identifier: MIT
// One game and what stays of it on screen until the next start: the position (board,
// both sides' colours and move counters), whose turn it is, whether any game has been
// started yet, the log's lines, the move table's moves, and how far the log of the game
// on screen has got towards its file. The game controller changes it through the
// operations below, each a step of the game; the windows show it, and the signals tell
// them every change they show, at the moment it happens.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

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

    // The commentary's generator, for a test that replays the same phrasings.
    RandomGenerator& random() { return random_; }

    // A game of the mode begins: no longer the first, the mode's colours, and the player
    // to move when he starts.
    void beginGame(GameMode mode);
    // Counters, board, move table and log as before the first move.
    void resetForNewGame();
    void ClearMoveTable();
    // The three start lines of the mode.
    void WriteStartLines(GameMode mode);
    // The player's move, as typed, on a free connection: counted, coloured, commented
    // and tabled; then it is the program's turn. Returns the move's number in the game.
    int makePlayerMove(Move typed);
    // The program's answer: counted, chosen, coloured, commented and tabled; then the
    // player is to move. Precondition: a connection is free.
    Move makeProgramMove();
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

private:
    void setPlayerToMove(bool toMove);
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
    RandomGenerator random_;
};
