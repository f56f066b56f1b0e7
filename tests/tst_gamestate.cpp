// SPDX-License-Identifier: MIT
// The game object and the main window that shows it: the game tells every change the
// window shows, in the order of the game's steps; a window made over a game under way
// shows that game; the log saved is the game's own lines, whatever the log view holds.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "flow/GameController.h"
#include "flow/GameState.h"
#include "flow/GameTexts.h"
#include "main_window_fixture.h"
#include "ui/MainWindow.h"
#include "widgets/StringGrid.h"

namespace {

// What the game told, one entry per signal, in order.
class Told : public QObject {
public:
    explicit Told(GameState& game)
    {
        connect(&game, &GameState::playerToMoveChanged, this,
                [this](bool toMove) { entries.append(toMove ? "player to move" : "player waits"); });
        connect(&game, &GameState::logCleared, this, [this] { entries.append("log cleared"); });
        connect(&game, &GameState::logLineAdded, this,
                [this](const QString& line) { entries.append("line " + line); });
        connect(&game, &GameState::tableMoveChanged, this, [this](int column, int row, const QString& text) {
            entries.append(QStringLiteral("cell %1,%2 %3").arg(column).arg(row).arg(text));
        });
    }

    QStringList entries;
};

QStringList clearedTable()
{
    QStringList cells;
    for (int row = 1; row <= 2; ++row)
        for (int column = 1; column <= MovesPerSide; ++column)
            cells.append(QStringLiteral("cell %1,%2 ").arg(column).arg(row));
    return cells;
}

} // namespace

class GameStateTest : public QObject {
    Q_OBJECT

private slots:
    void beforeAnyGame();
    void stepsTellWhatChangedInOrder();
    void windowMadeOverGameUnderWayShowsIt();
    void savedLogIsTheGamesLines();
    void windowMadeOverGameUnderWayShowsItsFields();
    void emptiedMoveIsNotUndone();
};

void GameStateTest::beforeAnyGame()
{
    GameState game;
    QVERIFY(game.firstGame());
    QVERIFY(!game.playerToMove());
    QVERIFY(game.logLines().isEmpty());
    QCOMPARE(game.logState(), GameState::LogState::Open);
    QCOMPARE(game.position().ProgramColor, std::uint8_t(0));
    QCOMPARE(game.board()[1][2], std::uint8_t(CellSide));
    QCOMPARE(game.board()[0][5], std::uint8_t(CellFree));
    QCOMPARE(game.tableMove(1, 1), QString());
    QCOMPARE(game.tableMove(0, 0), QString()); // outside the moves: nothing, no crash
    QCOMPARE(game.tableMove(MovesPerSide + 1, 3), QString());
}

void GameStateTest::stepsTellWhatChangedInOrder()
{
    GameState game;
    game.random().RandSeed(3);
    const Told told(game);

    game.beginGame(GameMode::PlayerFirst);
    QVERIFY(!game.firstGame());
    QCOMPARE(game.position().PlayerColor, std::uint8_t(CellGreen));
    QCOMPARE(told.entries, QStringList{"player to move"});

    game.resetForNewGame();
    QCOMPARE(told.entries, QStringList{"player to move"} + clearedTable() + QStringList{"log cleared"});

    game.WriteStartLines(GameMode::PlayerFirst);
    const int before = int(told.entries.size());
    QCOMPARE(told.entries.mid(before - 3), [] {
        QStringList lines;
        for (const QString& line : StartLines(GameMode::PlayerFirst))
            lines.append("line " + line);
        return lines;
    }());

    // The player, green, types 5 then 1: his row is 1, the move keeps the typed order.
    QCOMPARE(game.makePlayerMove({5, 1}), 1);
    QStringList step = told.entries.mid(before);
    QCOMPARE(step.size(), 3);
    QVERIFY2(isComment(step[0].mid(5), false, 1, 5, 1), qPrintable(step[0]));
    QCOMPARE(step.mid(1), (QStringList{"cell 1,1 51", "player waits"}));
    QCOMPARE(game.board()[1][5], std::uint8_t(CellGreen));
    QCOMPARE(game.tableMove(1, 1), QStringLiteral("51"));
    QVERIFY(!game.playerToMove());

    // The program, blue, answers in row 2, smaller point first.
    const Move reply = game.makeProgramMove();
    step = told.entries.mid(before + 3);
    const QString text = QString::number(reply.first) + QString::number(reply.second);
    QCOMPARE(step.size(), 3);
    QVERIFY2(isComment(step[0].mid(5), true, 2, reply.first, reply.second), qPrintable(step[0]));
    QCOMPARE(step.mid(1), (QStringList{"cell 1,2 " + text, "player to move"}));
    QCOMPARE(game.board()[reply.first][reply.second], std::uint8_t(CellBlue));
    QCOMPARE(game.position().ProgramMoves, std::uint8_t(1));
    QCOMPARE(game.logLines().size(), 5);

    // The scoring goes into the log once; the end of play takes the turn away.
    game.ScoreGame();
    QCOMPARE(game.logState(), GameState::LogState::Scored);
    QCOMPARE(game.logLines().mid(5), ScoreLines(ScoreBoard(game.position())));
    game.endPlay();
    QCOMPARE(told.entries.last(), QStringLiteral("player waits"));
    game.markLogSaved();
    QCOMPARE(game.logState(), GameState::LogState::Saved);
}

void GameStateTest::windowMadeOverGameUnderWayShowsIt()
{
    GameState game;
    game.beginGame(GameMode::ProgramFirst);
    game.resetForNewGame();
    game.WriteStartLines(GameMode::ProgramFirst);
    const Move opening = game.makeProgramMove();
    game.makePlayerMove({0, 3});
    game.makeProgramMove();

    MainWindow window(game);
    const MainControls ui(window);
    QCOMPARE(ui.Memo1->toPlainText(), game.logLines().join(u'\n'));
    QCOMPARE(ui.StringGrid1->cell(1, 1), QString::number(opening.first) + QString::number(opening.second));
    QCOMPARE(ui.StringGrid1->cell(1, 2), QStringLiteral("03"));
    QCOMPARE(ui.StringGrid1->cell(2, 1), game.tableMove(2, 1));
    QCOMPARE(ui.StringGrid1->cell(2, 2), QString());
    QVERIFY(ui.BitBtn4->isEnabled());

    // From then on it follows the game.
    game.makePlayerMove({0, 4});
    QCOMPARE(ui.StringGrid1->cell(2, 2), QStringLiteral("04"));
    QVERIFY(!ui.BitBtn4->isEnabled());
    QCOMPARE(ui.Memo1->toPlainText(), game.logLines().join(u'\n'));
}

void GameStateTest::savedLogIsTheGamesLines()
{
    Game g(5);
    g.start(GameMode::ProgramFirst);
    g.play([&g] { return g.firstFree(); }, MovesPerSide - 1);
    // Whatever the player does with the view, the file holds the game's log: here all of
    // it selected and copied, and the view scrolled back to the start.
    QTest::mouseClick(g.ui.Memo1->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    QTest::keyClick(g.ui.Memo1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(g.ui.Memo1, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(g.ui.Memo1->textCursor().hasSelection());
    QVERIFY(g.ui.Memo1->verticalScrollBar()->value() > 0);
    QTest::keyClick(g.ui.Memo1, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(g.ui.Memo1->verticalScrollBar()->value(), 0);
    g.move(g.firstFree());
    QVERIFY(!g.ui.BitBtn4->isEnabled());
    QCOMPARE(g.log().size(), 3 + ConnectionCount + int(ScoreLines(ScoreBoard(g.position())).size()));
    QCOMPARE(g.saved("GameLog_9_5.txt"), expectedFile(g.log()));
}

// Every field the game decides, as the game stands: captions, the program's move and
// row, the colours, both panels.
void GameStateTest::windowMadeOverGameUnderWayShowsItsFields()
{
    GameState game;
    GameController controller(game, [] {});
    QVERIFY(!controller.startProgramFirst());
    QVERIFY(!controller.makePlayerMove(QStringLiteral("1")));
    QVERIFY(!game.inputError().isEmpty());

    MainWindow window(game);
    const MainControls ui(window);
    QCOMPARE(ui.GroupBox1->title(), QStringLiteral("Ваш ход № 1"));
    QCOMPARE(ui.GroupBox2->title(), QStringLiteral("Ход праграммы № 1"));
    QCOMPARE(ui.Edit2->text(), game.programMove());
    QVERIFY(!ui.Label2->isHidden());
    QCOMPARE(ui.Label2->text(), QStringLiteral("П"));
    QCOMPARE(ui.Label2->y(), 60);
    QCOMPARE(ui.Edit1->palette().color(QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(ui.Edit2->palette().color(QPalette::Text), QColor(0, 128, 0));
    QCOMPARE(ui.StatusBar1->panelText(0), game.inputError());
    QCOMPARE(ui.StatusBar1->panelText(1), QStringLiteral("Программа ожидает ход игрока"));

    // Before any game, the form as drawn.
    GameState fresh;
    MainWindow drawn(fresh);
    const MainControls drawnUi(drawn);
    QCOMPARE(drawnUi.GroupBox1->title(), QStringLiteral("Ваш ход № "));
    QCOMPARE(drawnUi.GroupBox2->title(), QStringLiteral("Ход программы №"));
    QCOMPARE(drawnUi.Label2->text(), QString()); // the mark there, empty
    QCOMPARE(drawnUi.Label2->toolTip(), QString());
    QCOMPARE(drawnUi.Edit1->palette().color(QPalette::Text), drawn.palette().color(QPalette::Text));
    QCOMPARE(drawnUi.StatusBar1->panelText(0), QString());
    QCOMPARE(drawnUi.StatusBar1->panelText(1), QStringLiteral("Выберите один из вариантов игры"));
}

// The game empties the field after a move and a refusal; Ctrl+Z brings neither back.
void GameStateTest::emptiedMoveIsNotUndone()
{
    Game g(4);
    QVERIFY(g.active());
    g.start(GameMode::PlayerFirst);
    g.move(QStringLiteral("12"));
    QCOMPARE(g.panel(0), CannotConnect);
    QTest::keyClick(g.ui.Edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(g.ui.Edit1->text(), QString());
    QCOMPARE(g.panel(0), CannotConnect);
    g.move(QStringLiteral("13"));
    QCOMPARE(g.position().PlayerMoves, std::uint8_t(1));
    QTest::keyClick(g.ui.Edit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(g.ui.Edit1->text(), QString());
}

QTEST_MAIN(GameStateTest)
#include "tst_gamestate.moc"
