// SPDX-License-Identifier: MIT
// Saves in a second process (savelog_helper), stopped by SIGKILL just before each of their
// calls on the folder in turn, each followed by a save of another log in the same folder:
// whatever the first one left behind, the second removes it, and no log is ever cut.
#pragma once

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include "file_faults.h"

struct SaverRun {
    bool killed = false;
    int code = -1;
    QByteArray out;
    QByteArray err;
};

inline SaverRun RunSaver(const QString& folder, const QStringList& arguments)
{
    QProcess saver;
    saver.setWorkingDirectory(folder);
    saver.start(QStringLiteral(KRONSEL_SAVELOG_HELPER), arguments);
    SaverRun run;
    if (!saver.waitForFinished(60000)) {
        saver.kill(); // never left saving into the folder after the check
        saver.waitForFinished(30000);
        return run;
    }
    run.killed = saver.exitStatus() == QProcess::CrashExit;
    run.code = saver.exitCode();
    run.out = saver.readAllStandardOutput();
    run.err = saver.readAllStandardError();
    return run;
}

// The lines of a log that tells which save wrote it.
inline QStringList LogOf(const QString& who, int lines = 20)
{
    QStringList log;
    for (int i = 1; i <= lines; ++i)
        log << QStringLiteral("Ход №%1  Программа соединяет точки 6 и 9 (%2)").arg(i).arg(who);
    return log;
}

// Every way of stopping one save in `folder`, a file system's folder or a plain one; the
// saves try `way` first (a word of NamingWayName) and are expected to take one of `taken`.
inline void CheckStoppedSavesLeaveNothing(const QString& folder, const QString& way, const QStringList& taken)
{
    const QStringList first = {QStringLiteral("--way"), way};
    const QByteArray logA = GameLogBytes(LogOf(QStringLiteral("A")));
    const QByteArray logB = GameLogBytes(LogOf(QStringLiteral("B")));

    const QString trial = QDir(folder).filePath(QStringLiteral("calls"));
    QVERIFY(QDir().mkpath(trial));
    const SaverRun listed = RunSaver(trial, first + QStringList{"--list-calls"} + LogOf("A"));
    QCOMPARE(listed.code, 0);
    const QString took = QString::fromLatin1(listed.out).section(u' ', 1).trimmed();
    QVERIFY2(taken.contains(took), qPrintable(took));
    const QList<QByteArray> calls = listed.err.trimmed().split('\n');
    QVERIFY(calls.size() >= 4);

    for (int victim = 1; victim <= calls.size(); ++victim) {
        const QString before = QString::fromLatin1(calls[victim - 1]);
        const QString here = QDir(folder).filePath(QStringLiteral("stopped-%1").arg(victim));
        QVERIFY(QDir().mkpath(here));
        const SaverRun stopped =
            RunSaver(here, first + QStringList{"--kill-before", QString::number(victim)} + LogOf("A"));
        QVERIFY2(stopped.killed, qPrintable(QStringLiteral("not stopped before ") + before));
        const SaverRun next = RunSaver(here, first + LogOf("B"));
        QVERIFY2(next.code == 0, next.err.constData());

        // Only whole logs are left, B's once, A's at most once, and nothing hidden.
        int logsA = 0;
        int logsB = 0;
        const QStringList left = settledEntries(here);
        for (const QString& entry : left) {
            const QByteArray bytes = readAll(QDir(here).filePath(entry));
            const QString what = QStringLiteral("stopped before call %1 (%2): %3, %4 bytes")
                                     .arg(victim).arg(before, entry).arg(bytes.size());
            QVERIFY2(!entry.startsWith(u'.'), qPrintable(what));
            QVERIFY2(bytes == logA || bytes == logB, qPrintable(what));
            (bytes == logA ? logsA : logsB) += 1;
        }
        QVERIFY2(logsB == 1 && logsA <= 1,
                 qPrintable(QStringLiteral("stopped before %1: %2").arg(before, left.join(u' '))));
    }
}
