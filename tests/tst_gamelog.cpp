// SPDX-License-Identifier: MIT
// The game log's texts and its file: names, code page, line ends, never an old file lost.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "flow/Cp1251.h"
#include "flow/GameLogFile.h"
#include "flow/GameTexts.h"
#include "flow/Random.h"

namespace {

// Reads bytes back through our own table: each byte of the upper half is the one
// character that encodes to it.
QString DecodeCp1251(const QByteArray& bytes)
{
    static const QHash<char, QChar> upperHalf = [] {
        QHash<char, QChar> table;
        for (int c = 0x80; c <= 0xFFFF; ++c) {
            const QByteArray byte = EncodeCp1251(QString(QChar(c)));
            if (byte != "?")
                table.insert(byte.at(0), QChar(c));
        }
        return table;
    }();
    QString text;
    for (char b : bytes)
        text += static_cast<unsigned char>(b) < 0x80 ? QChar(b) : upperHalf.value(b, QChar::ReplacementCharacter);
    return text;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Runs the test body inside a fresh current directory and goes back afterwards.
class InTempDir {
public:
    InTempDir() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~InTempDir() { QDir::setCurrent(previous_); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir& dir() { return dir_; }

private:
    QTemporaryDir dir_;
    QString previous_;
};

} // namespace

class GameLogTest : public QObject {
    Q_OBJECT
private slots:
    void startLines_data();
    void startLines();
    void latinLetterInProgramBlueLine();
    void programComments_data();
    void programComments();
    void playerComments_data();
    void playerComments();
    void variantsAreUniformAndSeeded();

    void tableMatchesSystemEncoder();
    void keyCharactersEncodeToOneByte();
    void unknownCharactersBecomeQuestionMarks();

    void fileNames_data();
    void fileNames();
    void fileBytes();
    void secondSaveOfAMinuteKeepsTheFirst();
    void saveIntoRemovedDirectoryFails();
    void nameTakenByADirectoryIsSkipped();
};

void GameLogTest::startLines_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("program first") << int(GameMode::ProgramFirst)
                                   << QStringList{"  --Начало игры!--",
                                                  "Программа играет зелёым цветом (начинает)",
                                                  "Игрок сражаеться синим цветом"};
    QTest::newRow("player first") << int(GameMode::PlayerFirst)
                                  << QStringList{"  --Начало игры!--",
                                                 QString("Программа играет ") + QChar(0x63) + "иним цветом",
                                                 "Игрок играет зелёным цветом (начинает)"};
}

void GameLogTest::startLines()
{
    QFETCH(int, mode);
    QFETCH(QStringList, lines);
    QCOMPARE(StartLines(GameMode(mode)), lines);
}

void GameLogTest::latinLetterInProgramBlueLine()
{
    const QByteArray bytes = EncodeCp1251(StartLines(GameMode::PlayerFirst).at(1));
    const int at = bytes.indexOf("\xE8\xE3\xF0\xE0\xE5\xF2 ") + 7; // "играет "
    QCOMPARE(bytes.at(at), char(0x63));
    QCOMPARE(quint8(bytes.at(at + 1)), quint8(0xE8)); // Cyrillic и follows
}

void GameLogTest::programComments_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("line");
    QTest::newRow("0") << 0 << "Ход №1  Программа соединяет точки 6 и 9";
    QTest::newRow("1") << 1 << "Ход №1  Соединив точки 6 и 9, программа завершает свой очередной ход";
    QTest::newRow("2") << 2 << "Ход №1  На этот раз точку 6 программа воссоединяет с точкой 9";
    QTest::newRow("3") << 3 << "Ход №1  По мнению автора программы сейчас наилудший ход 6 - 9";
    QTest::newRow("4") << 4 << "Ход №1  Путём сложных вычислений программа пришла к ходу 6 - 9";
    QTest::newRow("5") << 5 << "Ход №1  Ход 6 - 9 по выводам программы является оптимальным";
}

void GameLogTest::programComments()
{
    QFETCH(int, variant);
    QFETCH(QString, line);
    QCOMPARE(ProgramMoveComment(variant, 1, 6, 9), line);
}

void GameLogTest::playerComments_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("line");
    QTest::newRow("0") << 0 << "Ход №36  Игрок соединяет точки 5 и 1";
    QTest::newRow("1") << 1 << "Ход №36  Как это и не странно, но игрок выбирает точку 5 и точку 1";
    QTest::newRow("2") << 2 << "Ход №36  Похоже игрок решает сдаться - его ход: 5 - 1";
    QTest::newRow("3") << 3 << "Ход №36  По мнению игрока сейчас надо соединить точку 5 с точкой 1";
    QTest::newRow("4") << 4 << "Ход №36  Точки 5 и 1 соединяються на всегда игроком";
    QTest::newRow("5") << 5 << "Ход №36  Результатом какой-то непонятной логики игрока стал ход 5 - 1";
}

void GameLogTest::playerComments()
{
    QFETCH(int, variant);
    QFETCH(QString, line);
    QCOMPARE(PlayerMoveComment(variant, 36, 5, 1), line);
}

void GameLogTest::variantsAreUniformAndSeeded()
{
    RandSeed(12345);
    int counts[CommentVariants] = {};
    QList<int> first;
    constexpr int Draws = 60000;
    for (int i = 0; i < Draws; ++i) {
        const int r = Random(CommentVariants);
        QVERIFY(r >= 0 && r < CommentVariants);
        ++counts[r];
        if (i < 20)
            first.append(r);
    }
    for (int count : counts) // each near 10000; far outside chance if the draw is skewed
        QVERIFY2(count > 9400 && count < 10600, qPrintable(QString::number(count)));
    RandSeed(12345);
    for (int r : first)
        QCOMPARE(Random(CommentVariants), r);
}

void GameLogTest::tableMatchesSystemEncoder()
{
    QStringEncoder system("windows-1251");
    if (!system.isValid())
        QSKIP("this Qt has no windows-1251 encoder to compare with");
    QStringDecoder decoder("windows-1251");
    for (int b = 0x80; b <= 0xFF; ++b) {
        if (b == 0x98)
            continue; // unassigned in the code page
        const QByteArray byte(1, char(b));
        const QString text = decoder.decode(byte);
        QCOMPARE(EncodeCp1251(text), byte);
        QCOMPARE(DecodeCp1251(byte), text);
    }
    const QString sample = QStringLiteral("Ход №12  Точки 5 и 1 соединяються на всегда игроком ёЁ");
    QCOMPARE(EncodeCp1251(sample), QByteArray(system.encode(sample)));
}

void GameLogTest::keyCharactersEncodeToOneByte()
{
    QCOMPARE(EncodeCp1251(QStringLiteral("№")), QByteArray("\xB9"));
    QCOMPARE(EncodeCp1251(QStringLiteral("ё")), QByteArray("\xB8"));
    QCOMPARE(EncodeCp1251(QStringLiteral("Ход №1  Программа соединяет точки 6 и 9")).size(), 39);
}

void GameLogTest::unknownCharactersBecomeQuestionMarks()
{
    QCOMPARE(EncodeCp1251(QStringLiteral("a\u4e2db")), QByteArray("a?b"));
}

void GameLogTest::fileNames_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("copy");
    QTest::addColumn<QString>("name");
    QTest::newRow("9:05") << QTime(9, 5, 59) << 1 << "GameLog_9_5.txt";
    QTest::newRow("14:30") << QTime(14, 30) << 1 << "GameLog_14_30.txt";
    QTest::newRow("midnight") << QTime(0, 0) << 1 << "GameLog_0_0.txt";
    QTest::newRow("23:59 second copy") << QTime(23, 59) << 2 << "GameLog_23_59_2.txt";
    QTest::newRow("third copy") << QTime(7, 10) << 3 << "GameLog_7_10_3.txt";
}

void GameLogTest::fileNames()
{
    QFETCH(QTime, time);
    QFETCH(int, copy);
    QFETCH(QString, name);
    QCOMPARE(GameLogName(time, copy), name);
}

void GameLogTest::fileBytes()
{
    InTempDir here;
    const QStringList lines{QStringLiteral("  --Начало игры!--"),
                            QStringLiteral("Ход №1  Программа соединяет точки 6 и 9"),
                            QStringLiteral("Ничья! Счёт 0:0.")};
    QCOMPARE(WriteGameLog(lines, QTime(9, 5)), QStringLiteral("GameLog_9_5.txt"));
    const QByteArray bytes = readAll(here.path("GameLog_9_5.txt"));
    const QByteArray expected = EncodeCp1251(lines[0]) + "\r\n" + EncodeCp1251(lines[1]) + "\r\n"
                                + EncodeCp1251(lines[2]) + "\r\n";
    QCOMPARE(bytes, expected);
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(bytes.count("\r\n"), 3);
    QCOMPARE(bytes.count('\n'), 3); // no bare LF, no doubled CR
    QCOMPARE(bytes.count('\r'), 3);
    QVERIFY(bytes.contains("\xB9" "1  "));
    // nothing else left behind (no temporary file)
    QCOMPARE(QDir(here.dir().path()).entryList(QDir::Files), QStringList{"GameLog_9_5.txt"});
}

void GameLogTest::secondSaveOfAMinuteKeepsTheFirst()
{
    InTempDir here;
    QCOMPARE(WriteGameLog({"first"}, QTime(14, 30)), QStringLiteral("GameLog_14_30.txt"));
    QCOMPARE(WriteGameLog({"second"}, QTime(14, 30, 40)), QStringLiteral("GameLog_14_30_2.txt"));
    QCOMPARE(WriteGameLog({"third"}, QTime(14, 30, 50)), QStringLiteral("GameLog_14_30_3.txt"));
    QCOMPARE(readAll(here.path("GameLog_14_30.txt")), QByteArray("first\r\n"));
    QCOMPARE(readAll(here.path("GameLog_14_30_2.txt")), QByteArray("second\r\n"));
    QCOMPARE(readAll(here.path("GameLog_14_30_3.txt")), QByteArray("third\r\n"));
    // another minute starts again without a suffix
    QCOMPARE(WriteGameLog({"x"}, QTime(14, 31)), QStringLiteral("GameLog_14_31.txt"));
}

void GameLogTest::saveIntoRemovedDirectoryFails()
{
    const QString previous = QDir::currentPath();
    QString message;
    {
        QTemporaryDir dir;
        const QString gone = dir.filePath("gone");
        QVERIFY(QDir().mkdir(gone));
        QDir::setCurrent(gone);
        QVERIFY(QDir().rmdir(gone));
        try {
            WriteGameLog({"line"}, QTime(9, 5));
            QFAIL("the save into a removed directory reported success");
        } catch (const GameLogError& e) {
            message = QString::fromUtf8(e.what());
        }
        QDir::setCurrent(previous);
    }
    QVERIFY2(message.startsWith("Cannot create file \"/"), qPrintable(message)); // a full path
    QVERIFY2(message.contains("GameLog_9_5.txt\". "), qPrintable(message));
    QVERIFY2(message.size() > QString("Cannot create file \"GameLog_9_5.txt\". ").size(),
             qPrintable(message)); // the system's reason follows
}

void GameLogTest::nameTakenByADirectoryIsSkipped()
{
    InTempDir here;
    // A directory in the way of the file name: no user, root included, can create it.
    QVERIFY(QDir().mkdir("GameLog_9_5.txt"));
    // ...but that name is taken, so the save moves on to the next free one.
    QCOMPARE(WriteGameLog({"ok"}, QTime(9, 5)), QStringLiteral("GameLog_9_5_2.txt"));
    QCOMPARE(readAll(here.path("GameLog_9_5_2.txt")), QByteArray("ok\r\n"));
}

QTEST_GUILESS_MAIN(GameLogTest)
#include "tst_gamelog.moc"
