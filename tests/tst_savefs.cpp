// SPDX-License-Identifier: MIT
// Logs saved on real file systems, each mounted for the test by on_file_systems.sh: FAT and
// exFAT through FUSE, NTFS through ntfs-3g, tmpfs, ext4 on a loop device. Each way of
// naming a log is taken for real somewhere here, and a save stopped at any call leaves
// nothing that the next save does not remove.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "file_faults.h"
#include "save/GameLogFile.h"
#include "save/LogFolder.h"
#include "save_ways.h"
#include "stopped_saves.h"

namespace {

// The mounted folder of a file system, or empty with the reason in `why`.
QString fileSystemFolder(const char* name, QString& why)
{
    const QString folder = qEnvironmentVariable(QByteArray("KRONSEL_FS_") + name);
    if (folder.isEmpty()) {
        why = qEnvironmentVariable(QByteArray("KRONSEL_FS_") + name + "_SKIP");
        if (why.isEmpty())
            why = QStringLiteral("not started by on_file_systems.sh");
        why = QStringLiteral("no %1 folder: %2").arg(QLatin1String(name), why);
    }
    return folder;
}

// NOLINTBEGIN(bugprone-macro-parentheses): `folder` is the name the macro declares
#define FILE_SYSTEM_FOLDER(name, folder)                                                        \
    QString why;                                                                                \
    const QString folder = fileSystemFolder(name, why);                                         \
    if (folder.isEmpty())                                                                       \
        QSKIP(qPrintable(why));
// NOLINTEND(bugprone-macro-parentheses)

// A fresh folder of its own on the file system for one test row.
QString freshFolder(const QString& root)
{
    static int count = 0;
    const QString folder = QDir(root).filePath(QStringLiteral("case-%1").arg(++count));
    QDir().mkpath(folder);
    return folder;
}

// The ways of naming a file system knows; a newer release of its FUSE driver may know
// another, so each file system lists what each release it is met in has.
using WayList = QList<NamingWay>;
struct FileSystem {
    const char* name;
    QList<WayList> releases;
};
const FileSystem FileSystems[] = {
    // fusefat 0.3 of Debian 13 refuses to rename over any file
    {"fat", {{NamingWay::ClaimAndRename}, {NamingWay::RefusingRename}}},
    // exfat-fuse 1.4 of Debian 13 knows the no-replace rename
    {"exfat", {{NamingWay::ClaimAndRename}, {NamingWay::NoReplaceRename, NamingWay::ClaimAndRename}}},
    {"ntfs", {{NamingWay::HardLink, NamingWay::ClaimAndRename}}},
    {"tmpfs", {{NamingWay::UnnamedFile, NamingWay::NoReplaceRename, NamingWay::HardLink, NamingWay::ClaimAndRename}}},
    {"ext4", {{NamingWay::UnnamedFile, NamingWay::NoReplaceRename, NamingWay::HardLink, NamingWay::ClaimAndRename}}},
};

// The words of the ways a save that tries `first` first may take on the file system.
QStringList waysTaken(const FileSystem& fs, NamingWay first)
{
    QStringList taken;
    for (const WayList& has : fs.releases)
        for (NamingWay way : has)
            if (int(way) >= int(first)) {
                taken << QString::fromLatin1(NamingWayName(way));
                break;
            }
    taken.removeDuplicates();
    return taken;
}

// A tool's exit code, its talk left out.
int run(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        return -1;
    return tool.exitCode();
}

const NamingWay Ways[] = {NamingWay::UnnamedFile, NamingWay::NoReplaceRename, NamingWay::HardLink,
                          NamingWay::ClaimAndRename};

} // namespace

class SaveOnFileSystemsTest : public QObject {
    Q_OBJECT
private slots:
    void savedWholeUnderFreeNames_data();
    void savedWholeUnderFreeNames();
    void stoppedSavesLeaveNothing_data();
    void stoppedSavesLeaveNothing();
    void copyOfTheDiskRightAfterTheSaveHasTheLog();
};

void SaveOnFileSystemsTest::savedWholeUnderFreeNames_data()
{
    QTest::addColumn<QByteArray>("fileSystem");
    QTest::addColumn<int>("first");
    QTest::addColumn<QStringList>("taken");
    for (const FileSystem& fs : FileSystems)
        for (NamingWay way : Ways)
            QTest::addRow("%s, %s first", fs.name, NamingWayName(way))
                << QByteArray(fs.name) << int(way) << waysTaken(fs, way);
}

void SaveOnFileSystemsTest::savedWholeUnderFreeNames()
{
    QFETCH(QByteArray, fileSystem);
    QFETCH(int, first);
    QFETCH(QStringList, taken);
    FILE_SYSTEM_FOLDER(fileSystem.constData(), root);
    const QString folder = freshFolder(root);
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder));
    const QStringList logA = LogOf(QStringLiteral("A"), 60);
    const QStringList logB = LogOf(QStringLiteral("B"), 40);
    SavedLog a{};
    SavedLog b{};
    try {
        a = SaveGameLogFile(logA, QTime(9, 5), SaveOptions{NamingWay(first), {}});
        b = SaveGameLogFile(logB, QTime(9, 5), SaveOptions{NamingWay(first), {}});
    } catch (const GameLogError& e) {
        QDir::setCurrent(previous);
        QFAIL(e.what());
    }
    QDir::setCurrent(previous);
    QVERIFY2(taken.contains(QLatin1String(NamingWayName(a.way))), NamingWayName(a.way));
    QCOMPARE(NamingWayName(b.way), NamingWayName(a.way));
    // The free names at once: a save that judged free names taken would skip them.
    QCOMPARE(a.name, QStringLiteral("GameLog_9_5.txt"));
    QCOMPARE(b.name, QStringLiteral("GameLog_9_5_2.txt"));
    QCOMPARE(settledEntries(folder).join(u' '), QStringLiteral("GameLog_9_5.txt GameLog_9_5_2.txt"));
    QCOMPARE(readAll(QDir(folder).filePath(a.name)), GameLogBytes(logA));
    QCOMPARE(readAll(QDir(folder).filePath(b.name)), GameLogBytes(logB));
}

void SaveOnFileSystemsTest::stoppedSavesLeaveNothing_data()
{
    QTest::addColumn<QByteArray>("fileSystem");
    QTest::addColumn<int>("first");
    QTest::addColumn<QStringList>("taken");
    for (const FileSystem& fs : FileSystems)
        QTest::addRow("%s", fs.name) << QByteArray(fs.name) << int(NamingWay::UnnamedFile)
                                     << waysTaken(fs, NamingWay::UnnamedFile);
    // The way no file system above takes by itself.
    QTest::addRow("ext4, rename first") << QByteArray("ext4") << int(NamingWay::NoReplaceRename)
                                        << QStringList{NamingWayName(NamingWay::NoReplaceRename)};
}

void SaveOnFileSystemsTest::stoppedSavesLeaveNothing()
{
    QFETCH(QByteArray, fileSystem);
    QFETCH(int, first);
    QFETCH(QStringList, taken);
    FILE_SYSTEM_FOLDER(fileSystem.constData(), root);
    CheckStoppedSavesLeaveNothing(freshFolder(root), QString::fromLatin1(NamingWayName(NamingWay(first))), taken);
}

// A power cut right after the save: a copy of the disk taken at that moment, as the
// system would find it at the next start, holds the log.
void SaveOnFileSystemsTest::copyOfTheDiskRightAfterTheSaveHasTheLog()
{
    FILE_SYSTEM_FOLDER("ext4", root);
    const QString image = qEnvironmentVariable("KRONSEL_FS_ext4_IMAGE");
    QVERIFY(!image.isEmpty());
    QTemporaryDir copies;
    const QString previous = QDir::currentPath();
    for (int round = 1; round <= 3; ++round) {
        const QStringList log = LogOf(QStringLiteral("round %1").arg(round));
        QVERIFY(QDir::setCurrent(root));
        const QString name = WriteGameLog(log, QTime(10, round));
        QDir::setCurrent(previous);
        const QString copy = copies.filePath(QStringLiteral("copy-%1.img").arg(round));
        QCOMPARE(run(QStringLiteral("cp"), {QStringLiteral("--sparse=always"), image, copy}), 0);
        // As at a start after the cut: the journal replayed, the file system checked.
        const int checked = run(QStringLiteral("e2fsck"), {QStringLiteral("-fy"), copy});
        QVERIFY2(checked == 0 || checked == 1, qPrintable(QString::number(checked)));
        QProcess read;
        read.start(QStringLiteral("debugfs"), {QStringLiteral("-R"), QStringLiteral("cat /") + name, copy});
        QVERIFY(read.waitForFinished(30000));
        QVERIFY2(read.readAllStandardOutput() == GameLogBytes(log),
                 qPrintable(QStringLiteral("round %1: %2 is not on the copy").arg(round).arg(name)));
    }
}

QTEST_GUILESS_MAIN(SaveOnFileSystemsTest)
#include "tst_savefs.moc"
