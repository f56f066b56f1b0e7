// SPDX-License-Identifier: MIT
// The computer opponent: the two triangle counts and the choice of move.
#include "game/Opponent.h"

#include "board_fixture.h"

#include <QTest>

namespace {

// The diagonals that skip one vertex; every other diagonal skips two or more.
const char* const SkipOneDiagonals = "13 18 24 29 35 46 57 68 79";

// Matches a pair in either order: the side between 9 and 1 is written 91 in the list, while the
// tables below ask for it as 1 and 9.
bool listed(const char* moves, int p, int q)
{
    for (const Move& move : ParseMoves(moves))
        if ((move.first == p && move.second == q) || (move.first == q && move.second == p))
            return true;
    return false;
}

// The nine edges of the polygon, with 91 closing the ring. Point 0 is in none of them, so a spoke
// 0-b is never taken for a side.
bool isSide(int p, int q)
{
    return listed("12 23 34 45 56 67 78 89 91", p, q);
}

// The sum the opponent keeps lowest: triangles on a-b that the player has begun, plus those still
// open to the program. It is rebuilt here from the two counts, so that a chosen move can be
// compared with the rest of the board.
unsigned score(const GamePosition& pos, Point a, Point b)
{
    return unsigned{CountBegunTriangles(pos.Board, a, b, pos.PlayerColor)}
           + CountOpenTriangles(pos.Board, a, b, pos.ProgramColor);
}

} // namespace

// The counts are checked against tables that follow from the geometry alone; two of the tests of
// the choice then rely on them through score().
class TestOpponent : public QObject {
    Q_OBJECT

private slots:
    void countsOnStartingBoard_data();
    void countsOnStartingBoard();
    void counts_data();
    void counts();

    void firstMoveAsGreenIsSixNine();
    void answerToSixNineIsFiveNine();
    void onlyTheSumDecides();

    void lastFreeConnectionIsTaken_data();
    void lastFreeConnectionIsTaken();
    void neverAColoredConnection();
    void sameMoveEveryCallAndNothingWritten_data();
    void sameMoveEveryCallAndNothingWritten();

private:
    // Qt Test runs all the slots on one object, so this position carries over from test to test.
    // Each test therefore starts with StartGame or SetUpPosition, and a new one must do the same.
    GamePosition pos;
};

void TestOpponent::countsOnStartingBoard_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("open");
    int connections = 0;
    for (int a = 0; a < PointCount; ++a) {
        for (int b = a + 1; b < PointCount; ++b) {
            if (isSide(a, b))
                continue;
            // A triangle is open at a third point unless one of its other two edges is a side. Of
            // the eight third points a spoke loses the two neighbours of its outer end, leaving 6.
            // A diagonal loses the neighbours of both ends: 1-3 loses 9, 2 and 4, the 2 being
            // shared, which leaves 5; 1-4 loses 9, 2, 3 and 5, which leaves 4.
            const int open = a == 0 ? 6 : listed(SkipOneDiagonals, a, b) ? 5 : 4;
            QTest::addRow("%d-%d", a, b) << a << b << open;
            ++connections;
        }
    }
    // Nine spokes and 27 diagonals: the 45 pairs of ten points less the nine sides.
    QCOMPARE(connections, 36);
}

void TestOpponent::countsOnStartingBoard()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, open);
    for (const GameMode mode : {GameMode::ProgramFirst, GameMode::PlayerFirst}) {
        StartGame(pos, mode);
        QCOMPARE(int(CountBegunTriangles(pos.Board, Point(a), Point(b), pos.PlayerColor)), 0);
        QCOMPARE(int(CountOpenTriangles(pos.Board, Point(a), Point(b), pos.ProgramColor)), open);
        // The counts do not care which way round the pair is given.
        QCOMPARE(int(CountOpenTriangles(pos.Board, Point(b), Point(a), pos.ProgramColor)), open);
    }
}

void TestOpponent::counts_data()
{
    QTest::addColumn<QString>("green");
    QTest::addColumn<QString>("blue");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("begun");
    QTest::addColumn<int>("open");
    const int g = CellGreen;
    const int bl = CellBlue;
    // 6-9 has the third points 0, 2, 3 and 4 open on the starting board.
    QTest::newRow("both others in colour count once") << "06 09" << "" << 6 << 9 << g << 1 << 4;
    // Green on 0-6 and 0-9 closes third point 0 to blue, so one of the four open triangles goes
    // and none is begun.
    QTest::newRow("both others green, for blue") << "06 09" << "" << 6 << 9 << bl << 0 << 3;
    QTest::newRow("one in colour, other free") << "06" << "" << 6 << 9 << g << 1 << 4;
    QTest::newRow("other end in colour") << "09" << "" << 6 << 9 << g << 1 << 4;
    QTest::newRow("given the other way round") << "09" << "" << 9 << 6 << g << 1 << 4;
    // An edge in each colour spoils the triangle for both: it is neither begun nor open, here for
    // green and in the next row for blue.
    QTest::newRow("one in colour, other the other colour") << "06" << "09" << 6 << 9 << g << 0 << 3;
    QTest::newRow("the same, seen from blue") << "06" << "09" << 6 << 9 << bl << 0 << 3;
    // 6-9 is green, but the third edge 5-6 is a side, so triangle 5-6-9 can never be all green and
    // does not count as begun.
    QTest::newRow("a side blocks the begun triangle") << "69" << "" << 5 << 9 << g << 0 << 4;
    // Third point 9 has 6-9 green and 2-9 free: begun for green, and still among its four open
    // triangles. For blue, in the next row, that same triangle is closed, which leaves 3.
    QTest::newRow("2-6 after 69, for green") << "69" << "" << 2 << 6 << g << 1 << 4;
    QTest::newRow("2-6 after 69, for blue") << "69" << "" << 2 << 6 << bl << 0 << 3;
    QTest::newRow("1-4 after 69") << "69" << "" << 1 << 4 << g << 0 << 4;
    // The third points of 0-5 are 1, 2, 3, 7, 8 and 9, since 4 and 6 are joined to 5 by sides. All
    // six have their spoke green and their edge to 5 free.
    QTest::newRow("spoke begun six times") << "01 02 03 07 08 09" << "" << 0 << 5 << g << 6 << 6;
    QTest::newRow("spoke closed to blue") << "01 02 03 07 08 09" << "" << 0 << 5 << bl << 0 << 0;
    // For blue, 1, 2 and 3 are closed by green, 7 and 8 are begun, and 9 is free on both edges: 2
    // begun, 3 open.
    QTest::newRow("spoke mixed") << "01 02 03" << "07 08" << 0 << 5 << bl << 2 << 3;
}

void TestOpponent::counts()
{
    QFETCH(QString, green);
    QFETCH(QString, blue);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, color);
    QFETCH(int, begun);
    QFETCH(int, open);
    QVERIFY(SetUpPosition(pos, GameMode::PlayerFirst, green.toStdString(), blue.toStdString()));
    // The rows ask about free connections; a mistyped row that colours its own pair stops here
    // instead of giving a puzzling count.
    QVERIFY(CanConnect(pos.Board, Point(a), Point(b)));
    const BoardBytes before = BoardSnapshot(pos.Board);
    QCOMPARE(int(CountBegunTriangles(pos.Board, Point(a), Point(b), std::uint8_t(color))), begun);
    QCOMPARE(int(CountOpenTriangles(pos.Board, Point(a), Point(b), std::uint8_t(color))), open);
    QVERIFY(BoardSnapshot(pos.Board) == before);
}

void TestOpponent::firstMoveAsGreenIsSixNine()
{
    StartGame(pos, GameMode::ProgramFirst);
    const Move move = ChooseProgramMove(pos);
    // Among equal scores the last in scan order wins. 6-9 scores 0 + 4; the pairs scanned after
    // it, 7-9 among them, score 5 or are sides.
    QCOMPARE(MoveText(move), std::string("69"));
    // 1-4 has the same score but comes earlier in the scan.
    QCOMPARE(score(pos, 1, 4), score(pos, 6, 9));
}

void TestOpponent::answerToSixNineIsFiveNine()
{
    StartGame(pos, GameMode::PlayerFirst);
    QVERIFY(ColorMoves(pos, "69", pos.PlayerColor));
    QCOMPARE(MoveText(ChooseProgramMove(pos)), std::string("59"));
}

void TestOpponent::onlyTheSumDecides()
{
    // After the player's 69, seventeen free pairs tie at the lowest score 4, whatever
    // their two counts; 5-9 is the last of them in scan order.
    StartGame(pos, GameMode::PlayerFirst);
    QVERIFY(ColorMoves(pos, "69", pos.PlayerColor));
    // Above any possible score: a pair has eight third points, so its two counts cannot add up to
    // more than 16.
    unsigned lowest = 200;
    for (Point a = 0; a < PointCount; ++a)
        for (Point b = a + 1; b < PointCount; ++b)
            if (CanConnect(pos.Board, a, b))
                lowest = std::min(lowest, score(pos, a, b));
    QCOMPARE(lowest, 4u);
    QStringList tied;
    for (Point a = 0; a < PointCount; ++a)
        for (Point b = a + 1; b < PointCount; ++b)
            if (CanConnect(pos.Board, a, b) && score(pos, a, b) == 4)
                tied << QString::fromStdString(MoveText({a, b}));
    // All 18 diagonals that skip two or more vertices, less the coloured 6-9. A green edge at 6 or
    // 9 moves one triangle from open to begun and leaves the sum alone: 2-6 scores 1 + 3, 1-4
    // scores 0 + 4.
    QCOMPARE(tied.size(), 17);
    QVERIFY(tied.contains("14"));
    QVERIFY(tied.contains("26"));
    QCOMPARE(tied.last(), QString("59"));
}

void TestOpponent::lastFreeConnectionIsTaken_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("othersColor");
    for (int a = 0; a < PointCount; ++a) {
        for (int b = a + 1; b < PointCount; ++b) {
            if (isSide(a, b))
                continue;
            QTest::addRow("%d%d, rest green", a, b) << a << b << int(CellGreen);
            QTest::addRow("%d%d, rest blue", a, b) << a << b << int(CellBlue);
        }
    }
}

void TestOpponent::lastFreeConnectionIsTaken()
{
    // With every other connection in one colour the last one scores as high as it can
    // for one of the two counts; it is still the only candidate.
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, othersColor);
    StartGame(pos, GameMode::ProgramFirst);
    // ConnectPoints is given the board alone, so the move counters in pos stay as StartGame left
    // them. Such a one-coloured board cannot arise in play; the choice has to come from the board
    // itself.
    for (Point p = 0; p < PointCount; ++p)
        for (Point q = p + 1; q < PointCount; ++q)
            if (CanConnect(pos.Board, p, q) && !(p == a && q == b))
                ConnectPoints(pos.Board, p, q, std::uint8_t(othersColor));
    const Move move = ChooseProgramMove(pos);
    QCOMPARE(int(move.first), a);
    QCOMPARE(int(move.second), b);
}

void TestOpponent::neverAColoredConnection()
{
    // Colour, one by one, exactly the connection the opponent likes best: each time it
    // must move on to another free one, so it walks through all 36 in some order.
    StartGame(pos, GameMode::ProgramFirst);
    QSet<QString> chosen;
    for (int turn = 0; turn < ConnectionCount; ++turn) {
        const Move move = ChooseProgramMove(pos);
        // Checked apart from CanConnect, which accepts a pair either way round, as the 9-6 row of
        // counts shows. It also gives each connection one spelling in the set.
        QVERIFY(move.first < move.second);
        QVERIFY2(CanConnect(pos.Board, move.first, move.second), MoveText(move).c_str());
        chosen.insert(QString::fromStdString(MoveText(move)));
        ConnectPoints(pos.Board, move.first, move.second, turn % 2 ? pos.PlayerColor : pos.ProgramColor);
    }
    // A repeated choice would leave the set smaller than the number of turns.
    QCOMPARE(chosen.size(), ConnectionCount);
}

void TestOpponent::sameMoveEveryCallAndNothingWritten_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("green");
    QTest::addColumn<QString>("blue");
    QTest::newRow("start") << int(GameMode::ProgramFirst) << "" << "";
    QTest::newRow("after 69") << int(GameMode::PlayerFirst) << "69" << "";
    QTest::newRow("mid game") << int(GameMode::ProgramFirst) << "69 01 13 25 37" << "59 02 15 36";
    QTest::newRow("late game") << int(GameMode::PlayerFirst) << "69 01 13 25 37 48 06 14 27 03 16"
                               << "59 02 15 36 38 47 08 24 29 05";
}

void TestOpponent::sameMoveEveryCallAndNothingWritten()
{
    QFETCH(int, mode);
    QFETCH(QString, green);
    QFETCH(QString, blue);
    QVERIFY(SetUpPosition(pos, GameMode(mode), green.toStdString(), blue.toStdString()));
    const BoardBytes before = BoardSnapshot(pos.Board);
    const std::uint8_t programMoves = pos.ProgramMoves;
    const std::uint8_t playerMoves = pos.PlayerMoves;

    const Move first = ChooseProgramMove(pos);
    QVERIFY(first.first < first.second);
    QVERIFY(CanConnect(pos.Board, first.first, first.second));
    // With many pairs tied, a choice that kept state or drew at random between calls would show up
    // as a different move here.
    for (int call = 0; call < 5; ++call)
        QVERIFY(ChooseProgramMove(pos) == first);
    QVERIFY(BoardSnapshot(pos.Board) == before);
    QCOMPARE(pos.ProgramMoves, programMoves);
    QCOMPARE(pos.PlayerMoves, playerMoves);
    QCOMPARE(BoardFault(pos), "");
}

QTEST_MAIN(TestOpponent)
#include "tst_opponent.moc"
