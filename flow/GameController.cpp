// SPDX-License-Identifier: MIT
#include "GameController.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "flow/GameTexts.h"
#include "save/GameLogFile.h"
#include "widgets/StatusBar.h"

namespace {

constexpr int ProgramRowTop[] = {60, 78}; // beside table row 1 (green) or row 2 (blue)

const QColor Green(0, 128, 0);
const QColor Blue(0, 0, 255);

QColor colorOf(std::uint8_t cell)
{
    return cell == CellGreen ? Green : Blue;
}

void setFontColor(QLineEdit& edit, const QColor& color)
{
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Text, color);
    edit.setPalette(palette);
}

// Only 0..9: QChar::isDigit would also let other scripts' digits through.
bool isMoveDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int digitAt(const QString& text, int index)
{
    const QChar c = text.at(index);
    return isMoveDigit(c) ? c.unicode() - u'0' : -1;
}

} // namespace

GameController::GameController(GameState& game, const MainControls& controls)
    : game_(game)
    , c_(controls)
    , beep_([] { QApplication::beep(); })
    , clock_([] { return QTime::currentTime(); })
{
}

void GameController::startProgramFirst()
{
    startGame(GameMode::ProgramFirst);
}

void GameController::startPlayerFirst()
{
    startGame(GameMode::PlayerFirst);
}

void GameController::startGame(GameMode mode)
{
    const bool programFirst = mode == GameMode::ProgramFirst;
    // A game already finished and saved is not finished again.
    if (!game_.firstGame() && game_.logState() != GameState::LogState::Saved)
        FinishGame();
    c_.programRowMark.setVisible(true);
    c_.programRowMark.move(c_.programRowMark.x(), ProgramRowTop[programFirst ? 0 : 1]);
    game_.beginGame(mode);
    if (!programFirst)
        c_.playerMoveBox.setTitle(Filled(Text::PlayerMoveCaption, 1));
    NewGameReset();
    const GamePosition& position = game_.position();
    setFontColor(c_.moveEntry, colorOf(position.PlayerColor));
    setFontColor(c_.programMoveField, colorOf(position.ProgramColor));
    game_.WriteStartLines(mode);
    if (programFirst)
        ProgramTurn();
    else
        c_.moveEntry.setFocus();
}

void GameController::NewGameReset()
{
    game_.resetForNewGame();
    c_.moveEntry.setText(QString());
    c_.programMoveField.setText(QString());
    c_.statusBar.setPanelText(StatePanel, Text::ChooseGame.toString());
}

void GameController::makePlayerMove()
{
    if (!game_.playerToMove())
        return;
    c_.statusBar.setPanelText(ErrorPanel, QString());
    const QString text = c_.moveEntry.text();
    if (text.size() != 2) {
        rejectMove(Text::WrongCount);
        return;
    }
    const int first = digitAt(text, 0);
    const int second = digitAt(text, 1);
    if (first < 0 || second < 0 || !CanConnect(game_.board(), Point(first), Point(second))) {
        rejectMove(Text::CannotConnect);
        return;
    }
    const int number = game_.makePlayerMove({Point(first), Point(second)});
    ProgramTurn();
    c_.moveEntry.setText(QString());
    c_.moveEntry.setFocus();
    if (number == ConnectionCount)
        FinishGame();
}

void GameController::rejectMove(QStringView message)
{
    beep_();
    // Clearing the field clears the error panel, so the message goes in afterwards.
    c_.moveEntry.setText(QString());
    c_.moveEntry.setFocus();
    c_.statusBar.setPanelText(ErrorPanel, message.toString());
}

void GameController::ProgramTurn()
{
    const GamePosition& position = game_.position();
    if (position.ProgramMoves + position.PlayerMoves >= ConnectionCount)
        return;
    c_.programMoveBox.setTitle(Filled(Text::ProgramMoveCaption, position.ProgramMoves + 1));
    c_.statusBar.setPanelText(StatePanel, Text::ProgramThinks.toString());
    const Move move = game_.makeProgramMove();
    c_.programMoveField.setText(MoveText(move.first, move.second));
    c_.moveEntry.setFocus();
    c_.statusBar.setPanelText(StatePanel, Text::ProgramWaits.toString());
    if (position.ProgramMoves < MovesPerSide || position.PlayerMoves < MovesPerSide)
        c_.playerMoveBox.setTitle(Filled(Text::PlayerMoveCaption, position.PlayerMoves + 1));
    else
        FinishGame();
}

void GameController::FinishGame()
{
    // After a failed save the scoring is already in the log: only the save is repeated.
    if (game_.logState() == GameState::LogState::Open)
        game_.ScoreGame();
    game_.endPlay();
    SaveGameLog();
    game_.markLogSaved();
}

void GameController::FilterMoveEntry()
{
    QLineEdit& edit = c_.moveEntry;
    const QString text = edit.text();
    QString digits;
    // Cut to two characters first, then drop the non-digits: "1a2" leaves "1".
    for (QChar c : QStringView(text).left(2))
        if (isMoveDigit(c))
            digits += c;
    if (digits != text)
        edit.setText(digits); // runs the change handler again, nested
    // Between two digits, so a further digit replaces the second one.
    edit.setCursorPosition(digits.size() == 2 ? 1 : int(digits.size()));
}

void GameController::SaveGameLog()
{
    WriteGameLog(game_.logLines(), clock_());
}

void GameController::DropPendingLog()
{
    game_.markLogSaved();
}
