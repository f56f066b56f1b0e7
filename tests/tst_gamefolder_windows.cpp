// SPDX-License-Identifier: MIT
// The folder a start from the Start menu works in on Windows: «Кронсель» in the Documents
// folder wherever the user moved it (another folder, long and Cyrillic names, a value with
// a variable in it); only it and the Documents folder itself are ever made.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <optional>

#include "folder_listing.h"
#include "ui/GameFolder.h"

namespace {

const wchar_t* const UserShellFolders = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t* const ShellFolders = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::optional<std::wstring> readValue(const wchar_t* key)
{
    DWORD size = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, key, L"Personal", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                       nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring value(size / sizeof(wchar_t), L'\0');
    if (::RegGetValueW(HKEY_CURRENT_USER, key, L"Personal", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                       nullptr, value.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(wcslen(value.c_str()));
    return value;
}

bool writeValue(const wchar_t* key, DWORD type, const std::wstring& value)
{
    return ::RegSetKeyValueW(HKEY_CURRENT_USER, key, L"Personal", type, value.c_str(),
                             DWORD((value.size() + 1) * sizeof(wchar_t)))
        == ERROR_SUCCESS;
}

} // namespace

class GameFolderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void menuStartFolder_data();
    void menuStartFolder();

private:
    std::optional<std::wstring> userShellFolder_;
    std::optional<std::wstring> shellFolder_;
};

void GameFolderTest::initTestCase()
{
    userShellFolder_ = readValue(UserShellFolders);
    shellFolder_ = readValue(ShellFolders);
    QVERIFY2(userShellFolder_, "no Documents folder in the registry to move");
}

void GameFolderTest::cleanupTestCase()
{
    if (userShellFolder_)
        writeValue(UserShellFolders, REG_EXPAND_SZ, *userShellFolder_);
    if (shellFolder_)
        writeValue(ShellFolders, REG_SZ, *shellFolder_);
}

void GameFolderTest::menuStartFolder_data()
{
    QTest::addColumn<QString>("documents");  // the Documents folder's value; @ROOT@ the test's folder
    QTest::addColumn<QStringList>("before"); // entries made first: "d:path" folder, "f:path" file
    QTest::addColumn<QString>("expected");   // the folder, under the test's folder; empty: none

    QTest::newRow("documents there") << "@ROOT@\\Docs" << QStringList{"d:Docs"} << "Docs/Кронсель";
    QTest::newRow("documents missing: made") << "@ROOT@\\Мои документы" << QStringList{} << "Мои документы/Кронсель";
    QTest::newRow("game folder there already")
        << "@ROOT@\\Docs" << QStringList{"d:Docs", "d:Docs/Кронсель"} << "Docs/Кронсель";
    QTest::newRow("a closing backslash") << "@ROOT@\\Docs\\" << QStringList{"d:Docs"} << "Docs/Кронсель";
    QTest::newRow("a variable in the value")
        << "%KRONSEL_TEST_ROOT%\\Документы" << QStringList{} << "Документы/Кронсель";
    // Long names of Cyrillic letters, near the 260 characters Windows keeps for the folder.
    const QString longName = QString(90, QChar(u'Д'));
    const QString longPath = longName + u'/' + longName;
    QTest::newRow("long Cyrillic names") << "@ROOT@\\" + QDir::toNativeSeparators(longPath)
                                         << QStringList{"d:" + longName} << longPath + QStringLiteral("/Кронсель");

    // Nowhere to work: the game stays where it was started.
    QTest::newRow("parent of documents missing") << "@ROOT@\\missing\\Docs" << QStringList{} << "";
    QTest::newRow("documents a file") << "@ROOT@\\Docs" << QStringList{"f:Docs"} << "";
    QTest::newRow("game folder's name taken by a file")
        << "@ROOT@\\Docs" << QStringList{"d:Docs", "f:Docs/Кронсель"} << "";
    QTest::newRow("a relative value") << "Docs" << QStringList{} << "";
}

void GameFolderTest::menuStartFolder()
{
    QFETCH(QString, documents);
    QFETCH(QStringList, before);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    // Started in a folder of its own, where a relative value would lead.
    QVERIFY(QDir(root).mkdir(QStringLiteral("start")));
    const QString start = root + QStringLiteral("/start");
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(start));

    for (const QString& item : before) {
        const QString path = root + u'/' + item.mid(2);
        if (item.startsWith(QStringLiteral("d:")))
            QVERIFY(QDir().mkpath(path));
        else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    qputenv("KRONSEL_TEST_ROOT", QDir::toNativeSeparators(root).toUtf8());
    const std::wstring value = documents.replace(QStringLiteral("@ROOT@"), QDir::toNativeSeparators(root)).toStdWString();
    QVERIFY(writeValue(UserShellFolders, REG_EXPAND_SZ, value));
    QVERIFY(writeValue(ShellFolders, REG_SZ, value));

    const QStringList existing = everythingUnder(root);
    const QString folder = MenuStartFolder();
    const bool entered = EnterMenuStartFolder();
    const QString current = QDir::currentPath();
    QDir::setCurrent(previous);

    if (expected.isEmpty()) {
        QCOMPARE(folder, QString());
        QVERIFY(!entered);
        QCOMPARE(current, start);
    } else {
        QCOMPARE(folder, QDir::toNativeSeparators(root + u'/' + expected));
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(entered);
        QCOMPARE(current, QDir::fromNativeSeparators(folder));
    }
    // Made: the game's folder and the Documents folder, nothing else.
    QStringList made = everythingUnder(root);
    for (const QString& path : existing)
        made.removeOne(path);
    QStringList allowed;
    if (!expected.isEmpty())
        allowed << expected << expected.section(u'/', 0, -2);
    for (const QString& path : made)
        QVERIFY2(allowed.contains(path), qPrintable(QStringLiteral("made: ") + path));
}

QTEST_GUILESS_MAIN(GameFolderTest)
#include "tst_gamefolder_windows.moc"
