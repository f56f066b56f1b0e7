// SPDX-License-Identifier: MIT
// The game on Wayland (run by tests/under_weston.sh in a private weston): it starts and
// takes a move, and the maximise that Qt's own title bar offers there on every window, and
// the one the compositor does from its own keys, are refused without the compositor
// ending the process.
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>
#include <QTest>

#include <memory>

#include "form_controls.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "widgets/StringGrid.h"

namespace {
// The largest size a window took, however briefly, and what it showed the first time it
// was larger both ways.
struct LargestSize : QObject {
    explicit LargestSize(QWidget& window) : largest(window.size()) { window.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* window = static_cast<QWidget*>(watched);
            if (shown.isNull() && window->width() > largest.width() && window->height() > largest.height())
                shown = window->grab().toImage();
            largest = largest.expandedTo(window->size());
        }
        return false;
    }
    QSize largest;
    QImage shown;
};
} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void takesAMove();
    void compositorsMaximiseIsTakenAndGivenBack(); // while the main window has the keyboard
    void maximiseIsRefused_data();
    void maximiseIsRefused();
    void anyOtherSizeGivesWayToItsOwn();
    void stillPlays();

private:
    std::unique_ptr<GameWindows> windows_;
    MainControls ui_; // the main window's controls
    void move(const QString& digits);
};

void WaylandTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    SetUpApplication(*qApp);
    windows_ = std::make_unique<GameWindows>();
    ui_ = MainControls(windows_->main);
    windows_->main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
}

void WaylandTest::move(const QString& digits)
{
    QTest::keyClicks(ui_.Edit1, digits);
    QTest::keyClick(ui_.Edit1, Qt::Key_Space);
}

void WaylandTest::takesAMove()
{
    QTest::mouseClick(ui_.BitBtn2, Qt::LeftButton); // the player moves first
    move(QStringLiteral("13"));
    QCOMPARE(ui_.StringGrid1->cell(1, 1), QStringLiteral("13"));
    QVERIFY(!ui_.StringGrid1->cell(1, 2).isEmpty()); // the program answered
}

void WaylandTest::maximiseIsRefused_data()
{
    QTest::addColumn<bool>("picture");
    QTest::newRow("main window") << false;
    QTest::newRow("picture") << true;
}

void WaylandTest::maximiseIsRefused()
{
    QFETCH(bool, picture);
    if (picture) {
        QTest::mouseClick(ui_.SpeedButton2, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->picture));
    }
    QWidget* window = picture ? static_cast<QWidget*>(&windows_->picture) : static_cast<QWidget*>(&windows_->main);
    const QSize size = window->size();
    const LargestSize seen(*window);
    // What the maximise button of Qt's title bar does.
    window->windowHandle()->setWindowStates(window->windowHandle()->windowStates() | Qt::WindowMaximized);
    QTRY_VERIFY_WITH_TIMEOUT(seen.largest != size, 5000); // the compositor gave it the screen...
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), size, 5000); // ...and it took its own size back
    QVERIFY(!(window->windowHandle()->windowStates() & Qt::WindowMaximized));
    QCOMPARE(window->maximumSize(), size); // fixed again
    window->update();
    QTest::qWait(500); // a repaint at the wrong size was what ended the process
    QVERIFY(window->isVisible());
}

// Weston's Super+Shift+M maximises the window with the keyboard, unasked; a window that
// kept its fixed size then ended the game with a protocol error. The keys go to weston's
// own window on the X server it runs in (KRONSEL_COMPOSITOR_DISPLAY).
void WaylandTest::compositorsMaximiseIsTakenAndGivenBack()
{
    const QString display = qEnvironmentVariable("KRONSEL_COMPOSITOR_DISPLAY");
    if (display.isEmpty())
        QSKIP("weston runs without a keyboard here (its headless backend)");
    MainWindow& window = windows_->main;
    QTRY_VERIFY(window.isActiveWindow()); // the compositor's keys act on the window they go to
    const QSize size = window.size();
    ui_.BitBtn1->setFocus(); // no blinking caret in the form's picture
    const QImage form = window.grab().toImage();
    for (int time = 1; time <= 2; ++time) {
        const LargestSize seen(window);
        QProcess keys;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        keys.setProcessEnvironment(environment);
        keys.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("super+shift+m")});
        QVERIFY2(keys.waitForFinished(10000) && keys.exitCode() == 0, qPrintable(keys.readAllStandardError()));
        // The compositor's maximised size taken, the form drawn as it is in its corner...
        QTRY_VERIFY_WITH_TIMEOUT(seen.largest.width() > size.width() && seen.largest.height() > size.height(), 5000);
        QVERIFY(!seen.shown.isNull());
        QCOMPARE(seen.shown.copy(QRect(QPoint(0, 0), size * seen.shown.devicePixelRatio())), form);
        // ...and the window's own size asked back.
        QTRY_COMPARE_WITH_TIMEOUT(window.size(), size, 5000);
        QTRY_VERIFY(!(window.windowHandle()->windowStates() & Qt::WindowMaximized));
        QCOMPARE(window.maximumSize(), size); // the form is still of fixed size
        window.update();
        QTest::qWait(500); // a repaint at the wrong size was what ended the process
        QVERIFY(window.isVisible());
    }
}

// The window takes whatever size it is given (as by a compositor's resize), unmaximised
// too, and goes back to its own: the form keeps its size.
void WaylandTest::anyOtherSizeGivesWayToItsOwn()
{
    MainWindow& window = windows_->main;
    const QSize size = window.size();
    const LargestSize seen(window);
    window.windowHandle()->resize(size + QSize(80, 60));
    QTRY_VERIFY_WITH_TIMEOUT(seen.largest != size, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(window.size(), size, 5000);
    QCOMPARE(ui_.BitBtn1->geometry(), QRect(0, 0, 204, 40));
    QTest::qWait(300);
    QCOMPARE(window.size(), size); // and stays there
}

void WaylandTest::stillPlays()
{
    move(QStringLiteral("24"));
    QCOMPARE(ui_.StringGrid1->cell(2, 1), QStringLiteral("24"));
    QVERIFY(!ui_.StringGrid1->cell(2, 2).isEmpty());
}

QTEST_MAIN(WaylandTest)
#include "tst_wayland.moc"
