// SPDX-License-Identifier: MIT
// What the user sees, pixel by pixel: each window rendered offscreen in the states that
// matter, compared exactly with the reference images in tests/golden.
//
// A change of the look that is meant: run scripts/update-golden, then look at every
// rewritten image before committing it. On a mismatch the test writes the image it got
// and a diff (differing pixels red over a faded reference) into the build tree.
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QStyle>
#include <QTimer>
#include <QtTest>


#include "game/Board.h"
#include "main_window_fixture.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/RulesDialog.h"

namespace {

// Where a run leaves the images that did not match: one folder for each scale.
QString actualDir()
{
    const qreal ratio = qApp->devicePixelRatio();
    return QStringLiteral(KRONSEL_GOLDEN_ACTUAL_DIR) + (ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio));
}

QImage diffImage(const QImage& expected, const QImage& actual)
{
    QImage diff(actual.size(), QImage::Format_RGB32);
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            const int faded = 192 + qGray(e) / 4;
            diff.setPixel(x, y, a == e ? qRgb(faded, faded, faded) : qRgb(255, 0, 0));
        }
    }
    return diff;
}

// Empty when the image matches its reference; otherwise what went wrong and where the
// image that was got has been written.
QString mismatch(const QImage& actual, const QString& shotName)
{
    // On a scaled screen (QT_SCALE_FACTOR) the references are their own: name@2x.png.
    const qreal ratio = qApp->devicePixelRatio();
    const QString name = ratio == 1 ? shotName : shotName + QStringLiteral("@%1x").arg(ratio);
    const QString goldenPath = QStringLiteral(KRONSEL_GOLDEN_DIR "/") + name + QStringLiteral(".png");
    const QImage golden = QImage(goldenPath).convertToFormat(QImage::Format_RGB32);
    QString problem;
    if (golden.isNull()) {
        problem = QStringLiteral("no reference image ") + goldenPath;
    } else if (golden.size() != actual.size()) {
        problem = QStringLiteral("size %1x%2, reference %3x%4")
                      .arg(actual.width()).arg(actual.height())
                      .arg(golden.width()).arg(golden.height());
    } else {
        int differing = 0;
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                differing += actual.pixel(x, y) != golden.pixel(x, y);
        if (differing == 0)
            return {};
        problem = QStringLiteral("%1 pixels differ from %2").arg(differing).arg(goldenPath);
    }
    const QDir out(actualDir());
    out.mkpath(QStringLiteral("."));
    const QString actualPath = out.filePath(name + QStringLiteral(".png"));
    actual.save(actualPath);
    problem += QStringLiteral("; got ") + actualPath;
    if (golden.size() == actual.size()) {
        const QString diffPath = out.filePath(name + QStringLiteral("-diff.png"));
        diffImage(golden, actual).save(diffPath);
        problem += QStringLiteral(", diff ") + diffPath;
    }
    return problem + QStringLiteral(" (a meant change: scripts/update-golden)");
}

// The seed the references were made with: it picks the commentary in the log.
constexpr std::uint32_t Seed = 2024;

#define COMPARE_GOLDEN(image, name)                                                            \
    do {                                                                                       \
        const QString problem = mismatch(image, name);                         \
        QVERIFY2(problem.isEmpty(), qPrintable(problem));                                      \
    } while (false)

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
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    // Only this run's mismatches are left there.
    QDir(actualDir()).removeRecursively();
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
        if (QTest::qWaitForWindowActive(&rules))
            image = shot(rules);
    });
    ShowRulesModal(main); // the way the main window's help button opens it
    Form3 = nullptr;
    QVERIFY(!image.isNull());
    COMPARE_GOLDEN(image, QStringLiteral("rules"));
}

QTEST_MAIN(GoldenTest)
#include "tst_golden.moc"
