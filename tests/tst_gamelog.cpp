// SPDX-License-Identifier: MIT
// The game log's texts and its file: names, code page, line ends, never an old file lost.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include <sys/stat.h>

#include "flow/Cp1251.h"
#include "flow/GameLogFile.h"
#include "flow/GameTexts.h"
#include "flow/Random.h"
#include "file_faults.h"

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
    void initTestCase();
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
    void unwritableFolderNamesTheFullPath();
    void nameTakenByADirectoryIsSkipped();
    void takenNamesAreLeftAlone_data();
    void takenNamesAreLeftAlone();
    void claimNeverReplaces_data();
    void claimNeverReplaces();
    void writeFailureLeavesNothing_data();
    void writeFailureLeavesNothing();
    void sameLogSavedWholeOnceTheFaultIsGone();
    void severalProcessesSaveAtOnce();
    void nothingInTheFolderBeforeTheName_data();
    void nothingInTheFolderBeforeTheName();
    void folderNamedInNonUtf8Bytes();
    void pathLongerThanTheSystemLimit();
};

// CTest runs every save test twice: with the unnamed temporary file of Linux, and with
// KRONSEL_NAMED_TEMPORARY set, through the named one that file systems without unnamed
// files get (the helper process reads the same variable).
namespace {
bool namedTemporary()
{
    return qEnvironmentVariableIsSet("KRONSEL_NAMED_TEMPORARY");
}
} // namespace

void GameLogTest::initTestCase()
{
    GameLogSavingForTests().unnamedFile = !namedTemporary();
}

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

// The message of a failed save, or an empty string when it succeeded.
QString saveError(const QStringList& lines, QTime time = QTime(9, 5))
{
    try {
        WriteGameLog(lines, time);
    } catch (const GameLogError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

void GameLogTest::saveIntoRemovedDirectoryFails()
{
    const QString previous = QDir::currentPath();
    QString message;
    QString gone;
    {
        QTemporaryDir dir;
        gone = dir.filePath("gone");
        QVERIFY(QDir().mkdir(gone));
        QDir::setCurrent(gone);
        QVERIFY(QDir().rmdir(gone));
        message = saveError({"line"});
        QDir::setCurrent(previous);
    }
    // The path the user knew, without the system's marker for a removed directory.
    QCOMPARE(message, "Cannot create file \"" + gone + "/GameLog_9_5.txt\". No such file or directory");
}

void GameLogTest::unwritableFolderNamesTheFullPath()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("read-only");
    QString message;
    QStringList left;
    {
        UnwritableFolder here(folder);
        QVERIFY(here.active());
        message = saveError({"line"});
        here.leave();
        left = allEntries(folder);
    }
    QCOMPARE(message, "Cannot create file \"" + folder + "/GameLog_9_5.txt\". Permission denied");
    QCOMPARE(left, QStringList());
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

namespace {

enum class Entry { File, Directory, DanglingSymlink, SymlinkToFile, Fifo };

// Puts an entry of the given kind at `name` in the current directory.
bool makeEntry(Entry kind, const QByteArray& name)
{
    switch (kind) {
    case Entry::File: {
        QFile file(QString::fromLatin1(name));
        return file.open(QIODevice::WriteOnly) && file.write("old log\r\n") == 9;
    }
    case Entry::Directory: return ::mkdir(name.constData(), 0755) == 0;
    case Entry::DanglingSymlink: return ::symlink("nowhere.txt", name.constData()) == 0;
    case Entry::SymlinkToFile: {
        QFile target(QStringLiteral("target.txt"));
        return target.open(QIODevice::WriteOnly) && target.write("target\r\n") == 8
               && ::symlink("target.txt", name.constData()) == 0;
    }
    case Entry::Fifo: return ::mkfifo(name.constData(), 0644) == 0;
    }
    return false;
}

// The entry is still what makeEntry put there, and nothing was written through it.
bool entryUntouched(Entry kind, const QByteArray& name)
{
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return false;
    const QString path = QString::fromLatin1(name);
    switch (kind) {
    case Entry::File: return S_ISREG(st.st_mode) && readAll(path) == "old log\r\n";
    case Entry::Directory: return S_ISDIR(st.st_mode) && allEntries(path).isEmpty();
    case Entry::DanglingSymlink:
        return S_ISLNK(st.st_mode) && QFileInfo(path).symLinkTarget().endsWith("nowhere.txt")
               && !QFileInfo::exists(QStringLiteral("nowhere.txt"));
    case Entry::SymlinkToFile:
        return S_ISLNK(st.st_mode) && readAll(QStringLiteral("target.txt")) == "target\r\n";
    case Entry::Fifo: return S_ISFIFO(st.st_mode);
    }
    return false;
}

} // namespace

void GameLogTest::takenNamesAreLeftAlone_data()
{
    QTest::addColumn<QList<int>>("kinds"); // one entry per name, from the first name on
    QTest::addColumn<QString>("saved");
    QTest::newRow("file") << QList<int>{int(Entry::File)} << "GameLog_9_5_2.txt";
    QTest::newRow("directory") << QList<int>{int(Entry::Directory)} << "GameLog_9_5_2.txt";
    QTest::newRow("dangling symlink") << QList<int>{int(Entry::DanglingSymlink)} << "GameLog_9_5_2.txt";
    QTest::newRow("symlink to a file") << QList<int>{int(Entry::SymlinkToFile)} << "GameLog_9_5_2.txt";
    QTest::newRow("fifo") << QList<int>{int(Entry::Fifo)} << "GameLog_9_5_2.txt";
    QTest::newRow("all kinds in a row")
        << QList<int>{int(Entry::File), int(Entry::Directory), int(Entry::DanglingSymlink),
                      int(Entry::SymlinkToFile), int(Entry::Fifo)}
        << "GameLog_9_5_6.txt";
}

void GameLogTest::takenNamesAreLeftAlone()
{
    QFETCH(QList<int>, kinds);
    QFETCH(QString, saved);
    InTempDir here;
    for (int i = 0; i < kinds.size(); ++i)
        QVERIFY(makeEntry(Entry(kinds[i]), GameLogName(QTime(9, 5), i + 1).toLatin1()));
    QCOMPARE(WriteGameLog({"new log"}, QTime(9, 5)), saved);
    QCOMPARE(readAll(here.path(saved)), QByteArray("new log\r\n"));
    for (int i = 0; i < kinds.size(); ++i)
        QVERIFY2(entryUntouched(Entry(kinds[i]), GameLogName(QTime(9, 5), i + 1).toLatin1()),
                 qPrintable(GameLogName(QTime(9, 5), i + 1)));
    QVERIFY(!allEntries(here.dir().path()).join(u' ').contains(u".GameLog")); // no temporary file
}

void GameLogTest::claimNeverReplaces_data()
{
    QTest::addColumn<bool>("byLink");
    QTest::addColumn<int>("kind");
    for (bool byLink : {false, true}) {
        const char* how = byLink ? "link" : "rename";
        QTest::addRow("%s, file", how) << byLink << int(Entry::File);
        QTest::addRow("%s, directory", how) << byLink << int(Entry::Directory);
        QTest::addRow("%s, dangling symlink", how) << byLink << int(Entry::DanglingSymlink);
        QTest::addRow("%s, symlink to a file", how) << byLink << int(Entry::SymlinkToFile);
        QTest::addRow("%s, fifo", how) << byLink << int(Entry::Fifo);
    }
}

void GameLogTest::claimNeverReplaces()
{
    QFETCH(bool, byLink);
    QFETCH(int, kind);
    InTempDir here;
    const auto claim = byLink ? ClaimNameByLink : ClaimNameByRename;
    QVERIFY(makeEntry(Entry(kind), "taken"));
    QFile temp(QStringLiteral("temp"));
    QVERIFY(temp.open(QIODevice::WriteOnly) && temp.write("mine") == 4);
    temp.close();

    QCOMPARE(claim("temp", "taken"), EEXIST);
    QVERIFY(entryUntouched(Entry(kind), "taken"));
    QCOMPARE(readAll(QStringLiteral("temp")), QByteArray("mine"));

    QCOMPARE(claim("temp", "free"), 0);
    QCOMPARE(readAll(QStringLiteral("free")), QByteArray("mine"));
    QVERIFY(!QFileInfo::exists(QStringLiteral("temp")));
}

namespace {

// A log long enough that a write limit cuts it in the middle.
QStringList longLog(int lines, const QString& tag)
{
    QStringList log;
    for (int i = 0; i < lines; ++i)
        log << QStringLiteral("Ход №%1  Программа соединяет точки 6 и 9 (%2)").arg(i).arg(tag);
    return log;
}

} // namespace

void GameLogTest::writeFailureLeavesNothing_data()
{
    QTest::addColumn<int>("limit");
    QTest::newRow("nothing may be written") << 0;
    QTest::newRow("cut after 10 bytes") << 10;
    QTest::newRow("cut after 1000 bytes") << 1000;
}

void GameLogTest::writeFailureLeavesNothing()
{
    QFETCH(int, limit);
    QTemporaryDir dir;
    QProcess saver;
    saver.setWorkingDirectory(dir.path());
    saver.setChildProcessModifier([limit] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fsize{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &fsize);
    });
    saver.start(QStringLiteral(KRONSEL_SAVELOG_HELPER), longLog(60, "x"));
    QVERIFY(saver.waitForFinished(30000));
    QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(saver.readAllStandardError()), QStringLiteral("Stream write error"));
    QCOMPARE(saver.exitCode(), 1);
    QCOMPARE(allEntries(dir.path()), QStringList()); // no empty, cut or temporary file
}

void GameLogTest::sameLogSavedWholeOnceTheFaultIsGone()
{
    InTempDir here;
    const QStringList log = longLog(40, "y");
    {
        FileSizeLimit limit(100);
        QVERIFY(limit.active());
        QCOMPARE(saveError(log), QStringLiteral("Stream write error"));
    }
    QCOMPARE(allEntries(here.dir().path()), QStringList());
    QCOMPARE(WriteGameLog(log, QTime(9, 5)), QStringLiteral("GameLog_9_5.txt"));
    QCOMPARE(readAll(here.path("GameLog_9_5.txt")), GameLogBytes(log));
}

void GameLogTest::severalProcessesSaveAtOnce()
{
    constexpr int Rounds = 15;
    constexpr int Copies = 6;
    for (int round = 0; round < Rounds; ++round) {
        QTemporaryDir dir;
        std::vector<std::unique_ptr<QProcess>> savers;
        QList<QByteArray> logs;
        for (int copy = 0; copy < Copies; ++copy) {
            const QStringList log = longLog(50 + copy, QString::number(copy));
            logs << GameLogBytes(log);
            auto saver = std::make_unique<QProcess>();
            saver->setWorkingDirectory(dir.path());
            saver->start(QStringLiteral(KRONSEL_SAVELOG_HELPER), QStringList{"--wait"} + log);
            QVERIFY(saver->waitForStarted());
            savers.push_back(std::move(saver));
        }
        for (auto& saver : savers) // all released at one moment
            saver->write("g");
        for (auto& saver : savers)
            saver->waitForBytesWritten();
        QStringList names;
        for (auto& saver : savers) {
            QVERIFY(saver->waitForFinished(30000));
            QCOMPARE(saver->exitCode(), 0);
            names << QString::fromUtf8(saver->readAllStandardOutput()).trimmed();
        }
        // Every log kept whole under a name of its own; the names are the first six.
        QStringList expected;
        for (int copy = 1; copy <= Copies; ++copy)
            expected << GameLogName(QTime(9, 5), copy);
        QStringList present = allEntries(dir.path());
        present.sort();
        expected.sort();
        QCOMPARE(present, expected);
        for (int copy = 0; copy < Copies; ++copy)
            QCOMPARE(readAll(QDir(dir.path()).filePath(names[copy])), logs[copy]);
    }
}

void GameLogTest::nothingInTheFolderBeforeTheName_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("named once it goes on") << false;
    QTest::newRow("killed before the name") << true;
}

void GameLogTest::nothingInTheFolderBeforeTheName()
{
    QFETCH(bool, killed);
    QTemporaryDir dir;
    QProcess saver;
    saver.setWorkingDirectory(dir.path());
    const QStringList log = longLog(30, "z");
    saver.start(QStringLiteral(KRONSEL_SAVELOG_HELPER), QStringList{"--pause-before-naming"} + log);
    QVERIFY(saver.waitForStarted());
    while (!saver.canReadLine())
        QVERIFY(saver.waitForReadyRead(30000));
    QCOMPARE(saver.readLine(), QByteArray("written\n")); // on the disk, not yet named

    // Only the named temporary file shows between the two steps, and stays if the game dies.
    const QStringList between = allEntries(dir.path());
    if (namedTemporary()) {
        QCOMPARE(between.size(), 1);
        QVERIFY2(between.first().startsWith(".GameLog_9_5.txt."), qPrintable(between.first()));
    } else {
        QCOMPARE(between, QStringList());
    }
    if (killed) {
        saver.kill();
        QVERIFY(saver.waitForFinished(30000));
        QCOMPARE(allEntries(dir.path()), between);
        return;
    }
    saver.write("g");
    QVERIFY(saver.waitForFinished(30000));
    QCOMPARE(saver.exitCode(), 0);
    QCOMPARE(saver.readAllStandardOutput(), QByteArray("GameLog_9_5.txt\n"));
    QCOMPARE(allEntries(dir.path()), QStringList{"GameLog_9_5.txt"});
    QCOMPARE(readAll(QDir(dir.path()).filePath("GameLog_9_5.txt")), GameLogBytes(log));
}

void GameLogTest::folderNamedInNonUtf8Bytes()
{
    InTempDir here;
    // «Папка» in Windows-1251, as archives and sticks made on Windows name it.
    const QByteArray folder("\xCF\xE0\xEF\xEA\xE0");
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    QVERIFY(::chdir(folder.constData()) == 0);
    const QStringList log{QStringLiteral("  --Начало игры!--"), QStringLiteral("Ничья! Счёт 0:0.")};
    const QString name = WriteGameLog(log, QTime(9, 5));
    QCOMPARE(name, QStringLiteral("GameLog_9_5.txt"));
    QCOMPARE(readAll(name), GameLogBytes(log));
    QCOMPARE(WriteGameLog(log, QTime(9, 5)), QStringLiteral("GameLog_9_5_2.txt"));
    // Shown with replacement characters for the bytes no text can hold.
    QCOMPARE(FullLogPath(name), here.dir().path() + u'/' + QString(5, QChar(0xFFFD)) + u'/' + name);
    QVERIFY(::chdir("..") == 0);
    // The file is where the folder's own bytes lead.
    const int fd = ::open((folder + "/GameLog_9_5.txt").constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    QByteArray bytes(4096, Qt::Uninitialized);
    const ssize_t size = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    QCOMPARE(bytes.left(qsizetype(size)), GameLogBytes(log));
    // Qt cannot remove what it cannot name.
    QVERIFY(::unlink((folder + "/GameLog_9_5.txt").constData()) == 0);
    QVERIFY(::unlink((folder + "/GameLog_9_5_2.txt").constData()) == 0);
    QVERIFY(::rmdir(folder.constData()) == 0);
}

void GameLogTest::pathLongerThanTheSystemLimit()
{
    InTempDir here;
    // The system finds a path this long by reading every folder above it, as nobody too.
    QVERIFY(QFile::setPermissions(here.dir().path(), QFile::Permissions(0x7755)));
    const QString segment(200, u'd');
    QString expected = here.dir().path();
    for (int depth = 0; depth < 25; ++depth) { // over 5000 characters
        QVERIFY(::mkdir(segment.toLatin1().constData(), 0755) == 0);
        QVERIFY(::chdir(segment.toLatin1().constData()) == 0);
        expected += u'/' + segment;
    }
    QCOMPARE(WriteGameLog({"deep"}, QTime(9, 5)), QStringLiteral("GameLog_9_5.txt"));
    QCOMPARE(readAll(QStringLiteral("GameLog_9_5.txt")), QByteArray("deep\r\n"));
    QString message;
    {
        UnwritableFolder current;
        QVERIFY(current.active());
        message = saveError({"deep"});
    }
    QCOMPARE(message, "Cannot create file \"" + expected + "/GameLog_9_5.txt\". Permission denied");
    QVERIFY(QDir::setCurrent(here.dir().path()));
    // Qt's own removal stops at the system's path limit.
    QCOMPARE(QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), segment}), 0);
}

QTEST_GUILESS_MAIN(GameLogTest)
#include "tst_gamelog.moc"
