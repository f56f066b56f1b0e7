// SPDX-License-Identifier: MIT
// What the user sees, pixel by pixel: each window rendered offscreen in the states that
// matter, compared exactly with the reference images of the running Qt's set
// (tests/golden/<Qt version>, see golden_images.h).
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QRawFont>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <cstdio>

#include "game/Board.h"
#include "golden_images.h"
#include "main_window_fixture.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/RulesDialog.h"

namespace {

// The seed the references were made with: it picks the commentary in the log.
constexpr std::uint32_t Seed = 2024;

} // namespace

class GoldenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void mainWindowAtStartUp();
    void mainWindowGameUnderWayWithError();
    void mainWindowFinishedGame();
    void picture_data();
    void picture();
    void rulesWindow();
};

void GoldenTest::initTestCase()
{
    SetUpApplication(*qApp);
    // A steady cursor: the focused move field looks the same whenever it is rendered.
    QApplication::setCursorFlashTime(0);
    // The references were made with these; without them every image would differ.
    QCOMPARE(QApplication::style()->name(), QStringLiteral("windows"));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    // Drawn from the very font file the game carries, not from one of the same name.
    QCOMPARE(QRawFont::fromFont(QApplication::font()).fontTable("head"),
             QRawFont(QResource(QStringLiteral(":/fonts/LiberationSans-Regular.ttf")).uncompressedData(), 12)
                 .fontTable("head"));
    // Only this run's mismatches are left there.
    QDir(Golden::actualDir()).removeRecursively();
    if (Golden::updating()) {
        // scripts/update-golden takes the set's name and the font files with the images.
        QDir().mkpath(Golden::actualDir());
        QFile fonts(Golden::actualDir() + QStringLiteral("/fonts.sha256"));
        QVERIFY(fonts.open(QIODevice::WriteOnly) && fonts.write(Golden::fontList().toLatin1()) > 0);
        std::printf("golden set: %s\n", qPrintable(Golden::setName()));
        return;
    }
    bool missing = false;
    const QString problem = Golden::setUpProblem(missing);
    if (missing)
        QSKIP(qPrintable(problem));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void GoldenTest::cleanup()
{
    ResetBoard();
}

void GoldenTest::mainWindowAtStartUp()
{
    Game g(Seed);
    QVERIFY(g.active());
    COMPARE_GOLDEN(shot(*g.form), QStringLiteral("main-startup"));
}

void GoldenTest::mainWindowGameUnderWayWithError()
{
    Game g(Seed);
    QVERIFY(g.active());
    g.start(GameMode::PlayerFirst);
    g.play(firstFreeConnection, 5);
    g.move(QStringLiteral("12")); // a side of the polygon: refused
    COMPARE_GOLDEN(shot(*g.form), QStringLiteral("main-game-error"));
}

void GoldenTest::mainWindowFinishedGame()
{
    Game g(Seed);
    QVERIFY(g.active());
    g.start(GameMode::ProgramFirst);
    g.play(firstFreeConnection);
    QCOMPARE(ProgramMoves + PlayerMoves, ConnectionCount);
    COMPARE_GOLDEN(shot(*g.form), QStringLiteral("main-finished"));
}

void GoldenTest::picture_data()
{
    QTest::addColumn<bool>("fullBoard");
    QTest::addColumn<QString>("golden");
    QTest::newRow("starting board") << false << "picture-start";
    QTest::newRow("full board") << true << "picture-full";
}

void GoldenTest::picture()
{
    QFETCH(bool, fullBoard);
    QFETCH(QString, golden);
    ResetBoard();
    if (fullBoard) {
        Game g(Seed);
        g.start(GameMode::PlayerFirst);
        g.play(firstFreeConnection);
        QCOMPARE(ProgramMoves + PlayerMoves, ConnectionCount);
    }
    PictureWindow picture;
    QVERIFY(showActive(picture));
    picture.redrawTimer()->stop();
    picture.drawPicture();
    COMPARE_GOLDEN(shot(picture), golden);
}

void GoldenTest::rulesWindow()
{
    QWidget main;
    main.setGeometry(120, 80, 612, 173);
    QVERIFY(showActive(main));
    RulesDialog rules;
    Form3 = &rules;
    QImage image;
    const WhileModal modal([&](QWidget&) {
        if (waitUntilActive(rules))
            image = shot(rules);
    });
    ShowRulesModal(main); // the way the main window's help button opens it
    Form3 = nullptr;
    QVERIFY(!image.isNull());
    COMPARE_GOLDEN(image, QStringLiteral("rules"));
}

QTEST_MAIN(GoldenTest)
#include "tst_golden.moc"
