// SPDX-License-Identifier: MIT
#include "GameController.h"

#include <utility>

#include "flow/GameTexts.h"
#include "save/GameLogFile.h"

namespace {

// Only 0..9: QChar::isDigit would also let other scripts' digits through.
bool isMoveDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Gives -1 for a character that is no digit. The index must lie inside the text; makePlayerMove
// checks the length first.
int digitAt(const QString& text, int index)
{
    const QChar c = text.at(index);
    return isMoveDigit(c) ? c.unicode() - u'0' : -1;
}

bool allMovesMade(const GamePosition& position)
{
    return position.ProgramMoves + position.PlayerMoves >= ConnectionCount;
}

// Runs an operation of the game; a failed save stops it, and its message is the result.
template <class Operation>
SaveFailure stoppedBySave(Operation&& operation)
{
    try {
        std::forward<Operation>(operation)();
    } catch (const GameLogError& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

} // namespace

MoveEntry FilterMoveEntry(QStringView text)
{
    MoveEntry entry;
    // Cut to two characters first, then drop the non-digits: "1a2" leaves "1".
    for (QChar c : text.left(2))
        if (isMoveDigit(c))
            entry.text += c;
    entry.caret = entry.text.size() == 2 ? 1 : int(entry.text.size());
    return entry;
}

GameController::GameController(GameState& game, std::function<void()> beep)
    : game_(game)
    , beep_(std::move(beep))
    , clock_([] { return QTime::currentTime(); })
{
}

SaveFailure GameController::startProgramFirst()
{
    return stoppedBySave([this] { startGame(GameMode::ProgramFirst); });
}

SaveFailure GameController::startPlayerFirst()
{
    return stoppedBySave([this] { startGame(GameMode::PlayerFirst); });
}

void GameController::startGame(GameMode mode)
{
    // A game already finished and saved is not finished again.
    if (!game_.firstGame() && game_.logState() != GameState::LogState::Saved)
        FinishGame();
    game_.beginGame(mode);
    game_.resetForNewGame();
    game_.WriteStartLines(mode);
    if (mode == GameMode::ProgramFirst)
        ProgramTurn();
    else
        game_.askTyping();
}

SaveFailure GameController::makePlayerMove(const QString& typed)
{
    return stoppedBySave([this, &typed] { takePlayerMove(typed); });
}

void GameController::takePlayerMove(const QString& typed)
{
    if (!game_.playerToMove())
        return;
    game_.clearInputError();
    if (typed.size() != 2) {
        rejectMove(Text::WrongCount);
        return;
    }
    const int first = digitAt(typed, 0);
    const int second = digitAt(typed, 1);
    if (first < 0 || second < 0 || !CanConnect(game_.board(), Point(first), Point(second))) {
        rejectMove(Text::CannotConnect);
        return;
    }
    game_.makePlayerMove({Point(first), Point(second)});
    // The program's answer asks the player to type again; where none is left to make
    // (the program moved first), the move asks for it itself.
    const bool answered = makeProgramMove();
    game_.clearTypedMove();
    if (!answered)
        game_.askTyping();
    // The move is over before the game ends, so a failed save leaves it done.
    if (allMovesMade(game_.position()))
        FinishGame();
}

void GameController::rejectMove(QStringView message)
{
    beep_();
    game_.refuseMove(message);
}

bool GameController::makeProgramMove()
{
    if (allMovesMade(game_.position()))
        return false;
    game_.makeProgramMove();
    return true;
}

void GameController::ProgramTurn()
{
    if (makeProgramMove() && allMovesMade(game_.position()))
        FinishGame();
}

void GameController::FinishGame()
{
    // After a failed save the scoring is already in the log: only the save is repeated.
    if (game_.logState() == GameState::LogState::Open)
        game_.ScoreGame();
    game_.endPlay();
    SaveGameLog();
    // Marked only once the save has returned: a GameLogError skips this line, so the next start
    // saves again.
    game_.markLogSaved();
}

void GameController::moveEntryChanged()
{
    game_.clearInputError();
}

void GameController::SaveGameLog()
{
    WriteGameLog(game_.logLines(), clock_());
}

void GameController::DropPendingLog()
{
    // Nothing is written; the mark alone makes startGame pass over FinishGame.
    game_.markLogSaved();
}
