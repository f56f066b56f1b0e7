// SPDX-License-Identifier: MIT
// The folder a start from the desktop menu works in, with homes and documents settings of
// every odd kind: exactly the folder the user set, or the fallback; nothing made anywhere
// else, and nothing in the names ever run.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "folder_listing.h"
#include "ui/GameFolder.h"

// Checks which folder MenuStartFolder() picks and creates, using one table row for each kind of
// home and documents setting. Each row is built as a small tree under a temporary folder, with
// HOME and user-dirs.dirs pointing into it. The tree is listed before and after the call, so
// whatever the call made is the difference between the two lists. Since the rows change the
// process environment, init() stores the two variables involved before each row and cleanup() puts
// them back after it, whether the row passed or failed.
class GameFolderTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuStartFolder_data();
    void menuStartFolder();

private:
    QByteArray home_;
    // qgetenv gives an empty array both for an unset variable and for an empty one, so this flag
    // is what lets cleanup() tell "unset it again" from "set it to empty".
    bool hadHome_ = false;
    QByteArray config_;
    bool hadConfig_ = false;
};

void GameFolderTest::init()
{
    hadHome_ = qEnvironmentVariableIsSet("HOME");
    home_ = qgetenv("HOME");
    hadConfig_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    config_ = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_HOME"); // user-dirs.dirs is read from ~/.config
}

void GameFolderTest::cleanup()
{
    if (hadHome_)
        qputenv("HOME", home_);
    else
        qunsetenv("HOME");
    // Needs no else branch: init() has already unset the variable and no row sets it.
    if (hadConfig_)
        qputenv("XDG_CONFIG_HOME", config_);
}

void GameFolderTest::menuStartFolder_data()
{
    QTest::addColumn<QString>("home");      // under the test's folder; "-" for no HOME at all
    QTest::addColumn<QString>("documents"); // the line of user-dirs.dirs, none when empty
    // A bare "-h" is a mark, not an entry: it keeps the home from being made, and the loop over
    // the entries matches no prefix for it. Entries are made in list order, and a file or link
    // needs its parent there already, from the home or an earlier "d:" entry.
    QTest::addColumn<QStringList>("before"); // entries made first: "d:path" folder, "f:path" file, "l:path>target" link
    QTest::addColumn<QString>("expected");  // the folder, under the test's folder; empty: none

    const QString setDocs = QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/Документы\"");
    QTest::newRow("documents set and there")
        << "h" << setDocs << QStringList{"d:h/Документы"} << "h/Документы/Кронсель";
    QTest::newRow("documents set but missing: made")
        << "h" << "XDG_DOCUMENTS_DIR=\"$HOME/Мои документы\"" << QStringList{} << "h/Мои документы/Кронсель";
    QTest::newRow("game folder there already") << "h" << setDocs
                                               << QStringList{"d:h/Документы", "d:h/Документы/Кронсель"}
                                               << "h/Документы/Кронсель";
    QTest::newRow("none set, ~/Documents there") << "h" << "" << QStringList{"d:h/Documents"}
                                                 << "h/Documents/Кронсель";
    QTest::newRow("none set, no ~/Documents") << "h" << "" << QStringList{} << "h/Кронсель";
    QTest::newRow("set to the home itself") << "h" << "XDG_DOCUMENTS_DIR=\"$HOME/\"" << QStringList{}
                                            << "h/Кронсель";
    // @ROOT@ stands for the temporary folder's path, known only once the row runs. Here
    // "elsewhere" exists and Docs does not, so Docs is made; in the next row the parent is missing
    // as well, and the fallback in the home is expected instead.
    QTest::newRow("absolute path of the file's own")
        << "h" << "XDG_DOCUMENTS_DIR=\"@ROOT@/elsewhere/Docs\"" << QStringList{"d:elsewhere"}
        << "elsewhere/Docs/Кронсель";
    QTest::newRow("absolute path whose parent is missing")
        << "h" << "XDG_DOCUMENTS_DIR=\"@ROOT@/missing/Docs\"" << QStringList{} << "h/Кронсель";

    // Homes that a shell would split, expand or run.
    QTest::newRow("two blanks in HOME") << "my  home" << setDocs << QStringList{"d:my  home/Документы", "d:my home"}
                                        << "my  home/Документы/Кронсель";
    QTest::newRow("a star in HOME") << "h*" << setDocs << QStringList{"d:h*/Документы", "d:h1/Документы", "d:h2"}
                                    << "h*/Документы/Кронсель";
    QTest::newRow("a command in HOME") << "$(touch ran)" << setDocs << QStringList{} << "$(touch ran)/Документы/Кронсель";
    QTest::newRow("backticks in HOME") << "`touch ran`" << "" << QStringList{} << "`touch ran`/Кронсель";
    QTest::newRow("a newline in HOME") << "h\nx" << setDocs << QStringList{"d:h"} << "h\nx/Документы/Кронсель";
    // The same in the documents setting: names, never run.
    QTest::newRow("a command in the setting")
        << "h" << "XDG_DOCUMENTS_DIR=\"$HOME/$(touch ran)\"" << QStringList{} << "h/$(touch ran)/Кронсель";
    QTest::newRow("backticks in the setting")
        << "h" << "XDG_DOCUMENTS_DIR=\"$HOME/`touch ran`\"" << QStringList{} << "h/`touch ran`/Кронсель";
    // The file holds a\"b \$c; with the backslash escapes undone, the folder's name is a"b $c.
    QTest::newRow("quoted characters in the setting")
        << "h" << R"(XDG_DOCUMENTS_DIR="$HOME/a\"b \$c")" << QStringList{} << "h/a\"b $c/Кронсель";
    QTest::newRow("a star in the setting") << "h" << "XDG_DOCUMENTS_DIR=\"$HOME/D*\""
                                           << QStringList{"d:h/Docs", "d:h/Dx"} << "h/D*/Кронсель";
    QTest::newRow("a relative setting: the fallback") << "h" << "XDG_DOCUMENTS_DIR=\"Docs\""
                                                      << QStringList{} << "h/Кронсель";
    QTest::newRow("documents a file") << "h" << setDocs << QStringList{"f:h/Документы"} << "h/Кронсель";
    QTest::newRow("documents a dangling link")
        << "h" << setDocs << QStringList{"l:h/Документы>nowhere"} << "h/Кронсель";
    QTest::newRow("documents a link to a folder")
        << "h" << setDocs << QStringList{"d:real", "l:h/Документы>@ROOT@/real"} << "h/Документы/Кронсель";

    // No home to work in: the game stays where it was started.
    QTest::newRow("HOME a file") << "h" << "" << QStringList{"f:h"} << "";
    QTest::newRow("HOME a dangling link") << "h" << "" << QStringList{"l:h>nowhere"} << "";
    QTest::newRow("HOME missing") << "h" << "" << QStringList{"-h"} << "";
    QTest::newRow("HOME relative") << "@REL@h" << "" << QStringList{} << "";
    QTest::newRow("no HOME") << "-" << "" << QStringList{} << "";
    // Files hold the game folder's name both in the documents folder and in the home, so the
    // fallback fails too and the result is empty.
    QTest::newRow("no folder can be made") << "h" << setDocs
                                           << QStringList{"d:h/Документы", "f:h/Документы/Кронсель", "f:h/Кронсель"}
                                           << "";
}

void GameFolderTest::menuStartFolder()
{
    QFETCH(QString, home);
    QFETCH(QString, documents);
    QFETCH(QStringList, before);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString previous = QDir::currentPath();
    // The game is started at the top of the test's folder, where a relative HOME would point.
    QVERIFY(QDir::setCurrent(root));

    const QString homePath = root + u'/' + home;
    const bool homeMissing = before.contains(QStringLiteral("-h"));
    // The home is made beforehand except where the row needs it absent, relative, or taken by a
    // file or link. The list is searched for whole entries, so "f:h/Документы" does not count as
    // "f:h".
    if (home != QStringLiteral("-") && !home.startsWith(QStringLiteral("@REL@")) && !homeMissing
        && !before.contains(QStringLiteral("f:h")) && !before.contains(QStringLiteral("l:h>nowhere")))
        QVERIFY(QDir().mkpath(homePath));
    for (const QString& item : before) {
        const QString what = item.mid(2).replace(QStringLiteral("@ROOT@"), root);
        if (item.startsWith(QStringLiteral("d:")))
            QVERIFY(QDir().mkpath(root + u'/' + what));
        else if (item.startsWith(QStringLiteral("f:"))) {
            QFile file(root + u'/' + what);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (item.startsWith(QStringLiteral("l:"))) {
            // The target is stored as written: "nowhere" is looked up beside the link, where
            // nothing has that name, so the link dangles.
            const QStringList link = what.split(u'>');
            QVERIFY(::symlink(QFile::encodeName(link[1]).constData(),
                              QFile::encodeName(root + u'/' + link[0]).constData()) == 0);
        }
    }
    if (!documents.isEmpty()) {
        QVERIFY(QDir().mkpath(homePath + QStringLiteral("/.config")));
        QFile dirs(homePath + QStringLiteral("/.config/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        // Another folder's setting comes first, so the documents line has to be found by its key
        // and not by its position.
        dirs.write("# written by the test\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
        dirs.write(documents.replace(QStringLiteral("@ROOT@"), root).toUtf8() + '\n');
    }
    if (home == QStringLiteral("-"))
        qunsetenv("HOME");
    else if (home.startsWith(QStringLiteral("@REL@")))
        qputenv("HOME", QFile::encodeName(home.mid(5)));
    else
        qputenv("HOME", QFile::encodeName(homePath));

    // Listed after all the setup and right before the call, so that nothing the test made itself
    // counts as made by the game.
    const QStringList existing = everythingUnder(root);
    const QByteArray folder = MenuStartFolder();
    // Goes back before the first check, because a failed QCOMPARE returns from the function at
    // once.
    QDir::setCurrent(previous);

    if (expected.isEmpty()) {
        QCOMPARE(folder, QByteArray());
    } else {
        QCOMPARE(QFile::decodeName(folder), root + u'/' + expected);
        struct stat st {};
        QVERIFY(::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode));
    }
    // Made: the game's folder and the documents folder set for it, nothing else.
    QStringList made = everythingUnder(root);
    for (const QString& path : existing)
        made.removeOne(path);
    QStringList allowed;
    if (!expected.isEmpty()) {
        // Where the path leads, through a link to a folder too.
        const QDir canonicalRoot(QFileInfo(root).canonicalFilePath());
        // For the linked documents folder, h/Документы/Кронсель resolves to real/Кронсель, so the
        // allowed entries are that and its parent "real". The root is resolved as well, since a
        // link in the temporary path itself would otherwise spoil the relative path.
        const QString game = canonicalRoot.relativeFilePath(QFileInfo(QFile::decodeName(folder)).canonicalFilePath());
        allowed << game << game.section(u'/', 0, -2);
    }
    // With no folder expected the allowed list is empty, so any new entry fails the row.
    for (const QString& path : made)
        QVERIFY2(allowed.contains(path), qPrintable(QStringLiteral("made: ") + path));
    // A shell running "touch ran" would leave the file in its current folder, so both the starting
    // folder and the home are searched.
    QVERIFY2(!QFile::exists(root + QStringLiteral("/ran")) && !QFile::exists(homePath + QStringLiteral("/ran")),
             "a command in a name was run");
}

QTEST_GUILESS_MAIN(GameFolderTest)
#include "tst_gamefolder.moc"
