// SPDX-License-Identifier: MIT
// Whole games and their edge cases, played through the real main window with key and
// mouse events, as a user would.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <array>
#include <memory>
#include <random>

#include "flow/GameTexts.h"
#include "game/Board.h"
#include "game/Score.h"
#include "save/Cp1251.h"
#include "score_lines.h"
#include "ui/Application.h"
#include "ui/KeyboardAndPlacement.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/RulesDialog.h"
#include "widgets/BitBtn.h"
#include "widgets/StatusBar.h"
#include "widgets/StringGrid.h"

#include "board_fault.h"
#include "drag_counter.h"
#include "main_window_fixture.h"

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startingLook();
    void controlGeometry_data();
    void controlGeometry();
    void tabOrderAndHints();
    void tabOrderDuringGame_data();
    void tabOrderDuringGame();
    void enterOnFocusedStartButtonStartsProgramFirstGame();

    void wholeGame_data();
    void wholeGame();

    void movesInEitherOrder_data();
    void movesInEitherOrder();
    void filter_data();
    void filter();
    void pasteKeepsDigitsOfFirstTwo_data();
    void pasteKeepsDigitsOfFirstTwo();

    void rejectedMove_data();
    void rejectedMove();
    void messageLastsUntilFieldChanges();
    void messageOutlastsNewGame();
    void moveKeysIgnoredWhileButtonDisabled_data();
    void moveKeysIgnoredWhileButtonDisabled();

    void startWhileGameRunsScoresAndSaves();
    void startAfterFinishedGameSavesNothingMore();
    void firstStartSavesNothing();
    void failedSaveAtEndKeepsLogAndRetriesOnce_data();
    void failedSaveAtEndKeepsLogAndRetriesOnce();
    void failedSaveBeforeNewGame_data();
    void failedSaveBeforeNewGame();
    void secondGameInTheSameWindow_data();
    void secondGameInTheSameWindow();
#ifndef Q_OS_WIN // Windows' folders are named in Unicode
    void wholeGameInNonUtf8Folder();
#endif
    void dragOutOfTheLogLocksNothing();
    void logIsReadLineByLineFromTheKeyboard();
    void logSelectionSurvivesShiftAndRightClicks_data();
    void logSelectionSurvivesShiftAndRightClicks();

    void answerEndsWithTheTestThatArmedIt();
    void exitBox_data();
    void exitBox();
    void contextMenuIsRussian();
    void smallButtonsOpenPictureAndRules();
    void pictureGivesTheKeyboardBack();
    void rulesClosingLeaveTheKeyboardHere();
    void maximisedWindowComesBackFixed();
    void exitClosesPictureWindowToo();
};

void MainWindowTest::startingLook()
{
    Game g;
    QCOMPARE(g->windowTitle(), QStringLiteral("Логическая игра \"Кронсель\" - версия 1"));
    QCOMPARE(g->size(), QSize(612, 173));
    QCOMPARE(g->minimumSize(), g->maximumSize()); // cannot be resized
    QVERIFY(!(g->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(g.ui.BitBtn1->text(), QStringLiteral("Начать игру (прогр. ходит первой)"));
    QCOMPARE(g.ui.BitBtn2->text(), QStringLiteral("Начать игру (прогр. ходит второй)"));
    QCOMPARE(g.ui.BitBtn3->text(), QStringLiteral("Выйти (игра будет потеряна)"));
    QCOMPARE(g.ui.BitBtn4->text(), QStringLiteral("Походить"));
    QCOMPARE(g.ui.GroupBox1->title(), QStringLiteral("Ваш ход № "));
    QCOMPARE(g.ui.GroupBox2->title(), QStringLiteral("Ход программы №"));
    QCOMPARE(g.ui.StaticText1->text(), QStringLiteral("Таблица ходов:"));
    QCOMPARE(g.ui.Label1->text(), QStringLiteral("Лог игры:"));
    // The «П» mark stands there empty, with no hint to hover, until a game names the
    // program's row.
    QVERIFY(g.ui.Label2->isVisible());
    QCOMPARE(g.ui.Label2->text(), QString());
    QCOMPARE(g.ui.Label2->toolTip(), QString());
    QVERIFY(!g.ui.BitBtn4->isEnabled());
    QVERIFY(!g.ui.StringGrid1->isEnabled());
    QVERIFY(g.ui.Memo1->isReadOnly());
    QVERIFY(g.ui.Edit2->isReadOnly());
    QVERIFY(g.ui.Memo1->toPlainText().isEmpty());
    QCOMPARE(g.panel(0), QString());
    QCOMPARE(g.panel(1), ChooseGame);
    QVERIFY(!g.panel(2).isEmpty());
    QCOMPARE(g.ui.StatusBar1->panelCount(), 3);
    QCOMPARE(QApplication::focusWidget(), g.ui.BitBtn1);

    QCOMPARE(g.ui.StringGrid1->colCount(), 19);
    QCOMPARE(g.ui.StringGrid1->rowCount(), 3);
    QCOMPARE(g.ui.StringGrid1->cell(0, 0), QStringLiteral("Ход"));
    QCOMPARE(g.ui.StringGrid1->cell(0, 1), QStringLiteral("Зел"));
    QCOMPARE(g.ui.StringGrid1->cell(0, 2), QStringLiteral("Син"));
    for (int n = 1; n <= 18; ++n) {
        QCOMPARE(g.ui.StringGrid1->cell(n, 0), QString::number(n));
        QCOMPARE(g.ui.StringGrid1->cell(n, 1), QString());
        QCOMPARE(g.ui.StringGrid1->cell(n, 2), QString());
    }

    QCOMPARE(g.ui.Edit1->font().pixelSize(), 21);
    QVERIFY(g.ui.Edit1->font().bold());
    QCOMPARE(QFontInfo(g.ui.Edit1->font()).family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(g.ui.BitBtn4->font().pixelSize(), 13);
    QVERIFY(g.ui.BitBtn4->font().bold());
    QCOMPARE(QFontInfo(g->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(g.ui.Memo1->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(g.ui.StringGrid1->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(g->font().pixelSize(), 12);
    QCOMPARE(g.ui.Memo1->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(g.ui.Memo1->palette().color(QPalette::Text), QColor(0, 255, 0));
    QCOMPARE(g.ui.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // every glyph came from the resources
    for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"}) {
        auto* button = g->findChild<BitBtn*>(name);
        QVERIFY(button);
        const QImage shot = button->grab().toImage();
        QVERIFY2(!shot.isNull(), name);
    }
    QVERIFY(!g.ui.SpeedButton1->icon().isNull());
    QVERIFY(!g.ui.SpeedButton2->icon().isNull());
    QTRY_VERIFY(!g->windowIcon().isNull()); // set once the window is painted
}

// Positions are relative to the parent widget, as QWidget::geometry() gives them. Edit1 at (8, 16)
// lies inside GroupBox1, which starts at (0, 48), so in the window it sits at (8, 64). Edit2 and
// BitBtn4 count from their group boxes in the same way, which is why their rows seem to overlap.
void MainWindowTest::controlGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(0, 0, 204, 40);
    QTest::newRow("BitBtn2") << "BitBtn2" << QRect(204, 0, 204, 40);
    QTest::newRow("BitBtn3") << "BitBtn3" << QRect(408, 0, 204, 40);
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(0, 48, 137, 49);
    QTest::newRow("Edit1") << "Edit1" << QRect(8, 16, 33, 31);
    QTest::newRow("BitBtn4") << "BitBtn4" << QRect(43, 16, 90, 25);
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(0, 104, 137, 49);
    QTest::newRow("Edit2") << "Edit2" << QRect(48, 16, 33, 31);
    QTest::newRow("StaticText1") << "StaticText1" << QRect(144, 40, 49, 33);
    QTest::newRow("Label2") << "Label2" << QRect(195, 60, 9, 15);
    QTest::newRow("StringGrid1") << "StringGrid1" << QRect(208, 40, 402, 56);
    QTest::newRow("Label1") << "Label1" << QRect(144, 96, 52, 15);
    QTest::newRow("Memo1") << "Memo1" << QRect(208, 96, 402, 57);
    QTest::newRow("SpeedButton1") << "SpeedButton1" << QRect(144, 128, 25, 25);
    QTest::newRow("SpeedButton2") << "SpeedButton2" << QRect(176, 128, 25, 25);
    QTest::newRow("StatusBar1") << "StatusBar1" << QRect(0, 154, 612, 19);
}

void MainWindowTest::controlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    Game g;
    // findChild() searches the whole tree below the form, so controls inside the group boxes are
    // found as well as direct children.
    auto* widget = g->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
}

void MainWindowTest::tabOrderAndHints()
{
    Game g;
    const QStringList order{"BitBtn1", "BitBtn2", "BitBtn3", "Edit1", "Edit2", "Memo1"};
    g.ui.BitBtn1->setFocus();
    // BitBtn4 is disabled at start, so Tab passes it by.
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), order[0]); // round again

    // The «П» mark's hint comes with the mark, once a game has begun.
    QCOMPARE(g.ui.Label2->toolTip(), QString());
    g.start(GameMode::ProgramFirst);
    const QList<QPair<QString, QString>> hints{
        {"Label2", "Этот значок означает, что ряд принадлежит программе"},
        {"StringGrid1", "Таблица ходов показывает как ходил каждый игрок во время игры"},
        {"Memo1", "Здесь ведётся лог игры"},
        {"SpeedButton1", "Помощь (F1)"}, // the keys that open the two windows
        {"SpeedButton2", "Рисунок (F2)"},
    };
    for (const auto& [name, hint] : hints) {
        auto* widget = g->findChild<QWidget*>(name);
        QCOMPARE(widget->toolTip(), hint);
        QCOMPARE(widget->toolTipDuration(), 100000);
    }
    for (const char* name : {"BitBtn1", "Edit1", "GroupBox1"})
        QCOMPARE(g->findChild<QWidget*>(name)->toolTip(), QString());
}

// Enum values travel through the test tables as int and are cast back after QFETCH, so the enum
// types need no metatype registration. The other tables here do the same.
void MainWindowTest::tabOrderDuringGame_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("program first") << int(GameMode::ProgramFirst);
    QTest::newRow("player first") << int(GameMode::PlayerFirst);
}

// While the player is to move BitBtn4 is enabled and takes its place after Edit1.
void MainWindowTest::tabOrderDuringGame()
{
    QFETCH(int, mode);
    Game g;
    g.start(GameMode(mode));
    QVERIFY(g.ui.BitBtn4->isEnabled());
    QCOMPARE(QApplication::focusWidget(), g.ui.Edit1);
    const QStringList order{"Edit1", "BitBtn4", "Edit2", "Memo1", "BitBtn1", "BitBtn2", "BitBtn3"};
    for (int i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i % order.size()]);
    }
}

void MainWindowTest::enterOnFocusedStartButtonStartsProgramFirstGame()
{
    Game g;
    QTest::keyClick(g.ui.BitBtn1, Qt::Key_Return);
    QCOMPARE(g.position().ProgramColor, std::uint8_t(CellGreen));
    QCOMPARE(g.ui.Edit2->text(), QStringLiteral("69"));
    QCOMPARE(QApplication::focusWidget(), g.ui.Edit1);
}

// Both modes are crossed with the three ways to submit a move, since each way enters the form by a
// different event. The seeds differ so that the six rows do not all draw from the same random
// sequence.
void MainWindowTest::wholeGame_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("press");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("program first, Space") << int(GameMode::ProgramFirst) << int(Press::Space) << 1u;
    QTest::newRow("program first, Enter") << int(GameMode::ProgramFirst) << int(Press::Enter) << 2u;
    QTest::newRow("program first, button") << int(GameMode::ProgramFirst) << int(Press::Button) << 3u;
    QTest::newRow("player first, Space") << int(GameMode::PlayerFirst) << int(Press::Space) << 4u;
    QTest::newRow("player first, Enter") << int(GameMode::PlayerFirst) << int(Press::Enter) << 5u;
    QTest::newRow("player first, button") << int(GameMode::PlayerFirst) << int(Press::Button) << 6u;
}

void MainWindowTest::wholeGame()
{
    QFETCH(int, mode);
    QFETCH(int, press);
    QFETCH(unsigned, seed);
    const bool programFirst = GameMode(mode) == GameMode::ProgramFirst;
    const std::uint8_t programColor = programFirst ? CellGreen : CellBlue;
    const std::uint8_t playerColor = programFirst ? CellBlue : CellGreen;
    const int programRow = programColor - 1;
    const int playerRow = playerColor - 1;
    std::mt19937 rng(seed);

    Game g;
    g.start(GameMode(mode));
    QCOMPARE(g.ui.Label2->isVisible(), true);
    QCOMPARE(g.ui.Label2->text(), QStringLiteral("П"));
    QCOMPARE(g.ui.Label2->y(), programFirst ? 60 : 78);
    QCOMPARE(g.ui.Edit1->palette().color(QPalette::Text), programFirst ? QColor(0, 0, 255) : QColor(0, 128, 0));
    QCOMPARE(g.ui.Edit2->palette().color(QPalette::Text), programFirst ? QColor(0, 128, 0) : QColor(0, 0, 255));
    QCOMPARE(g.log().mid(0, 3), StartLines(GameMode(mode)));
    QCOMPARE(QApplication::focusWidget(), g.ui.Edit1);
    if (programFirst) {
        QCOMPARE(g.ui.Edit2->text(), QStringLiteral("69"));
        QCOMPARE(g.ui.StringGrid1->cell(1, programRow), QStringLiteral("69"));
        QCOMPARE(g.ui.GroupBox2->title(), QStringLiteral("Ход праграммы № 1"));
        QCOMPARE(g.panel(1), Waiting);
        QVERIFY(isComment(g.log().at(3), true, 1, 6, 9));
    } else {
        QCOMPARE(g.ui.Edit2->text(), QString());
        QCOMPARE(g.ui.GroupBox2->title(), QStringLiteral("Ход программы №")); // as before the start
        QCOMPARE(g.panel(1), ChooseGame);
        QCOMPARE(g.log().size(), 3);
    }
    QCOMPARE(g.ui.GroupBox1->title(), QStringLiteral("Ваш ход № 1"));
    QVERIFY(g.ui.BitBtn4->isEnabled());

    for (int k = 1; k <= 18; ++k) {
        const QString typed = g.pick(rng);
        QVERIFY(!typed.isEmpty());
        const int a = typed[0].digitValue();
        const int b = typed[1].digitValue();
        const qsizetype before = g.log().size();
        g.move(typed, Press(press));

        QCOMPARE(int(g.position().PlayerMoves), k);
        QCOMPARE(g.board()[a][b], playerColor);
        QCOMPARE(g.ui.StringGrid1->cell(k, playerRow), typed);
        const QStringList log = g.log();
        const int number = programFirst ? 2 * k : 2 * k - 1;
        QVERIFY2(isComment(log.at(before), false, number, a, b), qPrintable(log.at(before)));
        QCOMPARE(g.ui.Edit1->text(), QString());
        QCOMPARE(QApplication::focusWidget(), g.ui.Edit1);
        QCOMPARE(g.panel(0), QString());
        QCOMPARE(g.panel(1), Waiting);
        QCOMPARE(g.beeps, 0);

        const bool programAnswers = !programFirst || k < 18;
        if (programAnswers) {
            const int programMove = programFirst ? k + 1 : k;
            const QString reply = g.ui.Edit2->text();
            QCOMPARE(reply.size(), 2);
            QVERIFY(reply[0] < reply[1]);
            QCOMPARE(g.board()[reply[0].digitValue()][reply[1].digitValue()], programColor);
            QCOMPARE(g.ui.StringGrid1->cell(programMove, programRow), reply);
            QVERIFY2(isComment(log.at(before + 1), true, number + 1, reply[0].digitValue(),
                               reply[1].digitValue()),
                     qPrintable(log.at(before + 1)));
            QCOMPARE(g.ui.GroupBox2->title(), QStringLiteral("Ход праграммы № ") + QString::number(programMove));
        }
        QCOMPARE(g.ui.GroupBox1->title(), QStringLiteral("Ваш ход № ") + QString::number(k < 18 ? k + 1 : 18));
        QCOMPARE(g.ui.BitBtn4->isEnabled(), k < 18);
        QCOMPARE(BoardFault(g.position()), "");
    }

    // The end: one scoring block, the log saved once, byte for byte.
    QCOMPARE(int(g.position().ProgramMoves) + int(g.position().PlayerMoves), 36);
    const QStringList log = g.log();
    QCOMPARE(log.size(), 3 + 36 + int(scoreLines(g.position()).size()));
    QCOMPARE(log.mid(39), scoreLines(g.position()));
    QCOMPARE(log.count(EndLine), 1);
    for (int n = 1; n <= 36; ++n)
        QVERIFY(log.at(2 + n).startsWith(QStringLiteral("Ход №") + QString::number(n) + "  "));
    QCOMPARE(g.logFiles(), QStringList{"GameLog_9_5.txt"});
    const QByteArray bytes = g.saved("GameLog_9_5.txt");
    QCOMPARE(bytes, expectedFile(log));
    QCOMPARE(bytes.count("\r\n"), log.size());
    QVERIFY(bytes.contains('\xB9'));
    QVERIFY(!g.ui.BitBtn4->isEnabled());
    QCOMPARE(g.panel(1), Waiting);
    // The log is read-only: a whole game leaves nothing to undo.
    QCOMPARE(g.ui.Memo1->document()->availableUndoSteps(), 0);

    // After the end, the move keys take nothing.
    g.move("13", Press::Space);
    QCOMPARE(g.log(), log);
    QCOMPARE(g.beeps, 0);
}

// Uses pairs that lie on the ring's diagonals as well as spokes to the centre, point 0, each in an
// order that could trip code which expects the smaller point first.
void MainWindowTest::movesInEitherOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("larger first") << "31";
    QTest::newRow("smaller first") << "13";
    QTest::newRow("spoke, centre first") << "05";
    QTest::newRow("spoke, centre second") << "70";
    QTest::newRow("long diagonal reversed") << "95";
}

void MainWindowTest::movesInEitherOrder()
{
    QFETCH(QString, typed);
    const int a = typed[0].digitValue();
    const int b = typed[1].digitValue();
    Game g;
    g.start(GameMode::PlayerFirst);
    g.move(typed);
    QCOMPARE(g.board()[a][b], std::uint8_t(CellGreen));
    QCOMPARE(g.board()[b][a], std::uint8_t(CellGreen));
    QCOMPARE(g.ui.StringGrid1->cell(1, 1), typed); // as typed
    QVERIFY2(isComment(g.log().at(3), false, 1, a, b), qPrintable(g.log().at(3)));
    const QString reply = g.ui.StringGrid1->cell(1, 2);
    QVERIFY(reply.size() == 2 && reply[0] < reply[1]); // the program's smaller point first
    QCOMPARE(g.beeps, 0);
}

// The field keeps the digits among its first two characters and leaves the caret at 1, so a new
// key lands between them. With 12 shown, typing 3 gives 132, which is cut to 13; a letter gives
// 1a2, which is cut to 1a and then loses the letter, leaving 1.
void MainWindowTest::filter_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("one digit") << "4" << "4" << 1;
    QTest::newRow("two digits") << "13" << "13" << 1;
    QTest::newRow("third replaces second") << "123" << "13" << 1;
    QTest::newRow("fourth replaces again") << "1234" << "14" << 1;
    QTest::newRow("letter vanishes") << "a" << "" << 0;
    QTest::newRow("letter after digit") << "5x" << "5" << 1;
    QTest::newRow("letter between pushes second out") << "12a" << "1" << 1;
    QTest::newRow("letters around") << "z3q7" << "37" << 1;
    QTest::newRow("punctuation") << "8-" << "8" << 1;
}

void MainWindowTest::filter()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, caret);
    Game g;
    g.start(GameMode::PlayerFirst);
    g.type(keys);
    QCOMPARE(g.ui.Edit1->text(), text);
    QCOMPARE(g.ui.Edit1->cursorPosition(), caret);
}

// The cut to two characters comes before the letters are dropped. From a12 the first two
// characters are a1, which leaves 1 and not 12; from 9 5 they are 9 and a blank, which leaves 9.
void MainWindowTest::pasteKeepsDigitsOfFirstTwo_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::newRow("a12") << "a12" << "1";
    QTest::newRow("123") << "123" << "12";
    QTest::newRow("9 5") << "9 5" << "9";
    QTest::newRow("letters only") << "ab" << "";
}

void MainWindowTest::pasteKeepsDigitsOfFirstTwo()
{
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    Game g;
    g.start(GameMode::PlayerFirst);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(g.ui.Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(g.ui.Edit1->text(), text);
}

// Covers the two messages: too few digits, and a pair that cannot be joined. The second has three
// causes here: the same point twice, a side of the ring, and a connection already taken by either
// player. Where a connection is taken, the pair is typed in reverse, so the refusal must not
// depend on the order of the points.
void MainWindowTest::rejectedMove_data()
{
    QTest::addColumn<QString>("before"); // moves made first (player first mode)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("press");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty, Space") << "" << "" << int(Press::Space) << WrongCount;
    QTest::newRow("empty, button") << "" << "" << int(Press::Button) << WrongCount;
    QTest::newRow("one digit, Enter") << "" << "7" << int(Press::Enter) << WrongCount;
    QTest::newRow("same point, Space") << "" << "44" << int(Press::Space) << CannotConnect;
    QTest::newRow("side 12, Enter") << "" << "12" << int(Press::Enter) << CannotConnect;
    QTest::newRow("side 89, button") << "" << "89" << int(Press::Button) << CannotConnect;
    QTest::newRow("side 91, Space") << "" << "91" << int(Press::Space) << CannotConnect;
    QTest::newRow("own connection again") << "69" << "96" << int(Press::Space) << CannotConnect;
    QTest::newRow("program's connection reversed") << "69" << "95" << int(Press::Enter) << CannotConnect;
}

void MainWindowTest::rejectedMove()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(int, press);
    QFETCH(QString, message);
    Game g;
    g.start(GameMode::PlayerFirst);
    if (!before.isEmpty()) {
        g.move(before);
        QCOMPARE(g.ui.Edit2->text(), QStringLiteral("59")); // the reply to 69 as blue
    }
    const QByteArray board = g.boardSnapshot();
    const QStringList log = g.log();
    const std::uint8_t program = g.position().ProgramMoves;
    const std::uint8_t player = g.position().PlayerMoves;
    const QStringList cells = g.moveCells();

    g.move(typed, Press(press));

    QCOMPARE(g.beeps, 1);
    QCOMPARE(g.panel(0), message);
    QCOMPARE(g.ui.Edit1->text(), QString());
    QCOMPARE(QApplication::focusWidget(), g.ui.Edit1);
    QCOMPARE(g.boardSnapshot(), board);
    QCOMPARE(g.log(), log);
    QCOMPARE(g.position().ProgramMoves, program);
    QCOMPARE(g.position().PlayerMoves, player);
    QCOMPARE(g.moveCells(), cells);
    QVERIFY(g.ui.BitBtn4->isEnabled()); // still the player's move
}

// Shows the order inside a refusal. Any change to the field clears the panel, and a refusal
// empties the field, so the message has to be written after the field is emptied; otherwise it
// would be wiped at once.
void MainWindowTest::messageLastsUntilFieldChanges()
{
    Game g;
    g.start(GameMode::PlayerFirst);
    g.move("12");
    QCOMPARE(g.panel(0), CannotConnect);
    g.press(Press::Space); // a second attempt clears it and writes the other message
    QCOMPARE(g.panel(0), WrongCount);
    QCOMPARE(g.beeps, 2);
    g.type("x"); // filtered away at once, but it was a change
    QCOMPARE(g.panel(0), QString());
    g.move("21");
    QCOMPARE(g.panel(0), CannotConnect);
    g.type("3");
    QCOMPARE(g.panel(0), QString());
}

// A start does not clear the message itself; it goes away when the field's text changes. After a
// refusal the field is already empty, and setting an empty text again is no change, so the message
// survives until the next key.
void MainWindowTest::messageOutlastsNewGame()
{
    Game g;
    g.start(GameMode::PlayerFirst);
    g.move("1");
    QCOMPARE(g.panel(0), WrongCount);
    g.start(GameMode::PlayerFirst); // the field is empty, so nothing clears the panel
    QCOMPARE(g.panel(0), WrongCount);
    g.type("5");
    QCOMPARE(g.panel(0), QString());
}

void MainWindowTest::moveKeysIgnoredWhileButtonDisabled_data()
{
    QTest::addColumn<int>("press");
    QTest::newRow("Space") << int(Press::Space);
    QTest::newRow("Enter") << int(Press::Enter);
}

void MainWindowTest::moveKeysIgnoredWhileButtonDisabled()
{
    QFETCH(int, press);
    Game g;
    g.ui.Edit1->setFocus();
    g.type("13");
    g.press(Press(press));
    QCOMPARE(g.beeps, 0);
    QCOMPARE(g.panel(0), QString());
    QCOMPARE(g.ui.Edit1->text(), QStringLiteral("13")); // not cleared, no blank typed
    QCOMPARE(int(g.position().PlayerMoves), 0);
    QCOMPARE(g.board()[1][3], std::uint8_t(CellFree));
    QVERIFY(g.log().isEmpty());
    QVERIFY(g.state.firstGame());
}

void MainWindowTest::startWhileGameRunsScoresAndSaves()
{
    Game g;
    g.start(GameMode::PlayerFirst);
    g.move("01");
    g.move("20");
    const QStringList before = g.log();
    const QStringList scoring = scoreLines(g.position());
    QVERIFY(!scoring.contains(EndLine));

    g.start(GameMode::ProgramFirst);
    QCOMPARE(g.logFiles(), QStringList{"GameLog_9_5.txt"});
    QCOMPARE(g.saved("GameLog_9_5.txt"), expectedFile(before + scoring));
    // the new game: empty table rows, fresh log with the start lines and the first move
    QCOMPARE(g.log().mid(0, 3), StartLines(GameMode::ProgramFirst));
    QCOMPARE(g.log().size(), 4);
    QCOMPARE(g.ui.StringGrid1->cell(1, 1), QStringLiteral("69"));
    for (int col = 2; col <= 18; ++col)
        QCOMPARE(g.ui.StringGrid1->cell(col, 1), QString());
    for (int col = 1; col <= 18; ++col)
        QCOMPARE(g.ui.StringGrid1->cell(col, 2), QString());
    QCOMPARE(int(g.position().ProgramMoves), 1);
    QCOMPARE(int(g.position().PlayerMoves), 0);
}

// A finished game was scored and saved by its last move. The next start must notice that, or it
// would write the same log again under a second name; both the list of files and the bytes are
// compared.
void MainWindowTest::startAfterFinishedGameSavesNothingMore()
{
    Game g;
    std::mt19937 rng(7);
    g.start(GameMode::ProgramFirst);
    g.play([&] { return g.pick(rng); });
    QCOMPARE(g.logFiles(), QStringList{"GameLog_9_5.txt"});
    const QByteArray saved = g.saved("GameLog_9_5.txt");

    g.start(GameMode::PlayerFirst);
    QCOMPARE(g.logFiles(), QStringList{"GameLog_9_5.txt"}); // no second save
    QCOMPARE(g.saved("GameLog_9_5.txt"), saved);
    QCOMPARE(g.log(), StartLines(GameMode::PlayerFirst));
}

// Tells the two cases apart: a start with a game behind it saves, even if the player has not moved
// yet, while the first start of a run has nothing to save.
void MainWindowTest::firstStartSavesNothing()
{
    Game g;
    g.start(GameMode::PlayerFirst);
    g.start(GameMode::ProgramFirst); // a second start saves the first game...
    QCOMPARE(g.logFiles(), QStringList{"GameLog_9_5.txt"});
    Game fresh; // ...but the very first start of a run saves nothing
    fresh.start(GameMode::ProgramFirst);
    QVERIFY(fresh.logFiles().isEmpty());
}

void MainWindowTest::failedSaveAtEndKeepsLogAndRetriesOnce_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("mode");
    for (const auto& [name, fault] : SaveFaults) {
        QTest::addRow("%s, program first", name) << int(fault) << int(GameMode::ProgramFirst);
        QTest::addRow("%s, player first", name) << int(fault) << int(GameMode::PlayerFirst);
    }
}

// In either mode the last move is over before the save, which fails: the box, and then
// the window as a saved game leaves it.
void MainWindowTest::failedSaveAtEndKeepsLogAndRetriesOnce()
{
    QFETCH(int, fault);
    QFETCH(int, mode);
    Game g;
    QVERIFY(g.active());
    std::mt19937 rng(11);
    g.start(GameMode(mode));
    g.play([&] { return g.pick(rng); }, MovesPerSide - 1);

    // The fault comes before the last move: the save at the end must fail.
    SaveFault broken(Fault(fault), g.dir());
    VERIFY_SAVE_FAULT(broken);
    ModalAnswer box;
    ModalAnswer unexpected;
    box.arm(QMessageBox::Ok, &unexpected, QMessageBox::No);
    const QString last = g.pick(rng);
    g.move(last, Press::Button); // the keyboard leaves the field for the button
    QVERIFY(box.seen);
    QCOMPARE(box.text, broken.message());
    QCOMPARE(box.caption, QStringLiteral("\"Кронсель\""));
    QVERIFY(!unexpected.seen); // the end of a game asks nothing
    broken.end();

    const QStringList log = g.log();
    QCOMPARE(log.count(EndLine), 1);
    QCOMPARE(log.size(), 3 + 36 + scoreLines(g.position()).size());
    QVERIFY(!g.ui.BitBtn4->isEnabled());
    // The move was over before the save: the field emptied, the keyboard there to type.
    QCOMPARE(g.ui.Edit1->text(), QString());
    QCOMPARE(g->focusWidget(), g.ui.Edit1); // where the keyboard goes as the window is active again
    QCOMPARE(g.ui.StringGrid1->cell(MovesPerSide, g.position().PlayerColor - 1), last);
    QCOMPARE(int(g.position().ProgramMoves) + int(g.position().PlayerMoves), ConnectionCount);
    QCOMPARE(g.panel(1), Waiting);
    QCOMPARE(allEntries(g.dir()), QStringList()); // no empty, cut or temporary file

    // The next start saves that same log, whole, without scoring it again.
    g.start(GameMode::ProgramFirst);
    QCOMPARE(allEntries(g.dir()), QStringList{"GameLog_9_5.txt"});
    QCOMPARE(g.saved("GameLog_9_5.txt"), expectedFile(log));
    QCOMPARE(g.log().mid(0, 3), StartLines(GameMode::ProgramFirst));
}

// Crosses each fault with the three ways to answer. No and Esc are separate rows that expect the
// same outcome, as closing the question must never count as consent to lose the log.
void MainWindowTest::failedSaveBeforeNewGame_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("answer"); // to the question; NoButton is Esc
    for (const auto& [name, fault] : SaveFaults) {
        QTest::addRow("%s, Нет", name) << int(fault) << int(QMessageBox::No);
        QTest::addRow("%s, Esc", name) << int(fault) << int(QMessageBox::NoButton);
        QTest::addRow("%s, Да", name) << int(fault) << int(QMessageBox::Yes);
    }
}

void MainWindowTest::failedSaveBeforeNewGame()
{
    QFETCH(int, fault);
    QFETCH(int, answer);
    Game g;
    g.start(GameMode::ProgramFirst);
    g.move("14");
    const QStringList shown = g.log();
    const QStringList scoring = scoreLines(g.position());
    const QByteArray board = g.boardSnapshot();

    SaveFault broken(Fault(fault), g.dir());
    VERIFY_SAVE_FAULT(broken);
    ModalAnswer error;
    ModalAnswer question;
    error.arm(QMessageBox::Ok, &question, QMessageBox::StandardButton(answer));
    g.start(GameMode::PlayerFirst);
    QVERIFY(error.seen);
    QCOMPARE(error.text, broken.message());
    QCOMPARE(error.caption, QStringLiteral("\"Кронсель\""));
    QVERIFY(question.seen);
    QCOMPARE(question.caption, QStringLiteral("Кронсель"));
    QCOMPARE(question.text,
             QStringLiteral("Журнал игры не сохранён. Начать новую игру без сохранения журнала?"));
    QVERIFY(!question.hadIcon);
    QCOMPARE(question.buttons.size(), 2);
    QVERIFY(question.buttons.contains(QStringLiteral("Да")));
    QVERIFY(question.buttons.contains(QStringLiteral("Нет")));
    QCOMPARE(question.defaultButton, QStringLiteral("Нет"));
    broken.end();
    QCOMPARE(allEntries(g.dir()), QStringList()); // nothing written, nothing left behind

    if (answer == QMessageBox::Yes) {
        // The old log is given up and the chosen game begins.
        QCOMPARE(g.position().PlayerColor, std::uint8_t(CellGreen));
        QCOMPARE(g.log(), StartLines(GameMode::PlayerFirst));
        QCOMPARE(int(g.position().PlayerMoves) + int(g.position().ProgramMoves), 0);
        QCOMPARE(g.ui.StringGrid1->cell(1, 1), QString());
        QCOMPARE(g.ui.StringGrid1->cell(1, 2), QString());
        QVERIFY(g.ui.BitBtn4->isEnabled());
        // The next start saves the new game, never the one given up.
        g.move("25");
        const QStringList second = g.log() + scoreLines(g.position());
        g.start(GameMode::ProgramFirst);
        QCOMPARE(allEntries(g.dir()), QStringList{"GameLog_9_5.txt"});
        QCOMPARE(g.saved("GameLog_9_5.txt"), expectedFile(second));
        return;
    }
    // Everything as it was: the old game on screen with its log, scored once.
    QCOMPARE(g.position().ProgramColor, std::uint8_t(CellGreen));
    QCOMPARE(int(g.position().PlayerMoves), 1);
    QCOMPARE(g.boardSnapshot(), board);
    QCOMPARE(g.ui.StringGrid1->cell(1, 2), QStringLiteral("14"));
    QCOMPARE(g.log(), shown + scoring);
    QVERIFY(!g.ui.BitBtn4->isEnabled());
    QVERIFY(!g.state.firstGame());

    // A later start tries the save again, and it works now.
    g.start(GameMode::PlayerFirst);
    QCOMPARE(allEntries(g.dir()), QStringList{"GameLog_9_5.txt"});
    QCOMPARE(g.saved("GameLog_9_5.txt"), expectedFile(shown + scoring));
    QCOMPARE(g.position().PlayerColor, std::uint8_t(CellGreen));
    QCOMPARE(g.log(), StartLines(GameMode::PlayerFirst));
}

void MainWindowTest::secondGameInTheSameWindow_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("program first, then player first")
        << int(GameMode::ProgramFirst) << int(GameMode::PlayerFirst);
    QTest::newRow("player first, then program first")
        << int(GameMode::PlayerFirst) << int(GameMode::ProgramFirst);
}

void MainWindowTest::secondGameInTheSameWindow()
{
    QFETCH(int, first);
    QFETCH(int, second);
    const GameMode secondMode = GameMode(second);
    Game g;
    std::mt19937 rng(uint(first * 10 + second));
    g.start(GameMode(first));
    g.play([&] { return g.pick(rng); });
    QCOMPARE(g.logFiles(), QStringList{"GameLog_9_5.txt"});
    const QByteArray firstFile = g.saved("GameLog_9_5.txt");
    QCOMPARE(g.ui.StringGrid1->cell(18, 1).size(), 2); // both rows full, to the last column
    QCOMPARE(g.ui.StringGrid1->cell(18, 2).size(), 2);

    g.type("7");
    QCOMPARE(g.ui.Edit1->text(), QStringLiteral("7"));
    g.start(secondMode);
    const bool programFirst = secondMode == GameMode::ProgramFirst;
    // Every field, panel and cell as at a first start.
    QCOMPARE(g.ui.Edit1->text(), QString());
    QCOMPARE(g.ui.Edit2->text(), programFirst ? g.ui.StringGrid1->cell(1, 1) : QString());
    QCOMPARE(g.panel(0), QString());
    QCOMPARE(g.panel(1), programFirst ? Waiting : ChooseGame);
    QCOMPARE(g.ui.GroupBox1->title(), QStringLiteral("Ваш ход № 1"));
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 18; ++col)
            if (!(programFirst && row == 1 && col == 1))
                QVERIFY2(g.ui.StringGrid1->cell(col, row).isEmpty(), qPrintable(QStringLiteral("%1,%2").arg(col).arg(row)));
    QCOMPARE(g.log().mid(0, 3), StartLines(secondMode));
    QCOMPARE(g.log().size(), programFirst ? 4 : 3);
    QCOMPARE(int(g.position().ProgramMoves), programFirst ? 1 : 0);
    QCOMPARE(int(g.position().PlayerMoves), 0);
    QVERIFY(g.ui.BitBtn4->isEnabled());

    // The second game is scored and saved in its own file, numbered from 2.
    g.play([&] { return g.pick(rng); });
    const QStringList log = g.log();
    QCOMPARE(log.count(EndLine), 1);
    QCOMPARE(log.size(), 3 + 36 + scoreLines(g.position()).size());
    QCOMPARE(g.logFiles(), (QStringList{"GameLog_9_5.txt", "GameLog_9_5_2.txt"}));
    QCOMPARE(g.saved("GameLog_9_5_2.txt"), expectedFile(log));
    QCOMPARE(g.saved("GameLog_9_5.txt"), firstFile);

    // A third game given up after a finished one is saved too.
    g.start(GameMode(first));
    if (!g.ui.BitBtn4->isEnabled())
        QFAIL("the third game did not wait for the player");
    g.move(g.pick(rng));
    const QStringList third = g.log() + scoreLines(g.position());
    g.start(secondMode);
    QCOMPARE(g.saved("GameLog_9_5_3.txt"), expectedFile(third));
}

#ifndef Q_OS_WIN
void MainWindowTest::wholeGameInNonUtf8Folder()
{
    Game g;
    // «Папка» in Windows-1251, as archives and sticks made on Windows name it.
    const QByteArray folder("\xCF\xE0\xEF\xEA\xE0");
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    QVERIFY(::chdir(folder.constData()) == 0);
    std::mt19937 rng(3);
    g.start(GameMode::ProgramFirst);
    g.play([&] { return g.pick(rng); });
    const QByteArray saved = readAll(QStringLiteral("GameLog_9_5.txt")); // relative: no decoding
    QVERIFY(::chdir("..") == 0);
    QCOMPARE(saved, expectedFile(g.log()));
    QCOMPARE(saved.count("\r\n"), 3 + 36 + scoreLines(g.position()).size());
    // Qt cannot remove what it cannot name.
    QVERIFY(::unlink((folder + "/GameLog_9_5.txt").constData()) == 0);
    QVERIFY(::rmdir(folder.constData()) == 0);
}
#endif

void MainWindowTest::dragOutOfTheLogLocksNothing()
{
    Game g;
    g.start(GameMode::PlayerFirst);
    g.move("13");
    g.move("35");
    QWidget* view = g.ui.Memo1->viewport();
    const QPoint lineStart(4, 6);
    const QPoint lineEnd(view->width() - 20, 30);
    QTest::mousePress(view, Qt::LeftButton, {}, lineStart);
    QTest::mouseMove(view, lineEnd);
    QTest::mouseRelease(view, Qt::LeftButton, {}, lineEnd);
    QVERIFY(g.ui.Memo1->textCursor().hasSelection());
    const QString selected = g.ui.Memo1->textCursor().selectedText();
    QVERIFY(!selected.isEmpty());

    DragCounter counter;
    view->installEventFilter(&counter);
    g.ui.Memo1->installEventFilter(&counter);

    // Press on the selection and leave the log in one motion; let go over the buttons.
    const QPoint onSelection(lineStart.x() + 30, lineStart.y());
    const QPoint overButtons = view->mapFrom(g.form.get(), g.ui.BitBtn2->geometry().center());
    QTest::mousePress(view, Qt::LeftButton, {}, onSelection);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(view, onSelection + (overButtons - onSelection) * step / 4);
    QTest::mouseRelease(view, Qt::LeftButton, {}, overButtons);
    QTest::qWait(400); // several ticks of the view's auto-scroll timer
    // At most the one drag the player made; never one started again and again.
    QVERIFY2(counter.drags <= 1, qPrintable(QString::number(counter.drags)));

    // Every control answers at once: a start button, then a move.
    g.start(GameMode::ProgramFirst);
    QCOMPARE(g.log().mid(0, 3), StartLines(GameMode::ProgramFirst));
    QCOMPARE(int(g.position().ProgramMoves), 1);
    g.move("13");
    QCOMPARE(int(g.position().PlayerMoves), 1);
    QCOMPARE(g.ui.StringGrid1->cell(1, 2), QStringLiteral("13"));
    QTest::qWait(200);
    QVERIFY2(counter.drags <= 1, qPrintable(QString::number(counter.drags)));

    // Selecting and copying still work.
    QTest::mousePress(view, Qt::LeftButton, {}, lineStart);
    QTest::mouseMove(view, lineEnd);
    QTest::mouseRelease(view, Qt::LeftButton, {}, lineEnd);
    QVERIFY(g.ui.Memo1->textCursor().hasSelection());
    g.ui.Memo1->setFocus();
    QTest::keyClick(g.ui.Memo1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), g.ui.Memo1->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
}

// The log takes a caret with the focus, as a read-only memo does: the keys move it line
// by line and select, Ctrl+C copies; nothing typed changes it, and new lines still come
// at the end wherever the caret sits.
void MainWindowTest::logIsReadLineByLineFromTheKeyboard()
{
    Game g;
    g.start(GameMode::PlayerFirst);
    g.move("13");
    g.move("35");
    const QStringList lines = g.log();
    QVERIFY(lines.size() >= 6);
    QPlainTextEdit* log = g.ui.Memo1;
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(log, k, modifiers); };
    const auto lineAtCaret = [&] { return log->textCursor().block().text(); };
    g.ui.Edit2->setFocus();
    QTest::keyClick(g.ui.Edit2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), log);
    QCOMPARE(lineAtCaret(), lines.last()); // the caret follows the lines as they come

    key(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(log->textCursor().position(), 0);
    QCOMPARE(lineAtCaret(), lines.at(0));
    key(Qt::Key_Down);
    QCOMPARE(lineAtCaret(), lines.at(1));
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    QCOMPARE(lineAtCaret(), lines.at(1));
    key(Qt::Key_End);
    QCOMPARE(log->textCursor().positionInBlock(), int(lines.at(1).size()));
    key(Qt::Key_Home);
    QCOMPARE(log->textCursor().positionInBlock(), 0);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(log->textCursor().selectedText(), lines.at(1) + QChar::ParagraphSeparator + lines.at(2) + QChar::ParagraphSeparator);
    key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), lines.mid(1, 2).join(u'\n') + u'\n');
    key(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(log->textCursor().position(), log->document()->characterCount() - 1);

    // Read-only: typing, deleting and pasting change nothing.
    key(Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(log, QStringLiteral("x 1"));
    key(Qt::Key_Delete);
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(log->toPlainText(), lines.join(u'\n'));

    // A move made while the caret stands on the first line still lands at the end.
    g.ui.Edit1->setFocus();
    g.move("57");
    QCOMPARE(log->toPlainText(), g.log().join(u'\n'));
    QCOMPARE(log->document()->lastBlock().text(), g.log().constLast());
    QVERIFY(g.log().size() > lines.size());
    QCOMPARE(log->textCursor().position(), 0);
}

void MainWindowTest::logSelectionSurvivesShiftAndRightClicks_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("extended");
    // Shift+click carries the selection on to the click, as in any text.
    QTest::newRow("Shift+click extends the selection") << int(Qt::LeftButton) << true << true;
    // The right click opens the menu whose Copy needs the selection.
    QTest::newRow("right click keeps it for the menu's Copy") << int(Qt::RightButton) << false << false;
}

// Only a plain left press, which could start a drag, drops the log's selection.
void MainWindowTest::logSelectionSurvivesShiftAndRightClicks()
{
    QFETCH(int, button);
    QFETCH(bool, shift);
    QFETCH(bool, extended);
    Game g;
    g.start(GameMode::PlayerFirst);
    g.move("13");
    QWidget* view = g.ui.Memo1->viewport();
    const QPoint lineStart(4, 6);
    QTest::mousePress(view, Qt::LeftButton, {}, lineStart);
    QTest::mouseMove(view, QPoint(60, 6));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(60, 6));
    const QTextCursor before = g.ui.Memo1->textCursor();
    QVERIFY(before.hasSelection());
    QCOMPARE(before.anchor(), g.ui.Memo1->cursorForPosition(lineStart).position());

    const QPoint further(60, 30); // two lines down
    // The context menu of a right click closes at once, unanswered.
    QTimer::singleShot(0, g.form.get(), [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QTest::mouseClick(view, Qt::MouseButton(button), shift ? Qt::ShiftModifier : Qt::KeyboardModifiers(), further);
    const QTextCursor after = g.ui.Memo1->textCursor();
    QCOMPARE(after.anchor(), before.anchor());
    const int furtherPosition = g.ui.Memo1->cursorForPosition(further).position();
    QVERIFY(furtherPosition > before.position());
    QCOMPARE(after.position(), extended ? furtherPosition : before.position());
}

// A test that fails before its event loop runs leaves the answer it armed behind: that
// answer must end with it, not press a button of a later test's box (through freed memory).
void MainWindowTest::answerEndsWithTheTestThatArmedIt()
{
    auto early = std::make_unique<ModalAnswer>();
    early->arm(QMessageBox::Yes);
    early.reset();
    QMessageBox later(QMessageBox::NoIcon, QStringLiteral("\"Кронсель\""), QStringLiteral("?"),
                      QMessageBox::Yes | QMessageBox::No);
    QTimer::singleShot(300, &later, [&later] { later.done(QMessageBox::No); });
    QCOMPARE(later.exec(), int(QMessageBox::No));
}

void MainWindowTest::exitBox_data()
{
    QTest::addColumn<bool>("viaButton");
    QTest::addColumn<int>("answer");
    QTest::newRow("exit button, No") << true << int(QMessageBox::No);
    QTest::newRow("close, No") << false << int(QMessageBox::No);
    QTest::newRow("exit button, Yes") << true << int(QMessageBox::Yes);
    QTest::newRow("close, Yes") << false << int(QMessageBox::Yes);
}

void MainWindowTest::exitBox()
{
    QFETCH(bool, viaButton);
    QFETCH(int, answer);
    Game g;
    g.start(GameMode::PlayerFirst);
    g.move("13");
    const QByteArray board = g.boardSnapshot();
    const QStringList log = g.log();

    ModalAnswer box;
    box.arm(QMessageBox::StandardButton(answer));
    if (viaButton)
        QTest::mouseClick(g.ui.BitBtn3, Qt::LeftButton);
    else
        g->close();
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("Вы действительно хотите выйти?"));
    QCOMPARE(box.caption, QStringLiteral("Кронсель"));
    QVERIFY(!box.hadIcon);
    QCOMPARE(box.buttons.size(), 2);
    QVERIFY(box.buttons.contains(QStringLiteral("Да")));
    QVERIFY(box.buttons.contains(QStringLiteral("Нет")));

    if (answer == QMessageBox::No) {
        QVERIFY(g->isVisible());
        QCOMPARE(g.boardSnapshot(), board);
        QCOMPARE(g.log(), log);
        QCOMPARE(g.ui.StringGrid1->cell(1, 1), QStringLiteral("13"));
    } else {
        QVERIFY(!g->isVisible());
    }
    QVERIFY(g.logFiles().isEmpty()); // closing never saves
}

void MainWindowTest::contextMenuIsRussian()
{
    Game g;
    std::unique_ptr<QMenu> menu(g.ui.Edit1->createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.append(action->text().remove(u'&').section(u'\t', 0, 0));
    QVERIFY(!texts.isEmpty());
    static const QRegularExpression cyrillic(QStringLiteral("[а-яА-Я]"));
    for (const QString& text : texts)
        QVERIFY2(text.contains(cyrillic), qPrintable(texts.join(", ")));
}

void MainWindowTest::smallButtonsOpenPictureAndRules()
{
    Game g;
    OtherWindows windows(g);
    PictureWindow& picture = windows.picture;
    RulesDialog& rules = windows.rules;
    g.start(GameMode::PlayerFirst);
    QVERIFY(!picture.isVisible());

    QTest::mouseClick(g.ui.SpeedButton2, Qt::LeftButton);
    QVERIFY(picture.isVisible());
    // Against the main window's right edge, pulled back where the screen ends first.
    const int screenEnd = picture.screen()->availableGeometry().right() + 1;
    QCOMPARE(picture.frameGeometry().topLeft(),
             QPoint(std::min(g->frameGeometry().right() + 1, screenEnd - picture.frameGeometry().width()),
                    g->frameGeometry().top()));
    QCOMPARE(QApplication::focusWidget(), g.ui.Edit1); // the keyboard stays with the move entry
    // Both belong to the main window, not to Qt's hidden leader of all windows: window
    // managers keep them above it and hand the keyboard back to it when they close.
    QCOMPARE(picture.windowHandle()->transientParent(), g->windowHandle());

    bool rulesWereModal = false;
    QWindow* rulesOwner = nullptr;
    const WhileModal modal([&](QWidget& window) {
        rulesWereModal = &window == &rules;
        rulesOwner = window.windowHandle()->transientParent();
    });
    QTest::mouseClick(g.ui.SpeedButton1, Qt::LeftButton);
    QVERIFY(rulesWereModal);
    QCOMPARE(rulesOwner, g->windowHandle());
    QVERIFY(!rules.isVisible());
}

// A window manager that focuses the new picture anyway (or the raised one): the main
// window takes the keyboard straight back. Later, a click into the picture is the
// player's own and stays; and as the picture has no keys of its own, those typed into it
// (on Wayland nothing can take the keyboard back) still make the move and open windows.
void MainWindowTest::pictureGivesTheKeyboardBack()
{
    Game g;
    OtherWindows windows(g);
    PictureWindow& picture = windows.picture;
    g.start(GameMode::PlayerFirst);
    QCOMPARE(QApplication::focusWidget(), g.ui.Edit1);
    for (int press = 0; press < 2; ++press) { // shown, then raised
        const int drawings = picture.drawingCount();
        QTest::keyClick(g.ui.Edit1, Qt::Key_F2);
        QTRY_VERIFY(picture.drawingCount() > drawings); // shown, or placed again
        picture.activateWindow(); // what such a window manager does
        QTest::qWait(200);
        QCOMPARE(QApplication::activeWindow(), g.form.get());
        QCOMPARE(QApplication::focusWidget(), g.ui.Edit1);
    }

    // The hold after the show ended now, as it ends after a while.
    KeyboardAndPlacement& policy = g->keyboardAndPlacement();
    KeyboardAndPlacement::Timings ended = policy.timings();
    ended.keyboard.hold = 0;
    policy.setTimings(ended);
    picture.activateWindow();
#ifdef Q_OS_WIN
    // There the picture takes no focus at all: a click on it leaves the keyboard where it was.
    QTest::qWait(300);
    QCOMPARE(QApplication::activeWindow(), g.form.get());
#else
    QTRY_COMPARE(QApplication::activeWindow(), &picture);
    QTest::qWait(300);
    QCOMPARE(QApplication::activeWindow(), &picture);
#endif

    QTest::keyClicks(&picture, QStringLiteral("13"));
    QCOMPARE(g.ui.Edit1->text(), QStringLiteral("13"));
    QTest::keyClick(&picture, Qt::Key_Space);
    QCOMPARE(g.ui.StringGrid1->cell(1, 1), QStringLiteral("13"));
    QVERIFY(g.ui.Edit1->text().isEmpty());
    QVERIFY(!g.ui.StringGrid1->cell(1, 2).isEmpty()); // and the program answered

    picture.move(0, 400);
    QTest::keyClick(&picture, Qt::Key_F2);
    QTRY_COMPARE(picture.frameGeometry().top(), g->frameGeometry().top()); // placed again
    bool rulesOpened = false;
    // Where the main window kept the keyboard, its button's shortcut takes F1 first and
    // presses the button a moment later.
    const WhileModal modal([&](QWidget& window) { rulesOpened = &window == &windows.rules; }, 300);
    QTest::keyClick(&picture, Qt::Key_F1);
    QTRY_VERIFY(rulesOpened);
}

// A window manager that hands the keyboard to the picture as the rules close (xfwm4 4.20)
// is undone: the rules belong to the main window.
void MainWindowTest::rulesClosingLeaveTheKeyboardHere()
{
#ifdef Q_OS_WIN
    QSKIP("on Windows the picture takes no focus at all");
#endif
    Game g;
    OtherWindows windows(g);
    g.start(GameMode::PlayerFirst);
    // The keyboard held after the picture's show for a short while only, which runs out
    // before the rules open: only their close can hand it back.
    KeyboardAndPlacement& policy = g->keyboardAndPlacement();
    const KeyboardAndPlacement::Timings usual = policy.timings();
    KeyboardAndPlacement::Timings brief = usual;
    brief.keyboard.hold = 300;
    policy.setTimings(brief);
    QTest::keyClick(g.ui.Edit1, Qt::Key_F2);
    QTRY_VERIFY(windows.picture.isVisible());
    QTest::qWait(400);
    windows.picture.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &windows.picture); // the hold ran out by itself
    g.form->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), g.form.get());
    policy.setTimings(usual); // a hold over stays over
    const WhileModal modal([](QWidget&) {}, 300); // the button's shortcut presses it a moment later
    QTest::keyClick(g.ui.Edit1, Qt::Key_F1);
    QTRY_COMPARE(modal.opened, &windows.rules);
    windows.picture.activateWindow();
    QTest::qWait(300);
    QCOMPARE(QApplication::activeWindow(), g.form.get());
    QCOMPARE(QApplication::focusWidget(), g.ui.Edit1);
}

// A window manager's maximise (a key of its own, the window has no button for it) is
// taken and then undone; after that the window must not be left stretchable, or the
// player could drag it larger than its form.
void MainWindowTest::maximisedWindowComesBackFixed()
{
    Game g;
    const QSize size = g->size();
    QWindow* handle = g->windowHandle();
    handle->setWindowStates(handle->windowStates() | Qt::WindowMaximized);
    QTRY_VERIFY(!(handle->windowStates() & Qt::WindowMaximized)); // given back
    QTRY_COMPARE(g->size(), size);
    QTRY_COMPARE(g->maximumSize(), size);
    QCOMPARE(g->minimumSize(), size);
}

// The last test: it runs the application's event loop until the application ends.
void MainWindowTest::exitClosesPictureWindowToo()
{
    Game g;
    OtherWindows windows(g);
    QTest::mouseClick(g.ui.SpeedButton2, Qt::LeftButton);
    QVERIFY(windows.picture.isVisible());
    ModalAnswer box;
    QTimer::singleShot(0, g.form.get(), [&] {
        box.arm(QMessageBox::Yes);
        QTest::mouseClick(g.ui.BitBtn3, Qt::LeftButton);
    });
    QTimer::singleShot(5000, g.form.get(), [] { QCoreApplication::exit(1); }); // the application hung on
    // Ends with the main window, though the picture window is still open.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(box.seen);
    QVERIFY(!g->isVisible());
}

// Written out instead of using a QTEST macro, because SetUpApplication() has to prepare the
// application before any window is made. The result of qExec() is the exit code, and it is 0 when
// no test has failed.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
