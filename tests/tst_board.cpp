// SPDX-License-Identifier: MIT
// The board: starting position, legal and illegal moves, colouring, reset, and the
// invariant check that the other rules tests lean on.
#include "board_fixture.h"

#include <QTest>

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
// Both half lists name different pairs and no side, so the two add up to 18 of the 36 connections.
// The pair 09 is in neither list, and storageIsRowByRow counts on it still being free.
constexpr const char* HalfBlue = "59 02 15 36 38 47 08 24 29";

// Every connection coloured, eighteen of each colour.
constexpr const char* FullGreen = "02 03 04 05 06 08 13 16 17 29 39 47 49 57 58 68 69 79";
// Ten points make 45 pairs. Nine of them are sides (12, 23, up to 89, and 19), which leaves 36
// connections, and each must stand in exactly one of the two full lists. Moving a pair from one
// list to the other breaks the 18 to 18 split.
constexpr const char* FullBlue = "01 07 09 14 15 18 24 25 26 27 28 35 36 37 38 46 48 59";

enum class Position { Start, Half, Full };

// Hands back what SetUpPosition reports instead of checking it here: a QVERIFY inside a helper
// would leave just the helper, so the tests wrap this call in their own QVERIFY. The full position
// is set up with the player first, the other two with the program first.
bool setUp(GamePosition& pos, Position position)
{
    switch (position) {
    case Position::Start:
        return SetUpPosition(pos, GameMode::ProgramFirst, "", "");
    case Position::Half:
        return SetUpPosition(pos, GameMode::ProgramFirst, HalfGreen, HalfBlue);
    case Position::Full:
        return SetUpPosition(pos, GameMode::PlayerFirst, FullGreen, FullBlue);
    }
    // Reached only by a value outside the enum, and then the caller's QVERIFY fails.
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

// Looks at all 100 cells, so a connection or side is counted twice, once from each end. The 36
// free connections of the start give 72.
int countCells(const GamePosition& pos, std::uint8_t value)
{
    int count = 0;
    for (const std::uint8_t cell : BoardSnapshot(pos.Board))
        count += cell == value;
    return count;
}

} // namespace

// Lets a Position travel through a test data column and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace and before the first use of the type
// as a column.
Q_DECLARE_METATYPE(Position)
Q_DECLARE_METATYPE(std::function<void(GamePosition&)>)

class TestBoard : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot of this name before each test function and again before each data row,
    // so no row sees the board another row left.
    void init();

    // Qt Test pairs a slot with the one of the same name ending in _data: that one fills the
    // table, then the test runs once for each row. Renaming one without the other breaks the pair.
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

private:
    // One object serves the whole run. Tests change it freely because init puts back the board,
    // both colours and both counters; a field added to the position and used here would need the
    // same.
    GamePosition pos;
};

void TestBoard::init()
{
    // Every test starts from what the start-up leaves, with junk on the board first,
    // so a reset that skips a cell cannot go unseen.
    std::memset(&pos.Board[0][0], 0x5A, sizeof(pos.Board));
    // ResetBoard is given the board alone, so the colours and counters of the previous test have
    // to be cleared by hand.
    pos.ProgramColor = 0;
    pos.PlayerColor = 0;
    pos.ProgramMoves = 0;
    pos.PlayerMoves = 0;
    ResetBoard(pos.Board);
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
    QVERIFY(setUp(pos, Position::Full));
    ResetBoard(pos.Board);

    // The size is checked before the loop, because expected[q] would run past the end of a row
    // that is short of a number.
    const QStringList expected = cells.split(' ');
    QCOMPARE(expected.size(), PointCount);
    for (int q = 0; q < PointCount; ++q) {
        const int cell = pos.Board[row][q];
        if (cell != expected[q].toInt())
            QFAIL(qPrintable(QString("cell (%1, %2) is %3, expected %4")
                                 .arg(row).arg(q).arg(cell).arg(expected[q])));
    }
}

// Works on the board init has just reset. The three counts, 10 + 18 + 72, add up to 100, so no
// cell can hold any other value.
void TestBoard::startingCounts()
{
    QCOMPARE(countCells(pos, CellSelf), 10);
    QCOMPARE(countCells(pos, CellSide), 18);
    QCOMPARE(countCells(pos, CellFree), 72);
    int freeConnections = 0;
    for (int p = 0; p < PointCount; ++p) {
        QCOMPARE(int(pos.Board[p][p]), 255);
        for (int q = 0; q < PointCount; ++q) {
            QCOMPARE(pos.Board[p][q], pos.Board[q][p]);
            // Taking p < q counts each pair once, so 36 here matches the 72 free cells above. The
            // symmetry check on the line before is what makes one half of the board enough.
            freeConnections += p < q && pos.Board[p][q] == CellFree;
        }
    }
    QCOMPARE(freeConnections, 36);
    // Points 1 to 9 form a ring, so 1-2 and the closing 9-1 are both sides. Point 0 has no side at
    // all, which makes 0-5 free.
    QCOMPARE(int(pos.Board[1][2]), 0);
    QCOMPARE(int(pos.Board[2][1]), 0);
    QCOMPARE(int(pos.Board[1][9]), 0);
    QCOMPARE(int(pos.Board[9][1]), 0);
    QCOMPARE(int(pos.Board[0][5]), 1);
    QCOMPARE(int(pos.Board[5][0]), 1);
    QCOMPARE(int(pos.Board[1][5]), 1);
    QCOMPARE(int(pos.Board[1][3]), 1);
}

// The half-played position holds all five kinds of cell at once: green 69, blue 59, side 12, a
// point with itself at 33 and the untouched connection 09.
void TestBoard::storageIsRowByRow()
{
    // The picture window reads the same 100 bytes, cell p*10+q.
    QVERIFY(setUp(pos, Position::Half));
    const BoardBytes bytes = BoardSnapshot(pos.Board);
    QCOMPARE(int(bytes[6 * 10 + 9]), int(CellGreen));
    QCOMPARE(int(bytes[9 * 10 + 6]), int(CellGreen));
    QCOMPARE(int(bytes[5 * 10 + 9]), int(CellBlue));
    QCOMPARE(int(bytes[1 * 10 + 2]), int(CellSide));
    QCOMPARE(int(bytes[3 * 10 + 3]), int(CellSelf));
    QCOMPARE(int(bytes[0 * 10 + 9]), int(CellFree));
    for (int p = 0; p < PointCount; ++p)
        for (int q = 0; q < PointCount; ++q)
            QCOMPARE(bytes[p * 10 + q], pos.Board[p][q]);
}

// Each of these moves is a point with itself or a side, so it is illegal at every stage of a game
// and can be crossed with all three positions: 10 moves by 3 positions, 30 rows.
void TestBoard::illegalMoves_data()
{
    QTest::addColumn<Position>("position");
    QTest::addColumn<QString>("move");
    const char* const moves[] = {"44", "00", "99", "12", "21", "19", "91", "56", "65", "89"};
    for (const Position position : {Position::Start, Position::Half, Position::Full})
        for (const char* move : moves)
            QTest::addRow("%s %s", move, positionName(position)) << position << QString(move);
}

// Besides the refusal, this checks that asking changes nothing: the board and both counters must
// be the same after CanConnect as before.
void TestBoard::illegalMoves()
{
    QFETCH(Position, position);
    QFETCH(QString, move);
    QVERIFY(setUp(pos, position));
    const BoardBytes before = BoardSnapshot(pos.Board);
    const std::uint8_t programMoves = pos.ProgramMoves;
    const std::uint8_t playerMoves = pos.PlayerMoves;

    // digitValue turns the character '5' into the number 5. It gives -1 for anything but a digit,
    // so the move column must hold two digits.
    const Point first = Point(move[0].digitValue());
    const Point second = Point(move[1].digitValue());
    QVERIFY(!CanConnect(pos.Board, first, second));
    QVERIFY(BoardSnapshot(pos.Board) == before);
    QCOMPARE(pos.ProgramMoves, programMoves);
    QCOMPARE(pos.PlayerMoves, playerMoves);
}

void TestBoard::legalMovesOnStart()
{
    // Exactly the 72 ordered pairs of the 36 connections are legal on the starting board.
    int legal = 0;
    for (int p = 0; p < PointCount; ++p) {
        for (int q = 0; q < PointCount; ++q) {
            // The expected answer comes from the text table, not from the board under test. In row
            // 1, "1" at column 3 makes 13 legal, while "0" at column 9 makes 19 illegal; the "255"
            // of the diagonal is not "1" either.
            const bool expected = QString::fromLatin1(StartingRows[p]).split(' ')[q] == "1";
            QCOMPARE(CanConnect(pos.Board, Point(p), Point(q)), expected);
            legal += expected;
        }
    }
    QCOMPARE(legal, 72);
    QVERIFY(CanConnect(pos.Board, 1, 0));
    QVERIFY(CanConnect(pos.Board, 0, 1));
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

// The pair is coloured by one call, in the order typed, and then both cells are read. For "73"
// that means cells 73 and 37 hold the colour, and the connection is refused from either end.
void TestBoard::coloredEitherWayRound()
{
    QFETCH(int, color);
    QFETCH(QString, typed);
    const Point first = Point(typed[0].digitValue());
    const Point second = Point(typed[1].digitValue());

    QVERIFY(CanConnect(pos.Board, first, second));
    QVERIFY(CanConnect(pos.Board, second, first));
    ConnectPoints(pos.Board, first, second, std::uint8_t(color));
    QCOMPARE(int(pos.Board[first][second]), color);
    QCOMPARE(int(pos.Board[second][first]), color);
    QVERIFY(!CanConnect(pos.Board, first, second));
    QVERIFY(!CanConnect(pos.Board, second, first));
}

void TestBoard::connectPointsWritesOnlyThePair()
{
    QVERIFY(setUp(pos, Position::Half));
    const BoardBytes before = BoardSnapshot(pos.Board);
    ConnectPoints(pos.Board, 7, 4, CellBlue);
    const BoardBytes after = BoardSnapshot(pos.Board);
    // The index is p*10+q, so 74 and 47 are the two cells of connection 4-7. The other 98 must
    // keep the bytes of the first snapshot.
    for (int cell = 0; cell < 100; ++cell) {
        if (cell == 74 || cell == 47)
            QCOMPARE(int(after[cell]), int(CellBlue));
        else
            QCOMPARE(after[cell], before[cell]);
    }
}

// Tries all 100 ordered pairs, so points with themselves and sides are asked about along with the
// 36 coloured connections.
void TestBoard::fullBoardHasNoLegalMove()
{
    QVERIFY(setUp(pos, Position::Full));
    QCOMPARE(pos.ProgramMoves + pos.PlayerMoves, 36);
    QCOMPARE(countCells(pos, CellFree), 0);
    for (int p = 0; p < PointCount; ++p)
        for (int q = 0; q < PointCount; ++q)
            QVERIFY2(!CanConnect(pos.Board, Point(p), Point(q)),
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

// One connection is coloured first so that the reset has something to undo. The counters need not
// agree with the board here, since ResetBoard never sees them; they just have to come through
// unchanged.
void TestBoard::resetKeepsColorsAndCounters()
{
    QFETCH(int, programColor);
    QFETCH(int, playerColor);
    QFETCH(int, programMoves);
    QFETCH(int, playerMoves);
    ConnectPoints(pos.Board, 2, 7, CellGreen);
    pos.ProgramColor = std::uint8_t(programColor);
    pos.PlayerColor = std::uint8_t(playerColor);
    pos.ProgramMoves = std::uint8_t(programMoves);
    pos.PlayerMoves = std::uint8_t(playerMoves);

    ResetBoard(pos.Board);

    QCOMPARE(int(pos.ProgramColor), programColor);
    QCOMPARE(int(pos.PlayerColor), playerColor);
    QCOMPARE(int(pos.ProgramMoves), programMoves);
    QCOMPARE(int(pos.PlayerMoves), playerMoves);
    QCOMPARE(int(pos.Board[2][7]), int(CellFree));
}

// Comparing the two snapshots shows that a second reset changes nothing. The count of 72 is needed
// as well, because two resets that were wrong in the same way would also be equal.
void TestBoard::resetTwiceSamePosition()
{
    QVERIFY(setUp(pos, Position::Half));
    ResetBoard(pos.Board);
    const BoardBytes once = BoardSnapshot(pos.Board);
    ResetBoard(pos.Board);
    QVERIFY(BoardSnapshot(pos.Board) == once);
    QCOMPARE(countCells(pos, CellFree), 72);
}

// Covers both legal balances of a game: equal counts (0 and 0, 9 and 9, 18 and 18) and green, who
// moves first, one ahead. The mode travels as an int, so GameMode needs no metatype of its own
// here.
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
    QVERIFY(SetUpPosition(pos, GameMode(mode), green.toStdString(), blue.toStdString()));
    // An empty string means no fault. QCOMPARE compares the text of two C strings, not their
    // addresses, and prints the fault's text if there is one.
    QCOMPARE(BoardFault(pos), "");
}

void TestBoard::boardFaultFindsBrokenStates_data()
{
    // Each row carries a function that damages the position of boardFaultFindsBrokenStates: green
    // has 69, ProgramMoves is 1, PlayerMoves is 0. The explicit std::function is needed because a
    // value must have exactly the column's type, and a bare lambda has a type of its own.
    QTest::addColumn<std::function<void(GamePosition&)>>("breakIt");
    QTest::newRow("one half of a pair") << std::function<void(GamePosition&)>([](GamePosition& pos) { pos.Board[3][7] = CellGreen; });
    QTest::newRow("side coloured") << std::function<void(GamePosition&)>([](GamePosition& pos) {
        ConnectPoints(pos.Board, 4, 5, CellGreen);
        ++pos.ProgramMoves;
    });
    QTest::newRow("point with itself") << std::function<void(GamePosition&)>([](GamePosition& pos) { pos.Board[6][6] = CellFree; });
    QTest::newRow("unknown value") << std::function<void(GamePosition&)>([](GamePosition& pos) {
        ConnectPoints(pos.Board, 2, 8, 7);
        ++pos.ProgramMoves;
    });
    // The board now holds no green connection while ProgramMoves still says 1. The next two rows
    // are the same mismatch from other sides: a blue connection with PlayerMoves at 0, and
    // ProgramMoves at 2 for a single green one.
    QTest::newRow("connection freed again") << std::function<void(GamePosition&)>([](GamePosition& pos) { ConnectPoints(pos.Board, 6, 9, CellFree); });
    QTest::newRow("move not counted") << std::function<void(GamePosition&)>([](GamePosition& pos) { ConnectPoints(pos.Board, 0, 4, CellBlue); });
    QTest::newRow("move counted twice") << std::function<void(GamePosition&)>([](GamePosition& pos) { ++pos.ProgramMoves; });
    // The counters are raised with the board, two blue and one green, so the tallies agree and
    // what is left to find is the second mover being ahead of the first.
    QTest::newRow("blue ahead of green") << std::function<void(GamePosition&)>([](GamePosition& pos) {
        ConnectPoints(pos.Board, 0, 4, CellBlue);
        ConnectPoints(pos.Board, 0, 7, CellBlue);
        pos.PlayerMoves += 2;
    });
    QTest::newRow("same colour twice") << std::function<void(GamePosition&)>([](GamePosition& pos) { pos.PlayerColor = CellGreen; });
    // A side can make at most 18 moves, half of the 36 connections.
    QTest::newRow("counter above 18") << std::function<void(GamePosition&)>([](GamePosition& pos) { pos.ProgramMoves = 19; });
    // The board is reset first, so the counter of 1 is the one trace of a game left. The next row
    // is the reverse: colours and counters are zero, but 69 is still green.
    QTest::newRow("moves before any game") << std::function<void(GamePosition&)>([](GamePosition& pos) {
        ResetBoard(pos.Board);
        pos.ProgramColor = 0;
        pos.PlayerColor = 0;
        pos.ProgramMoves = 1;
        pos.PlayerMoves = 0;
    });
    QTest::newRow("board coloured before any game") << std::function<void(GamePosition&)>([](GamePosition& pos) {
        pos.ProgramColor = 0;
        pos.PlayerColor = 0;
        pos.ProgramMoves = 0;
        pos.PlayerMoves = 0;
    });
}

void TestBoard::boardFaultFindsBrokenStates()
{
    QFETCH(std::function<void(GamePosition&)>, breakIt);
    // Program green with one move made: a sound state until it is broken.
    QVERIFY(SetUpPosition(pos, GameMode::ProgramFirst, "69", ""));
    // Without this check, a fault already present after the set-up would let every row pass
    // without its damage being noticed.
    QCOMPARE(BoardFault(pos), "");
    breakIt(pos);
    // Any non-empty text passes: the row names say what was broken, but the wording of the fault
    // is not compared.
    QVERIFY(std::strlen(BoardFault(pos)) > 0);
}

// Supplies main and runs the private slots. The moc include after it is needed because the
// Q_OBJECT class is defined in a source file, and it must come after the class.
QTEST_MAIN(TestBoard)
#include "tst_board.moc"
