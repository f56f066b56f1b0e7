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
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "flow/Random.h"
#include "game/Board.h"
#include "ui/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

namespace {

// Where a run leaves the images that did not match: one folder for each scale.
QString actualDir()
{
    const qreal ratio = qApp->devicePixelRatio();
    return QStringLiteral(KRONSEL_GOLDEN_ACTUAL_DIR) + (ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio));
}

QImage rendered(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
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

#define COMPARE_GOLDEN(image, name)                                                            \
    do {                                                                                       \
        const QString problem = mismatch(image, name);                         \
        QVERIFY2(problem.isEmpty(), qPrintable(problem));                                      \
    } while (false)

// The player's move in these games: the first free connection in scan order.
QString firstFreeConnection()
{
    for (int p = 0; p < PointCount; ++p)
        for (int q = p + 1; q < PointCount; ++q)
            if (Board[p][q] == CellFree)
                return QString::number(p) + QString::number(q);
    return {};
}

bool showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// The main window of a fresh start, shown and active, with a fixed seed and clock.
class MainWindow {
public:
    MainWindow()
    {
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        FirstGame = true;
        ProgramColor = 0;
        PlayerColor = 0;
        InitializeUnit1();
        RandSeed(2024);
        form = std::make_unique<TForm1>();
        form->controller().setBeep([] {});
        form->controller().setClock([] { return QTime(9, 5); });
        edit1 = form->Edit1;
    }
    ~MainWindow()
    {
        form.reset();
        QDir::setCurrent(previousDir_);
    }

    void start(const char* button)
    {
        QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton);
    }

    void move(const QString& digits)
    {
        QTest::keyClicks(edit1, digits);
        QTest::keyClick(edit1, Qt::Key_Space);
    }

    void playerMoves(int count)
    {
        for (int i = 0; i < count; ++i)
            move(firstFreeConnection());
    }

    std::unique_ptr<TForm1> form;
    QLineEdit* edit1 = nullptr;

private:
    QTemporaryDir dir_;
    QString previousDir_;
};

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
    MainWindow w;
    QVERIFY(showActive(*w.form));
    COMPARE_GOLDEN(rendered(*w.form), QStringLiteral("main-startup"));
}

void GoldenTest::mainWindowGameUnderWayWithError()
{
    MainWindow w;
    QVERIFY(showActive(*w.form));
    w.start("BitBtn2"); // the player moves first
    w.playerMoves(5);
    w.move(QStringLiteral("12")); // a side of the polygon: refused
    COMPARE_GOLDEN(rendered(*w.form), QStringLiteral("main-game-error"));
}

void GoldenTest::mainWindowFinishedGame()
{
    MainWindow w;
    QVERIFY(showActive(*w.form));
    w.start("BitBtn1"); // the program moves first
    w.playerMoves(MovesPerSide);
    QCOMPARE(ProgramMoves + PlayerMoves, ConnectionCount);
    COMPARE_GOLDEN(rendered(*w.form), QStringLiteral("main-finished"));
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
        MainWindow w;
        w.start("BitBtn2");
        w.playerMoves(MovesPerSide);
        QCOMPARE(ProgramMoves + PlayerMoves, ConnectionCount);
    }
    TForm2 picture;
    QVERIFY(showActive(picture));
    picture.Timer1->stop();
    picture.Button1Click();
    COMPARE_GOLDEN(rendered(picture), golden);
}

void GoldenTest::rulesWindow()
{
    QWidget main;
    main.setGeometry(120, 80, 612, 173);
    QVERIFY(showActive(main));
    TForm3 rules;
    Form3 = &rules;
    QImage shot;
    QTimer::singleShot(0, this, [&] {
        if (QTest::qWaitForWindowActive(&rules))
            shot = rendered(rules);
        rules.done(QDialog::Rejected);
    });
    ShowRulesModal(main); // the way the main window's help button opens it
    Form3 = nullptr;
    QVERIFY(!shot.isNull());
    COMPARE_GOLDEN(shot, QStringLiteral("rules"));
}

QTEST_MAIN(GoldenTest)
#include "tst_golden.moc"
