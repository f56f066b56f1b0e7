// SPDX-License-Identifier: MIT
// Characters that reach the move field as committed text, as Qt in a browser page hands
// every one-character key to a text control, play exactly as typed keys do.
#include <QInputMethodEvent>
#include <QTest>

#include "main_window_fixture.h"
#include "widgets/TypedKeys.h"

namespace {

// One commit, as Qt's input in a page sends it for one key.
void commit(QWidget* field, const QString& text)
{
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(field, &typed);
}

} // namespace

class TypedKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TypeCharactersAsKeys(*qApp); }
    void committedCharactersPlayAsKeys_data();
    void committedCharactersPlayAsKeys();
    void compositionsPassUnchanged_data();
    void compositionsPassUnchanged();
};

void TypedKeysTest::committedCharactersPlayAsKeys_data()
{
    QTest::addColumn<QStringList>("commits");
    QTest::addColumn<QString>("field");  // the move field afterwards
    QTest::addColumn<int>("playerMoves");
    QTest::addColumn<QString>("error");  // the error panel afterwards

    QTest::newRow("digits, then Space makes the move")
        << QStringList{"1", "3", " "} << QString() << 1 << QString();
    QTest::newRow("Space alone is a move of no points, never a blank")
        << QStringList{" "} << QString() << 0 << WrongCount;
    QTest::newRow("a letter is kept out as a typed one is")
        << QStringList{"1", "x", "3"} << QStringLiteral("13") << 0 << QString();
    // the refused move's message goes as the field changes, as with keys
    QTest::newRow("a blank between digits tries the first alone")
        << QStringList{"1", " ", "3"} << QStringLiteral("3") << 0 << QString();
}

void TypedKeysTest::committedCharactersPlayAsKeys()
{
    QFETCH(QStringList, commits);
    QFETCH(QString, field);
    QFETCH(int, playerMoves);
    QFETCH(QString, error);

    Game g;
    QVERIFY(g.active());
    g.start(GameMode::PlayerFirst);
    QVERIFY(g.ui.Edit1->hasFocus());
    for (const QString& text : commits)
        commit(g.ui.Edit1, text);
    QCOMPARE(g.ui.Edit1->text(), field);
    QCOMPARE(g.position().PlayerMoves, playerMoves);
    QCOMPARE(g.panel(0), error);
    if (playerMoves == 1) {
        QCOMPARE(g.ui.StringGrid1->cell(1, 1), QStringLiteral("13"));
        QCOMPARE(g.position().ProgramMoves, 1); // and the program answered
    }
}

void TypedKeysTest::compositionsPassUnchanged_data()
{
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("replaced"); // characters before the caret the commit replaces
    QTest::addColumn<QString>("field");

    // Pasted or composed text goes in as text, through the field's own checks.
    QTest::newRow("two characters at once") << QString() << QStringLiteral("13") << 0 << QStringLiteral("13");
    QTest::newRow("a blank with another character") << QString() << QStringLiteral("3 ") << 0 << QStringLiteral("3");
    QTest::newRow("one character replacing the last") << QString() << QStringLiteral("4") << 1 << QStringLiteral("4");
    QTest::newRow("a composition under way") << QStringLiteral("5") << QString() << 0 << QString();
}

void TypedKeysTest::compositionsPassUnchanged()
{
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(int, replaced);
    QFETCH(QString, field);

    Game g;
    QVERIFY(g.active());
    g.start(GameMode::PlayerFirst);
    if (replaced > 0)
        g.type(QStringLiteral("1"));
    QInputMethodEvent typed(preedit, {});
    typed.setCommitString(commit, -replaced, replaced);
    QApplication::sendEvent(g.ui.Edit1, &typed);
    QCOMPARE(g.ui.Edit1->text(), field);
    QCOMPARE(g.position().PlayerMoves, 0);
    QCOMPARE(g.panel(0), QString());
}

QTEST_MAIN(TypedKeysTest)
#include "tst_typedkeys.moc"
