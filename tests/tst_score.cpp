// SPDX-License-Identifier: MIT
// Scoring a game: the triangle lines, the end line, the totals and the result.
#include "game/Score.h"

#include "board_fixture.h"
#include "score_lines.h"

#include <QTest>

#include <cstdlib>

namespace {

// Finished games, eighteen connections of each colour, with their one-coloured triangles.
struct FinishedBoard {
    // Each connection is two point digits. Ten points make 45 pairs, and the nine sides are not
    // playable, which leaves 36 connections, 18 for each colour.
    const char* green;
    const char* blue;
    // The triples stand in rising order because the tests compare them with the score's lines one
    // for one, position included.
    const char* triangles; // "013b 026g": points, then the colour
};

// Two green triangles, five blue ones.
constexpr FinishedBoard TwoGreenFiveBlue = {
    "02 06 07 08 09 15 16 18 25 26 28 36 37 38 39 47 48 49",
    "01 03 04 05 13 14 17 24 27 29 35 46 57 58 59 68 69 79",
    "013b 014b 026g 028g 035b 279b 579b",
};
// One green triangle, four blue ones.
constexpr FinishedBoard OneGreenFourBlue = {
    "05 06 07 15 16 17 18 24 25 26 37 38 39 48 49 59 69 79",
    "01 02 03 04 08 09 13 14 27 28 29 35 36 46 47 57 58 68",
    "013b 014b 028b 029b 379g",
};
// Three of each.
constexpr FinishedBoard ThreeEach = {
    "02 03 04 05 06 08 13 16 17 29 39 47 49 57 58 68 69 79",
    "01 07 09 14 15 18 24 25 26 27 28 35 36 37 38 46 48 59",
    "058g 068g 148b 246b 248b 479g",
};

const QString EndLine = "Конец!!! Сделаны все возможные ходы";

// Takes one entry such as "013b": the first three characters are the points and the last one is
// the colour.
QString triangleLine(const QString& triangle)
{
    // Any ending other than g counts as blue, so a mistyped colour letter in the test data would
    // turn into a blue line.
    const QString word = triangle.endsWith('g') ? "зелёного" : "синего";
    return "Треугольник " + triangle.left(3) + " - " + word + " цвета";
}

// Keeps the order of the entries, so "013b 026g" gives the line for 013 first. An empty string
// gives an empty list.
QStringList triangleLines(const char* triangles)
{
    QStringList lines;
    for (const QString& triangle : QString(triangles).split(' ', Qt::SkipEmptyParts))
        lines << triangleLine(triangle);
    return lines;
}

// Points 1 to 9 form a ring, so neighbours differ by 1, and 9-1 closes the ring with a gap of 8.
// Point 0 is on no side: without the zero checks 0-1 and 0-8 would pass by their gaps.
bool isSide(int p, int q)
{
    const int gap = std::abs(p - q);
    return p != 0 && q != 0 && (gap == 1 || gap == 8);
}

} // namespace

// Qt Test runs each slot that has a partner named with _data once per row of that partner's table.
// The slots share one position, and each sets it up afresh before scoring, so none depends on the
// order they run in.
class TestScore : public QObject {
    Q_OBJECT

private slots:
    void totalsAndResult_data();
    void totalsAndResult();
    void triangleLineText_data();
    void triangleLineText();
    void linesInOrderOfTriples();
    void sidesBlockTriangles_data();
    void sidesBlockTriangles();
    void endLineOnlyAfterAllMoves_data();
    void endLineOnlyAfterAllMoves();
    void twoCallsSameBlockNothingChanged();

private:
    GamePosition pos;
};

// Whoever moves first plays green, so the mode decides which side owns which triangles. Values
// must be streamed in the order of the columns below.
void TestScore::totalsAndResult_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("green");
    QTest::addColumn<QString>("blue");
    QTest::addColumn<QStringList>("triangles");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("player");
    QTest::addColumn<QStringList>("result");

    const int programFirst = int(GameMode::ProgramFirst);
    const int playerFirst = int(GameMode::PlayerFirst);
    // No finished board is free of one-coloured triangles, so the draw at nought
    // comes from a game scored early.
    QTest::newRow("none, program green")
        << programFirst << "01 05 69" << "15 59" << QStringList() << false << 0 << 0
        << QStringList{"У программа получилось 0 треугольника зелёного цвета!",
                       "У игрока получилось 0 треугольника синего цвета!", "Ничья! Счёт 0:0."};
    QTest::newRow("none, program blue")
        << playerFirst << "01 05 69" << "15 59" << QStringList() << false << 0 << 0
        << QStringList{"У программа получилось 0 треугольника синего цвета!",
                       "У игрока получилось 0 треугольника зелёного цвета!", "Ничья! Счёт 0:0."};

    // Adds a row for a full board. The expected triangle lines come from the board itself, and the
    // finished flag is set, so the end line is expected too.
    const auto addFinished = [](const char* name, int mode, const FinishedBoard& board,
                                int program, int player, const QStringList& result) {
        QTest::newRow(name) << mode << board.green << board.blue << triangleLines(board.triangles)
                            << true << program << player << result;
    };
    // The side with fewer triangles wins, and the score names the larger total first: the
    // program's 2 against the player's 5 reads as a program win at 5:2.
    addFinished("program green 2, player blue 5", programFirst, TwoGreenFiveBlue, 2, 5,
                {"У программа получилось 2 треугольника зелёного цвета!",
                 "У игрока получилось 5 треугольника синего цвета!",
                 "Победила программа со счётом 5:2."});
    // The player moves first here and so has green: 1 triangle against the program's 4 is a
    // player's win, written 4:1.
    addFinished("program blue 4, player green 1", playerFirst, OneGreenFourBlue, 4, 1,
                {"У программа получилось 4 треугольника синего цвета!",
                 "У игрока получилось 1 треугольника зелёного цвета!",
                 "Победил игрок со счётом 4:1."});
    addFinished("program blue 3, player green 3", playerFirst, ThreeEach, 3, 3,
                {"У программа получилось 3 треугольника синего цвета!",
                 "У игрока получилось 3 треугольника зелёного цвета!", "Ничья! Счёт 3:3."});
    // The same boards with the sides' colours the other way round.
    addFinished("program blue 5, player green 2", playerFirst, TwoGreenFiveBlue, 5, 2,
                {"У программа получилось 5 треугольника синего цвета!",
                 "У игрока получилось 2 треугольника зелёного цвета!",
                 "Победил игрок со счётом 5:2."});
    addFinished("program green 1, player blue 4", programFirst, OneGreenFourBlue, 1, 4,
                {"У программа получилось 1 треугольника зелёного цвета!",
                 "У игрока получилось 4 треугольника синего цвета!",
                 "Победила программа со счётом 4:1."});
    addFinished("program green 3, player blue 3", programFirst, ThreeEach, 3, 3,
                {"У программа получилось 3 треугольника зелёного цвета!",
                 "У игрока получилось 3 треугольника синего цвета!", "Ничья! Счёт 3:3."});
}

void TestScore::totalsAndResult()
{
    QFETCH(int, mode);
    QFETCH(QString, green);
    QFETCH(QString, blue);
    QFETCH(QStringList, triangles);
    QFETCH(bool, finished);
    QFETCH(int, program);
    QFETCH(int, player);
    QFETCH(QStringList, result);
    // The mode travels through the table as an int and is cast back to the enum here.
    QVERIFY(SetUpPosition(pos, GameMode(mode), green.toStdString(), blue.toStdString()));
    QCOMPARE(BoardFault(pos), "");
    // Ties the row's flag to the position: 18 and 18 moves make 36. The flag decides below whether
    // the end line is expected, so a wrong one must fail here first.
    QCOMPARE(pos.ProgramMoves + pos.PlayerMoves == 36, finished);

    const GameScore score = ScoreBoard(pos);
    QCOMPARE(int(score.program), program);
    QCOMPARE(int(score.player), player);
    // The block is built in its fixed order: triangle lines, the end line if the game is over,
    // then the two totals and the result.
    QStringList expected = triangles;
    if (finished)
        expected << EndLine;
    expected << result;
    QCOMPARE(ScoreLines(score), expected);
    // Checks the row against itself: two green and five blue triangles need seven lines listed.
    QCOMPARE(triangles.size(), program + player);
}

// The same triangle is given with its connections in different orders, and in one row with the
// digits reversed, and once for each owner. The text must depend on the points and the colour
// alone.
void TestScore::triangleLineText_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("green");
    QTest::addColumn<QString>("blue");
    QTest::addColumn<QString>("line");
    const QString green015 = "Треугольник 015 - зелёного цвета";
    const QString blue258 = "Треугольник 258 - синего цвета";
    QTest::newRow("015 green, program green") << int(GameMode::ProgramFirst) << "01 05 15" << "" << green015;
    QTest::newRow("015 green, player green") << int(GameMode::PlayerFirst) << "01 15 05" << "" << green015;
    QTest::newRow("258 blue, program blue") << int(GameMode::PlayerFirst) << "" << "25 28 58" << blue258;
    QTest::newRow("258 blue, player blue") << int(GameMode::ProgramFirst) << "" << "58 28 25" << blue258;
}

void TestScore::triangleLineText()
{
    QFETCH(int, mode);
    QFETCH(QString, green);
    QFETCH(QString, blue);
    QFETCH(QString, line);
    QVERIFY(SetUpPosition(pos, GameMode(mode), green.toStdString(), blue.toStdString()));
    const GameScore score = ScoreBoard(pos);
    // The sum is checked because the triangle may belong to either side, depending on the mode.
    QCOMPARE(score.program + score.player, 1);
    QCOMPARE(ScoreLines(score).at(0), line);
    // One triangle line, two totals and the result; with three moves made there is no end line.
    QCOMPARE(ScoreLines(score).size(), 4);
}

void TestScore::linesInOrderOfTriples()
{
    // Coloured in an order that is none of the triples' order.
    QVERIFY(SetUpPosition(pos, GameMode::ProgramFirst, "68 36 38 15 05 01", "58 28 25 27 07 02"));
    const QStringList lines = scoreLines(pos);
    // Green closes 015 and 368, blue closes 027 and 258, so the two colours' lines are interleaved
    // by triple and not grouped by colour.
    QCOMPARE(lines.mid(0, 4), triangleLines("015g 027b 258b 368g"));
    QCOMPARE(lines.mid(4, 1), QStringList{"У программа получилось 2 треугольника зелёного цвета!"});

    // On a finished board every line's digits rise, and the lines rise with them.
    QVERIFY(SetUpPosition(pos, GameMode::PlayerFirst, TwoGreenFiveBlue.green, TwoGreenFiveBlue.blue));
    // An empty string sorts before any triple, so the first line passes the comparison below.
    QString previous;
    for (const QString& line : scoreLines(pos)) {
        if (!line.startsWith("Треугольник "))
            continue;
        // The word and its blank take 12 characters, so the three digits start at index 12.
        const QString triple = line.mid(12, 3);
        QVERIFY2(triple[0] < triple[1] && triple[1] < triple[2], qPrintable(line));
        // The comparison is strict, so a triangle listed twice fails as well as one out of order.
        QVERIFY2(previous < triple, qPrintable(line));
        previous = triple;
    }
    // Shows that the loop really reached the board's last triangle; with no matching lines it
    // would have passed without checking anything.
    QCOMPARE(previous, QString("579"));
}

void TestScore::sidesBlockTriangles_data()
{
    QTest::addColumn<int>("color");
    QTest::newRow("green") << int(CellGreen);
    QTest::newRow("blue") << int(CellBlue);
}

void TestScore::sidesBlockTriangles()
{
    QFETCH(int, color);
    const QString word = color == CellGreen ? "зелёного" : "синего";

    // 1-5 and 5-9 in one colour, 9-1 a side: 1, 5, 9 is no triangle.
    StartGame(pos, GameMode::ProgramFirst);
    QVERIFY(ColorMoves(pos, "15 59 01 05 09", std::uint8_t(color)));
    // 01, 05 and 15 close 015, and 05, 09 and 59 close 059. The triples 019 and 159 both need 9-1,
    // which is a side.
    QCOMPARE(scoreLines(pos).mid(0, 2),
             (QStringList{"Треугольник 015 - " + word + " цвета", "Треугольник 059 - " + word + " цвета"}));
    // Two triangle lines and the three closing ones, so a third triangle would show here.
    QCOMPARE(scoreLines(pos).size(), 5);

    // Everything in one colour: exactly the triples with no side among their pairs.
    StartGame(pos, GameMode::ProgramFirst);
    // CanConnect leaves out the sides, and the colour goes straight onto the board without regard
    // to whose turn it is.
    for (Point p = 0; p < PointCount; ++p)
        for (Point q = p + 1; q < PointCount; ++q)
            if (CanConnect(pos.Board, p, q))
                ConnectPoints(pos.Board, p, q, std::uint8_t(color));
    QStringList expected;
    // Rising k, l and m give the triples in the order the score must list them. The pair k, m
    // needs its own check for 9-1, as in 159.
    for (int k = 0; k < PointCount; ++k)
        for (int l = k + 1; l < PointCount; ++l)
            for (int m = l + 1; m < PointCount; ++m)
                if (!isSide(k, l) && !isSide(l, m) && !isSide(k, m))
                    expected << QString("Треугольник %1%2%3 - %4 цвета").arg(k).arg(l).arg(m).arg(word);
    // With point 0 there are 27 triples, one for each of the 36 pairs of ring points less the 9
    // sides. Without it there are 30 ways to pick three ring points with no two adjacent.
    QCOMPARE(expected.size(), 57);
    const GameScore score = ScoreBoard(pos);
    QCOMPARE(ScoreLines(score).mid(0, 57), expected);
    QCOMPARE(score.program + score.player, 57);
    QVERIFY(!ScoreLines(score).contains("Треугольник 159 - " + word + " цвета"));
}

void TestScore::endLineOnlyAfterAllMoves_data()
{
    QTest::addColumn<QString>("blue");
    QTest::addColumn<bool>("endLine");
    QTest::newRow("all 36 moves") << ThreeEach.blue << true;
    // The program's last move, 59, not made yet; it is in no one-coloured triangle.
    QTest::newRow("35 moves") << "01 07 09 14 15 18 24 25 26 27 28 35 36 37 38 46 48" << false;
}

// The two rows differ by a single connection that closes no triangle, so the triangles, totals and
// draw stay the same and the end line alone may come or go.
void TestScore::endLineOnlyAfterAllMoves()
{
    QFETCH(QString, blue);
    QFETCH(bool, endLine);
    QVERIFY(SetUpPosition(pos, GameMode::PlayerFirst, ThreeEach.green, blue.toStdString()));
    QCOMPARE(BoardFault(pos), "");

    QStringList expected = triangleLines(ThreeEach.triangles);
    if (endLine)
        expected << EndLine;
    expected << "У программа получилось 3 треугольника синего цвета!"
             << "У игрока получилось 3 треугольника зелёного цвета!"
             << "Ничья! Счёт 3:3.";
    QCOMPARE(scoreLines(pos), expected);
}

void TestScore::twoCallsSameBlockNothingChanged()
{
    QVERIFY(SetUpPosition(pos, GameMode::ProgramFirst, TwoGreenFiveBlue.green, TwoGreenFiveBlue.blue));
    // Taken before the first scoring, so that the comparison further down shows any write to the
    // board.
    const BoardBytes before = BoardSnapshot(pos.Board);

    const GameScore first = ScoreBoard(pos);
    const GameScore second = ScoreBoard(pos);
    QCOMPARE(ScoreLines(second), ScoreLines(first));
    QCOMPARE(second.program, first.program);
    QCOMPARE(second.player, first.player);
    // Seven triangle lines, the end line, and the three closing lines.
    QCOMPARE(ScoreLines(first).size(), 7 + 1 + 3);

    QVERIFY(BoardSnapshot(pos.Board) == before);
    // The snapshot covers the board alone, so the colours and move counts are checked separately
    // against what the set-up gave: the program first with green, 18 moves each.
    QCOMPARE(int(pos.ProgramColor), int(CellGreen));
    QCOMPARE(int(pos.PlayerColor), int(CellBlue));
    QCOMPARE(int(pos.ProgramMoves), 18);
    QCOMPARE(int(pos.PlayerMoves), 18);
}

QTEST_MAIN(TestScore)
#include "tst_score.moc"
