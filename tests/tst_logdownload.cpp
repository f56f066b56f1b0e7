// SPDX-License-Identifier: MIT
// What a browser offers as a download after a save: the file the save wrote, under its
// name, byte for byte.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "save/GameLogFile.h"
#include "save/LogDelivery.h"

class LogDownloadTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir::setCurrent(dir_.path()));
    }
    void cleanup()
    {
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dir_.filePath(name));
    }
    void downloadIsTheSavedFile();
    void unreadableLogFailsAsTheSaveDoes();

private:
    QTemporaryDir dir_;
};

void LogDownloadTest::downloadIsTheSavedFile()
{
    const QStringList first{QStringLiteral("  --Начало игры!--"), QStringLiteral("Ход №1  1 - 3")};
    const QStringList second{QStringLiteral("Победа игрока со счётом 4:9.")};
    const QString firstName = WriteGameLog(first, QTime(23, 3));
    const QString secondName = WriteGameLog(second, QTime(23, 3, 59));

    const LogDownload one = DownloadOfSavedLog(firstName);
    QCOMPARE(one.fileName, QStringLiteral("GameLog_23_3.txt"));
    // Windows-1251, each line ending in CR LF
    QCOMPARE(one.bytes, QByteArray("  --\xCD\xE0\xF7\xE0\xEB\xEE \xE8\xE3\xF0\xFB!--\r\n"
                                   "\xD5\xEE\xE4 \xB9" "1  1 - 3\r\n"));
    // the second of that minute keeps its own name, as in the folder
    const LogDownload two = DownloadOfSavedLog(secondName);
    QCOMPARE(two.fileName, QStringLiteral("GameLog_23_3_2.txt"));
    QCOMPARE(two.bytes, QByteArray("\xCF\xEE\xE1\xE5\xE4\xE0 \xE8\xE3\xF0\xEE\xEA\xE0 \xF1\xEE "
                                   "\xF1\xF7\xB8\xF2\xEE\xEC 4:9.\r\n"));
    // and the first is still what it was
    QCOMPARE(DownloadOfSavedLog(firstName).bytes, one.bytes);
}

void LogDownloadTest::unreadableLogFailsAsTheSaveDoes()
{
    const QString name = QStringLiteral("GameLog_7_0.txt");
    QVERIFY(QDir().mkdir(name)); // not a file: nothing to read
    try {
        DownloadOfSavedLog(name);
        QFAIL("a folder was offered as the log");
    } catch (const GameLogError& error) {
        const QString text = QString::fromStdString(error.what());
        QVERIFY2(text.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(FullLogPath(name))), qPrintable(text));
    }
    QVERIFY(QDir().rmdir(name));
    try {
        DownloadOfSavedLog(name);
        QFAIL("a missing log was offered");
    } catch (const GameLogError& error) {
        QVERIFY2(QString::fromStdString(error.what()).startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(FullLogPath(name))),
                 error.what());
    }
}

QTEST_GUILESS_MAIN(LogDownloadTest)
#include "tst_logdownload.moc"
