// SPDX-License-Identifier: MIT
// The picture on a screen too narrow for it beside the main window, as a phone's page is:
// below the main window, seen whole and covering none of it, where the desktop's rule would
// pull it back over the main window's right edge.
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "widgets/WindowPlacement.h"

// The picture's frame in a page.
constexpr QSize PictureFrame(233, 255);

class NarrowScreenTest : public QObject {
    Q_OBJECT
private slots:
    void besideOrBelow_data();
    void besideOrBelow();
    void shownBelowAndMovedBackBelow();
};

void NarrowScreenTest::besideOrBelow_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QPoint>("corner");
    const QRect page(0, 0, 628, 1360); // a 390 × 844 phone's page, laid out 628 wide
    const QRect main(0, 0, 620, 203);
    QTest::newRow("wide page: beside") << QRect(0, 0, 1280, 720) << main << QPoint(620, 0);
    QTest::newRow("just wide enough: beside") << QRect(0, 0, 853, 720) << main << QPoint(620, 0);
    QTest::newRow("one pixel short: below") << QRect(0, 0, 852, 720) << main << QPoint(0, 203);
    QTest::newRow("phone: below") << page << main << QPoint(0, 203);
    QTest::newRow("main moved: below it") << page << main.translated(5, 300) << QPoint(5, 503);
    QTest::newRow("room on the left: beside") << QRect(0, 0, 1000, 720) << main.translated(300, 40)
                                              << QPoint(67, 40);
    QTest::newRow("main moved right: beside on its left") << page << main.translated(500, 0)
                                                          << QPoint(267, 0);
    QTest::newRow("too narrow for the picture below: pulled in") << QRect(0, 0, 390, 844)
                                                                 << main.translated(200, 0) << QPoint(157, 203);
    QTest::newRow("main hanging off the left: pulled in") << page << main.translated(-40, 0) << QPoint(0, 203);
    QTest::newRow("no room below: above") << page << main.translated(0, 1360 - 203) << QPoint(0, 1360 - 203 - 255);
    QTest::newRow("just room below") << QRect(0, 0, 628, 458) << main << QPoint(0, 203);
    QTest::newRow("no room anywhere: pulled up into the page") << QRect(0, 0, 628, 390) << main
                                                               << QPoint(0, 390 - 255);
    QTest::newRow("page not at the origin") << QRect(0, 30, 628, 1000) << main.translated(0, 30) << QPoint(0, 233);
}

void NarrowScreenTest::besideOrBelow()
{
    QFETCH(QRect, area);
    QFETCH(QRect, anchor);
    QFETCH(QPoint, corner);
    QCOMPARE(BesideOrBelowCorner(anchor, PictureFrame, area), corner);
}

// As a phone's page places it.
QPoint belowOnNarrowScreens(const QRect& anchorFrame, QSize ownFrame)
{
    return BesideOrBelowCorner(anchorFrame, ownFrame, AreaHolding(anchorFrame));
}

// The rule as the windows are shown: placed before its first show and after, and moved
// back there by a second show after the main window moved.
void NarrowScreenTest::shownBelowAndMovedBackBelow()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget mainWindow;
    QWidget picture;
    // The main window nearly as wide as the screen, as on a phone's page.
    mainWindow.setGeometry(area.left(), area.top(), area.width() - 8, 173);
    picture.resize(225, 225);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    const FramePlacer::Timing quick{.margins = 0, .quiet = 20, .check = 10, .giveUp = 3000};

    ShowBeside(picture, mainWindow, quick, &belowOnNarrowScreens);
    QVERIFY(QTest::qWaitForWindowExposed(&picture));
    const auto below = [&mainWindow] {
        const QRect frame = FrameNow(mainWindow);
        return QPoint(frame.left(), frame.top() + frame.height());
    };
    QTRY_COMPARE(FrameNow(picture).topLeft(), below());
    QVERIFY(!FrameNow(picture).intersects(FrameNow(mainWindow)));
    QVERIFY(area.contains(FrameNow(picture)));

    mainWindow.move(area.left() + 4, area.top() + 50);
    QTRY_COMPARE(mainWindow.pos(), QPoint(area.left() + 4, area.top() + 50));
    picture.move(area.left() + 300, area.top() + 10);
    ShowBeside(picture, mainWindow, quick, &belowOnNarrowScreens);
    QCOMPARE(FrameNow(picture).topLeft(), below());
}

QTEST_MAIN(NarrowScreenTest)
#include "tst_narrowscreen.moc"
