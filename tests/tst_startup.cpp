// SPDX-License-Identifier: MIT
// Start-up as the program runs it: the application set up, the game's state before any
// game, the three windows, and a commentary seeded from the clock.
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "flow/Random.h"
#include "game/Board.h"
#include "player_moves.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/RulesDialog.h"
#include "widgets/StatusBar.h"
#include "widgets/StringGrid.h"

namespace {

bool isSide(int p, int q)
{
    const int d = std::abs(p - q);
    return p > 0 && q > 0 && (d == 1 || d == 8);
}

// The move commentary of a short program-first game: the program opens, then the player
// makes eight moves, always the first free connection. The moves are the same in every
// such game, so only the drawn phrasings can make two of them differ.
QStringList commentsOfShortGame()
{
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    auto* edit = Form1->Edit1;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClicks(edit, firstFreeConnection());
        QTest::keyClick(edit, Qt::Key_Space);
    }
    const QStringList log = Form1->controller().logLines();
    return log.mid(3); // after the three start lines
}

} // namespace

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void applicationSetUp();
    void stateBeforeAnyGame();
    void threeWindowsCreatedOnlyNoneShown();
    void commentarySeededFromClock();

private:
    QTemporaryDir dir_;
    QString previousDir_;
};

void StartUpTest::initTestCase()
{
    QVERIFY(Form1 == nullptr && Form2 == nullptr && Form3 == nullptr);
    // The start-up of main(), up to showing the main window.
    SetUpApplication(*qApp);
    CreateForms();
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(dir_.path()); // the games below save their logs here
}

void StartUpTest::cleanupTestCase()
{
    QDir::setCurrent(previousDir_);
}

void StartUpTest::applicationSetUp()
{
    QCOMPARE(QApplication::style()->name(), QStringLiteral("windows"));
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QApplication::font().pixelSize(), 12);
    QVERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("kronsel"));
    // No display name of its own: X11 would append it to every caption.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("kronsel"));
}

void StartUpTest::stateBeforeAnyGame()
{
    QVERIFY(FirstGame);
    QCOMPARE(ProgramColor, std::uint8_t(0));
    QCOMPARE(PlayerColor, std::uint8_t(0));
    QCOMPARE(ProgramMoves, std::uint8_t(0));
    QCOMPARE(PlayerMoves, std::uint8_t(0));
    for (int p = 0; p < PointCount; ++p) {
        for (int q = 0; q < PointCount; ++q) {
            const std::uint8_t expected = p == q ? CellSelf : isSide(p, q) ? CellSide : CellFree;
            QVERIFY2(Board[p][q] == expected, qPrintable(QStringLiteral("%1-%2").arg(p).arg(q)));
        }
    }
}

void StartUpTest::threeWindowsCreatedOnlyNoneShown()
{
    QVERIFY(Form1 != nullptr);
    QVERIFY(Form2 != nullptr);
    QVERIFY(Form3 != nullptr);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* form : std::initializer_list<QWidget*>{Form1, Form2, Form3}) {
        QVERIFY(windows.contains(form));
        QVERIFY(!form->isVisible());
    }
    // The main window's creation wrote the table's headings and the state panel.
    auto* grid = Form1->StringGrid1;
    QCOMPARE(grid->cell(0, 0), QStringLiteral("Ход"));
    QCOMPARE(grid->cell(18, 0), QStringLiteral("18"));
    QCOMPARE(Form1->StatusBar1->panelText(1),
             QStringLiteral("Выберите один из вариантов игры"));
    QCOMPARE(Form2->drawingCount(), 0);
    QVERIFY(!Form2->redrawTimer()->isActive());
}

void StartUpTest::commentarySeededFromClock()
{
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));

    // Two start-ups of the game's state: each seeds the generator from the clock.
    InitializeGameState();
    const QStringList first = commentsOfShortGame();
    InitializeGameState();
    const QStringList second = commentsOfShortGame();
    QCOMPARE(first.size(), 17); // the program opens, then move and reply eight times
    QCOMPARE(second.size(), 17);
    QVERIFY2(first != second, "two start-ups drew the same seventeen phrasings");

    // The same seed twice draws the same phrasings, so the difference above is the seed's.
    RandSeed(77);
    const QStringList seeded = commentsOfShortGame();
    RandSeed(77);
    QCOMPARE(commentsOfShortGame(), seeded);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StartUpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
