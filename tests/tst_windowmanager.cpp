// SPDX-License-Identifier: MIT
// The picture window's place under a window manager that frames windows (run by
// tests/under_window_manager.sh on a private X server). The frames are read from the X server
// itself, in device pixels, not from Qt's idea of them.
#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/RulesDialog.h"

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

int field(const QString& text, const QString& name)
{
    const QRegularExpression pattern(QRegularExpression::escape(name) + QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The window's frame on the screen as the window manager made it, or nothing while the
// window is not framed and mapped.
std::optional<QRect> frameOnScreen(const QWidget& window)
{
    const QString id = QString::number(window.winId());
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    if (!info.contains(QStringLiteral("IsViewable")))
        return std::nullopt;
    const QString extents = run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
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

QRect screenInDevicePixels()
{
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    return QRect(0, 0, field(info, QStringLiteral("Width")), field(info, QStringLiteral("Height")));
}

// Where the picture's frame belongs: against the main window's right frame edge, top
// edges level; where the screen ends there, against its left edge; where it ends on both
// sides, pulled back onto it from whichever side needs the shorter way.
QPoint expectedCorner(const QRect& mainFrame, const QSize& pictureFrame)
{
    const QRect screen = screenInDevicePixels();
    const int top = std::max(std::min(mainFrame.top(), screen.bottom() + 1 - pictureFrame.height()), 0);
    const int right = mainFrame.left() + mainFrame.width();
    const int left = mainFrame.left() - pictureFrame.width();
    const int rightPull = std::max(right + pictureFrame.width() - (screen.right() + 1), 0);
    const int leftPull = std::max(-left, 0);
    if (rightPull == 0)
        return {right, top};
    if (leftPull == 0)
        return {left, top};
    return {rightPull <= leftPull ? screen.right() + 1 - pictureFrame.width() : 0, top};
}

// The window that has the keyboard, as the X server says.
QString inputFocus()
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed();
}

// An empty rectangle when the window is not framed within 5 s.
QRect waitForFrame(const QWidget& window)
{
    const QDeadlineTimer deadline(5000);
    std::optional<QRect> frame = frameOnScreen(window);
    while (!frame && !deadline.hasExpired()) {
        QTest::qWait(20);
        frame = frameOnScreen(window);
    }
    return frame.value_or(QRect());
}

} // namespace

class WindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void firstOpeningIsBesideTheMainWindow();
    void secondPressKeepsThePlace();
    void reopeningAfterCloseIsBesideAgain();
    void followsTheMovedMainWindow();
    void goesLeftAtTheRightScreenEdge();
    void rulesGiveTheKeyboardBack();

private:
    // F2 as the player types it, to whichever window the X server gives the keyboard.
    void pressPictureButton() { run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F2")}); }
    void checkKeyboardInMainWindow();
    // Waits until the picture has settled where it belongs and checks it stays there.
    void checkPictureBeside();

    std::unique_ptr<GameWindows> windows_;
    QToolButton* pictureButton_ = nullptr;
};

void WindowManagerTest::initTestCase()
{
    SetUpApplication(*qApp);
    windows_ = std::make_unique<GameWindows>();
    windows_->main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
    QVERIFY(!waitForFrame(windows_->main).isEmpty());
    pictureButton_ = windows_->main.findChild<QToolButton*>(QStringLiteral("SpeedButton2"));
    QVERIFY(pictureButton_);
}

void WindowManagerTest::checkPictureBeside()
{
    // Above scale 1 Qt rounds a frame of an odd number of device pixels to whole
    // logical pixels, so the corner can only be placed to within one logical pixel.
    const qreal ratio = windows_->picture.devicePixelRatioF();
    const int slack = ratio > 1 ? int(std::ceil(ratio)) : 0;
    const auto near = [slack](QPoint a, QPoint b) {
        return std::abs(a.x() - b.x()) <= slack && std::abs(a.y() - b.y()) <= slack;
    };
    const QRect mainFrame = waitForFrame(windows_->main);
    QRect picture = waitForFrame(windows_->picture);
    const QPoint expected = expectedCorner(mainFrame, picture.size());
    QTRY_VERIFY_WITH_TIMEOUT(near((picture = waitForFrame(windows_->picture)).topLeft(), expected), 3000);
    QTest::qWait(300); // no late jump once the window manager is done
    const QRect settled = waitForFrame(windows_->picture);
    QCOMPARE(settled, picture);
    QVERIFY2(screenInDevicePixels().contains(settled), "the picture window leaves the screen");
    if (qEnvironmentVariableIntValue("KRONSEL_EXPECT_PULLED_IN")) { // the screen is too narrow
        QVERIFY(mainFrame.left() + mainFrame.width() + settled.width() > screenInDevicePixels().width());
        QVERIFY(settled.right() >= screenInDevicePixels().right() - slack);
    } else if (mainFrame.left() + mainFrame.width() + settled.width() <= screenInDevicePixels().width()) {
        QVERIFY(std::abs(settled.left() - (mainFrame.left() + mainFrame.width())) <= slack);
    } else { // no room on the right
        QVERIFY(std::abs(settled.right() + 1 - mainFrame.left()) <= slack);
    }
    QCOMPARE(settled.top(), mainFrame.top());
    checkKeyboardInMainWindow();
}

void WindowManagerTest::checkKeyboardInMainWindow()
{
    const QString main = QString::number(windows_->main.winId());
    QTRY_COMPARE(inputFocus(), main);
    QTest::qWait(500); // no late hand-over once the window manager is done
    QCOMPARE(inputFocus(), main);
    QCOMPARE(QApplication::activeWindow(), &windows_->main);
}

void WindowManagerTest::firstOpeningIsBesideTheMainWindow()
{
    QVERIFY(!windows_->picture.isVisible());
    pressPictureButton();
    checkPictureBeside();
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
    QTRY_VERIFY(!frameOnScreen(windows_->picture));
    pressPictureButton();
    checkPictureBeside();
}

void WindowManagerTest::followsTheMovedMainWindow()
{
    const QRect before = waitForFrame(windows_->main);
    windows_->main.move(windows_->main.frameGeometry().topLeft() - QPoint(40, 30));
    QTRY_VERIFY(waitForFrame(windows_->main).topLeft() != before.topLeft());
    pressPictureButton();
    checkPictureBeside();
}

void WindowManagerTest::goesLeftAtTheRightScreenEdge()
{
    if (qEnvironmentVariableIntValue("KRONSEL_EXPECT_PULLED_IN"))
        QSKIP("no room on either side of the main window on this screen");
    const QRect screen = screenInDevicePixels();
    const QRect before = waitForFrame(windows_->main);
    const qreal ratio = windows_->main.devicePixelRatioF();
    windows_->main.move(int((screen.right() + 1 - before.width()) / ratio), windows_->main.frameGeometry().top());
    QTRY_VERIFY(waitForFrame(windows_->main).right() >= screen.right() - 1);
    pressPictureButton();
    checkPictureBeside();
    QVERIFY(waitForFrame(windows_->picture).right() < waitForFrame(windows_->main).left());
}

// The rules window, opened with F1 and closed with Enter on its button: then the
// keyboard is back in the main window, not in the open picture.
void WindowManagerTest::rulesGiveTheKeyboardBack()
{
    QVERIFY(windows_->picture.isVisible());
    QString focusWhileOpen;
    QString rules;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F1")});
    });
    QTimer probe;
    probe.setInterval(100);
    connect(&probe, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || QApplication::activeWindow() != modal)
            return;
        opened = true;
        probe.stop();
        QTest::qWait(300);
        focusWhileOpen = inputFocus();
        rules = QString::number(modal->winId());
        if (focusWhileOpen == rules)
            run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
        else
            modal->close();
    });
    probe.start();
    QTRY_VERIFY_WITH_TIMEOUT(opened, 5000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(focusWhileOpen, rules);
    checkKeyboardInMainWindow();
}

QTEST_MAIN(WindowManagerTest)
#include "tst_windowmanager.moc"
