// SPDX-License-Identifier: MIT
// The game log's texts and its file: names, code page, line ends, never an old file lost.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>

#include <tlhelp32.h>
#else
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstring>

#include "file_faults.h"
#include "flow/GameTexts.h"
#include "flow/Random.h"
#include "save/Cp1251.h"
#include "save/GameLogFile.h"
#include "save/LogFolder.h"
#include "save/Owner.h"
#include "save_ways.h"
#include "stopped_saves.h"

namespace {

// Reads bytes back through our own table: each byte of the upper half is the one
// character that encodes to it.
QString DecodeCp1251(const QByteArray& bytes)
{
    // Built once, on the first call, by encoding each 16-bit character from 0x80 to 0xFFFF and
    // keeping those that do not turn into "?". For example № encodes to 0xB9, so the entry for
    // 0xB9 gives № back. The table therefore follows EncodeCp1251 itself, and a wrong entry there
    // is not noticed here; tableMatchesSystemEncoder compares it with Qt's own code page.
    static const QHash<char, QChar> upperHalf = [] {
        QHash<char, QChar> table;
        // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and the loop
        // would not end.
        for (int c = 0x80; c <= 0xFFFF; ++c) {
            const QByteArray byte = EncodeCp1251(QString(QChar(c)));
            if (byte != "?")
                table.insert(byte.at(0), QChar(c));
        }
        return table;
    }();
    QString text;
    // Bytes below 0x80 are ASCII and stand for themselves. The cast matters where char is signed:
    // 0xB9 would otherwise be negative and pass as ASCII. A byte that no character encodes to
    // comes out as U+FFFD.
    for (char b : bytes)
        text += static_cast<unsigned char>(b) < 0x80 ? QChar(b) : upperHalf.value(b, QChar::ReplacementCharacter);
    return text;
}

// Runs the test body inside a fresh current directory and goes back afterwards.
class InTempDir {
public:
    // The old folder is read while the members are set up, before the body changes it, so
    // previous_ holds the folder from before the test.
    InTempDir() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    // This body runs before dir_ is destroyed, so the temporary folder is no longer current when
    // it is removed; Windows refuses to remove a current folder.
    ~InTempDir() { QDir::setCurrent(previous_); }
    // Gives a path through the temporary folder's own name, so it still leads to the right file
    // after a test has moved on into a subfolder.
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir& dir() { return dir_; }

private:
    QTemporaryDir dir_;
    QString previous_;
};

} // namespace

Q_DECLARE_METATYPE(OwnerFacts)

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
#ifndef Q_OS_WIN // Windows never lets a current folder go
    void saveIntoRemovedDirectoryFails();
#endif
    void unwritableFolderNamesTheFullPath();
#ifdef Q_OS_LINUX
    void removedFolderNamedWithoutProc();
#endif
    void systemErrorsKeepTheirOwnWords_data();
    void systemErrorsKeepTheirOwnWords();
    void systemErrorsSteerTheSave_data();
    void systemErrorsSteerTheSave();
    void saveOwnReasonsInTheSystemsWords_data();
    void saveOwnReasonsInTheSystemsWords();
#ifdef Q_OS_WIN
    void logShownWhateverItHeldBefore();
#endif
    void nameTakenByADirectoryIsSkipped();
    void takenNamesAreLeftAlone_data();
    void takenNamesAreLeftAlone();
    void everyWayNeverReplaces_data();
    void everyWayNeverReplaces();
#ifndef Q_OS_WIN // Windows has no limit of a process's file sizes
    void writeFailureLeavesNothing_data();
    void writeFailureLeavesNothing();
    void sameLogSavedWholeOnceTheFaultIsGone();
#endif
    void severalProcessesSaveAtOnce();
    void nothingInTheFolderBeforeTheName_data();
    void nothingInTheFolderBeforeTheName();
    void folderNamedInAnyUnicode();
#ifndef Q_OS_WIN // names of bytes and paths of any length are Unix's
    void folderNamedInNonUtf8Bytes();
    void pathLongerThanTheSystemLimit();
#endif

    void missingWaysFallToTheNext_data();
    void missingWaysFallToTheNext();
    void faultAtAnyCallLeavesNothing_data();
    void faultAtAnyCallLeavesNothing();
    void claimTakenOverIsLeftAlone_data();
    void claimTakenOverIsLeftAlone();
    void failedRenameOverTheClaimRemovesOnlyItsOwn_data();
    void failedRenameOverTheClaimRemovesOnlyItsOwn();
    void renameRefusingToReplaceNamesAtOnce();
    void namesPastTheLimitGiveUp_data();
    void namesPastTheLimitGiveUp();
    void hiddenNameTakenTriesAnother();
    void folderFlushedAfterTheName();
#ifdef Q_OS_LINUX
    void folderThatCannotBeFlushedStillSaves_data();
    void folderThatCannotBeFlushedStillSaves();
#endif
    void stoppedSavesLeaveNothing();
    void runningCopysTemporaryIsLeftAlone();
    void leftoversJudgedByTheirOwner_data();
    void leftoversJudgedByTheirOwner();
    void logMovedAsideSurvivesFailedNaming();
    void staleClaimClearsOnlyItsOwnEmptyFile_data();
    void staleClaimClearsOnlyItsOwnEmptyFile();
    void otherEntriesUnderLeftoverNamesAreLeftAlone_data();
    void otherEntriesUnderLeftoverNamesAreLeftAlone();
    void ownerJudgedAlikeOnEverySystem_data();
    void ownerJudgedAlikeOnEverySystem();
#ifndef Q_OS_WIN
    void standardInputClosed();
#endif
};

// CTest runs every save test once per way of naming a log, KRONSEL_FIRST_WAY naming the
// first one tried (the helper process reads the same variable).
namespace {
// Tells whether a save shows a hidden temporary file in the folder before the log gets its name.
// That depends on the first way alone, so the tests built on it expect the folder to support that
// way.
bool namedTemporary()
{
#ifdef Q_OS_WIN
    return true; // Windows has no files without a name
#else
    return FirstWayFromEnvironment() != NamingWay::UnnamedFile;
#endif
}

// Saves in the current folder, starting with the way the environment names. The hook is asked at
// the system calls of the save: 0 lets the call go on, another value is taken as the error it
// failed with.
SavedLog save(const QStringList& lines, QTime time, SaveCallHook hook = {})
{
    return SaveGameLogFile(lines, time, SaveOptions{FirstWayFromEnvironment(), std::move(hook)});
}

// For tests that care about the name given and not the way it was given. A failed save throws
// GameLogError through here; saveError turns that into text.
QString saveLog(const QStringList& lines, QTime time)
{
    return save(lines, time).name;
}
} // namespace

void GameLogTest::initTestCase()
{
    // Puts the way into the test output, since the same tests run several times and a failure
    // would otherwise not show which run it came from.
    qInfo("first way of naming: %s", NamingWayName(FirstWayFromEnvironment()));
}

void GameLogTest::startLines_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("lines");
    // The texts are compared character by character, so the leading spaces, the dashes and the
    // spelling all count.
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
    // The mode travels through the table as an int, which needs no metatype registration, and is
    // turned back into the enum here.
    QCOMPARE(StartLines(GameMode(mode)), lines);
}

void GameLogTest::latinLetterInProgramBlueLine()
{
    const QByteArray bytes = EncodeCp1251(StartLines(GameMode::PlayerFirst).at(1));
    const qsizetype at = bytes.indexOf("\xE8\xE3\xF0\xE0\xE5\xF2 ") + 7; // "играет "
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
    // The arguments after the variant are the move number and the two points, so each row must
    // show 1, 6 and 9 in its own wording.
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
    // Move 36 with points 5 and 1 has a two-digit number and a larger point first, so a text that
    // sorted the points or cut the number would not match.
    QCOMPARE(PlayerMoveComment(variant, 36, 5, 1), line);
}

void GameLogTest::variantsAreUniformAndSeeded()
{
    RandomGenerator random;
    // A fixed seed makes the counts the same on each run, so this test either passes or fails for
    // good and does not fail by chance.
    random.RandSeed(12345);
    int counts[CommentVariants] = {};
    QList<int> first;
    constexpr int Draws = 60000;
    for (int i = 0; i < Draws; ++i) {
        const int r = random.Random(CommentVariants);
        // Checked before the value is used as an index, since a draw outside the range would write
        // past the end of counts.
        QVERIFY(r >= 0 && r < CommentVariants);
        ++counts[r];
        if (i < 20)
            first.append(r);
    }
    // With six variants, 60000 draws give 10000 each on average, with a standard deviation of
    // about 91. The limits of 600 either way are more than six deviations wide.
    for (int count : counts) // each near 10000; far outside chance if the draw is skewed
        QVERIFY2(count > 9400 && count < 10600, qPrintable(QString::number(count)));
    // Seeding again with the same number must replay the first 20 draws, which shows that the seed
    // decides the whole sequence.
    random.RandSeed(12345);
    for (int r : first)
        QCOMPARE(random.Random(CommentVariants), r);
}

void GameLogTest::tableMatchesSystemEncoder()
{
    QStringEncoder system("windows-1251");
    // Qt supports this code page only in some builds, so its absence is a skip and not a failure.
    if (!system.isValid())
        QSKIP("this Qt has no windows-1251 encoder to compare with");
    QStringDecoder decoder("windows-1251");
    for (int b = 0x80; b <= 0xFF; ++b) {
        if (b == 0x98)
            continue; // unassigned in the code page
        // Each byte goes through Qt's decoder and back through our encoder, and then through
        // DecodeCp1251. The pair checks both directions, so the helper that reads bytes back is
        // tested here as well.
        const QByteArray byte(1, char(b));
        const QString text = decoder.decode(byte);
        QCOMPARE(EncodeCp1251(text), byte);
        QCOMPARE(DecodeCp1251(byte), text);
    }
    // The sample holds №, ё and Ё, which lie apart from the run of ordinary Cyrillic letters in
    // the code page, next to digits and plain letters.
    const QString sample = QStringLiteral("Ход №12  Точки 5 и 1 соединяються на всегда игроком ёЁ");
    QCOMPARE(EncodeCp1251(sample), QByteArray(system.encode(sample)));
}

void GameLogTest::keyCharactersEncodeToOneByte()
{
    QCOMPARE(EncodeCp1251(QStringLiteral("№")), QByteArray("\xB9"));
    QCOMPARE(EncodeCp1251(QStringLiteral("ё")), QByteArray("\xB8"));
    // The text has 39 characters, so 39 bytes means one byte for each. In UTF-8 the Cyrillic
    // letters would take two bytes each and the size would be larger.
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
    // The 59 seconds do not reach the name, and the minute 5 is written without a leading zero.
    // Copy 1 has no suffix; numbering shows from copy 2 on.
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
    QCOMPARE(saveLog(lines, QTime(9, 5)), QStringLiteral("GameLog_9_5.txt"));
    const QByteArray bytes = readAll(here.path("GameLog_9_5.txt"));
    // The expected bytes are put together by hand and not with GameLogBytes, so this test fixes
    // the format that later tests take from that function. The last line ends with CR LF too.
    const QByteArray expected = EncodeCp1251(lines[0]) + "\r\n" + EncodeCp1251(lines[1]) + "\r\n"
                                + EncodeCp1251(lines[2]) + "\r\n";
    QCOMPARE(bytes, expected);
    // A UTF-8 byte order mark would be wrong in a file of single-byte text and would show as three
    // stray characters.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(bytes.count("\r\n"), 3);
    QCOMPARE(bytes.count('\n'), 3); // no bare LF, no doubled CR
    QCOMPARE(bytes.count('\r'), 3);
    // The literal is split because a hex escape takes as many digits as follow: written in one
    // piece, the 1 would be read as part of the escape.
    QVERIFY(bytes.contains("\xB9" "1  "));
    // nothing else left behind (no temporary file)
    QCOMPARE(QDir(here.dir().path()).entryList(QDir::Files), QStringList{"GameLog_9_5.txt"});
}

void GameLogTest::secondSaveOfAMinuteKeepsTheFirst()
{
    InTempDir here;
    // The three times differ only in their seconds, so they ask for the same name. Each save must
    // step to the next number and leave the earlier files as they were, which the reads below
    // confirm.
    QCOMPARE(saveLog({"first"}, QTime(14, 30)), QStringLiteral("GameLog_14_30.txt"));
    QCOMPARE(saveLog({"second"}, QTime(14, 30, 40)), QStringLiteral("GameLog_14_30_2.txt"));
    QCOMPARE(saveLog({"third"}, QTime(14, 30, 50)), QStringLiteral("GameLog_14_30_3.txt"));
    QCOMPARE(readAll(here.path("GameLog_14_30.txt")), QByteArray("first\r\n"));
    QCOMPARE(readAll(here.path("GameLog_14_30_2.txt")), QByteArray("second\r\n"));
    QCOMPARE(readAll(here.path("GameLog_14_30_3.txt")), QByteArray("third\r\n"));
    // another minute starts again without a suffix
    QCOMPARE(saveLog({"x"}, QTime(14, 31)), QStringLiteral("GameLog_14_31.txt"));
}

// The message of a failed save, or an empty string when it succeeded.
QString saveError(const QStringList& lines, QTime time = QTime(9, 5))
{
    // Only the game's own error is turned into text; any other exception passes through and fails
    // the test. The name of a successful save is dropped, so callers see an empty string.
    try {
        saveLog(lines, time);
    } catch (const GameLogError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

#ifndef Q_OS_WIN
void GameLogTest::saveIntoRemovedDirectoryFails()
{
    const QString previous = QDir::currentPath();
    QString message;
    QString gone;
    {
        QTemporaryDir dir;
        gone = dir.filePath("gone");
        QVERIFY(QDir().mkdir(gone));
        // Unix keeps a removed folder usable as the current one, but nothing can be created in it.
        // Entering it first and removing it afterwards is what makes that state.
        QDir::setCurrent(gone);
        QVERIFY(QDir().rmdir(gone));
        message = saveError({"line"});
        // The old folder becomes current again before the message is compared, since a failed
        // QCOMPARE returns at once and would leave later tests in a folder that no longer exists.
        QDir::setCurrent(previous);
    }
    // The path the user knew, without the system's marker for a removed directory.
    QCOMPARE(message, "Cannot create file \"" + gone + "/GameLog_9_5.txt\". No such file or directory");
}
#endif

void GameLogTest::unwritableFolderNamesTheFullPath()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("read-only");
    QString message;
    QStringList left;
    {
        UnwritableFolder here(folder);
#ifdef Q_OS_WIN
        if (!here.active())
            QSKIP("under Wine as root no folder is read-only; run the tests as another user");
#endif
        QVERIFY(here.active());
        message = saveError({"line"});
        here.leave();
        left = allEntries(folder);
    }
    QCOMPARE(message, cannotCreateInUnwritable(folder, QStringLiteral("GameLog_9_5.txt")));
    QCOMPARE(left, QStringList());
}

#ifdef Q_OS_LINUX
// Where /proc cannot be read, the system no longer names a removed folder: the message
// still names the folder the game was started in, never the one the shell was in.
void GameLogTest::removedFolderNamedWithoutProc()
{
    QTemporaryDir dir;
    const QString gone = dir.filePath("gone");
    QVERIFY(QDir().mkdir(gone));
    QProcess saver;
    saver.setWorkingDirectory(gone);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PWD"), dir.path());
    saver.setProcessEnvironment(environment);
    saver.start(QStringLiteral(KRONSEL_SAVELOG_HELPER), QStringList{"--without-proc", "--wait"} + LogOf("A"));
    QVERIFY(saver.waitForStarted());
    while (!saver.canReadLine() && saver.state() == QProcess::Running)
        saver.waitForReadyRead(30000);
    if (saver.state() != QProcess::Running && saver.exitCode() == 4)
        QSKIP("this system lets no process hide its links under /proc");
    QCOMPARE(saver.readLine(), QByteArray("ready\n"));
    QVERIFY(QDir().rmdir(gone));
    saver.write("g");
    QVERIFY(saver.waitForFinished(30000));
    QCOMPARE(saver.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(saver.readAllStandardError()),
             "Cannot create file \"" + gone + "/GameLog_9_5.txt\". No such file or directory");
}
#endif

namespace {

// A failure's words as the system itself gives them for its own code, without the full
// stop the game's message ends with.
QString systemWords(long long code)
{
#ifdef Q_OS_WIN
    wchar_t words[512] = {};
    const DWORD size = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        DWORD(code), 0, words, 512, nullptr);
    QString text = QString::fromWCharArray(words, int(size)).trimmed();
#else
    QString text = QString::fromLocal8Bit(std::strerror(int(code)));
#endif
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

void GameLogTest::systemErrorsKeepTheirOwnWords_data()
{
    QTest::addColumn<long long>("code");
#ifdef Q_OS_WIN
    // Windows' own codes, among them those no errno value stands for.
    QTest::newRow("a network share gone") << 64LL; // ERROR_NETNAME_DELETED
    QTest::newRow("a device not ready") << 21LL;   // ERROR_NOT_READY
    QTest::newRow("an invalid name") << 123LL;     // ERROR_INVALID_NAME
    QTest::newRow("a sharing violation") << 32LL;  // ERROR_SHARING_VIOLATION
    QTest::newRow("a lock violation") << 33LL;     // ERROR_LOCK_VIOLATION
    QTest::newRow("access denied") << 5LL;         // ERROR_ACCESS_DENIED
    QTest::newRow("a disk full") << 112LL;         // ERROR_DISK_FULL
    QTest::newRow("a file not found") << 2LL;      // ERROR_FILE_NOT_FOUND
#else
    QTest::newRow("access denied") << (long long)EACCES;
    QTest::newRow("a disk full") << (long long)ENOSPC;
    QTest::newRow("a read-only file system") << (long long)EROFS;
    QTest::newRow("an input/output error") << (long long)EIO;
#endif
}

// The system's answer reaches the message in its own words: the code is not put into
// another system's terms and back on the way.
void GameLogTest::systemErrorsKeepTheirOwnWords()
{
    QFETCH(long long, code);
    InTempDir here;
    QString message;
    try {
        SaveGameLogFile({"line"}, QTime(9, 5), SaveOptions{NamingWay::NoReplaceRename, [code](SaveCall call) {
                                                               return call == SaveCall::CreateTemporary
                                                                          ? SystemError::OfSystem(code)
                                                                          : SystemError();
                                                           }});
    } catch (const GameLogError& e) {
        message = QString::fromUtf8(e.what());
    }
    QVERIFY(!systemWords(code).isEmpty());
    QCOMPARE(message, "Cannot create file \"" + QDir::toNativeSeparators(here.path("GameLog_9_5.txt")) + "\". "
                          + systemWords(code));
    QCOMPARE(allEntries(here.dir().path()), QStringList());
}

void GameLogTest::systemErrorsSteerTheSave_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("call");
    QTest::addColumn<long long>("code");
    QTest::addColumn<int>("taken");
    QTest::addColumn<QString>("name");
    const auto row = [](const char* what, NamingWay way, SaveCall call, long long code, NamingWay taken,
                        const char* name) {
        QTest::newRow(what) << int(way) << int(call) << code << int(taken) << QString::fromLatin1(name);
    };
    const NamingWay rename = NamingWay::NoReplaceRename;
    const NamingWay link = NamingWay::HardLink;
    const NamingWay claim = NamingWay::ClaimAndRename;
#ifdef Q_OS_WIN
    row("a hidden name taken", rename, SaveCall::CreateTemporary, 80, rename, "GameLog_9_5.txt"); // ERROR_FILE_EXISTS
    row("a hidden name there", rename, SaveCall::CreateTemporary, 183, rename, "GameLog_9_5.txt"); // ERROR_ALREADY_EXISTS
    row("the log's name taken", rename, SaveCall::RenameNoReplace, 80, rename, "GameLog_9_5_2.txt");
    row("the log's name there", rename, SaveCall::RenameNoReplace, 183, rename, "GameLog_9_5_2.txt");
    row("no such rename", rename, SaveCall::RenameNoReplace, 50, link, "GameLog_9_5.txt"); // ERROR_NOT_SUPPORTED
    row("no such function", rename, SaveCall::RenameNoReplace, 1, link, "GameLog_9_5.txt"); // ERROR_INVALID_FUNCTION
    row("rename not made", rename, SaveCall::RenameNoReplace, 120, link, "GameLog_9_5.txt"); // ERROR_CALL_NOT_IMPLEMENTED
    row("no links here", link, SaveCall::Link, 50, claim, "GameLog_9_5.txt");
    row("too many links", link, SaveCall::Link, 1142, claim, "GameLog_9_5.txt"); // ERROR_TOO_MANY_LINKS
    row("a link across devices", link, SaveCall::Link, 17, claim, "GameLog_9_5.txt"); // ERROR_NOT_SAME_DEVICE
    row("the claim's name taken", claim, SaveCall::ClaimName, 80, claim, "GameLog_9_5_2.txt");
#else
    row("a hidden name taken", rename, SaveCall::CreateTemporary, EEXIST, rename, "GameLog_9_5.txt");
    row("the log's name taken", rename, SaveCall::RenameNoReplace, EEXIST, rename, "GameLog_9_5_2.txt");
    row("no such rename", rename, SaveCall::RenameNoReplace, EINVAL, link, "GameLog_9_5.txt");
    row("no links here", link, SaveCall::Link, EPERM, claim, "GameLog_9_5.txt");
    row("the claim's name taken", claim, SaveCall::ClaimName, EEXIST, claim, "GameLog_9_5_2.txt");
#endif
}

// The save reasons with what the system's own code means: a name taken is tried again
// under the next, a way the folder lacks gives way to the next.
void GameLogTest::systemErrorsSteerTheSave()
{
    QFETCH(int, way);
    QFETCH(int, call);
    QFETCH(long long, code);
    QFETCH(int, taken);
    QFETCH(QString, name);
    InTempDir here;
    bool answered = false;
    const SavedLog saved =
        SaveGameLogFile({"line"}, QTime(9, 5), SaveOptions{NamingWay(way), [&](SaveCall made) {
                                                               if (answered || made != SaveCall(call))
                                                                   return SystemError();
                                                               answered = true;
                                                               return SystemError::OfSystem(code);
                                                           }});
    QVERIFY(answered);
    QCOMPARE(NamingWayName(saved.way), NamingWayName(NamingWay(taken)));
    QCOMPARE(saved.name, name);
    QCOMPARE(allEntries(here.dir().path()), QStringList{name});
    QCOMPARE(readAll(name), QByteArray("line\r\n"));
}

void GameLogTest::saveOwnReasonsInTheSystemsWords_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("times"); // how many hidden names in a row fail so
    QTest::addColumn<long long>("code");
#ifdef Q_OS_WIN
    QTest::newRow("every hidden name taken") << EEXIST << 101 << 80LL; // ERROR_FILE_EXISTS
    QTest::newRow("no descriptor left") << EMFILE << 1 << 4LL;         // ERROR_TOO_MANY_OPEN_FILES
#else
    QTest::newRow("every hidden name taken") << EEXIST << 101 << (long long)EEXIST;
    QTest::newRow("no descriptor left") << EMFILE << 1 << (long long)EMFILE;
#endif
}

// What the save finds itself, as errno values, reaches the message in the system's own
// words for the same failure.
void GameLogTest::saveOwnReasonsInTheSystemsWords()
{
    QFETCH(int, reason);
    QFETCH(int, times);
    QFETCH(long long, code);
    InTempDir here;
    int made = 0;
    QString message;
    try {
        SaveGameLogFile({"log"}, QTime(9, 5), SaveOptions{NamingWay::NoReplaceRename, [&](SaveCall call) {
                                                              return call == SaveCall::CreateTemporary && made++ < times
                                                                         ? reason
                                                                         : 0;
                                                          }});
    } catch (const GameLogError& e) {
        message = QString::fromUtf8(e.what());
    }
    QCOMPARE(made, times);
    QCOMPARE(message, "Cannot create file \"" + QDir::toNativeSeparators(here.path("GameLog_9_5.txt")) + "\". "
                          + systemWords(code));
    QCOMPARE(allEntries(here.dir().path()), QStringList());
}

#ifdef Q_OS_WIN
// The log is shown in Explorer whatever the hidden file held besides the hidden mark,
// also where that mark was all it had: taking it away then leaves no attribute at all.
void GameLogTest::logShownWhateverItHeldBefore()
{
    InTempDir here;
    bool marked = false;
    const auto onlyHidden = [&](SaveCall call) {
        if (call != SaveCall::RenameNoReplace || marked)
            return SystemError();
        for (const QString& name : allEntries(here.dir().path()))
            if (name.startsWith(u'.'))
                marked = ::SetFileAttributesW(QDir::toNativeSeparators(here.path(name)).toStdWString().c_str(),
                                              FILE_ATTRIBUTE_HIDDEN);
        return SystemError();
    };
    const SavedLog saved = SaveGameLogFile({"log"}, QTime(9, 5), SaveOptions{NamingWay::NoReplaceRename, onlyHidden});
    QVERIFY(marked);
    QCOMPARE(saved.name, QStringLiteral("GameLog_9_5.txt"));
    const DWORD attributes =
        ::GetFileAttributesW(QDir::toNativeSeparators(here.path(saved.name)).toStdWString().c_str());
    QVERIFY(attributes != INVALID_FILE_ATTRIBUTES);
    QVERIFY2(!(attributes & FILE_ATTRIBUTE_HIDDEN), qPrintable(QString::number(attributes, 16)));
    QCOMPARE(readAll(saved.name), QByteArray("log\r\n"));
}
#endif

void GameLogTest::nameTakenByADirectoryIsSkipped()
{
    InTempDir here;
    // A directory in the way of the file name: no user, root included, can create it.
    QVERIFY(QDir().mkdir("GameLog_9_5.txt"));
    // ...but that name is taken, so the save moves on to the next free one.
    QCOMPARE(saveLog({"ok"}, QTime(9, 5)), QStringLiteral("GameLog_9_5_2.txt"));
    QCOMPARE(readAll(here.path("GameLog_9_5_2.txt")), QByteArray("ok\r\n"));
}

namespace {

enum class Entry { File, Directory, DanglingSymlink, SymlinkToFile, Fifo, Socket, OtherUsersFile };

#ifdef Q_OS_WIN
// Windows' folders hold files and folders; its links need an administrator.
const Entry Entries[] = {Entry::File, Entry::Directory};

// Gives the file to the local group of users, as if another user had made it.
bool giveToOtherOwner(const QString& path)
{
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
    PSID users = nullptr;
    if (!::AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS, 0, 0, 0, 0,
                                    0, 0, &users))
        return false;
    std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    bool given = ::SetNamedSecurityInfoW(native.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, users,
                                         nullptr, nullptr, nullptr)
                 == ERROR_SUCCESS;
    // Read back: a system that keeps no owners of files answers with its default one.
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR security = nullptr;
    given = given
            && ::GetNamedSecurityInfoW(native.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                       nullptr, nullptr, &security)
                   == ERROR_SUCCESS
            && owner && ::EqualSid(owner, users);
    ::LocalFree(security);
    ::FreeSid(users);
    return given;
}

bool makeEntry(Entry kind, const QByteArray& name)
{
    if (kind == Entry::Directory)
        return QDir().mkdir(QString::fromLatin1(name));
    QFile file(QString::fromLatin1(name));
    if (!(kind == Entry::File || kind == Entry::OtherUsersFile) || !file.open(QIODevice::WriteOnly)
        || file.write("old log\r\n") != 9)
        return false;
    file.close();
    return kind == Entry::File || giveToOtherOwner(file.fileName());
}

bool entryUntouched(Entry kind, const QByteArray& name)
{
    const QString path = QString::fromLatin1(name);
    const QFileInfo info(path);
    if (kind == Entry::Directory)
        return info.isDir() && allEntries(path).isEmpty();
    return (kind == Entry::File || kind == Entry::OtherUsersFile) && info.isFile() && readAll(path) == "old log\r\n";
}
#else
const Entry Entries[] = {Entry::File, Entry::Directory, Entry::DanglingSymlink, Entry::SymlinkToFile, Entry::Fifo};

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
    case Entry::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd); // the socket's entry stays
        return bound;
    }
    case Entry::OtherUsersFile: {
        QFile file(QString::fromLatin1(name));
        return file.open(QIODevice::WriteOnly) && file.write("old log\r\n") == 9
               && ::fchown(file.handle(), 65534, 65534) == 0;
    }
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
    case Entry::Socket: return S_ISSOCK(st.st_mode);
    case Entry::OtherUsersFile: return S_ISREG(st.st_mode) && st.st_uid == 65534 && readAll(path) == "old log\r\n";
    }
    return false;
}
#endif

const char* EntryName(Entry kind)
{
    switch (kind) {
    case Entry::File: return "file";
    case Entry::Directory: return "directory";
    case Entry::DanglingSymlink: return "dangling symlink";
    case Entry::SymlinkToFile: return "symlink to a file";
    case Entry::Fifo: return "fifo";
    case Entry::Socket: return "socket";
    case Entry::OtherUsersFile: return "another user's file";
    }
    return "";
}

} // namespace

void GameLogTest::takenNamesAreLeftAlone_data()
{
    QTest::addColumn<QList<int>>("kinds"); // one entry per name, from the first name on
    QTest::addColumn<QString>("saved");
    QList<int> all;
    for (Entry kind : Entries) {
        QTest::newRow(EntryName(kind)) << QList<int>{int(kind)} << "GameLog_9_5_2.txt";
        all << int(kind);
    }
    // All kinds stand under consecutive names, so the free name is one past them. With the five
    // kinds of Unix the log must become GameLog_9_5_6.txt, with the two of Windows
    // GameLog_9_5_3.txt.
    QTest::newRow("all kinds in a row") << all << GameLogName(QTime(9, 5), int(all.size()) + 1);
}

void GameLogTest::takenNamesAreLeftAlone()
{
    QFETCH(QList<int>, kinds);
    QFETCH(QString, saved);
    InTempDir here;
    // Index i fills copy i + 1: kinds[0] takes GameLog_9_5.txt, kinds[1] takes GameLog_9_5_2.txt,
    // and so on without a gap, as a gap would be the first free name.
    for (int i = 0; i < kinds.size(); ++i)
        QVERIFY(makeEntry(Entry(kinds[i]), GameLogName(QTime(9, 5), i + 1).toLatin1()));
    QCOMPARE(saveLog({"new log"}, QTime(9, 5)), saved);
    QCOMPARE(readAll(here.path(saved)), QByteArray("new log\r\n"));
    for (int i = 0; i < kinds.size(); ++i)
        QVERIFY2(entryUntouched(Entry(kinds[i]), GameLogName(QTime(9, 5), i + 1).toLatin1()),
                 qPrintable(GameLogName(QTime(9, 5), i + 1)));
    QVERIFY(!allEntries(here.dir().path()).join(u' ').contains(u".GameLog")); // no temporary file
}

namespace {

// Listed in the order in which a save falls from one way to the next, as missingWaysFallToTheNext
// shows.
const NamingWay AllWays[] = {
#ifndef Q_OS_WIN // Windows has no files without a name
    NamingWay::UnnamedFile,
#endif
    NamingWay::NoReplaceRename, NamingWay::HardLink, NamingWay::ClaimAndRename};

} // namespace

void GameLogTest::everyWayNeverReplaces_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("kind");
    // Pairs each way with each kind of entry: 4 by 5 is 20 rows on Unix, 3 by 2 is 6 on Windows.
    for (NamingWay way : AllWays) {
        for (Entry kind : Entries)
            QTest::addRow("%s, %s", NamingWayName(way), EntryName(kind)) << int(way) << int(kind);
    }
}

void GameLogTest::everyWayNeverReplaces()
{
    QFETCH(int, way);
    QFETCH(int, kind);
    InTempDir here;
    QVERIFY(makeEntry(Entry(kind), "GameLog_9_5.txt"));
    const SavedLog saved = SaveGameLogFile({"mine"}, QTime(9, 5), SaveOptions{NamingWay(way), {}});
    // This folder has every way, so the one asked for is the one taken.
    QCOMPARE(NamingWayName(saved.way), NamingWayName(NamingWay(way)));
    QCOMPARE(saved.name, QStringLiteral("GameLog_9_5_2.txt"));
    QVERIFY(entryUntouched(Entry(kind), "GameLog_9_5.txt"));
    QCOMPARE(readAll(QStringLiteral("GameLog_9_5_2.txt")), QByteArray("mine\r\n"));
    QStringList expected{"GameLog_9_5.txt", "GameLog_9_5_2.txt"};
    if (Entry(kind) == Entry::SymlinkToFile)
        expected << "target.txt";
    // The whole folder is compared, so a forgotten temporary file or claim fails the test as
    // surely as a replaced log.
    QCOMPARE(allEntries(here.dir().path()), expected);
}

namespace {

// A log long enough that a write limit cuts it in the middle.
QStringList longLog(int lines, const QString& tag)
{
    // The number and the tag make the lines differ, so mixed or misplaced content shows. With a
    // one-letter tag a line takes 45 bytes with its CR LF for one-digit numbers and 46 for
    // two-digit ones.
    QStringList log;
    for (int i = 0; i < lines; ++i)
        log << QStringLiteral("Ход №%1  Программа соединяет точки 6 и 9 (%2)").arg(i).arg(tag);
    return log;
}

} // namespace

#ifndef Q_OS_WIN
void GameLogTest::writeFailureLeavesNothing_data()
{
    QTest::addColumn<int>("limit");
    // The log of 60 lines takes 10 * 45 + 50 * 46 = 2750 bytes, so each of these limits stops the
    // write before its end: at once, inside the first line, or after about a third.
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
    // The modifier runs in the child before the helper starts, so the limit does not touch the
    // test process. SIGXFSZ would kill a process that passes the limit; ignored, which lasts
    // through exec, it lets the write fail with an error the save can handle.
    saver.setChildProcessModifier([limit] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fsize{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &fsize);
    });
    saver.start(QStringLiteral(KRONSEL_SAVELOG_HELPER), longLog(60, "x"));
    QVERIFY(saver.waitForFinished(30000));
    // A normal exit shows that the helper ended by itself with an error and was not killed by the
    // signal.
    QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
    // The size limit applies to regular files and not to pipes, so the helper can still report its
    // error here.
    QCOMPARE(QString::fromUtf8(saver.readAllStandardError()), QStringLiteral("Stream write error"));
    QCOMPARE(saver.exitCode(), 1);
    QCOMPARE(allEntries(dir.path()), QStringList()); // no empty, cut or temporary file
}

void GameLogTest::sameLogSavedWholeOnceTheFaultIsGone()
{
    InTempDir here;
    const QStringList log = longLog(40, "y");
    {
        // The limit applies to this process itself and ends with the block. The 40 lines take 1830
        // bytes, so 100 cuts the log in its third line.
        FileSizeLimit limit(100);
        QVERIFY(limit.active());
        QCOMPARE(saveError(log), QStringLiteral("Stream write error"));
    }
    QCOMPARE(allEntries(here.dir().path()), QStringList());
    // The failed save must not use up a name: the same log gets the first one, without a suffix.
    QCOMPARE(saveLog(log, QTime(9, 5)), QStringLiteral("GameLog_9_5.txt"));
    QCOMPARE(readAll(here.path("GameLog_9_5.txt")), GameLogBytes(log));
}
#endif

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
            // Ninety starts in a row: under Wine on a loaded machine one may take long.
            QVERIFY2(saver->waitForStarted(120000), qPrintable(saver->errorString()));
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
            names << QString::fromUtf8(saver->readAllStandardOutput()).section(u' ', 0, 0);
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
    // The helper writes its log, prints "written" and waits for a byte before it gives the log its
    // name, which leaves time to look at the folder.
    saver.start(QStringLiteral(KRONSEL_SAVELOG_HELPER), QStringList{"--pause-before-naming"} + log);
    QVERIFY(saver.waitForStarted());
    // Output may arrive in pieces, so the wait goes on until a complete line is there.
    while (!saver.canReadLine())
        QVERIFY(saver.waitForReadyRead(30000));
    QCOMPARE(saver.readLine(), QByteArray("written\n")); // on the disk, not yet named

    // Only the named temporary file shows between the two steps, and stays if the game dies.
    const QStringList between = allEntries(dir.path());
    if (namedTemporary()) {
        QCOMPARE(between.size(), 1);
        QVERIFY2(between.first().startsWith(".GameLog_9_5.txt."), qPrintable(between.first()));
#ifdef Q_OS_WIN
        // hidden in Explorer too, which shows names with a dot
        QVERIFY(::GetFileAttributesW(QDir::toNativeSeparators(dir.filePath(between.first())).toStdWString().c_str())
                & FILE_ATTRIBUTE_HIDDEN);
#endif
    } else {
        QCOMPARE(between, QStringList());
    }
    if (killed) {
        saver.kill();
        QVERIFY(saver.waitForFinished(30000));
        // A named temporary file outlives its process and stays for a later save to remove. An
        // unnamed one goes with the process that held it, so the folder is still empty.
        QCOMPARE(allEntries(dir.path()), between);
        return;
    }
    saver.write("g");
    QVERIFY(saver.waitForFinished(30000));
    QCOMPARE(saver.exitCode(), 0);
    QVERIFY(saver.readAllStandardOutput().startsWith("GameLog_9_5.txt "));
    QCOMPARE(allEntries(dir.path()), QStringList{"GameLog_9_5.txt"});
#ifdef Q_OS_WIN
    // the log itself is not hidden
    const DWORD attributes =
        ::GetFileAttributesW(QDir::toNativeSeparators(dir.filePath("GameLog_9_5.txt")).toStdWString().c_str());
    // The error value has all bits set and would look like a hidden file, so it is ruled out first
    // and a failed query gets told apart.
    QVERIFY(attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_HIDDEN));
#endif
    QCOMPARE(readAll(QDir(dir.path()).filePath("GameLog_9_5.txt")), GameLogBytes(log));
}

// A folder named in letters of several scripts, one beyond the 16-bit range: the log goes
// there, and the message names the folder as the user sees it.
void GameLogTest::folderNamedInAnyUnicode()
{
    InTempDir here;
    // The last character does not fit in one 16-bit unit and becomes a surrogate pair, so code
    // that handles names unit by unit would break it.
    const QString folder = QStringLiteral("Журнал ἀρχή 日本 ") + QString::fromUcs4(U"\U0001F3B2");
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(QDir::setCurrent(folder));
    const QStringList log{QStringLiteral("  --Начало игры!--"), QStringLiteral("Ничья! Счёт 0:0.")};
    QCOMPARE(saveLog(log, QTime(9, 5)), QStringLiteral("GameLog_9_5.txt"));
    QCOMPARE(saveLog(log, QTime(9, 5)), QStringLiteral("GameLog_9_5_2.txt"));
    QCOMPARE(readAll(here.path(folder + "/GameLog_9_5.txt")), GameLogBytes(log));
    QCOMPARE(allEntries(here.path(folder)), (QStringList{"GameLog_9_5.txt", "GameLog_9_5_2.txt"}));
    // FullLogPath gets only the file name and has to find the current folder itself, in the
    // platform's own separators.
    QCOMPARE(FullLogPath(QStringLiteral("GameLog_9_5.txt")),
             QDir::toNativeSeparators(here.path(folder + "/GameLog_9_5.txt")));
}

#ifndef Q_OS_WIN
void GameLogTest::folderNamedInNonUtf8Bytes()
{
    InTempDir here;
    // «Папка» in Windows-1251, as archives and sticks made on Windows name it.
    const QByteArray folder("\xCF\xE0\xEF\xEA\xE0");
    // The system calls take the raw bytes. A QString cannot hold this name, so QDir could neither
    // create the folder nor enter it.
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    QVERIFY(::chdir(folder.constData()) == 0);
    const QStringList log{QStringLiteral("  --Начало игры!--"), QStringLiteral("Ничья! Счёт 0:0.")};
    const QString name = saveLog(log, QTime(9, 5));
    QCOMPARE(name, QStringLiteral("GameLog_9_5.txt"));
    // The relative name is opened from the current folder, so the folder's own name plays no part
    // and Qt can read the file.
    QCOMPARE(readAll(name), GameLogBytes(log));
    QCOMPARE(saveLog(log, QTime(9, 5)), QStringLiteral("GameLog_9_5_2.txt"));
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
    // rmdir works only on an empty folder, so this also shows that the two saves left no hidden
    // file behind.
    QVERIFY(::rmdir(folder.constData()) == 0);
}

void GameLogTest::pathLongerThanTheSystemLimit()
{
    InTempDir here;
    // The system finds a path this long by reading every folder above it, as nobody too.
    QVERIFY(QFile::setPermissions(here.dir().path(), QFile::Permissions(0x7755)));
    // Each name stays below the usual limit of 255 bytes for one name, while 25 of them with their
    // slashes make 5025 characters, past Linux's path limit of 4096.
    const QString segment(200, u'd');
    QString expected = here.dir().path();
    for (int depth = 0; depth < 25; ++depth) { // over 5000 characters
        // Folders are made and entered one step at a time, by relative names, because no single
        // call would accept the full path.
        QVERIFY(::mkdir(segment.toLatin1().constData(), 0755) == 0);
        QVERIFY(::chdir(segment.toLatin1().constData()) == 0);
        expected += u'/' + segment;
    }
    // Works only if the save reaches its files relative to the current folder; a full path of this
    // length would be refused.
    QCOMPARE(saveLog({"deep"}, QTime(9, 5)), QStringLiteral("GameLog_9_5.txt"));
    QCOMPARE(readAll(QStringLiteral("GameLog_9_5.txt")), QByteArray("deep\r\n"));
    QString message;
    {
        // Makes the current folder itself unwritable, to get an error message that has to spell
        // out the whole long path.
        UnwritableFolder current;
        QVERIFY(current.active());
        message = saveError({"deep"});
    }
    QCOMPARE(message, "Cannot create file \"" + expected + "/GameLog_9_5.txt\". Permission denied");
    // Leaves the deep folder before it is removed, and puts the relative name given to rm in the
    // right place.
    QVERIFY(QDir::setCurrent(here.dir().path()));
    // Qt's own removal stops at the system's path limit.
    QCOMPARE(QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), segment}), 0);
}
#endif

void GameLogTest::missingWaysFallToTheNext_data()
{
    QTest::addColumn<QList<int>>("missing"); // calls that answer as where the way is missing
    QTest::addColumn<int>("taken");
    const int unnamed = int(SaveCall::CreateUnnamed);
    const int rename = int(SaveCall::RenameNoReplace);
    const int link = int(SaveCall::Link);
#ifdef Q_OS_WIN
    QTest::newRow("nothing missing") << QList<int>{} << int(NamingWay::NoReplaceRename);
#else
    // The expected way depends on the platform alone here, as the hook of this test makes no call
    // fail. The rows after it take one more way away each time.
    QTest::newRow("nothing missing") << QList<int>{} << int(NamingWay::UnnamedFile);
#endif
    QTest::newRow("no unnamed files") << QList<int>{unnamed} << int(NamingWay::NoReplaceRename);
    QTest::newRow("no unnamed files, no no-replace rename")
        << QList<int>{unnamed, rename} << int(NamingWay::HardLink);
    QTest::newRow("FAT: none but creating and renaming")
        << QList<int>{unnamed, rename, link} << int(NamingWay::ClaimAndRename);
    // Here an unnamed file can be created but not named afterwards, so the save has to give up
    // that way when its file is already written and start on the next.
    QTest::newRow("no /proc, no hard links")
        << QList<int>{int(SaveCall::NameUnnamed), rename, link} << int(NamingWay::ClaimAndRename);
}

// The answers of file systems without a way, as FUSE FAT and exFAT give them.
int MissingWayError(SaveCall call)
{
    // Each call gets the error that means the way is not there, as distinct from a real fault such
    // as EIO, which ends the save. A 0 lets the call go on.
    switch (call) {
    case SaveCall::CreateUnnamed: return EOPNOTSUPP;
    case SaveCall::NameUnnamed: return ENOENT;
    case SaveCall::RenameNoReplace: return EINVAL;
    case SaveCall::Link: return EPERM;
    default: return 0;
    }
}

void GameLogTest::missingWaysFallToTheNext()
{
    QFETCH(QList<int>, missing);
    QFETCH(int, taken);
    InTempDir here;
    QVERIFY(makeEntry(Entry::File, "GameLog_9_5.txt"));
    const auto hook = [&missing](SaveCall call) {
        return missing.contains(int(call)) ? MissingWayError(call) : 0;
    };
    // Two saves with the first name already taken: the way reached by falling back must step over
    // taken names as well, including the one it has just made itself.
    for (const QString& expected : {QStringLiteral("GameLog_9_5_2.txt"), QStringLiteral("GameLog_9_5_3.txt")}) {
        // Starts from the unnamed file whatever the environment says, because the rows describe
        // the fall from the first way on.
        const SavedLog saved = SaveGameLogFile({"log"}, QTime(9, 5), SaveOptions{NamingWay::UnnamedFile, hook});
        QCOMPARE(NamingWayName(saved.way), NamingWayName(NamingWay(taken)));
        QCOMPARE(saved.name, expected);
        QCOMPARE(readAll(saved.name), QByteArray("log\r\n"));
    }
    QVERIFY(entryUntouched(Entry::File, "GameLog_9_5.txt"));
    QCOMPARE(allEntries(here.dir().path()),
             (QStringList{"GameLog_9_5.txt", "GameLog_9_5_2.txt", "GameLog_9_5_3.txt"}));
}

namespace {

// The calls a save makes, in order, in the current directory (the log is removed again).
QList<SaveCall> callsOfASave(NamingWay way)
{
    // The hook records each call and returns 0, so this save runs through undisturbed and shows
    // which calls there are to fail.
    QList<SaveCall> calls;
    const SavedLog saved = SaveGameLogFile({"log"}, QTime(9, 5), SaveOptions{way, [&calls](SaveCall call) {
                                                                                 calls << call;
                                                                                 return 0;
                                                                             }});
    // With the log gone, the next recording finds the first name free again and is not changed by
    // an earlier one.
    QFile::remove(saved.name);
    return calls;
}

} // namespace

void GameLogTest::faultAtAnyCallLeavesNothing_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("victim");
    QTest::addColumn<int>("error");
    // The rows come from real saves, so a call added to a save gets its own rows without a change
    // here. The recording needs a folder of its own, left again before it is removed.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    for (NamingWay way : AllWays) {
        const QList<SaveCall> calls = callsOfASave(way);
        // The row's label counts from 1 while the stored index counts from 0: "3 fails" in a name
        // means victim 2.
        for (int i = 0; i < calls.size(); ++i)
            for (int error : {EIO, ENOSPC})
                QTest::addRow("%s, %s %d fails with %s", NamingWayName(way), SaveCallName(calls[i]), i + 1,
                              error == EIO ? "EIO" : "ENOSPC")
                    << int(way) << i << error;
    }
    QDir::setCurrent(previous);
}

// Any call of a save may fail: the save then either ends with the whole log under its
// name, or fails with the game's message and leaves nothing of itself.
void GameLogTest::faultAtAnyCallLeavesNothing()
{
    QFETCH(int, way);
    QFETCH(int, victim);
    QFETCH(int, error);
    InTempDir here;
    int call = 0;
    SaveCall failed = SaveCall::OpenFolder;
    const auto hook = [&](SaveCall c) {
        if (call++ != victim)
            return 0;
        failed = c;
        return error;
    };
    QString message;
    SavedLog saved{};
    try {
        saved = SaveGameLogFile(longLog(30, "f"), QTime(9, 5), SaveOptions{NamingWay(way), hook});
    } catch (const GameLogError& e) {
        message = QString::fromUtf8(e.what());
    }
    QVERIFY(call > victim);
    const QStringList left = allEntries(here.dir().path());
    if (message.isEmpty()) {
        QCOMPARE(readAll(saved.name), GameLogBytes(longLog(30, "f")));
        // A hidden name left only where removing it was what failed; a later save takes it.
        if (failed == SaveCall::Remove && left.size() == 2) {
            QVERIFY(left.contains(saved.name));
            QCOMPARE(saveLog({"next"}, QTime(9, 6)), QStringLiteral("GameLog_9_6.txt"));
            QVERIFY2(allEntries(here.dir().path()).size() == 2, qPrintable(allEntries(here.dir().path()).join(u' ')));
            return;
        }
        QCOMPARE(left, QStringList{saved.name});
        return;
    }
    if (failed == SaveCall::CreateTemporary)
        QCOMPARE(message, "Cannot create file \"" + QDir::toNativeSeparators(here.path("GameLog_9_5.txt")) + "\". "
                              + SaveErrorText(error));
    else
        QCOMPARE(message, QStringLiteral("Stream write error"));
    // A claim or hidden file may stay only where removing it was what failed, or where
    // the claim could not be looked at: that one the next save clears.
    if (failed == SaveCall::LookUp) {
        QCOMPARE(saveLog({"next"}, QTime(9, 5)), QStringLiteral("GameLog_9_5.txt"));
        QCOMPARE(allEntries(here.dir().path()), QStringList{"GameLog_9_5.txt"});
    } else if (failed != SaveCall::Remove) {
        QCOMPARE(left, QStringList());
    }
}

namespace {

enum class Intruder { EmptyFileInItsPlace, LogInItsPlace, WroteIntoIt };

// Another program at the name between the claim's making and the save's look at it.
bool intrude(Intruder how, const QString& name)
{
    QFile file(name);
    switch (how) {
    case Intruder::EmptyFileInItsPlace: return QFile::remove(name) && file.open(QIODevice::WriteOnly);
    case Intruder::LogInItsPlace:
        return QFile::remove(name) && file.open(QIODevice::WriteOnly) && file.write("other log\r\n") == 11;
    case Intruder::WroteIntoIt: return file.open(QIODevice::Append) && file.write("other log\r\n") == 11;
    }
    return false;
}

} // namespace

void GameLogTest::claimTakenOverIsLeftAlone_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QByteArray>("left");
    // Each would be renamed over and lost without the claim's check: the same file (its id)
    // and still empty.
    QTest::newRow("another's empty file in its place") << int(Intruder::EmptyFileInItsPlace) << QByteArray();
    QTest::newRow("another's log in its place") << int(Intruder::LogInItsPlace) << QByteArray("other log\r\n");
    QTest::newRow("another program wrote into it") << int(Intruder::WroteIntoIt) << QByteArray("other log\r\n");
}

void GameLogTest::claimTakenOverIsLeftAlone()
{
    QFETCH(int, how);
    QFETCH(QByteArray, left);
    InTempDir here;
    bool claimed = false;
    bool done = false;
    const auto hook = [&](SaveCall call) {
        claimed = claimed || call == SaveCall::ClaimName;
        if (claimed && !done && call == SaveCall::LookUp)
            done = intrude(Intruder(how), QStringLiteral("GameLog_9_5.txt"));
        return 0;
    };
    SavedLog saved{};
    bool failed = false;
    try {
        saved = SaveGameLogFile({"mine"}, QTime(9, 5), SaveOptions{NamingWay::ClaimAndRename, hook});
    } catch (const GameLogError&) {
        failed = true;
    }
#ifdef Q_OS_WIN
    // Windows lets no other program write into, or put a file in the place of, a file held
    // open without sharing that: at most a removal is pending, which the save cannot look
    // at, so it fails, and the next save clears what it left.
    if (!done) {
        if (failed)
            QCOMPARE(saveLog({"mine"}, QTime(9, 5)), QStringLiteral("GameLog_9_5.txt"));
        QCOMPARE(allEntries(here.dir().path()), QStringList{"GameLog_9_5.txt"});
        QCOMPARE(readAll(QStringLiteral("GameLog_9_5.txt")), QByteArray("mine\r\n"));
        return;
    }
#endif
    QVERIFY(done);
    QVERIFY(!failed);
    QCOMPARE(saved.name, QStringLiteral("GameLog_9_5_2.txt"));
    QCOMPARE(readAll(QStringLiteral("GameLog_9_5.txt")), left);
    QCOMPARE(readAll(saved.name), QByteArray("mine\r\n"));
    QCOMPARE(allEntries(here.dir().path()), (QStringList{"GameLog_9_5.txt", "GameLog_9_5_2.txt"}));
}

void GameLogTest::failedRenameOverTheClaimRemovesOnlyItsOwn_data()
{
    QTest::addColumn<int>("lookUp");
    QTest::addColumn<int>("how");
    // Another copy's log or claim put in the place of this save's claim, before the first
    // or a second look at the name once the rename over it failed: the save removes the
    // empty file it made, never another's. (An empty file made after the claim was closed
    // and removed may carry its number, and cannot be told from it.)
    QTest::newRow("a log, before the first look") << 1 << int(Intruder::LogInItsPlace);
    QTest::newRow("a claim, before a second look") << 2 << int(Intruder::EmptyFileInItsPlace);
}

void GameLogTest::failedRenameOverTheClaimRemovesOnlyItsOwn()
{
    QFETCH(int, lookUp);
    QFETCH(int, how);
    InTempDir here;
    bool claimed = false;
    bool failed = false;
    int lookUps = 0;
    bool replaced = false;
    const auto hook = [&](SaveCall call) {
        claimed = claimed || call == SaveCall::ClaimName;
        if (claimed && !failed && call == SaveCall::Rename) {
            failed = true;
            return EIO;
        }
        if (failed && call == SaveCall::LookUp && ++lookUps == lookUp)
            replaced = intrude(Intruder(how), QStringLiteral("GameLog_9_5.txt"));
        return 0;
    };
    QString message;
    try {
        SaveGameLogFile({"mine"}, QTime(9, 5), SaveOptions{NamingWay::ClaimAndRename, hook});
    } catch (const GameLogError& e) {
        message = QString::fromUtf8(e.what());
    }
    QCOMPARE(message, QStringLiteral("Stream write error"));
    // The other's claim stays; this save's own goes, and nothing hidden is left.
    QCOMPARE(allEntries(here.dir().path()), replaced ? QStringList{"GameLog_9_5.txt"} : QStringList());
}

// Where the file system refuses to rename over any file, as FUSE FAT of Debian 13 does, the
// save names the log at once: without it every name of the minute was judged taken.
void GameLogTest::renameRefusingToReplaceNamesAtOnce()
{
    InTempDir here;
    const QString folder = here.dir().path();
    // A claim is the only empty log there: a rename over it is refused.
    const auto refusing = [&folder](SaveCall call) {
        if (call != SaveCall::Rename)
            return 0;
        for (const QString& entry : allEntries(folder))
            if (!entry.startsWith(u'.') && QFileInfo(QDir(folder).filePath(entry)).size() == 0)
                return EEXIST;
        return 0;
    };
    for (const QString& expected : {QStringLiteral("GameLog_9_5.txt"), QStringLiteral("GameLog_9_5_2.txt")}) {
        const SavedLog saved = SaveGameLogFile({expected}, QTime(9, 5), SaveOptions{NamingWay::ClaimAndRename, refusing});
        QCOMPARE(saved.name, expected);
        QCOMPARE(NamingWayName(saved.way), NamingWayName(NamingWay::RefusingRename));
        QCOMPARE(readAll(expected), expected.toLatin1() + "\r\n");
    }
    QCOMPARE(allEntries(folder), (QStringList{"GameLog_9_5.txt", "GameLog_9_5_2.txt"}));
    // A plain rename is never the first way: it may replace where nothing refused.
    QVERIFY(makeEntry(Entry::File, "GameLog_9_6.txt"));
    const SavedLog third = SaveGameLogFile({"third"}, QTime(9, 6), SaveOptions{NamingWay::RefusingRename, {}});
    QCOMPARE(NamingWayName(third.way), NamingWayName(NamingWay::ClaimAndRename));
    QCOMPARE(third.name, QStringLiteral("GameLog_9_6_2.txt"));
    QVERIFY(entryUntouched(Entry::File, "GameLog_9_6.txt"));
}

void GameLogTest::namesPastTheLimitGiveUp_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("naming"); // the call that finds each name taken
    for (NamingWay way : AllWays) {
        const SaveCall naming = way == NamingWay::UnnamedFile       ? SaveCall::NameUnnamed
                                : way == NamingWay::NoReplaceRename ? SaveCall::RenameNoReplace
                                : way == NamingWay::HardLink        ? SaveCall::Link
                                                                    : SaveCall::ClaimName;
        QTest::addRow("%s", NamingWayName(way)) << int(way) << int(naming);
    }
}

// A folder where every name looks taken: the save gives up after 10000 names with the
// error box instead of trying names for ever, and leaves nothing behind.
void GameLogTest::namesPastTheLimitGiveUp()
{
    QFETCH(int, way);
    QFETCH(int, naming);
    InTempDir here;
    int tries = 0;
    const auto taken = [&](SaveCall call) {
        if (int(call) != naming)
            return 0;
        ++tries;
        return EEXIST;
    };
    QString message;
    try {
        SaveGameLogFile({"log"}, QTime(9, 5), SaveOptions{NamingWay(way), taken});
    } catch (const GameLogError& e) {
        message = QString::fromUtf8(e.what());
    }
    QCOMPARE(tries, 10000);
    QCOMPARE(message, "Cannot create file \"" + QDir::toNativeSeparators(here.path("GameLog_9_5.txt")) + "\". "
                          + SaveErrorText(EEXIST));
    QCOMPARE(allEntries(here.dir().path()), QStringList());
}

// The hidden file's random name already taken (another save's, by chance): the log is
// saved all the same under a fresh hidden name, not lost behind the error box; only a
// folder where a hundred more are taken too gives up.
void GameLogTest::hiddenNameTakenTriesAnother()
{
    for (const int clashes : {1, 100, 101}) {
        InTempDir here;
        int made = 0;
        const auto taken = [&](SaveCall call) {
            return call == SaveCall::CreateTemporary && made++ < clashes ? EEXIST : 0;
        };
        QString message;
        try {
            const SavedLog saved = SaveGameLogFile({"log"}, QTime(9, 5), SaveOptions{NamingWay::NoReplaceRename, taken});
            QCOMPARE(saved.name, QStringLiteral("GameLog_9_5.txt"));
        } catch (const GameLogError& e) {
            message = QString::fromUtf8(e.what());
        }
        if (clashes <= 100) {
            QCOMPARE(message, QString());
            QCOMPARE(allEntries(here.dir().path()), QStringList{"GameLog_9_5.txt"});
            QCOMPARE(readAll(QStringLiteral("GameLog_9_5.txt")), QByteArray("log\r\n"));
        } else {
            QCOMPARE(message, "Cannot create file \"" + QDir::toNativeSeparators(here.path("GameLog_9_5.txt"))
                                  + "\". " + SaveErrorText(EEXIST));
            QCOMPARE(allEntries(here.dir().path()), QStringList());
        }
    }
}

void GameLogTest::folderFlushedAfterTheName()
{
    for (NamingWay way : AllWays) {
        InTempDir here;
        QStringList atFlush;
        const auto hook = [&](SaveCall call) {
            if (call == SaveCall::FlushFolder)
                atFlush = allEntries(here.dir().path());
            return 0;
        };
        const SavedLog saved = SaveGameLogFile({"log"}, QTime(9, 5), SaveOptions{way, hook});
        // Flushed once the name is given and nothing else is left.
        QCOMPARE(atFlush, QStringList{saved.name});
        // A folder that cannot be flushed is a failed save, and the log goes again.
        QString message;
        try {
            SaveGameLogFile({"log"}, QTime(9, 5), SaveOptions{way, [](SaveCall call) {
                                                                  return call == SaveCall::FlushFolder ? EIO : 0;
                                                              }});
        } catch (const GameLogError& e) {
            message = QString::fromUtf8(e.what());
        }
        QCOMPARE(message, QStringLiteral("Stream write error"));
        QCOMPARE(allEntries(here.dir().path()), QStringList{saved.name});
    }
}

#ifdef Q_OS_LINUX
void GameLogTest::folderThatCannotBeFlushedStillSaves_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("saved");
    // Some network and FUSE file systems and sandboxes keep no folder data to flush and say
    // so: a save that took that for a failure would save no log there at all.
    QTest::newRow("ENOSYS") << ENOSYS << true;
    QTest::newRow("EOPNOTSUPP") << EOPNOTSUPP << true;
    QTest::newRow("EINVAL") << EINVAL << true;
    QTest::newRow("EIO: a real failure") << EIO << false;
}

// The folder's flush answered by the system itself, in a saver whose fsync a filter answers.
void GameLogTest::folderThatCannotBeFlushedStillSaves()
{
    QFETCH(int, error);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const SaverRun run =
        RunSaver(dir.path(), QStringList{"--folder-flush-answers", QString::number(error)} + LogOf("A"));
    if (run.code == 4)
        QSKIP("this system lets no filter answer a process's calls");
    if (saved) {
        QVERIFY2(run.code == 0, run.err.constData());
        QCOMPARE(allEntries(dir.path()), QStringList{"GameLog_9_5.txt"});
        QCOMPARE(readAll(dir.filePath("GameLog_9_5.txt")), GameLogBytes(LogOf("A")));
    } else {
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err, QByteArray("Stream write error"));
        QCOMPARE(allEntries(dir.path()), QStringList());
    }
}
#endif

void GameLogTest::stoppedSavesLeaveNothing()
{
    QTemporaryDir dir;
    const NamingWay way = FirstWayFromEnvironment();
#ifdef Q_OS_WIN
    const NamingWay taken = way == NamingWay::UnnamedFile ? NamingWay::NoReplaceRename : way;
#else
    const NamingWay taken = way;
#endif
    CheckStoppedSavesLeaveNothing(dir.path(), QString::fromLatin1(NamingWayName(way)),
                                  {QString::fromLatin1(NamingWayName(taken))});
}

void GameLogTest::runningCopysTemporaryIsLeftAlone()
{
    if (!namedTemporary())
        QSKIP("an unnamed file has no temporary to leave alone");
    QTemporaryDir dir;
    QProcess running;
    running.setWorkingDirectory(dir.path());
    // Copy A is held with its temporary file written and not yet named, the state in which another
    // copy's cleaning could destroy a log.
    running.start(QStringLiteral(KRONSEL_SAVELOG_HELPER), QStringList{"--pause-before-naming"} + LogOf("A"));
    QVERIFY(running.waitForStarted());
    while (!running.canReadLine())
        QVERIFY(running.waitForReadyRead(30000));
    QCOMPARE(running.readLine(), QByteArray("written\n"));
    const QStringList between = allEntries(dir.path());
    QCOMPARE(between.size(), 1);
    // Another copy saves meanwhile, and once more after a stopped save left a leftover.
    QCOMPARE(RunSaver(dir.path(), LogOf("B")).code, 0);
    // C is killed on its way, and D's save then has to tell C's leftover from A's file: the first
    // has no living owner, the second has.
    QVERIFY(RunSaver(dir.path(), QStringList{"--kill-before", "8"} + LogOf("C")).killed);
    QCOMPARE(RunSaver(dir.path(), LogOf("D")).code, 0);
    QStringList hidden;
    for (const QString& entry : allEntries(dir.path()))
        if (entry.startsWith(u'.'))
            hidden << entry;
    // Equal lists mean that A's file is still there and that nothing of B, C or D is hidden in the
    // folder.
    QCOMPARE(hidden, between);
    running.write("g");
    QVERIFY(running.waitForFinished(30000));
    QCOMPARE(running.exitCode(), 0);
    for (const QString& entry : allEntries(dir.path()))
        QVERIFY2(!entry.startsWith(u'.'), qPrintable(entry));
    // A's name is read from its output, since the other copies have taken names in the meantime
    // and it does not get the first one.
    QVERIFY(allEntries(dir.path()).contains(QString::fromLatin1(running.readAllStandardOutput()).section(u' ', 0, 0)));
}

namespace {

#ifdef Q_OS_WIN
// The fields of an owner's tag.
enum TagField { Machine, Pid, Start, TagFields };
const QByteArray NoSuchPid = "4294967292";

// The creation time of a running process as the owner's tag writes it.
QByteArray creationOf(DWORD pid)
{
    // The limited right is enough to read the times. An empty result means the process could not
    // be opened or asked, so it gives no number to compare with.
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    FILETIME created{}, exited{}, kernel{}, user{};
    const bool known = process && ::GetProcessTimes(process, &created, &exited, &kernel, &user);
    if (process)
        ::CloseHandle(process);
    // Windows gives the time as two 32-bit halves; the high one is shifted up by 32 bits and
    // joined with the low one into a single number.
    return known ? QByteArray::number((static_cast<long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime)
                 : QByteArray();
}

// The tag of the process that started this test, which is running for sure.
QByteArray parentTag(QList<QByteArray> tag)
{
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is filled in beforehand.
    entry.dwSize = sizeof entry;
    DWORD parent = 0;
    for (bool more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID == ::GetCurrentProcessId())
            parent = entry.th32ParentProcessID;
    ::CloseHandle(snapshot);
    // Only the process id and its start are exchanged; the other fields stay those of this
    // process, as the parent runs on the same machine.
    tag[Pid] = QByteArray::number(qulonglong(parent));
    tag[Start] = creationOf(parent);
    return tag.join('-');
}
#else
// The order is that of the parts in the tag between its dashes, as the enumerators serve as
// indexes into the split tag. TagFields comes last and so counts them.
enum TagField { Machine, Boot, PidSpace, Pid, Start, TagFields };
// Far above the highest process id Linux can be set to give out, 4194304, so no process can have
// it.
const QByteArray NoSuchPid = "999999999";

QByteArray parentTag(QList<QByteArray> tag)
{
    const QByteArray parent = QByteArray::number(qint64(::getppid()));
    const QByteArray parentStat = readAll(QString::fromLatin1("/proc/" + parent + "/stat"));
    tag[Pid] = parent;
    // The program's name stands in parentheses and may itself hold spaces and parentheses, so
    // counting starts after the last one. Two characters on is field 3 of the stat line, index 0
    // here, which makes index 19 field 22, the process's start time.
    tag[Start] = parentStat.mid(parentStat.lastIndexOf(')') + 2).split(' ').value(19);
    return tag.join('-');
}
#endif

} // namespace

void GameLogTest::leftoversJudgedByTheirOwner_data()
{
    const QList<QByteArray> me = OwnerTag().split('-');
    // Stops here if the tag has a different number of parts, as the enum would then point at wrong
    // fields or past the end.
    QVERIFY(me.size() == TagFields);
    // Gives this process's own tag with a single field changed, so each row shows what that one
    // field decides.
    const auto tag = [&me](int field, const QByteArray& value) {
        QList<QByteArray> parts = me;
        parts[field] = value;
        return parts.join('-');
    };
    QTest::addColumn<QByteArray>("owner");
    QTest::addColumn<bool>("removed");
    // Files with this process's own tag count as leftovers when a save begins, so they go although
    // their owner is running.
    QTest::newRow("this game, between two of its saves") << OwnerTag() << true;
    QTest::newRow("another running copy") << parentTag(me) << false;
    // Process ids are used again. The same id with a start one unit later is a different process,
    // so the file's owner is gone.
    QTest::newRow("same pid, another start: gone") << tag(Start, QByteArray::number(me[Start].toLongLong() + 1)) << true;
    QTest::newRow("no such process: gone") << tag(Pid, NoSuchPid) << true;
#ifndef Q_OS_WIN
    QTest::newRow("an earlier boot: gone") << tag(Boot, "00000000") << true;
#endif
    // Whether a process runs on another machine, say with a shared folder, cannot be seen from
    // here, so the file stays. The same holds for another pid namespace and for tags that cannot
    // be read.
    QTest::newRow("another machine") << tag(Machine, "00000000") << false;
#ifndef Q_OS_WIN
    QTest::newRow("another pid namespace") << tag(PidSpace, "1") << false;
#endif
    QTest::newRow("no tag at all") << QByteArray("unknown") << false;
    QTest::newRow("a tag of another shape") << QByteArray("1-2-3") << false;
}

void GameLogTest::leftoversJudgedByTheirOwner()
{
    QFETCH(QByteArray, owner);
    QFETCH(bool, removed);
    InTempDir here;
    const QByteArray temporary = ".GameLog_9_5.txt." + owner + ".abc";
    const QByteArray claimMarker = ".GameLog_8_1.txt." + owner + ".abd.claim";
    // Another user's, of any owner, and a name of another shape are never removed.
    const QStringList kept{".GameLog_9_5.txt.x.y.z", ".GameLog_9_5.txt." + QString::fromLatin1(owner),
                           ".GameLog_9_5.txt." + QString::fromLatin1(owner) + ".abc.kept"};
    for (const QString& name : QStringList{QString::fromLatin1(temporary), QString::fromLatin1(claimMarker)} + kept) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("part of a") == 9);
    }
    QFile claim(QStringLiteral("GameLog_8_1.txt")); // the empty file of the stopped save's claim
    QVERIFY(claim.open(QIODevice::WriteOnly));
    claim.close();
    QCOMPARE(saveLog({"log"}, QTime(9, 5)), QStringLiteral("GameLog_9_5.txt"));
    QStringList expected = kept + QStringList{"GameLog_9_5.txt"};
    if (!removed)
        expected << QString::fromLatin1(temporary) << QString::fromLatin1(claimMarker) << "GameLog_8_1.txt";
    expected.sort();
    QStringList left = allEntries(here.dir().path());
    left.sort();
    QCOMPARE(left, expected);
}

// A stale claim is cleared while a log came in its place: that log is moved aside, and
// where no name can be given to it then, it stays for a later save to name. Lost, it would
// be a finished game's log gone after two failures in a row.
void GameLogTest::logMovedAsideSurvivesFailedNaming()
{
    InTempDir here;
    QList<QByteArray> me = OwnerTag().split('-');
    QVERIFY(me.size() == TagFields);
    me[Pid] = NoSuchPid;
    const QString marker = QStringLiteral(".GameLog_8_1.txt.") + QString::fromLatin1(me.join('-')) + ".abd.claim";
    QFile stale(marker);
    QVERIFY(stale.open(QIODevice::WriteOnly) && stale.write("part of a") == 9);
    stale.close();
    QFile claim(QStringLiteral("GameLog_8_1.txt"));
    QVERIFY(claim.open(QIODevice::WriteOnly));
    claim.close();
    const QByteArray other = "another copy's finished log\r\n";
    int renames = 0;
    bool aside = false;
    const auto hook = [&](SaveCall call) {
        if (aside)
            return IsNamingCall(call) ? EIO : 0;
        // The first rename takes the marker over, the second moves the claim aside.
        if (call == SaveCall::Rename && ++renames == 2) {
            aside = true;
            QFile log(QStringLiteral("GameLog_8_1.txt"));
            if (!log.open(QIODevice::WriteOnly) || log.write(other) != other.size())
                return EIO;
        }
        return 0;
    };
    QVERIFY_THROWS_EXCEPTION(GameLogError, save({"mine"}, QTime(9, 5), hook));
    QVERIFY(aside);
    QCOMPARE(saveLog({"next"}, QTime(9, 5)), QStringLiteral("GameLog_9_5.txt"));
    QCOMPARE(readAll(QStringLiteral("GameLog_8_1.txt")), other);
    QCOMPARE(allEntries(here.dir().path()), (QStringList{"GameLog_8_1.txt", "GameLog_9_5.txt"}));
}

namespace {
enum class AtClaimedName { TheClaim, Log, Directory, Fifo, OlderEmptyFile, OtherUsersEmptyFile };
}

void GameLogTest::staleClaimClearsOnlyItsOwnEmptyFile_data()
{
    QTest::addColumn<int>("what");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("the stopped save's claim") << int(AtClaimedName::TheClaim) << true;
    // None of these is the empty file that save made after its marker: moved or removed,
    // a player's file would change or vanish.
    QTest::newRow("a log") << int(AtClaimedName::Log) << false;
    QTest::newRow("a directory") << int(AtClaimedName::Directory) << false;
    QTest::newRow("an empty file older than the marker") << int(AtClaimedName::OlderEmptyFile) << false;
#ifndef Q_OS_WIN
    QTest::newRow("a fifo") << int(AtClaimedName::Fifo) << false; // as empty as a claim
    QTest::newRow("another user's empty file") << int(AtClaimedName::OtherUsersEmptyFile) << false;
#endif
}

void GameLogTest::staleClaimClearsOnlyItsOwnEmptyFile()
{
    QFETCH(int, what);
    QFETCH(bool, cleared);
    InTempDir here;
    QList<QByteArray> me = OwnerTag().split('-');
    QVERIFY(me.size() == TagFields);
    me[Pid] = NoSuchPid;
    QFile marker(QStringLiteral(".GameLog_8_1.txt.") + QString::fromLatin1(me.join('-')) + ".abd.claim");
    QVERIFY(marker.open(QIODevice::WriteOnly) && marker.write("part of a") == 9);
    marker.close();
    const QString name = QStringLiteral("GameLog_8_1.txt");
    QFile file(name);
    switch (AtClaimedName(what)) {
    case AtClaimedName::TheClaim: QVERIFY(file.open(QIODevice::WriteOnly)); break;
    case AtClaimedName::Log: QVERIFY(file.open(QIODevice::WriteOnly) && file.write("a log\r\n") == 7); break;
    case AtClaimedName::Directory: QVERIFY(QDir().mkdir(name)); break;
    case AtClaimedName::Fifo:
#ifndef Q_OS_WIN
        QVERIFY(makeEntry(Entry::Fifo, name.toLatin1()));
#endif
        break;
    case AtClaimedName::OlderEmptyFile:
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        break;
    case AtClaimedName::OtherUsersEmptyFile:
#ifndef Q_OS_WIN
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (::fchown(file.handle(), 65534, 65534) != 0)
            QSKIP("only root can give a file to another user");
#endif
        break;
    }
    file.close();
    const QFileInfo before(name);
    const QDateTime changed = before.metadataChangeTime();
    QTest::qWait(20); // a move would show in the change time
    QCOMPARE(saveLog({"log"}, QTime(9, 5)), QStringLiteral("GameLog_9_5.txt"));
    QStringList expected{"GameLog_9_5.txt"};
    if (!cleared)
        expected.prepend(name);
    QCOMPARE(allEntries(here.dir().path()), expected);
    if (!cleared) {
        const QFileInfo after(name);
        QCOMPARE(after.metadataChangeTime(), changed);
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.size(), before.size());
    }
}

namespace {

enum class LeftoverKind { Written, Claim, Aside };

// Every entry of the current folder by its name, as far as a save could change it: its
// kind and id, its owner, a link's target and a file's bytes (links not followed).
QMap<QString, QString> folderAsItIs()
{
    QMap<QString, QString> entries;
    for (const QString& name : allEntries(QDir::currentPath())) {
        const QFileInfo info(name);
        QString what;
#ifdef Q_OS_WIN
        what = info.isDir() ? QStringLiteral("folder") : QStringLiteral("file");
#else
        struct stat st {};
        if (::lstat(QFile::encodeName(name).constData(), &st) != 0)
            continue;
        what = QString::asprintf("mode %o inode %llu owner %u", unsigned(st.st_mode),
                                 static_cast<unsigned long long>(st.st_ino), unsigned(st.st_uid));
#endif
        if (info.isSymLink())
            what += " -> " + info.symLinkTarget();
        else if (info.isDir())
            what += " holding " + allEntries(name).join(u' ');
        else if (info.isFile())
            what += " bytes " + QString::fromLatin1(readAll(name).toHex());
        entries.insert(name, what);
    }
    return entries;
}

} // namespace

// A player's entry that only has the name of a gone save's leftover is no leftover: the
// clean-up removes or renames regular files of the player's own alone. Removed, a link
// or a fifo would be lost; renamed, a folder would turn up under a log's name.
void GameLogTest::otherEntriesUnderLeftoverNamesAreLeftAlone_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("leftover");
#ifdef Q_OS_WIN
    const Entry kinds[] = {Entry::Directory, Entry::OtherUsersFile}; // links need an administrator
#else
    const Entry kinds[] = {Entry::SymlinkToFile, Entry::DanglingSymlink, Entry::Fifo,
                           Entry::Socket, Entry::Directory, Entry::OtherUsersFile};
#endif
    const std::pair<LeftoverKind, const char*> leftovers[] = {
        {LeftoverKind::Written, "hidden temporary"}, {LeftoverKind::Claim, "claim marker"},
        {LeftoverKind::Aside, "log moved aside"}};
    for (Entry kind : kinds)
        for (const auto& [leftover, name] : leftovers)
            QTest::addRow("%s as a %s", EntryName(kind), name) << int(kind) << int(leftover);
}

void GameLogTest::otherEntriesUnderLeftoverNamesAreLeftAlone()
{
    QFETCH(int, kind);
    QFETCH(int, leftover);
#ifndef Q_OS_WIN
    if (Entry(kind) == Entry::OtherUsersFile && ::geteuid() != 0)
        QSKIP("only root can give a file to another user");
#endif
    InTempDir here;
#ifdef Q_OS_WIN
    if (Entry(kind) == Entry::OtherUsersFile && !makeEntry(Entry(kind), "probe.txt"))
        QSKIP("no file can be given to another owner here (Wine keeps no owners of files)");
    QFile::remove(QStringLiteral("probe.txt"));
#endif
    // This game's own tag: its leftovers are judged gone for sure.
    QByteArray name = ".GameLog_9_1.txt." + OwnerTag() + ".abc";
    if (LeftoverKind(leftover) == LeftoverKind::Claim)
        name += ".claim";
    else if (LeftoverKind(leftover) == LeftoverKind::Aside)
        name += ".aside";
    QVERIFY(makeEntry(Entry(kind), name));
    if (LeftoverKind(leftover) == LeftoverKind::Claim) {
        // The empty file a claim holds at the log's name, made after its marker.
        QFile claim(QStringLiteral("GameLog_9_1.txt"));
        QVERIFY(claim.open(QIODevice::WriteOnly));
    }
    QVERIFY(entryUntouched(Entry(kind), name));
    const QMap<QString, QString> before = folderAsItIs();
    QCOMPARE(saveLog({"log"}, QTime(9, 5)), QStringLiteral("GameLog_9_5.txt"));
    QMap<QString, QString> after = folderAsItIs();
    QCOMPARE(readAll(QStringLiteral("GameLog_9_5.txt")), QByteArray("log\r\n"));
    after.remove(QStringLiteral("GameLog_9_5.txt"));
    QCOMPARE(after.keys(), before.keys());
    QCOMPARE(after, before);
    QVERIFY(entryUntouched(Entry(kind), name));
}

void GameLogTest::ownerJudgedAlikeOnEverySystem_data()
{
    // Each system's facts of this process, started at 5: a Linux one with its boot and pid
    // namespace, a Windows one with its machine alone.
    const OwnerFacts linux{"m1", {{OwnerScope::Boot, "b1"}, {OwnerScope::ProcessSpace, "s1"}}, 100, 5};
    const OwnerFacts windows{"m1", {}, 100, 5};
    OwnerFacts noBoot = linux;
    noBoot.scopes[0].mark.clear();
    QTest::addColumn<OwnerFacts>("me");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<int>("owner");
    const auto row = [](const char* name, const OwnerFacts& me, const char* tag, Owner owner) {
        QTest::newRow(name) << me << QByteArray(tag) << int(owner);
    };
    row("linux: its own", linux, "m1-b1-s1-100-5", Owner::Gone);
    row("linux: running", linux, "m1-b1-s1-200-7", Owner::Running);
    row("linux: its id taken by a later process", linux, "m1-b1-s1-200-8", Owner::Gone);
    row("linux: no such process", linux, "m1-b1-s1-300-1", Owner::Gone);
    row("linux: a process it cannot see", linux, "m1-b1-s1-400-1", Owner::Unknown);
    row("linux: another machine", linux, "m2-b1-s1-200-7", Owner::OtherMachine);
    row("linux: an earlier boot", linux, "m1-b0-s1-200-7", Owner::Gone);
    row("linux: another pid namespace", linux, "m1-b1-s2-300-1", Owner::Unknown);
    row("linux: a Windows tag", linux, "m1-300-1", Owner::Unknown);
    row("linux: no process id", linux, "m1-b1-s1-0-1", Owner::Unknown);
    row("linux: not a number", linux, "m1-b1-s1-x-1", Owner::Unknown);
    row("linux: no boot known here", noBoot, "m1-b1-s1-300-1", Owner::Unknown);
    row("windows: its own", windows, "m1-100-5", Owner::Gone);
    row("windows: running", windows, "m1-200-7", Owner::Running);
    row("windows: its id taken by a later process", windows, "m1-200-8", Owner::Gone);
    row("windows: no such process", windows, "m1-300-1", Owner::Gone);
    row("windows: a process it cannot see", windows, "m1-400-1", Owner::Unknown);
    row("windows: another machine", windows, "m2-200-7", Owner::OtherMachine);
    row("windows: a Linux tag", windows, "m1-b1-s1-300-1", Owner::Unknown);
    row("any: no tag at all", windows, "unknown", Owner::Unknown);
}

void GameLogTest::ownerJudgedAlikeOnEverySystem()
{
    QFETCH(OwnerFacts, me);
    QFETCH(QByteArray, tag);
    QFETCH(int, owner);
    const auto startOf = [](qint64 pid) -> std::optional<long long> {
        switch (pid) {
        case 100: return 5;
        case 200: return 7;
        case 300: return -1;
        default: return std::nullopt;
        }
    };
    QCOMPARE(int(JudgeOwnerTag(tag, me, startOf)), owner);
    const QByteArray mine = me.scopes.isEmpty() ? "m1-100-5" : "m1-b1-s1-100-5";
    QCOMPARE(OwnerTagOf(me), me.scopes.value(0).mark.isEmpty() && !me.scopes.isEmpty() ? "unknown" : mine);
}

#ifndef Q_OS_WIN
void GameLogTest::standardInputClosed()
{
    // A game started with its standard input closed: a file the save opens may get
    // descriptor 0, which must be a descriptor like any other.
    QTemporaryDir dir;
    QProcess saver;
    saver.setWorkingDirectory(dir.path());
    saver.setChildProcessModifier([] { ::close(0); });
    for (const QString& expected : {QStringLiteral("GameLog_9_5.txt"), QStringLiteral("GameLog_9_5_2.txt")}) {
        saver.start(QStringLiteral(KRONSEL_SAVELOG_HELPER), QStringList{"--list-calls"} + LogOf("A"));
        QVERIFY(saver.waitForFinished(30000));
        QCOMPARE(saver.exitCode(), 0);
        QCOMPARE(QString::fromLatin1(saver.readAllStandardOutput()).section(u' ', 0, 0), expected);
    }
    QCOMPARE(allEntries(dir.path()), (QStringList{"GameLog_9_5.txt", "GameLog_9_5_2.txt"}));
    QCOMPARE(readAll(dir.filePath("GameLog_9_5_2.txt")), GameLogBytes(LogOf("A")));
}
#endif

// Provides a main with a core application and no GUI, so the tests need no display. The moc output
// is included below because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(GameLogTest)
#include "tst_gamelog.moc"
