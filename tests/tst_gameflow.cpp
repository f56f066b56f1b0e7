// SPDX-License-Identifier: MIT
// The game run by its controller alone, on Qt Core, with no window and no widget: what
// the game object tells at each step, in the order the main window shows it.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "flow/GameController.h"
#include "flow/GameState.h"
#include "file_faults.h"
#include "game/Board.h"
#include "game/Mode.h"
#include "player_moves.h"

namespace {

// Everything the game told, the main window's fields and panels too, one entry per
// signal, in order; the table's cells are left out.
class ToldAll : public QObject {
public:
    explicit ToldAll(GameState& game)
    {
        const auto add = [this](const QString& entry) { entries.append(entry); };
        connect(&game, &GameState::playerToMoveChanged, this,
                [add](bool toMove) { add(toMove ? "player to move" : "player waits"); });
        connect(&game, &GameState::logCleared, this, [add] { add("log cleared"); });
        connect(&game, &GameState::logLineAdded, this, [add](const QString&, LogLine kind) {
            add(kind == LogLine::Comment ? "comment" : "line");
        });
        connect(&game, &GameState::playerMoveNumberChanged, this,
                [add](int n) { add(QStringLiteral("player's number %1").arg(n)); });
        connect(&game, &GameState::programMoveNumberChanged, this,
                [add](int n) { add(QStringLiteral("program's number %1").arg(n)); });
        connect(&game, &GameState::programMoveChanged, this, [add](const QString& move) { add("program's move " + move); });
        connect(&game, &GameState::programRowChanged, this, [add](int row) { add(QStringLiteral("row %1").arg(row)); });
        connect(&game, &GameState::sideColorsChanged, this, [add](std::uint8_t player, std::uint8_t program) {
            add(QStringLiteral("colours %1 %2").arg(player).arg(program));
        });
        connect(&game, &GameState::stateTextChanged, this, [add](const QString& text) { add("state " + text); });
        connect(&game, &GameState::inputErrorChanged, this, [add](const QString& text) { add("error " + text); });
        connect(&game, &GameState::typedMoveCleared, this, [add] { add("typed move cleared"); });
        connect(&game, &GameState::typingAsked, this, [add] { add("typing asked"); });
    }

    QStringList entries;
};

const QString Thinks = QStringLiteral("state Программа думает над своим ходом");
const QString Waits = QStringLiteral("state Программа ожидает ход игрока");
const QString Choose = QStringLiteral("state Выберите один из вариантов игры");

} // namespace

class GameFlowTest : public QObject {
    Q_OBJECT

private slots:
    void controllerTellsEveryStepWithoutAWindow();
    void refusedMoveTellsTheErrorLast_data();
    void refusedMoveTellsTheErrorLast();
    void lastMoveIsOverBeforeTheGameEnds_data();
    void lastMoveIsOverBeforeTheGameEnds();
};

// A whole program-first game run by the controller alone, with no window: what the game
// tells at each step, in the order the main window shows it.
void GameFlowTest::controllerTellsEveryStepWithoutAWindow()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    GameState game;
    game.random().RandSeed(2);
    int beeps = 0;
    GameController controller(game, [&beeps] { ++beeps; });
    controller.setClock([] { return QTime(9, 5); });
    const ToldAll told(game);
    QCOMPARE(game.stateText(), Choose.mid(6)); // as at start-up, before any game

    QVERIFY(!controller.startProgramFirst());
    const QString opening = game.programMove();
    QCOMPARE(opening.size(), 2);
    QCOMPARE(told.entries, (QStringList{
        "row 1", "player waits", "colours 3 2", // the program's row and colours, the button
        "log cleared", "typed move cleared", // the state already asks for a game
        "line", "line", "line",
        "program's number 1", Thinks, "comment", "player to move", "program's move " + opening,
        "typing asked", Waits, "player's number 1"}));

    // The player's move: his comment, the program's answer (which asks him to type
    // again), then the field empties.
    QStringList before = told.entries;
    const QString typed = firstFreeConnection(game.board());
    QVERIFY(!controller.makePlayerMove(typed));
    QStringList step = told.entries.mid(before.size());
    QCOMPARE(step, (QStringList{"comment", "player waits", "program's number 2", Thinks, "comment",
                                "player to move", "program's move " + game.programMove(), "typing asked",
                                Waits, "player's number 2", "typed move cleared"}));
    QCOMPARE(game.playerMoveNumber(), 2);
    QCOMPARE(game.programMoveNumber(), 2);

    // The player's 18th move ends the game: no answer, the scoring, the field emptied.
    while (game.position().PlayerMoves < MovesPerSide - 1)
        QVERIFY(!controller.makePlayerMove(firstFreeConnection(game.board())));
    before = told.entries;
    QVERIFY(!controller.makePlayerMove(firstFreeConnection(game.board())));
    step = told.entries.mid(before.size());
    QCOMPARE(step.mid(0, 4), (QStringList{"comment", "player waits", "typed move cleared", "typing asked"}));
    QCOMPARE(step.last(), QStringLiteral("player waits"));
    QVERIFY(!step.contains(Thinks));
    QCOMPARE(game.playerMoveNumber(), MovesPerSide); // the caption keeps 18
    QCOMPARE(game.stateText(), Waits.mid(6));
    QCOMPARE(game.logState(), GameState::LogState::Saved);
    QCOMPARE(beeps, 0);

    // Player first: his move 1 at once, the program's field emptied, its number kept.
    before = told.entries;
    QVERIFY(!controller.startPlayerFirst());
    step = told.entries.mid(before.size());
    QCOMPARE(step.mid(0, 4), (QStringList{"row 2", "player to move", "colours 2 3", "player's number 1"}));
    QCOMPARE(step.mid(step.size() - 8), (QStringList{"log cleared", "typed move cleared", "program's move ",
                                                     Choose, "line", "line", "line", "typing asked"}));
    QCOMPARE(game.programMoveNumber(), MovesPerSide);
    QVERIFY(QDir::setCurrent(previous));
}

void GameFlowTest::refusedMoveTellsTheErrorLast_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString count = QStringLiteral("Ошибка ввода! Неверное количество точек!");
    const QString cannot = QStringLiteral("Ошибка ввода! Эти точки нельзя соединить!");
    QTest::newRow("empty") << "" << count;
    QTest::newRow("one digit") << "5" << count;
    QTest::newRow("three digits") << "135" << count;
    QTest::newRow("a side") << "91" << cannot;
    QTest::newRow("one point twice") << "44" << cannot;
    QTest::newRow("not digits") << "1a" << cannot;
    QTest::newRow("another script's digit") << QStringLiteral("1\u0663") << cannot;
}

// The field empties (which takes an error away) before the message: the message stands.
// An error already standing goes first, at the move attempt.
void GameFlowTest::refusedMoveTellsTheErrorLast()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    GameState game;
    int beeps = 0;
    GameController controller(game, [&beeps] { ++beeps; });
    QVERIFY(!controller.startPlayerFirst());
    const QByteArray board(reinterpret_cast<const char*>(game.board()), sizeof(BoardCells));
    const QStringList log = game.logLines();
    const ToldAll told(game);

    QVERIFY(!controller.makePlayerMove(typed));
    QCOMPARE(told.entries, (QStringList{"typed move cleared", "typing asked", "error " + message}));
    QCOMPARE(game.inputError(), message);
    QCOMPARE(beeps, 1);
    QVERIFY(!controller.makePlayerMove(typed));
    QCOMPARE(told.entries.mid(3), (QStringList{"error ", "typed move cleared", "typing asked", "error " + message}));
    QCOMPARE(beeps, 2);
    // Nothing of the game changed; the player is still to move.
    QVERIFY(game.playerToMove());
    QCOMPARE(game.position().PlayerMoves, std::uint8_t(0));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(game.board()), sizeof(BoardCells)), board);
    QCOMPARE(game.logLines(), log);
    // A change of the typed move takes the error away.
    controller.moveEntryChanged();
    QCOMPARE(game.inputError(), QString());
    QCOMPARE(told.entries.last(), QStringLiteral("error "));
}

void GameFlowTest::lastMoveIsOverBeforeTheGameEnds_data()
{
    QTest::addColumn<bool>("programFirst");
    QTest::addColumn<bool>("saveFails");
    QTest::newRow("program first, saved") << true << false;
    QTest::newRow("player first, saved") << false << false;
    QTest::newRow("program first, save fails") << true << true;
    QTest::newRow("player first, save fails") << false << true;
}

// The last move of a game, whichever side makes it: the player's move is over (his field
// emptied, typing asked for once) before the scoring and the save. A failed save is told
// as the move's result, with the save's message, and the move stays done.
void GameFlowTest::lastMoveIsOverBeforeTheGameEnds()
{
    QFETCH(bool, programFirst);
    QFETCH(bool, saveFails);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    GameState game;
    GameController controller(game, [] {});
    controller.setClock([] { return QTime(9, 5); });
    QVERIFY(!(programFirst ? controller.startProgramFirst() : controller.startPlayerFirst()));
    while (game.position().PlayerMoves < MovesPerSide - 1)
        QVERIFY(!controller.makePlayerMove(firstFreeConnection(game.board())));

    std::optional<UnwritableFolder> unwritable;
    if (saveFails) {
        unwritable.emplace();
        if (!unwritable->active())
            QSKIP("no folder is read-only here: run the tests as another user");
    }
    const ToldAll told(game);
    const SaveFailure failed = controller.makePlayerMove(firstFreeConnection(game.board()));
    unwritable.reset();

    const QStringList& step = told.entries;
    const qsizetype cleared = step.indexOf(QStringLiteral("typed move cleared"));
    QVERIFY(cleared >= 0);
    QCOMPARE(step.count(QStringLiteral("typing asked")), 1);
    QVERIFY(step.indexOf(QStringLiteral("typing asked")) < step.indexOf(QStringLiteral("line")));
    QVERIFY(cleared < step.indexOf(QStringLiteral("line"))); // the scoring comes after
    QCOMPARE(step.last(), QStringLiteral("player waits")); // the game is over
    QCOMPARE(game.position().ProgramMoves + game.position().PlayerMoves, ConnectionCount);
    QVERIFY(!game.playerToMove());
    if (saveFails) {
        QCOMPARE(failed, SaveFailure(cannotCreateInUnwritable(dir.path(), QStringLiteral("GameLog_9_5.txt"))));
        QCOMPARE(game.logState(), GameState::LogState::Scored); // the next start saves it
        QCOMPARE(allEntries(dir.path()), QStringList());
    } else {
        QCOMPARE(failed, SaveFailure());
        QCOMPARE(game.logState(), GameState::LogState::Saved);
        QCOMPARE(allEntries(dir.path()), QStringList{"GameLog_9_5.txt"});
    }
    QVERIFY(QDir::setCurrent(previous));
}

QTEST_MAIN(GameFlowTest)
#include "tst_gameflow.moc"
