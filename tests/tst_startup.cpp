// SPDX-License-Identifier: MIT
// Start-up as the program runs it: the application set up, the game's state before any
// game, the three windows (the rules window made when first opened), the icon, and a
// commentary seeded from the clock.
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <csignal>
#include <memory>

#include "flow/GameState.h"
#include "game/Board.h"
#include "form_controls.h"
#include "on_screen.h"
#include "player_moves.h"
#include "ui/Application.h"
#include "ui/Glyphs.h"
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
QStringList commentsOfShortGame(MainWindow& main)
{
    const MainControls ui(main);
    QTest::mouseClick(ui.BitBtn1, Qt::LeftButton);
    auto* edit = ui.Edit1;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClicks(edit, firstFreeConnection(main.game().board()));
        QTest::keyClick(edit, Qt::Key_Space);
    }
    return main.game().logLines().mid(3); // after the three start lines
}

} // namespace

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void applicationSetUp();
    void stateBeforeAnyGame();
    void windowsCreatedNoneShown();
    void shownMainWindowHasTheIcon();
    void rulesWindowMadeWhenFirstOpened();
    void commentarySeededFromClock();

private:
    std::unique_ptr<GameWindows> windows_;
    QTemporaryDir dir_;
    QString previousDir_;
};

void StartUpTest::initTestCase()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    // The start-up of main(), up to showing the main window.
    SetUpApplication(*qApp);
    windows_ = std::make_unique<GameWindows>();
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(dir_.path()); // the games below save their logs here
}

void StartUpTest::cleanupTestCase()
{
    windows_.reset();
    QDir::setCurrent(previousDir_);
}

void StartUpTest::applicationSetUp()
{
    QCOMPARE(QApplication::style()->name(), QStringLiteral("windows"));
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QApplication::font().pixelSize(), 12);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("kronsel"));
    // No display name of its own: X11 would append it to every caption.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("kronsel"));
#ifdef SIGXFSZ
    // Under a file-size limit the signal would end the game and lose its log, with no box.
    struct sigaction fileSizeLimit = {};
    QCOMPARE(sigaction(SIGXFSZ, nullptr, &fileSizeLimit), 0);
    QVERIFY(fileSizeLimit.sa_handler == SIG_IGN);
#endif
}

void StartUpTest::stateBeforeAnyGame()
{
    const GameState& game = windows_->game;
    const GamePosition& position = game.position();
    QVERIFY(game.firstGame());
    QVERIFY(!game.playerToMove());
    QVERIFY(game.logLines().isEmpty());
    QCOMPARE(position.ProgramColor, std::uint8_t(0));
    QCOMPARE(position.PlayerColor, std::uint8_t(0));
    QCOMPARE(position.ProgramMoves, std::uint8_t(0));
    QCOMPARE(position.PlayerMoves, std::uint8_t(0));
    for (int p = 0; p < PointCount; ++p) {
        for (int q = 0; q < PointCount; ++q) {
            const std::uint8_t expected = p == q ? CellSelf : isSide(p, q) ? CellSide : CellFree;
            QVERIFY2(position.Board[p][q] == expected, qPrintable(QStringLiteral("%1-%2").arg(p).arg(q)));
        }
    }
}

void StartUpTest::windowsCreatedNoneShown()
{
    MainWindow& main = windows_->main;
    PictureWindow& picture = windows_->picture;
    QVERIFY(main.rulesDialog() == nullptr); // made when first opened
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* form : std::initializer_list<QWidget*>{&windows_->main, &windows_->picture}) {
        QVERIFY(windows.contains(form));
        QVERIFY(!form->isVisible());
    }
    // The main window's creation wrote the table's headings and the state panel.
    const MainControls ui(main);
    auto* grid = ui.StringGrid1;
    QCOMPARE(grid->cell(0, 0), QStringLiteral("Ход"));
    QCOMPARE(grid->cell(18, 0), QStringLiteral("18"));
    QCOMPARE(ui.StatusBar1->panelText(1),
             QStringLiteral("Выберите один из вариантов игры"));
    QCOMPARE(picture.drawingCount(), 0);
    QVERIFY(!picture.redrawTimer()->isActive());
}

// The main window, and with it every window, carries the game's icon once it is on the screen.
void StartUpTest::shownMainWindowHasTheIcon()
{
    windows_->main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
    QTRY_VERIFY(!windows_->main.windowIcon().isNull());
    const QIcon icon = ApplicationIcon();
    QCOMPARE(QApplication::windowIcon().availableSizes(), icon.availableSizes());
    for (const QSize& size : icon.availableSizes())
        QCOMPARE(windows_->main.windowIcon().pixmap(size, 1.0).toImage(), icon.pixmap(size, 1.0).toImage());
    QCOMPARE(windows_->picture.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

// The help button opens the rules window as if it had been made at start-up: modal,
// centred over the main window, on its button; the next opening is the same window.
void StartUpTest::rulesWindowMadeWhenFirstOpened()
{
    QVERIFY(windows_->main.rulesDialog() == nullptr);
    QRect frame;
    QWidget* focused = nullptr; // checked after the window is closed
    bool modal = false;
    {
        const WhileModal open([&](QWidget& window) {
            QVERIFY(&window == windows_->main.rulesDialog() && waitUntilActive(window));
            modal = window.isModal();
            frame = window.frameGeometry();
            focused = QApplication::focusWidget();
        });
        QTest::mouseClick(MainControls(windows_->main).SpeedButton1, Qt::LeftButton);
        QVERIFY(open.opened);
    }
    QVERIFY(windows_->main.rulesDialog() != nullptr);
    QVERIFY(modal);
    QCOMPARE(windows_->main.rulesDialog()->windowTitle(), QStringLiteral("Правила и управление игры \"Кронсель\""));
    QCOMPARE(focused, RulesControls(*windows_->main.rulesDialog()).BitBtn1);
    QVERIFY(!windows_->main.rulesDialog()->isVisible());
    const QRect main = windows_->main.frameGeometry();
    const int left = main.left() + (main.width() - frame.width()) / 2;
    const int top = main.top() + (main.height() - frame.height()) / 2;
    QCOMPARE(frame.topLeft(), QPoint(std::max(left, 0), std::max(top, 0)));
    QCOMPARE(windows_->main.rulesDialog()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());

    RulesDialog* const first = windows_->main.rulesDialog();
    const WhileModal again([&](QWidget& window) { QVERIFY(&window == first); });
    QTest::keyClick(MainControls(windows_->main).SpeedButton1, Qt::Key_Space);
    QVERIFY(again.opened);
    QCOMPARE(windows_->main.rulesDialog(), first);
}

void StartUpTest::commentarySeededFromClock()
{
    QVERIFY(windows_->main.isVisible());

    // Two start-ups of the game, each with its state seeded from the clock.
    GameState firstState;
    MainWindow firstWindow(firstState);
    firstWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&firstWindow));
    const QStringList first = commentsOfShortGame(firstWindow);
    GameState secondState;
    MainWindow secondWindow(secondState);
    secondWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&secondWindow));
    const QStringList second = commentsOfShortGame(secondWindow);
    QCOMPARE(first.size(), 17); // the program opens, then move and reply eight times
    QCOMPARE(second.size(), 17);
    QVERIFY2(first != second, "two start-ups drew the same seventeen phrasings");

    // The same seed twice draws the same phrasings, so the difference above is the seed's.
    firstState.random().RandSeed(77);
    const QStringList seeded = commentsOfShortGame(firstWindow);
    firstState.random().RandSeed(77);
    QCOMPARE(commentsOfShortGame(firstWindow), seeded);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StartUpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
