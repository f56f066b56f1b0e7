// SPDX-License-Identifier: MIT
// The picture and rules windows' places and who has the keyboard under a window manager
// that frames windows (run by tests/under_window_manager.sh on a private X server). Frames
// and the input focus are read from the X server itself, in device pixels, not from Qt's
// idea of them; keys are typed through the X server to whichever window it has focused.
//
// Every wait is bounded by the clock, and so is every tool run: a window manager that never
// frames or focuses a window fails the check that waited for it, and the run goes on.
#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/RulesDialog.h"

namespace {

constexpr int ToolTime = 5000; // ms an X tool may take on a loaded machine
constexpr int FrameTime = 5000; // ms a window manager may take to frame a window
constexpr int SettleTime = 3000; // ms it may take to put a window where it belongs

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(ToolTime)) {
        process.kill();
        process.waitForFinished(ToolTime);
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void type(const QString& key) { run(QStringLiteral("xdotool"), {QStringLiteral("key"), key}); }

int field(const QString& text, const QString& name)
{
    const QRegularExpression pattern(QRegularExpression::escape(name) + QStringLiteral(":\\s*(-?\\d+)"));
    // The pattern is made of the name: it cannot be made once for all.
    const QRegularExpressionMatch match = pattern.match(text); // clazy:exclude=use-static-qregularexpression
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString id(const QWidget& window) { return QString::number(window.winId()); }

// The four numbers of an xprop answer such as _NET_FRAME_EXTENTS or _NET_WORKAREA.
QRegularExpressionMatch fourNumbers(const QString& property)
{
    static const QRegularExpression pattern(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
    return pattern.match(property);
}

// The window's frame on the screen as the window manager made it, or nothing while the
// window is not framed and mapped.
std::optional<QRect> frameOnScreen(const QWidget& window)
{
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id(window)});
    if (!info.contains(QStringLiteral("IsViewable")))
        return std::nullopt;
    const QString extents =
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), id(window), QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch m = fourNumbers(extents);
    if (!m.hasMatch())
        return std::nullopt;
    const int left = m.captured(1).toInt();
    const int right = m.captured(2).toInt();
    const int top = m.captured(3).toInt();
    const int bottom = m.captured(4).toInt();
    if (left + right + top + bottom == 0)
        return std::nullopt;
    const QRect client(field(info, QStringLiteral("Absolute upper-left X")),
                       field(info, QStringLiteral("Absolute upper-left Y")),
                       field(info, QStringLiteral("Width")), field(info, QStringLiteral("Height")));
    return client.adjusted(-left, -top, right, bottom);
}

// An empty rectangle when the window is not framed in time.
QRect waitForFrame(const QWidget& window)
{
    std::optional<QRect> frame;
    (void)QTest::qWaitFor([&] { return bool(frame = frameOnScreen(window)); }, FrameTime);
    return frame.value_or(QRect());
}

// The screen without the window manager's panels, as it tells it.
QRect screenInDevicePixels()
{
    const QString area = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")});
    const QRegularExpressionMatch m = fourNumbers(area);
    if (m.hasMatch())
        return QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    return QRect(0, 0, field(info, QStringLiteral("Width")), field(info, QStringLiteral("Height")));
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where the picture's frame belongs: against the main window's right frame edge, top
// edges level; where the screen ends there, against its left edge; where it ends on both
// sides, pulled back onto it from whichever side needs the shorter way. Never off the
// screen: pulled down where the main window reaches above it, up where the screen ends below.
QPoint pictureCorner(const QRect& mainFrame, const QSize& pictureFrame)
{
    const QRect screen = screenInDevicePixels();
    const int top = std::clamp(mainFrame.top(), screen.top(), screen.bottom() + 1 - pictureFrame.height());
    const int right = mainFrame.left() + mainFrame.width();
    const int left = mainFrame.left() - pictureFrame.width();
    const int rightPull = std::max(right + pictureFrame.width() - (screen.right() + 1), 0);
    const int leftPull = std::max(screen.left() - left, 0);
    if (rightPull == 0)
        return {right, top};
    if (leftPull == 0)
        return {left, top};
    return {rightPull <= leftPull ? screen.right() + 1 - pictureFrame.width() : screen.left(), top};
}

// Where the rules window's frame opens the first time: centred over the main window's by
// the outer sizes of both, halved toward zero; where that leaves the screen, the least move
// back onto it.
QPoint rulesCorner(const QRect& mainFrame, const QSize& rulesFrame)
{
    const QRect screen = screenInDevicePixels();
    const auto axis = [](int start, int length, int areaStart, int areaLength) {
        return length >= areaLength ? areaStart : std::clamp(start, areaStart, areaStart + areaLength - length);
    };
    return {axis(mainFrame.left() + (mainFrame.width() - rulesFrame.width()) / 2, rulesFrame.width(),
                 screen.left(), screen.width()),
            axis(mainFrame.top() + (mainFrame.height() - rulesFrame.height()) / 2, rulesFrame.height(),
                 screen.top(), screen.height())};
}

// The window that has the keyboard, as the X server says.
QString inputFocus()
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed();
}

} // namespace

// Counts the times a window became the active one.
struct Activations : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::WindowActivate;
        return false;
    }
};

class WindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void firstOpeningIsBesideTheMainWindow();
    void secondPressKeepsThePlace();
    void reopeningAfterCloseIsBesideAgain();
    void followsTheMovedMainWindow();
    void staysRightAtTheLeftScreenEdge();
    void goesLeftAtTheRightScreenEdge();
    void rulesCentredAndGiveTheKeyboardBack();
    void rulesReopenWhereTheyWere();

private:
    // Above scale 1 Qt rounds a frame of an odd number of device pixels to whole
    // logical pixels, so a corner can only be placed to within one logical pixel.
    int slack() const
    {
        const qreal ratio = windows_->main.devicePixelRatioF();
        return ratio > 1 ? int(std::ceil(ratio)) : 0;
    }
    bool near(QPoint a, QPoint b) const
    {
        return std::abs(a.x() - b.x()) <= slack() && std::abs(a.y() - b.y()) <= slack();
    }
    // F2 as the player types it, to the window the X server gives the keyboard, which
    // must be the main window's.
    void pressPictureButton();
    void moveMainWindowTo(QPoint deviceCorner);
    void checkKeyboardInMainWindow();
    // Waits until the picture has settled where it belongs and checks it stays there.
    void checkPictureBeside();
    // F1 typed; `whileOpen` runs while the rules window has the keyboard, and must close
    // it; then the keyboard is back in the main window.
    void withRulesOpen(const std::function<void(QWidget& rules, const QRect& frame)>& whileOpen);

    std::unique_ptr<GameWindows> windows_;
    QToolButton* pictureButton_ = nullptr;
    std::optional<QPoint> rulesMovedTo_; // device pixels
};

void WindowManagerTest::initTestCase()
{
    SetUpApplication(*qApp);
    windows_ = std::make_unique<GameWindows>();
    windows_->main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
    QVERIFY2(!waitForFrame(windows_->main).isEmpty(), "the window manager never framed the main window");
    pictureButton_ = windows_->main.findChild<QToolButton*>(QStringLiteral("SpeedButton2"));
    QVERIFY(pictureButton_);
    // A window manager that has only just started may leave a new window unfocused (xfwm4
    // does at times), or take the keyboard back for a window of its own; the player would
    // click into the game before typing.
    const auto focusedAndSteady = [&] {
        if (!QTest::qWaitFor([&] { return inputFocus() == id(windows_->main); }, 3000))
            return false;
        QTest::qWait(500);
        return inputFocus() == id(windows_->main);
    };
    for (int click = 0; click < 3 && !focusedAndSteady(); ++click) {
        qInfo("the window manager left the new main window unfocused: activated as a click would");
        run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), id(windows_->main)});
    }
    checkKeyboardInMainWindow();
}

void WindowManagerTest::pressPictureButton()
{
    QCOMPARE(inputFocus(), id(windows_->main));
    type(QStringLiteral("F2"));
}

void WindowManagerTest::moveMainWindowTo(QPoint deviceCorner)
{
    const qreal ratio = windows_->main.devicePixelRatioF();
    const QRect before = waitForFrame(windows_->main);
    // Wholly on the screen: window managers keep a window there.
    const QRect screen = screenInDevicePixels();
    deviceCorner = {std::clamp(deviceCorner.x(), screen.left(), screen.right() + 1 - before.width()),
                    std::clamp(deviceCorner.y(), screen.top(), screen.bottom() + 1 - before.height())};
    windows_->main.move(QPoint(int(deviceCorner.x() / ratio), int(deviceCorner.y() / ratio)));
    QRect now;
    QVERIFY2(QTest::qWaitFor([&] { return near((now = waitForFrame(windows_->main)).topLeft(), deviceCorner); },
                             SettleTime),
             qPrintable(QStringLiteral("main window at %1 (was %2), not at %3,%4")
                            .arg(describe(now), describe(before))
                            .arg(deviceCorner.x())
                            .arg(deviceCorner.y())));
}

void WindowManagerTest::checkPictureBeside()
{
    const QRect mainFrame = waitForFrame(windows_->main);
    QVERIFY2(!mainFrame.isEmpty(), "the main window is not framed");
    QRect picture = waitForFrame(windows_->picture);
    QVERIFY2(!picture.isEmpty(), "the picture window was never framed");
    QPoint expected = pictureCorner(mainFrame, picture.size());
    const bool placed = QTest::qWaitFor(
        [&] {
            picture = waitForFrame(windows_->picture);
            expected = pictureCorner(mainFrame, picture.size());
            return near(picture.topLeft(), expected);
        },
        SettleTime);
    QVERIFY2(placed, qPrintable(QStringLiteral("picture frame %1, expected at %2,%3 beside the main frame %4")
                                    .arg(describe(picture))
                                    .arg(expected.x())
                                    .arg(expected.y())
                                    .arg(describe(mainFrame))));
    QTest::qWait(300); // no late jump once the window manager is done
    const QRect settled = waitForFrame(windows_->picture);
    QCOMPARE(settled, picture);
    const QRect screen = screenInDevicePixels();
    QVERIFY2(screen.contains(settled), "the picture window leaves the screen");
    if (qEnvironmentVariableIntValue("KRONSEL_EXPECT_PULLED_IN")) { // the screen is too narrow
        QVERIFY(mainFrame.left() + mainFrame.width() + settled.width() > screen.right() + 1);
        QVERIFY(settled.right() >= screen.right() - slack());
    } else if (mainFrame.left() + mainFrame.width() + settled.width() <= screen.right() + 1) {
        QVERIFY(std::abs(settled.left() - (mainFrame.left() + mainFrame.width())) <= slack());
    } else { // no room on the right
        QVERIFY(std::abs(settled.right() + 1 - mainFrame.left()) <= slack());
    }
    if (mainFrame.top() >= screen.top() && mainFrame.top() + settled.height() <= screen.bottom() + 1)
        QVERIFY2(std::abs(settled.top() - mainFrame.top()) <= slack(), "top edges not level");
    checkKeyboardInMainWindow();
}

void WindowManagerTest::checkKeyboardInMainWindow()
{
    const QString main = id(windows_->main);
    QString focus;
    QVERIFY2(QTest::qWaitFor([&] { return (focus = inputFocus()) == main; }, SettleTime),
             qPrintable(QStringLiteral("the keyboard is in window %1, not in the main window %2").arg(focus, main)));
    QTest::qWait(500); // no late hand-over once the window manager is done
    QCOMPARE(inputFocus(), main);
    QCOMPARE(QApplication::activeWindow(), &windows_->main);
}

void WindowManagerTest::firstOpeningIsBesideTheMainWindow()
{
    QVERIFY(!windows_->picture.isVisible());
    // Shown without taking the keyboard even for a moment, where the window manager
    // heeds that: nothing to take back.
    Activations activations;
    windows_->picture.installEventFilter(&activations);
    pressPictureButton();
    checkPictureBeside();
    if (!qEnvironmentVariableIntValue("KRONSEL_WM_FOCUSES_NEW_WINDOWS"))
        QCOMPARE(activations.count, 0);
}

void WindowManagerTest::secondPressKeepsThePlace()
{
    const QRect before = waitForFrame(windows_->picture);
    pressPictureButton();
    QTest::qWait(300);
    QCOMPARE(waitForFrame(windows_->picture), before);
    checkPictureBeside();
}

void WindowManagerTest::reopeningAfterCloseIsBesideAgain()
{
    QVERIFY(windows_->picture.close());
    QVERIFY(QTest::qWaitFor([&] { return !frameOnScreen(windows_->picture); }, FrameTime));
    pressPictureButton();
    checkPictureBeside();
}

void WindowManagerTest::followsTheMovedMainWindow()
{
    const QRect screen = screenInDevicePixels();
    const QRect before = waitForFrame(windows_->main);
    // Somewhere else, with room on the right where the screen has it.
    const int x = std::min(before.left() + 40, screen.right() + 1 - before.width() - 300);
    const int y = before.top() + 30 <= screen.height() / 2 ? before.top() + 30 : screen.height() / 4;
    moveMainWindowTo({x == before.left() ? x + 20 : x, y});
    pressPictureButton();
    checkPictureBeside();
}

void WindowManagerTest::staysRightAtTheLeftScreenEdge()
{
    moveMainWindowTo({screenInDevicePixels().left(), waitForFrame(windows_->main).top()});
    pressPictureButton();
    checkPictureBeside();
}

void WindowManagerTest::goesLeftAtTheRightScreenEdge()
{
    if (qEnvironmentVariableIntValue("KRONSEL_EXPECT_PULLED_IN"))
        QSKIP("no room on either side of the main window on this screen");
    const QRect screen = screenInDevicePixels();
    const QRect before = waitForFrame(windows_->main);
    moveMainWindowTo({screen.right() + 1 - before.width(), before.top()});
    pressPictureButton();
    checkPictureBeside();
    QVERIFY(waitForFrame(windows_->picture).right() < waitForFrame(windows_->main).left());
}

void WindowManagerTest::withRulesOpen(const std::function<void(QWidget&, const QRect&)>& whileOpen)
{
    QCOMPARE(inputFocus(), id(windows_->main));
    QString focusWhileOpen;
    QString rules;
    bool opened = false;
    QTimer probe;
    QTimer::singleShot(0, &probe, [] { type(QStringLiteral("F1")); });
    probe.setInterval(100);
    connect(&probe, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || QApplication::activeWindow() != modal)
            return;
        opened = true;
        probe.stop();
        rules = id(*modal);
        // Where the window manager framed it, once the game has placed it.
        QTest::qWait(300);
        QRect frame = waitForFrame(*modal);
        QTest::qWait(300);
        (void)QTest::qWaitFor([&] { return (frame = waitForFrame(*modal)) == waitForFrame(*modal); }, SettleTime);
        focusWhileOpen = inputFocus();
        if (focusWhileOpen == rules)
            whileOpen(*modal, frame);
        if (modal->isVisible()) // a check failed: not left open
            modal->close();
    });
    probe.start();
    QVERIFY2(QTest::qWaitFor([&] { return opened; }, SettleTime), "F1 never opened the rules window");
    QVERIFY(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, SettleTime));
    QCOMPARE(focusWhileOpen, rules);
    checkKeyboardInMainWindow();
}

// The rules window, opened with F1, centred over the main window and closed with Enter
// on its button: then the keyboard is back in the main window, not in the open picture.
void WindowManagerTest::rulesCentredAndGiveTheKeyboardBack()
{
    QVERIFY(windows_->picture.isVisible());
    // Room above and below, so the centred window is not held at the screen's top.
    const QRect screen = screenInDevicePixels();
    moveMainWindowTo({screen.width() / 4, screen.height() / 3});
    const QRect mainFrame = waitForFrame(windows_->main);
    QRect rules;
    withRulesOpen([&](QWidget& window, const QRect& frame) {
        rules = frame;
        // The player drags it elsewhere before closing it, once the game has done placing it.
        QTest::qWait(1200);
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id(window)});
        const QPoint client(field(info, QStringLiteral("Absolute upper-left X")),
                            field(info, QStringLiteral("Absolute upper-left Y")));
        run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), id(window), QString::number(client.x() - 70),
                                        QString::number(client.y() + 50)});
        QRect moved;
        (void)QTest::qWaitFor([&] { return (moved = waitForFrame(window)).topLeft() != frame.topLeft(); }, SettleTime);
        QTest::qWait(300);
        rulesMovedTo_ = waitForFrame(window).topLeft();
        type(QStringLiteral("Return"));
    });
    QVERIFY(!rules.isEmpty());
    QVERIFY2(rulesMovedTo_ && !near(*rulesMovedTo_, rules.topLeft()), "the rules window could not be moved");
    QPoint expected = rulesCorner(mainFrame, rules.size());
    // Taller than the screen (at scale 2): the window manager decides how it overhangs.
    if (rules.height() > screenInDevicePixels().height())
        expected.setY(rules.top());
    QVERIFY2(near(rules.topLeft(), expected),
             qPrintable(QStringLiteral("rules frame %1, expected at %2,%3 over the main frame %4")
                            .arg(describe(rules))
                            .arg(expected.x())
                            .arg(expected.y())
                            .arg(describe(mainFrame))));
}

// Opened again after the main window has moved: where it was when it closed.
void WindowManagerTest::rulesReopenWhereTheyWere()
{
    if (!rulesMovedTo_)
        QSKIP("the rules window was not opened and moved");
    const QRect screen = screenInDevicePixels();
    moveMainWindowTo({screen.width() / 8, screen.height() / 5});
    QRect rules;
    withRulesOpen([&](QWidget&, const QRect& frame) {
        rules = frame;
        type(QStringLiteral("Return"));
    });
    QVERIFY2(near(rules.topLeft(), *rulesMovedTo_),
             qPrintable(QStringLiteral("rules frame %1, not where it closed, %2,%3")
                            .arg(describe(rules))
                            .arg(rulesMovedTo_->x())
                            .arg(rulesMovedTo_->y())));
}

QTEST_MAIN(WindowManagerTest)
#include "tst_windowmanager.moc"
