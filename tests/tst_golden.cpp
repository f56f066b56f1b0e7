// SPDX-License-Identifier: MIT
// What the user sees, pixel by pixel: each window rendered offscreen in the states that
// matter, compared exactly with the reference images of the running Qt's set
// (tests/golden/<Qt version>, see golden_images.h).
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QProcess>
#include <QRawFont>
#include <QStyle>
#include <QTimer>
#include <QTest>

#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "game/Board.h"
#include "golden_images.h"
#include "main_window_fixture.h"
#include "ui/Application.h"
#include "ui/KeyboardAndPlacement.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/RulesDialog.h"

namespace {

// The seed the references were made with: it picks the commentary in the log.
constexpr std::uint32_t Seed = 2024;

// The main and rules windows hold scroll bars as wide as Windows' setting is (17 pixels by
// default); the references have Qt's own 16, which Windows draws only when set so, as
// scripts/windows test sets its Wine. The text is drawn as on Linux.
#ifdef Q_OS_WIN
#define SKIP_IMAGE_WITH_SCROLL_BAR()                                                              \
    do {                                                                                          \
        const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);        \
        if (extent != 16)                                                                         \
            QSKIP(qPrintable(QStringLiteral("this Windows' scroll bars are %1 pixels wide, "      \
                                            "the references' 16").arg(extent)));                  \
    } while (false)
#else
#define SKIP_IMAGE_WITH_SCROLL_BAR()                                                              \
    do {                                                                                          \
    } while (false)
#endif

} // namespace

class GoldenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void mainWindowAtStartUp();
    void realStartUpShowsTheMainWindowAlone_data();
    void realStartUpShowsTheMainWindowAlone();
#ifdef Q_OS_WIN
    void realStartUpOnAScaledScreen_data();
    void realStartUpOnAScaledScreen();
#endif
    void mainWindowGameUnderWayWithError();
    void mainWindowFinishedGame_data();
    void mainWindowFinishedGame();
    void picture_data();
    void picture();
    void rulesWindow_data();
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

void GoldenTest::mainWindowAtStartUp()
{
    SKIP_IMAGE_WITH_SCROLL_BAR();
    Game g(Seed);
    QVERIFY(g.active());
    COMPARE_GOLDEN(shot(*g.form), QStringLiteral("main-startup"));
}

void GoldenTest::realStartUpShowsTheMainWindowAlone_data()
{
    QTest::addColumn<bool>("ownPlatform");
    QTest::addColumn<QString>("platform");
    QTest::newRow("offscreen") << false << QStringLiteral("offscreen");
#ifdef Q_OS_WIN
    // The platform the game picks for itself when started from Explorer.
    QTest::newRow("windows") << true << QStringLiteral("windows");
#endif
}

// Starts the game's own main() as the player starts it, watched by the start-up probe;
// its report, the probe's images in `out`. With `press`, the probe presses that button of
// the first window and reports what shows then.
static QStringList startRealGame(const QTemporaryDir& out, bool ownPlatform, const QString& press = {})
{
    QProcess game;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (ownPlatform)
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KRONSEL_PROBE_PLUGIN_DIR));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("kronselstartupprobe"));
    env.insert(QStringLiteral("KRONSEL_PROBE_DIR"), out.path());
    if (!press.isEmpty())
        env.insert(QStringLiteral("KRONSEL_PROBE_PRESS"), press);
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(out.path());
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(QStringLiteral(KRONSEL_GAME), {});
    if (!game.waitForFinished(60000) || game.exitStatus() != QProcess::NormalExit || game.exitCode() != 0)
        return {};
    QFile file(QDir(out.path()).filePath(QStringLiteral("report.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The game's own main() run as the player starts it: no window, another one beside it, or
// the main window without the keyboard or looking otherwise is what the player would meet.
void GoldenTest::realStartUpShowsTheMainWindowAlone()
{
    QFETCH(bool, ownPlatform);
    QFETCH(QString, platform);
    SKIP_IMAGE_WITH_SCROLL_BAR();
    QTemporaryDir out;
    const QStringList report = startRealGame(out, ownPlatform);
    QVERIFY2(!report.isEmpty(), "the game did not start and end as the probe ends it");
    QVERIFY(report.contains(QStringLiteral("platform ") + platform));
    const QStringList shown = report.filter(QRegularExpression(QStringLiteral("^shown ")));
    QCOMPARE(shown.size(), 1); // the main window, and neither the picture nor the rules
    const QStringList main = shown.first().split(u' ');
    QCOMPARE(main.mid(3).join(u' '), QStringLiteral("Логическая игра \"Кронсель\" - версия 1"));
    QCOMPARE(main.at(2), QStringLiteral("1")); // active
    QVERIFY(report.contains(QStringLiteral("focus BitBtn1"))); // Enter starts a game at once
    const QImage image = QImage(QDir(out.path()).filePath(main.at(1))).convertToFormat(QImage::Format_RGB32);
    COMPARE_GOLDEN(image, QStringLiteral("main-startup"));
}

#ifdef Q_OS_WIN
namespace {

// The screen's scale as Windows' display settings set it, for the programs started
// meanwhile; the earlier setting comes back after.
class ScreenDpi {
public:
    explicit ScreenDpi(DWORD dpi)
    {
        DWORD size = sizeof old_;
        had_ = ::RegGetValueW(HKEY_CURRENT_USER, Key, L"LogPixels", RRF_RT_REG_DWORD, nullptr, &old_, &size) == ERROR_SUCCESS;
        set_ = ::RegSetKeyValueW(HKEY_CURRENT_USER, Key, L"LogPixels", REG_DWORD, &dpi, sizeof dpi) == ERROR_SUCCESS;
    }
    ~ScreenDpi()
    {
        if (had_)
            ::RegSetKeyValueW(HKEY_CURRENT_USER, Key, L"LogPixels", REG_DWORD, &old_, sizeof old_);
        else
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, Key, L"LogPixels");
    }
    ScreenDpi(const ScreenDpi&) = delete;
    ScreenDpi& operator=(const ScreenDpi&) = delete;
    bool isSet() const { return set_; }

private:
    static constexpr const wchar_t* Key = L"Control Panel\\Desktop";
    DWORD old_ = 0;
    bool had_ = false;
    bool set_ = false;
};

} // namespace

void GoldenTest::realStartUpOnAScaledScreen_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("150 %") << 144;
    QTest::newRow("200 %") << 192;
}

// The real game on a screen Windows scales by 1.5 and 2: both windows scaled whole, nothing
// cut, and drawn as the references of that scale where the Linux build has them (the main
// window at 2, the picture at both).
void GoldenTest::realStartUpOnAScaledScreen()
{
    QFETCH(int, dpi);
    if (!qEnvironmentVariableIsSet("KRONSEL_GOLDEN_SCALED_SCREEN"))
        QSKIP("scales the screen of every program started meanwhile: run alone (tst_golden_scaled_screen)");
    const qreal ratio = dpi / 96.0;
    QTemporaryDir out;
    QStringList report;
    {
        const ScreenDpi scaled{DWORD(dpi)};
        QVERIFY(scaled.isSet());
        report = startRealGame(out, true, QStringLiteral("SpeedButton2"));
    }
    QVERIFY2(!report.isEmpty(), "the game did not start and end as the probe ends it");
    QVERIFY(report.contains(QStringLiteral("platform windows")));
    QImage main;
    QImage picture;
    for (const QString& line : report.filter(QRegularExpression(QStringLiteral("^shown ")))) {
        const QStringList fields = line.split(u' ');
        const QImage image = QImage(QDir(out.path()).filePath(fields.at(1))).convertToFormat(QImage::Format_RGB32);
        const QString title = fields.mid(3).join(u' ');
        if (title == QStringLiteral("Логическая игра \"Кронсель\" - версия 1"))
            main = image;
        else if (title == QStringLiteral("Рисунок \"Кронсель\""))
            picture = image;
    }
    QVERIFY2(!main.isNull() && !picture.isNull(), qPrintable(report.join(u'\n')));
    // The form's own size, scaled: the window neither cut nor grown.
    Game g(Seed);
    QCOMPARE(main.size(), (QSizeF(g.form->size()) * ratio).toSize());
    if (ratio == 2)
        COMPARE_GOLDEN_AT(main, QStringLiteral("main-startup"), ratio);
    COMPARE_GOLDEN_AT(picture, QStringLiteral("picture-start"), ratio);
}
#endif

void GoldenTest::mainWindowGameUnderWayWithError()
{
    SKIP_IMAGE_WITH_SCROLL_BAR();
    Game g(Seed);
    QVERIFY(g.active());
    g.start(GameMode::PlayerFirst);
    g.play([&g] { return g.firstFree(); }, 5);
    g.move(QStringLiteral("12")); // a side of the polygon: refused
    COMPARE_GOLDEN(shot(*g.form), QStringLiteral("main-game-error"));
}

void GoldenTest::mainWindowFinishedGame_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("golden");
    QTest::newRow("active") << true << "main-finished";
    // While the rules window or another program has the keyboard: the log stays lime on black.
    QTest::newRow("inactive") << false << "main-finished-inactive";
}

void GoldenTest::mainWindowFinishedGame()
{
    QFETCH(bool, active);
    QFETCH(QString, golden);
    SKIP_IMAGE_WITH_SCROLL_BAR();
    Game g(Seed);
    QVERIFY(g.active());
    g.start(GameMode::ProgramFirst);
    g.play([&g] { return g.firstFree(); });
    QCOMPARE(g.position().ProgramMoves + g.position().PlayerMoves, ConnectionCount);
    QWidget other; // another window with the keyboard
    if (!active) {
        QVERIFY(showActive(other));
        QVERIFY(!g->isActiveWindow());
    }
    COMPARE_GOLDEN(shot(*g.form), golden);
}

void GoldenTest::picture_data()
{
    QTest::addColumn<bool>("fullBoard");
    QTest::addColumn<bool>("secondGame");
    QTest::addColumn<QString>("golden");
    QTest::newRow("starting board") << false << false << "picture-start";
    QTest::newRow("full board") << true << false << "picture-full";
    // Drawn over the finished game's picture: any of its lines left anywhere would show.
    QTest::newRow("second game") << true << true << "picture-second-game";
}

void GoldenTest::picture()
{
    QFETCH(bool, fullBoard);
    QFETCH(bool, secondGame);
    QFETCH(QString, golden);
    BoardCells start;
    ResetBoard(start);
    std::optional<Game> g;
    if (fullBoard) {
        g.emplace(Seed);
        g->start(GameMode::PlayerFirst);
        g->play([&g] { return g->firstFree(); });
        QCOMPARE(g->position().ProgramMoves + g->position().PlayerMoves, ConnectionCount);
    }
    PictureWindow picture(g ? g->board() : start);
    QVERIFY(showActive(picture));
    picture.redrawTimer()->stop();
    picture.drawPicture();
    if (secondGame) {
        if (!g)
            QFAIL("a second game follows the full board's game");
        g->start(GameMode::ProgramFirst);
        g->play([&g] { return g->firstFree(); }, 2);
        QCOMPARE(g->position().ProgramMoves + g->position().PlayerMoves, 5);
        picture.drawPicture();
    }
    COMPARE_GOLDEN(shot(picture), golden);
}

void GoldenTest::rulesWindow_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("golden");
    QTest::newRow("active") << true << "rules";
    // Another program's window has the keyboard: the headings keep their colours.
    QTest::newRow("inactive") << false << "rules-inactive";
}

void GoldenTest::rulesWindow()
{
    QFETCH(bool, active);
    QFETCH(QString, golden);
    SKIP_IMAGE_WITH_SCROLL_BAR();
    QWidget main;
    main.setGeometry(120, 80, 612, 173);
    QVERIFY(showActive(main));
    RulesDialog rules;
    QImage image;
    if (active) {
        const WhileModal modal([&](QWidget&) {
            if (waitUntilActive(rules))
                image = shot(rules);
        });
        KeyboardAndPlacement placement(main);
        placement.openModal(rules); // the way the main window's help button opens it
    } else {
        // Shown without its modal loop, which would keep any other window from the keyboard.
        rules.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rules));
        QWidget other;
        QVERIFY(showActive(other));
        QVERIFY(!rules.isActiveWindow());
        image = shot(rules);
    }
    QVERIFY(!image.isNull());
    COMPARE_GOLDEN(image, golden);
}

QTEST_MAIN(GoldenTest)
#include "tst_golden.moc"
