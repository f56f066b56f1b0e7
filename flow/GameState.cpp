// SPDX-License-Identifier: MIT
#include "GameState.h"

#include "flow/GameTexts.h"
#include "game/Opponent.h"
#include "game/Score.h"

namespace {

// Both indices are 1-based as the windows use them; callers subtract 1 only after this check, so
// column 18 of row 2 lands in table_[1][17], while column 0 or 19 is refused.
bool inTable(int column, int row)
{
    return column >= 1 && column <= MovesPerSide && row >= 1 && row <= 2;
}

} // namespace

// The state text is set directly, without a signal, so a later setStateText with the same text
// stays silent too.
GameState::GameState(QObject* parent) : QObject(parent), stateText_(Text::ChooseGame.toString())
{
    ResetBoard(position_.Board);
    random_.Randomize();
}

QString GameState::tableMove(int column, int row) const
{
    return inTable(column, row) ? table_[row - 1][column - 1] : QString();
}

// Row and colour are tied by colour value minus 1: green (2) gives row 1, blue (3) gives row 2.
// Since programRow_ starts at 0, the first game always announces its row.
void GameState::beginGame(GameMode mode)
{
    const bool playerFirst = mode == GameMode::PlayerFirst;
    firstGame_ = false;
    // The program's moves go into the green row when it starts, else the blue one.
    const int row = playerFirst ? CellBlue - 1 : CellGreen - 1;
    if (row != programRow_) {
        programRow_ = row;
        emit programRowChanged(row);
    }
    setPlayerToMove(playerFirst);
    SetSideColors(position_, mode);
    emit sideColorsChanged(position_.PlayerColor, position_.ProgramColor);
    // When the program starts, makeProgramMove sets this number to 1 after its opening move.
    if (playerFirst)
        setPlayerMoveNumber(1);
}

// Colours, turn, program row and both shown move numbers survive this; beginGame and the moves
// replace them.
void GameState::resetForNewGame()
{
    position_.ProgramMoves = 0;
    position_.PlayerMoves = 0;
    ResetBoard(position_.Board);
    ClearMoveTable();
    logLines_.clear();
    emit logCleared();
    logState_ = LogState::Open;
    clearTypedMove();
    // Emptied so that a next game opening with the same program move still differs and is
    // signalled.
    setProgramMove(QString());
    setStateText(Text::ChooseGame);
}

void GameState::ClearMoveTable()
{
    for (int row = 1; row <= 2; ++row)
        for (int column = 1; column <= MovesPerSide; ++column)
            setTableMove(column, row, QString());
}

void GameState::WriteStartLines(GameMode mode)
{
    for (const QString& line : StartLines(mode))
        appendLog(line, LogLine::Start);
}

// Does not check the move itself. Counting comes first because the new counters serve as 1-based
// numbers: with 3 program and 2 player moves made, this one becomes column 3 and move 6.
int GameState::makePlayerMove(Move typed)
{
    GamePosition& p = position_;
    ++p.PlayerMoves;
    ConnectPoints(p.Board, typed.first, typed.second, p.PlayerColor);
    const int number = p.ProgramMoves + p.PlayerMoves;
    CommentPlayerMove(number, typed.first, typed.second);
    setTableMove(p.PlayerMoves, p.PlayerColor - 1, MoveText(typed.first, typed.second));
    setPlayerToMove(false);
    return number;
}

Move GameState::makeProgramMove()
{
    GamePosition& p = position_;
    ++p.ProgramMoves;
    // The number outlives a reset, so a new game's move 1 after a game stopped at move 1 emits
    // nothing.
    if (programMoveNumber_ != p.ProgramMoves) {
        programMoveNumber_ = p.ProgramMoves;
        emit programMoveNumberChanged(programMoveNumber_);
    }
    // Shown and replaced within the same step: a screen reader may still hear it.
    setStateText(Text::ProgramThinks);
    // Needs a free pair: without one the choice stays at its default 0-0, which is no connection.
    const Move move = ChooseProgramMove(p);
    ConnectPoints(p.Board, move.first, move.second, p.ProgramColor);
    CommentProgramMove(p.ProgramMoves + p.PlayerMoves, move.first, move.second);
    const QString text = MoveText(move.first, move.second);
    setTableMove(p.ProgramMoves, p.ProgramColor - 1, text);
    // Happens even after the last move; endPlay takes the turn back.
    setPlayerToMove(true);
    setProgramMove(text);
    askTyping();
    setStateText(Text::ProgramWaits);
    // After the program's 18th move of a player-first game nothing is left to ask for.
    if (p.ProgramMoves < MovesPerSide || p.PlayerMoves < MovesPerSide)
        setPlayerMoveNumber(p.PlayerMoves + 1);
    return move;
}

void GameState::askTyping()
{
    emit typingAsked();
}

void GameState::clearTypedMove()
{
    emit typedMoveCleared();
}

void GameState::clearInputError()
{
    setInputError({});
}

void GameState::refuseMove(QStringView message)
{
    // Emptying the field takes the error away, so the message comes after it.
    clearTypedMove();
    askTyping();
    setInputError(message);
}

void GameState::ScoreGame()
{
    const GameScore score = ScoreBoard(position_);
    const QStringList lines = ScoreLines(score);
    // The triangles come first, one line each.
    const qsizetype triangles = qsizetype(score.triangles.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        appendLog(lines[i], i < triangles ? LogLine::Triangle : LogLine::Result);
    logState_ = LogState::Scored;
}

void GameState::endPlay()
{
    setPlayerToMove(false);
}

void GameState::markLogSaved()
{
    logState_ = LogState::Saved;
}

// Unlike the setters below, signals even when the value is unchanged.
void GameState::setPlayerToMove(bool toMove)
{
    playerToMove_ = toMove;
    emit playerToMoveChanged(toMove);
}

void GameState::setPlayerMoveNumber(int number)
{
    if (number == playerMoveNumber_)
        return;
    playerMoveNumber_ = number;
    emit playerMoveNumberChanged(number);
}

void GameState::setProgramMove(const QString& move)
{
    if (move == programMove_)
        return;
    programMove_ = move;
    emit programMoveChanged(move);
}

void GameState::setStateText(QStringView text)
{
    if (text == stateText_)
        return;
    stateText_ = text.toString();
    emit stateTextChanged(stateText_);
}

void GameState::setInputError(QStringView message)
{
    if (message == inputError_)
        return;
    inputError_ = message.toString();
    emit inputErrorChanged(inputError_);
}

// Stored before the signal, so a slot reading logLines() already finds the line.
void GameState::appendLog(const QString& line, LogLine kind)
{
    logLines_.append(line);
    emit logLineAdded(line, kind);
}

// A cell outside the table is dropped without a signal.
void GameState::setTableMove(int column, int row, const QString& text)
{
    if (!inTable(column, row))
        return;
    table_[row - 1][column - 1] = text;
    emit tableMoveChanged(column, row, text);
}

// Each comment takes exactly one draw, 0 to 5, so replaying a seed needs the same order of moves.
void GameState::CommentProgramMove(int number, int a, int b)
{
    appendLog(ProgramMoveComment(random_.Random(CommentVariants), number, a, b), LogLine::Comment);
}

void GameState::CommentPlayerMove(int number, int a, int b)
{
    appendLog(PlayerMoveComment(random_.Random(CommentVariants), number, a, b), LogLine::Comment);
}
