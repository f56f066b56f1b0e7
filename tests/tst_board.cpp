// SPDX-License-Identifier: MIT
// The board: starting position, legal and illegal moves, colouring, reset, and the
// invariant check that the other rules tests lean on.
#include "board_fixture.h"

#include <QtTest>

#include <functional>

namespace {

// The starting position, row by row, as the game defines it.
const char* const StartingRows[PointCount] = {
    "255 1 1 1 1 1 1 1 1 1",
    "1 255 0 1 1 1 1 1 1 0",
    "1 0 255 0 1 1 1 1 1 1",
    "1 1 0 255 0 1 1 1 1 1",
    "1 1 1 0 255 0 1 1 1 1",
    "1 1 1 1 0 255 0 1 1 1",
    "1 1 1 1 1 0 255 0 1 1",
    "1 1 1 1 1 1 0 255 0 1",
    "1 1 1 1 1 1 1 0 255 0",
    "1 0 1 1 1 1 1 1 0 255",
};

// A game half played: nine moves of each side, all on free connections.
constexpr const char* HalfGreen = "69 01 13 25 37 48 06 14 27";
constexpr const char* HalfBlue = "59 02 15 36 38 47 08 24 29";

// Every connection coloured, eighteen of each colour.
constexpr const char* FullGreen = "02 03 04 05 06 08 13 16 17 29 39 47 49 57 58 68 69 79";
constexpr const char* FullBlue = "01 07 09 14 15 18 24 25 26 27 28 35 36 37 38 46 48 59";

enum class Position { Start, Half, Full };

bool setUp(Position position)
{
    switch (position) {
    case Position::Start:
        return SetUpPosition(GameMode::ProgramFirst, "", "");
    case Position::Half:
        return SetUpPosition(GameMode::ProgramFirst, HalfGreen, HalfBlue);
    case Position::Full:
        return SetUpPosition(GameMode::PlayerFirst, FullGreen, FullBlue);
    }
    return false;
}

const char* positionName(Position position)
{
    switch (position) {
    case Position::Start:
        return "start";
    case Position::Half:
        return "half";
    case Position::Full:
        return "full";
    }
    return "";
}

int countCells(std::uint8_t value)
{
    int count = 0;
    for (const std::uint8_t cell : BoardSnapshot())
        count += cell == value;
    return count;
}

} // namespace

Q_DECLARE_METATYPE(Position)
Q_DECLARE_METATYPE(std::function<void()>)

class TestBoard : public QObject {
    Q_OBJECT

private slots:
    void init();

    void startingPosition_data();
    void startingPosition();
    void startingCounts();
    void storageIsRowByRow();

    void illegalMoves_data();
    void illegalMoves();
    void legalMovesOnStart();
    void coloredEitherWayRound_data();
    void coloredEitherWayRound();
    void connectPointsWritesOnlyThePair();
    void fullBoardHasNoLegalMove();

    void resetKeepsColorsAndCounters_data();
    void resetKeepsColorsAndCounters();
    void resetTwiceSamePosition();

    void boardFaultAcceptsGames_data();
    void boardFaultAcceptsGames();
    void boardFaultFindsBrokenStates_data();
    void boardFaultFindsBrokenStates();
};

void TestBoard::init()
{
    // Every test starts from what the start-up leaves, with junk on the board first,
    // so a reset that skips a cell cannot go unseen.
    std::memset(&Board[0][0], 0x5A, sizeof(Board));
    ProgramColor = 0;
    PlayerColor = 0;
    ProgramMoves = 0;
    PlayerMoves = 0;
    ResetBoard();
}

void TestBoard::startingPosition_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cells");
    for (int p = 0; p < PointCount; ++p)
        QTest::addRow("row %d", p) << p << QString::fromLatin1(StartingRows[p]);
}

void TestBoard::startingPosition()
{
    QFETCH(int, row);
    QFETCH(QString, cells);

    // A played game first: the reset must bring every cell back.
    QVERIFY(setUp(Position::Full));
    ResetBoard();

    const QStringList expected = cells.split(' ');
    QCOMPARE(expected.size(), PointCount);
    for (int q = 0; q < PointCount; ++q) {
        const int cell = Board[row][q];
        if (cell != expected[q].toInt())
            QFAIL(qPrintable(QString("cell (%1, %2) is %3, expected %4")
                                 .arg(row).arg(q).arg(cell).arg(expected[q])));
    }
}

void TestBoard::startingCounts()
{
    QCOMPARE(countCells(CellSelf), 10);
    QCOMPARE(countCells(CellSide), 18);
    QCOMPARE(countCells(CellFree), 72);
    int freeConnections = 0;
    for (int p = 0; p < PointCount; ++p) {
        QCOMPARE(int(Board[p][p]), 255);
        for (int q = 0; q < PointCount; ++q) {
            QCOMPARE(Board[p][q], Board[q][p]);
            freeConnections += p < q && Board[p][q] == CellFree;
        }
    }
    QCOMPARE(freeConnections, 36);
    QCOMPARE(int(Board[1][2]), 0);
    QCOMPARE(int(Board[2][1]), 0);
    QCOMPARE(int(Board[1][9]), 0);
    QCOMPARE(int(Board[9][1]), 0);
    QCOMPARE(int(Board[0][5]), 1);
    QCOMPARE(int(Board[5][0]), 1);
    QCOMPARE(int(Board[1][5]), 1);
    QCOMPARE(int(Board[1][3]), 1);
}

void TestBoard::storageIsRowByRow()
{
    // The picture window reads the same 100 bytes, cell p*10+q.
    QVERIFY(setUp(Position::Half));
    const BoardBytes bytes = BoardSnapshot();
    QCOMPARE(int(bytes[6 * 10 + 9]), int(CellGreen));
    QCOMPARE(int(bytes[9 * 10 + 6]), int(CellGreen));
    QCOMPARE(int(bytes[5 * 10 + 9]), int(CellBlue));
    QCOMPARE(int(bytes[1 * 10 + 2]), int(CellSide));
    QCOMPARE(int(bytes[3 * 10 + 3]), int(CellSelf));
    QCOMPARE(int(bytes[0 * 10 + 9]), int(CellFree));
    for (int p = 0; p < PointCount; ++p)
        for (int q = 0; q < PointCount; ++q)
            QCOMPARE(bytes[p * 10 + q], Board[p][q]);
}

void TestBoard::illegalMoves_data()
{
    QTest::addColumn<Position>("position");
    QTest::addColumn<QString>("move");
    const char* const moves[] = {"44", "00", "99", "12", "21", "19", "91", "56", "65", "89"};
    for (const Position position : {Position::Start, Position::Half, Position::Full})
        for (const char* move : moves)
            QTest::addRow("%s %s", move, positionName(position)) << position << QString(move);
}

void TestBoard::illegalMoves()
{
    QFETCH(Position, position);
    QFETCH(QString, move);
    QVERIFY(setUp(position));
    const BoardBytes before = BoardSnapshot();
    const std::uint8_t programMoves = ProgramMoves;
    const std::uint8_t playerMoves = PlayerMoves;

    const Point first = Point(move[0].digitValue());
    const Point second = Point(move[1].digitValue());
    QVERIFY(!CanConnect(first, second));
    QVERIFY(BoardSnapshot() == before);
    QCOMPARE(ProgramMoves, programMoves);
    QCOMPARE(PlayerMoves, playerMoves);
}

void TestBoard::legalMovesOnStart()
{
    // Exactly the 72 ordered pairs of the 36 connections are legal on the starting board.
    int legal = 0;
    for (int p = 0; p < PointCount; ++p) {
        for (int q = 0; q < PointCount; ++q) {
            const bool expected = QString::fromLatin1(StartingRows[p]).split(' ')[q] == "1";
            QCOMPARE(CanConnect(Point(p), Point(q)), expected);
            legal += expected;
        }
    }
    QCOMPARE(legal, 72);
    QVERIFY(CanConnect(1, 0));
    QVERIFY(CanConnect(0, 1));
}

void TestBoard::coloredEitherWayRound_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("typed");
    QTest::newRow("green 10") << int(CellGreen) << "10";
    QTest::newRow("green 01") << int(CellGreen) << "01";
    QTest::newRow("blue 10") << int(CellBlue) << "10";
    QTest::newRow("blue 01") << int(CellBlue) << "01";
    QTest::newRow("green 73") << int(CellGreen) << "73";
    QTest::newRow("blue 37") << int(CellBlue) << "37";
}

void TestBoard::coloredEitherWayRound()
{
    QFETCH(int, color);
    QFETCH(QString, typed);
    const Point first = Point(typed[0].digitValue());
    const Point second = Point(typed[1].digitValue());

    QVERIFY(CanConnect(first, second));
    QVERIFY(CanConnect(second, first));
    ConnectPoints(first, second, std::uint8_t(color));
    QCOMPARE(int(Board[first][second]), color);
    QCOMPARE(int(Board[second][first]), color);
    QVERIFY(!CanConnect(first, second));
    QVERIFY(!CanConnect(second, first));
}

void TestBoard::connectPointsWritesOnlyThePair()
{
    QVERIFY(setUp(Position::Half));
    const BoardBytes before = BoardSnapshot();
    ConnectPoints(7, 4, CellBlue);
    const BoardBytes after = BoardSnapshot();
    for (int cell = 0; cell < 100; ++cell) {
        if (cell == 74 || cell == 47)
            QCOMPARE(int(after[cell]), int(CellBlue));
        else
            QCOMPARE(after[cell], before[cell]);
    }
}

void TestBoard::fullBoardHasNoLegalMove()
{
    QVERIFY(setUp(Position::Full));
    QCOMPARE(ProgramMoves + PlayerMoves, 36);
    QCOMPARE(countCells(CellFree), 0);
    for (int p = 0; p < PointCount; ++p)
        for (int q = 0; q < PointCount; ++q)
            QVERIFY2(!CanConnect(Point(p), Point(q)),
                     qPrintable(QString("%1%2 is legal on a full board").arg(p).arg(q)));
}

void TestBoard::resetKeepsColorsAndCounters_data()
{
    QTest::addColumn<int>("programColor");
    QTest::addColumn<int>("playerColor");
    QTest::addColumn<int>("programMoves");
    QTest::addColumn<int>("playerMoves");
    QTest::newRow("before any game") << 0 << 0 << 0 << 0;
    QTest::newRow("program first, mid game") << int(CellGreen) << int(CellBlue) << 5 << 4;
    QTest::newRow("player first, finished") << int(CellBlue) << int(CellGreen) << 18 << 18;
}

void TestBoard::resetKeepsColorsAndCounters()
{
    QFETCH(int, programColor);
    QFETCH(int, playerColor);
    QFETCH(int, programMoves);
    QFETCH(int, playerMoves);
    ConnectPoints(2, 7, CellGreen);
    ProgramColor = std::uint8_t(programColor);
    PlayerColor = std::uint8_t(playerColor);
    ProgramMoves = std::uint8_t(programMoves);
    PlayerMoves = std::uint8_t(playerMoves);

    ResetBoard();

    QCOMPARE(int(ProgramColor), programColor);
    QCOMPARE(int(PlayerColor), playerColor);
    QCOMPARE(int(ProgramMoves), programMoves);
    QCOMPARE(int(PlayerMoves), playerMoves);
    QCOMPARE(int(Board[2][7]), int(CellFree));
}

void TestBoard::resetTwiceSamePosition()
{
    QVERIFY(setUp(Position::Half));
    ResetBoard();
    const BoardBytes once = BoardSnapshot();
    ResetBoard();
    QVERIFY(BoardSnapshot() == once);
    QCOMPARE(countCells(CellFree), 72);
}

void TestBoard::boardFaultAcceptsGames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("green");
    QTest::addColumn<QString>("blue");
    QTest::newRow("start, program first") << int(GameMode::ProgramFirst) << "" << "";
    QTest::newRow("start, player first") << int(GameMode::PlayerFirst) << "" << "";
    QTest::newRow("green has moved") << int(GameMode::ProgramFirst) << "69" << "";
    QTest::newRow("half, program first") << int(GameMode::ProgramFirst) << HalfGreen << HalfBlue;
    QTest::newRow("half, player first") << int(GameMode::PlayerFirst) << HalfGreen << HalfBlue;
    QTest::newRow("full") << int(GameMode::PlayerFirst) << FullGreen << FullBlue;
}

void TestBoard::boardFaultAcceptsGames()
{
    QFETCH(int, mode);
    QFETCH(QString, green);
    QFETCH(QString, blue);
    QVERIFY(SetUpPosition(GameMode(mode), green.toStdString(), blue.toStdString()));
    QCOMPARE(BoardFault(), "");
}

void TestBoard::boardFaultFindsBrokenStates_data()
{
    QTest::addColumn<std::function<void()>>("breakIt");
    QTest::newRow("one half of a pair") << std::function<void()>([] { Board[3][7] = CellGreen; });
    QTest::newRow("side coloured") << std::function<void()>([] {
        ConnectPoints(4, 5, CellGreen);
        ++ProgramMoves;
    });
    QTest::newRow("point with itself") << std::function<void()>([] { Board[6][6] = CellFree; });
    QTest::newRow("unknown value") << std::function<void()>([] {
        ConnectPoints(2, 8, 7);
        ++ProgramMoves;
    });
    QTest::newRow("connection freed again") << std::function<void()>([] { ConnectPoints(6, 9, CellFree); });
    QTest::newRow("move not counted") << std::function<void()>([] { ConnectPoints(0, 4, CellBlue); });
    QTest::newRow("move counted twice") << std::function<void()>([] { ++ProgramMoves; });
    QTest::newRow("blue ahead of green") << std::function<void()>([] {
        ConnectPoints(0, 4, CellBlue);
        ConnectPoints(0, 7, CellBlue);
        PlayerMoves += 2;
    });
    QTest::newRow("same colour twice") << std::function<void()>([] { PlayerColor = CellGreen; });
    QTest::newRow("counter above 18") << std::function<void()>([] { ProgramMoves = 19; });
    QTest::newRow("moves before any game") << std::function<void()>([] {
        ResetBoard();
        ProgramColor = 0;
        PlayerColor = 0;
        ProgramMoves = 1;
        PlayerMoves = 0;
    });
    QTest::newRow("board coloured before any game") << std::function<void()>([] {
        ProgramColor = 0;
        PlayerColor = 0;
        ProgramMoves = 0;
        PlayerMoves = 0;
    });
}

void TestBoard::boardFaultFindsBrokenStates()
{
    QFETCH(std::function<void()>, breakIt);
    // Program green with one move made: a sound state until it is broken.
    QVERIFY(SetUpPosition(GameMode::ProgramFirst, "69", ""));
    QCOMPARE(BoardFault(), "");
    breakIt();
    QVERIFY(std::strlen(BoardFault()) > 0);
}

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
