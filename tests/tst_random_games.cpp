// SPDX-License-Identifier: MIT
// Whole games: the opponent against a seeded random player, in both modes. The test
// keeps its own record of the game and checks the rules layer against it after
// every move: the board, the invariants, the legality of moves, the opponent's choice
// and, at the end, the scoring.
#include "game/Opponent.h"
#include "game/Score.h"

#include "board_fixture.h"
#include "score_lines.h"

#include <QTest>

#include <map>
#include <random>
#include <set>
#include <utility>

namespace {

using Pair = std::pair<int, int>; // smaller point first

Pair pairOf(int p, int q)
{
    return p < q ? Pair{p, q} : Pair{q, p};
}

const std::set<Pair> Sides = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6},
                              {6, 7}, {7, 8}, {8, 9}, {1, 9}};

// The game as the test saw it being played.
class GameRecord {
public:
    GameRecord()
    {
        for (int p = 0; p < PointCount; ++p)
            for (int q = p + 1; q < PointCount; ++q)
                if (!Sides.contains({p, q}))
                    free_.push_back({p, q});
    }

    const std::vector<Pair>& freeConnections() const { return free_; }

    void setColor(Pair pair, std::uint8_t color)
    {
        colors_[pair] = color;
        std::erase(free_, pair);
        edges_[color].insert(pair);
    }

    // What the cell (p, q) should hold.
    std::uint8_t cell(int p, int q) const
    {
        if (p == q)
            return CellSelf;
        const Pair pair = pairOf(p, q);
        if (Sides.contains(pair))
            return CellSide;
        const auto it = colors_.find(pair);
        return it == colors_.end() ? std::uint8_t{CellFree} : it->second;
    }

    // The one-coloured triangles, found from the edges of each colour: for an edge a-b
    // every larger third point k joined to both ends in the same colour.
    std::vector<std::pair<std::string, std::uint8_t>> triangles() const
    {
        std::map<std::string, std::uint8_t> found;
        for (const auto& [color, edges] : edges_)
            for (const auto& [a, b] : edges)
                for (int k = b + 1; k < PointCount; ++k)
                    if (edges.contains({a, k}) && edges.contains({b, k}))
                        found[std::to_string(a) + std::to_string(b) + std::to_string(k)] = color;
        return {found.begin(), found.end()};
    }

    // The two triangle counts of the opponent's rule for a free pair, read off the
    // record: third points whose other two connections are both free or of the colour,
    // and among those the ones where at least one already has the colour.
    std::pair<int, int> begunAndOpen(Pair pair, std::uint8_t color) const
    {
        int begun = 0;
        int open = 0;
        for (int k = 0; k < PointCount; ++k) {
            if (k == pair.first || k == pair.second)
                continue;
            const std::uint8_t x = cell(pair.first, k);
            const std::uint8_t y = cell(pair.second, k);
            if ((x == CellFree || x == color) && (y == CellFree || y == color)) {
                ++open;
                begun += x == color || y == color;
            }
        }
        return {begun, open};
    }

    // Score c + d for every free pair in scan order; the last of the lowest wins.
    Pair bestFor(std::uint8_t programColor, std::uint8_t playerColor) const
    {
        Pair best{-1, -1};
        int bestScore = 1000;
        for (const Pair& pair : free_) {
            const int score = begunAndOpen(pair, playerColor).first + begunAndOpen(pair, programColor).second;
            if (score <= bestScore) {
                bestScore = score;
                best = pair;
            }
        }
        return best;
    }

private:
    std::vector<Pair> free_; // in scan order
    std::map<Pair, std::uint8_t> colors_;
    std::map<std::uint8_t, std::set<Pair>> edges_;
};

QString word(std::uint8_t color)
{
    return color == CellGreen ? "зелёного" : "синего";
}

// The block the scoring should give, built from the record.
QStringList expectedBlock(const GamePosition& pos, const GameRecord& record, bool finished)
{
    QStringList lines;
    int program = 0;
    int player = 0;
    for (const auto& [triple, color] : record.triangles()) {
        lines << "Треугольник " + QString::fromStdString(triple) + " - " + word(color) + " цвета";
        (color == pos.ProgramColor ? program : player) += 1;
    }
    if (finished)
        lines << "Конец!!! Сделаны все возможные ходы";
    lines << QString("У программа получилось %1 треугольника %2 цвета!").arg(program).arg(word(pos.ProgramColor));
    lines << QString("У игрока получилось %1 треугольника %2 цвета!").arg(player).arg(word(pos.PlayerColor));
    if (program < player)
        lines << QString("Победила программа со счётом %1:%2.").arg(player).arg(program);
    else if (player < program)
        lines << QString("Победил игрок со счётом %1:%2.").arg(program).arg(player);
    else
        lines << QString("Ничья! Счёт %1:%2.").arg(player).arg(program);
    return lines;
}

} // namespace

class TestRandomGames : public QObject {
    Q_OBJECT

private slots:
    void wholeGames_data();
    void wholeGames();

private:
    void playGame(GameMode mode, std::mt19937& random);
    void checkBoard(const GameRecord& record);
    void checkScore(const GameRecord& record);

    GamePosition pos;
};

void TestRandomGames::wholeGames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("games");
    for (const unsigned seed : {1u, 20240611u, 77u}) {
        QTest::addRow("program first, seed %u", seed) << int(GameMode::ProgramFirst) << seed << 300;
        QTest::addRow("player first, seed %u", seed) << int(GameMode::PlayerFirst) << seed << 300;
    }
}

void TestRandomGames::wholeGames()
{
    QFETCH(int, mode);
    QFETCH(unsigned, seed);
    QFETCH(int, games);
    std::mt19937 random(seed);
    for (int game = 0; game < games; ++game) {
        playGame(GameMode(mode), random);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QString("in game %1").arg(game)));
    }
}

void TestRandomGames::checkBoard(const GameRecord& record)
{
    QCOMPARE(BoardFault(pos), "");
    for (int p = 0; p < PointCount; ++p)
        for (int q = 0; q < PointCount; ++q)
            if (pos.Board[p][q] != record.cell(p, q))
                QFAIL(qPrintable(QString("cell (%1, %2) is %3, the game says %4")
                                     .arg(p).arg(q).arg(pos.Board[p][q]).arg(record.cell(p, q))));
}

void TestRandomGames::checkScore(const GameRecord& record)
{
    const bool finished = pos.ProgramMoves + pos.PlayerMoves == ConnectionCount;
    const GameScore score = ScoreBoard(pos);
    const QStringList expected = expectedBlock(pos, record, finished);
    QCOMPARE(ScoreLines(score), expected);
    int program = 0;
    int player = 0;
    for (const auto& triangle : record.triangles())
        (triangle.second == pos.ProgramColor ? program : player) += 1;
    QCOMPARE(int(score.program), program);
    QCOMPARE(int(score.player), player);
}

void TestRandomGames::playGame(GameMode mode, std::mt19937& random)
{
    StartGame(pos, mode);
    GameRecord record;
    checkBoard(record);
    if (QTest::currentTestFailed())
        return;
    // Score once in the middle too, as a new game does to an unfinished one.
    const int scoreEarlyAt = std::uniform_int_distribution<int>(1, ConnectionCount - 1)(random);
    std::uniform_int_distribution<int> anyPoint(0, PointCount - 1);

    for (int moveNumber = 1; moveNumber <= ConnectionCount; ++moveNumber) {
        const std::uint8_t toMove = moveNumber % 2 ? CellGreen : CellBlue;
        if (toMove == pos.ProgramColor) {
            for (const auto& [a, b] : record.freeConnections()) {
                for (const std::uint8_t color : {CellGreen, CellBlue}) {
                    const auto [begun, open] = record.begunAndOpen({a, b}, color);
                    QCOMPARE(int(CountBegunTriangles(pos.Board, Point(a), Point(b), color)), begun);
                    QCOMPARE(int(CountOpenTriangles(pos.Board, Point(b), Point(a), color)), open);
                }
            }
            const Pair expected = record.bestFor(pos.ProgramColor, pos.PlayerColor);
            ++pos.ProgramMoves;
            const Move move = ChooseProgramMove(pos);
            QVERIFY(move.first < move.second);
            QVERIFY(CanConnect(pos.Board, move.first, move.second));
            QCOMPARE(Pair(move.first, move.second), expected);
            QVERIFY(ChooseProgramMove(pos) == move);
            ConnectPoints(pos.Board, move.first, move.second, pos.ProgramColor);
            record.setColor(expected, pos.ProgramColor);
        } else {
            // A random try first: legal exactly when the game says the pair is free.
            const int p = anyPoint(random);
            const int q = anyPoint(random);
            QCOMPARE(CanConnect(pos.Board, Point(p), Point(q)), record.cell(p, q) == CellFree);

            const std::vector<Pair>& freePairs = record.freeConnections();
            const Pair pair = freePairs[std::uniform_int_distribution<std::size_t>(0, freePairs.size() - 1)(random)];
            const bool reversed = random() % 2;
            const Point first = Point(reversed ? pair.second : pair.first);
            const Point second = Point(reversed ? pair.first : pair.second);
            QVERIFY(CanConnect(pos.Board, first, second));
            ++pos.PlayerMoves;
            ConnectPoints(pos.Board, first, second, pos.PlayerColor);
            record.setColor(pair, pos.PlayerColor);
        }
        checkBoard(record);
        if (QTest::currentTestFailed())
            return;
        if (moveNumber == scoreEarlyAt) {
            checkScore(record);
            if (QTest::currentTestFailed())
                return;
        }
    }
    QCOMPARE(int(pos.ProgramMoves), MovesPerSide);
    QCOMPARE(int(pos.PlayerMoves), MovesPerSide);
    QVERIFY(record.freeConnections().empty());
    checkScore(record);
}

QTEST_MAIN(TestRandomGames)
#include "tst_random_games.moc"
