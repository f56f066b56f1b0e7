// SPDX-License-Identifier: MIT
#include "GameController.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include "flow/GameLogFile.h"
#include "flow/GameTexts.h"
#include "flow/Random.h"
#include "game/Board.h"
#include "game/Opponent.h"
#include "game/Score.h"
#include "widgets/StatusBar.h"
#include "widgets/StringGrid.h"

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

QString moveText(int first, int second)
{
    return QString::number(first) + QString::number(second);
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

GameController::GameController(const MainControls& controls)
    : c_(controls)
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
    if (!FirstGame && logState_ != LogState::Saved)
        FinishGame();
    FirstGame = false;
    c_.programRowMark.setVisible(true);
    c_.programRowMark.move(c_.programRowMark.x(), ProgramRowTop[programFirst ? 0 : 1]);
    c_.moveButton.setEnabled(!programFirst);
    SetSideColors(mode);
    if (!programFirst)
        c_.playerMoveBox.setTitle(Filled(Text::PlayerMoveCaption, 1));
    NewGameReset();
    setFontColor(c_.moveEntry, colorOf(PlayerColor));
    setFontColor(c_.programMoveField, colorOf(ProgramColor));
    WriteStartLines(mode);
    if (programFirst)
        ProgramTurn();
    else
        c_.moveEntry.setFocus();
}

void GameController::NewGameReset()
{
    ProgramMoves = 0;
    PlayerMoves = 0;
    ResetBoard();
    ClearMoveTable();
    c_.gameLog.clear();
    logState_ = LogState::Open;
    c_.moveEntry.setText(QString());
    c_.programMoveField.setText(QString());
    c_.statusBar.setPanelText(StatePanel, Text::ChooseGame.toString());
}

void GameController::ClearMoveTable()
{
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= MovesPerSide; ++col)
            c_.moveTable.setCell(col, row, QString());
}

void GameController::makePlayerMove()
{
    if (!c_.moveButton.isEnabled())
        return;
    c_.statusBar.setPanelText(ErrorPanel, QString());
    const QString text = c_.moveEntry.text();
    if (text.size() != 2) {
        rejectMove(Text::WrongCount);
        return;
    }
    const int first = digitAt(text, 0);
    const int second = digitAt(text, 1);
    if (first < 0 || second < 0 || !CanConnect(Point(first), Point(second))) {
        rejectMove(Text::CannotConnect);
        return;
    }
    ++PlayerMoves;
    ConnectPoints(Point(first), Point(second), PlayerColor);
    const int number = ProgramMoves + PlayerMoves;
    CommentPlayerMove(number, first, second);
    c_.moveTable.setCell(PlayerMoves, PlayerColor - 1, moveText(first, second));
    c_.moveButton.setEnabled(false);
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
    if (ProgramMoves + PlayerMoves >= ConnectionCount)
        return;
    ++ProgramMoves;
    c_.programMoveBox.setTitle(Filled(Text::ProgramMoveCaption, ProgramMoves));
    c_.statusBar.setPanelText(StatePanel, Text::ProgramThinks.toString());
    const Move move = ChooseProgramMove();
    ConnectPoints(move.first, move.second, ProgramColor);
    const QString text = moveText(move.first, move.second);
    c_.programMoveField.setText(text);
    CommentProgramMove(ProgramMoves + PlayerMoves, move.first, move.second);
    c_.moveTable.setCell(ProgramMoves, ProgramColor - 1, text);
    c_.moveButton.setEnabled(true);
    c_.moveEntry.setFocus();
    c_.statusBar.setPanelText(StatePanel, Text::ProgramWaits.toString());
    if (ProgramMoves < MovesPerSide || PlayerMoves < MovesPerSide)
        c_.playerMoveBox.setTitle(Filled(Text::PlayerMoveCaption, PlayerMoves + 1));
    else
        FinishGame();
}

void GameController::FinishGame()
{
    // After a failed save the scoring is already in the log: only the save is repeated.
    if (logState_ == LogState::Open) {
        ScoreGame();
        logState_ = LogState::Scored;
    }
    c_.moveButton.setEnabled(false);
    SaveGameLog();
    logState_ = LogState::Saved;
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

void GameController::WriteStartLines(GameMode mode)
{
    for (const QString& line : StartLines(mode))
        appendLog(line);
}

void GameController::CommentProgramMove(int number, int a, int b)
{
    appendLog(ProgramMoveComment(Random(CommentVariants), number, a, b));
}

void GameController::CommentPlayerMove(int number, int a, int b)
{
    appendLog(PlayerMoveComment(Random(CommentVariants), number, a, b));
}

void GameController::ScoreGame()
{
    for (const QString& line : ScoreLines(ScoreBoard()))
        appendLog(line);
}

void GameController::SaveGameLog()
{
    WriteGameLog(logLines(), clock_());
}

void GameController::DropPendingLog()
{
    logState_ = LogState::Saved;
}

QStringList GameController::logLines() const
{
    QStringList lines;
    const QTextDocument* document = c_.gameLog.document();
    if (document->isEmpty())
        return lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

void GameController::appendLog(const QString& line)
{
    c_.gameLog.appendPlainText(line);
}
