// SPDX-License-Identifier: MIT
// The picture window: the drawing read back pixel by pixel, the redraw timer, the
// place beside the main window.
#include <QApplication>
#include <QDeadlineTimer>
#include <QExposeEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QTest>

#include <cmath>
#include <optional>
#include <vector>

#include "game/Board.h"
#include "picture_fixture.h"
#include "ui/Application.h"
#include "ui/KeyboardAndPlacement.h"
#include "ui/PictureWindow.h"
#include "ui/RulesDialog.h"
#include "widgets/Announcer.h"
#include "widgets/ClassicFont.h"
#include "widgets/WindowPlacement.h"

namespace {

struct Connection {
    int first;
    int second;
    QRgb color;
};

// A finished game: the 36 connections in drawing order (smaller point first, by
// rows), coloured green and blue in turn.
std::vector<Connection> finishedGame()
{
    std::vector<Connection> connections;
    for (int i = 0; i < PointCount; ++i) {
        for (int j = i + 1; j < PointCount; ++j) {
            const bool side = i > 0 && (j - i == 1 || j - i == 8);
            if (!side)
                connections.push_back({i, j, connections.size() % 2 == 0 ? Green : Aqua});
        }
    }
    return connections;
}

void colorBoard(const std::vector<Connection>& connections)
{
    for (const Connection& c : connections)
        ConnectPoints(PictureBoard, Point(c.first), Point(c.second), c.color == Green ? CellGreen : CellBlue);
}

QLineF segment(int first, int second)
{
    return QLineF(Drawn[first], Drawn[second]);
}

double distance(QPointF p, const QLineF& line)
{
    const QPointF d = line.p2() - line.p1();
    const double length2 = QPointF::dotProduct(d, d);
    double t = QPointF::dotProduct(p - line.p1(), d) / length2;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF nearest = line.p1() + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// A pixel of the line a→b away from its ends, at least 2.5 pixels from every line in
// `others`, and where the line runs clearly through one pixel of its column or row.
// Callers fail on none with QFAIL, whose return the analyser sees (QVERIFY's it cannot).
std::optional<QPoint> clearPixel(QPoint a, QPoint b, const std::vector<QLineF>& others)
{
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const int steps = alongX ? std::abs(dx) : std::abs(dy);
    for (int s = steps / 5; s <= steps - steps / 5; ++s) {
        const double t = double(s) / steps;
        const double across = alongX ? a.y() + t * dy : a.x() + t * dx;
        // Near a whole pixel, rounding and truncating rasterizers pick the same one.
        if (across - std::floor(across) > 0.35)
            continue;
        const int along = alongX ? a.x() + (dx > 0 ? s : -s) : a.y() + (dy > 0 ? s : -s);
        const int rounded = int(std::floor(across));
        const QPoint p = alongX ? QPoint(along, rounded) : QPoint(rounded, along);
        bool clear = true;
        for (const QLineF& other : others)
            clear = clear && distance(p, other) >= 2.5;
        if (clear)
            return p;
    }
    return std::nullopt;
}

QImage shownPicture()
{
    return shot(*Picture);
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAsDesigned();
    void pointTable_data();
    void pointTable();
    void angleStepAndCarriedOffsets();
    void startingBoardShowsPolygonOnly();
    void labelsAtTheirCorners_data();
    void labelsAtTheirCorners();
    void finishedGameShowsEveryConnection_data();
    void finishedGameShowsEveryConnection();
    void laterLinesCoverEarlierOnes_data();
    void laterLinesCoverEarlierOnes();
    void boardChangeShowsWithinOneTick();
    void drawingAsksForOneRepaintAndRepaintsDoNotDraw();
    void exposeDrawsAfresh();
    void closeStopsTimerAndReopenDrawsAtOnce();
    void showsBesideMainWindowAndKeepsItsFocus();
    void putBackWhereTheWindowManagerMovedIt();
    void placingWaitsAsTheyAreSet_data();
    void placingWaitsAsTheyAreSet();
    void keptInsideTheScreen_data();
    void keptInsideTheScreen();
    void keptInsideMovesTheLeastDistance_data();
    void keptInsideMovesTheLeastDistance();
    void placedOnTheScreenItLandsOn_data();
    void placedOnTheScreenItLandsOn();
    void keepsRedrawingWhileRulesWindowIsOpen();
};

void PictureTest::initTestCase()
{
    SetUpApplication(*qApp);
}

void PictureTest::init()
{
    openFreshPicture();
}

void PictureTest::cleanup()
{
    closeFreshPicture();
}

void PictureTest::windowAsDesigned()
{
    QCOMPARE(Picture->windowTitle(), QStringLiteral("Рисунок \"Кронсель\""));
    QCOMPARE(Picture->size(), QSize(225, 225));
    QVERIFY2(fixedFrameProblem(*Picture).isEmpty(), qPrintable(fixedFrameProblem(*Picture)));
    QCOMPARE(PictureCanvas(*Picture)->geometry(), QRect(0, 0, 225, 225));
    QCOMPARE(Picture->font().families(), ClassicFont(u"MS Sans Serif", -11).families());
    QCOMPARE(Picture->font().pixelSize(), 11);
    QVERIFY(Picture->font().styleStrategy() & QFont::NoAntialias);
    QCOMPARE(PictureCanvas(*Picture)->font(), Picture->font());

    // The drawing is the window's own routine: no hidden control stands in for it, and
    // nothing else is there (the main window says that the picture is shown).
    QVERIFY(!Picture->findChild<Announcer*>());
    QCOMPARE(Picture->findChildren<QWidget*>(), QList<QWidget*>{PictureCanvas(*Picture)});
    QCOMPARE(Picture->redrawTimer()->interval(), 1000);
    QVERIFY(!Picture->redrawTimer()->isActive());
    QCOMPARE(Picture->drawingCount(), 0);

    Picture->show();
    QVERIFY(QTest::qWaitForWindowExposed(Picture));
}

void PictureTest::pointTable_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    const int table[PointCount][2] = {{100, 100}, {177, 164}, {117, 198}, {50, 187}, {6, 134},
                                      {6, 66},    {50, 13},   {117, 2},   {177, 36}, {200, 100}};
    for (int k = 0; k < PointCount; ++k)
        QTest::addRow("point %d", k) << k << table[k][0] << table[k][1];
}

void PictureTest::pointTable()
{
    QFETCH(int, point);
    QFETCH(int, x);
    QFETCH(int, y);
    Picture->drawPicture();
    QCOMPARE(int(Picture->drawingState().Points[point].x), x);
    QCOMPARE(int(Picture->drawingState().Points[point].y), y);
}

void PictureTest::angleStepAndCarriedOffsets()
{
    Picture->drawPicture();
    QCOMPARE(Picture->drawingState().AngleStep, 0.6981317007977318);
    // The last point computed is 9, straight right of the centre.
    QVERIFY(std::abs(Picture->drawingState().X - 200.0) < 1e-9);
    QVERIFY(std::abs(Picture->drawingState().Y - 100.0) < 1e-9);
    // Label 9 reuses point 8's offsets; label 0 computes none.
    QCOMPARE(Picture->drawingState().LabelOffsetX, 2);
    QCOMPARE(Picture->drawingState().LabelOffsetY, -7);
}

void PictureTest::startingBoardShowsPolygonOnly()
{
    Picture->drawPicture();
    const QImage picture = shownPicture();
    QCOMPARE(picture.size(), QSize(225, 225));

    QCOMPARE(picture.pixel(100, 100), Black);
    for (int k = 1; k <= 9; ++k) {
        const int next = k == 9 ? 1 : k + 1;
        const std::optional<QPoint> p = clearPixel(Drawn[k], Drawn[next], {});
        if (!p)
            QFAIL("the line has no pixel clear of the others");
        QVERIFY2(picture.pixel(*p) == Black, qPrintable(QStringLiteral("side %1-%2").arg(k).arg(next)));
    }
    // Nothing but the window colour and black: no coloured line, no grey text fringe.
    const QRgb background = pictureFace();
    int black = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            QVERIFY2(pixel == background || pixel == Black,
                     qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(pixel, 0, 16)));
            black += pixel == Black;
        }
    }
    QVERIFY(black > 9 * 40); // nine sides of 40 pixels or more
    QCOMPARE(picture.pixel(110, 60), background); // inside the polygon, away from labels
}

void PictureTest::labelsAtTheirCorners_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("corner");
    const QPoint corners[PointCount] = {{106, 106}, {189, 176}, {129, 210}, {50, 199}, {6, 146},
                                        {6, 69},    {50, 16},   {129, 5},   {189, 39}, {212, 103}};
    for (int k = 0; k < PointCount; ++k)
        QTest::addRow("label %d", k) << QString::number(k) << corners[k];
}

void PictureTest::labelsAtTheirCorners()
{
    QFETCH(QString, text);
    QFETCH(QPoint, corner);
    Picture->drawPicture();
    const QImage picture = shownPicture();

    // The label as the canvas writes it: opaque box in the window colour, text in the
    // window text colour.
    const QFont font = PictureCanvas(*Picture)->font();
    const QFontMetrics metrics(font);
    const QRect box(corner, QSize(metrics.horizontalAdvance(text), metrics.height()));
    QImage expected(box.size(), QImage::Format_RGB32);
    expected.fill(pictureFace());
    {
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(PictureCanvas(*Picture)->palette().color(QPalette::WindowText));
        painter.drawText(QPoint(0, metrics.ascent()), text);
    }
    int ink = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ink += expected.pixel(x, y) != pictureFace();
    QVERIFY(ink > 0);
    QCOMPARE(picture.copy(box), expected);
}

void PictureTest::finishedGameShowsEveryConnection_data()
{
    QTest::addColumn<int>("index");
    const std::vector<Connection> connections = finishedGame();
    QCOMPARE(int(connections.size()), ConnectionCount);
    for (int n = 0; n < ConnectionCount; ++n)
        QTest::addRow("%d-%d", connections[n].first, connections[n].second) << n;
}

void PictureTest::finishedGameShowsEveryConnection()
{
    QFETCH(int, index);
    const std::vector<Connection> connections = finishedGame();
    colorBoard(connections);
    Picture->drawPicture();
    const QImage picture = shownPicture();

    const Connection& c = connections[index];
    std::vector<QLineF> later;
    for (std::size_t n = index + 1; n < connections.size(); ++n)
        later.push_back(segment(connections[n].first, connections[n].second));
    const std::optional<QPoint> p = clearPixel(Drawn[c.first], Drawn[c.second], later);
    if (!p)
        QFAIL("no pixel of this connection is clear of the later ones");
    QCOMPARE(picture.pixel(*p), c.color);
    // The single pixel stays clear of every line.
    QCOMPARE(picture.pixel(100, 100), Black);
}

void PictureTest::laterLinesCoverEarlierOnes_data()
{
    QTest::addColumn<int>("lastSpoke");
    QTest::addColumn<QRgb>("centre");
    QTest::newRow("0-9 green over blue spokes") << int(CellGreen) << Green;
    QTest::newRow("0-9 blue over green spokes") << int(CellBlue) << Aqua;
}

void PictureTest::laterLinesCoverEarlierOnes()
{
    QFETCH(int, lastSpoke);
    QFETCH(QRgb, centre);
    // Every spoke starts at the drawn centre, and 0-9 is drawn last of them.
    const std::uint8_t other = lastSpoke == CellGreen ? CellBlue : CellGreen;
    for (Point j = 1; j <= 8; ++j)
        ConnectPoints(PictureBoard, 0, j, other);
    ConnectPoints(PictureBoard, 0, 9, std::uint8_t(lastSpoke));
    Picture->drawPicture();
    const QImage picture = shownPicture();
    QCOMPARE(picture.pixel(110, 110), centre);
    // ...and lines cover the label drawn before them: label 0's box is crossed.
    int colored = 0;
    for (int y = 106; y < 118; ++y)
        for (int x = 106; x < 112; ++x)
            colored += picture.pixel(x, y) == Green || picture.pixel(x, y) == Aqua;
    QVERIFY(colored > 0);
}

void PictureTest::boardChangeShowsWithinOneTick()
{
    Picture->redrawTimer()->setInterval(QuickTick);
    Picture->show();
    QVERIFY(QTest::qWaitForWindowExposed(Picture));
    QVERIFY(Picture->redrawTimer()->isActive());
    const std::optional<QPoint> p = clearPixel(Drawn[2], Drawn[7], {});
    if (!p)
        QFAIL("the line has no pixel clear of the others");
    QCOMPARE(shownPicture().pixel(*p), pictureFace());

    ConnectPoints(PictureBoard, 2, 7, CellGreen);
    QTRY_COMPARE_WITH_TIMEOUT(shownPicture().pixel(*p), Green, 3000);
    // A new game resets the board; the next drawing erases the old lines.
    ResetBoard(PictureBoard);
    QTRY_COMPARE_WITH_TIMEOUT(shownPicture().pixel(*p), pictureFace(), 3000);
}

void PictureTest::drawingAsksForOneRepaintAndRepaintsDoNotDraw()
{
    Picture->show();
    QVERIFY(QTest::qWaitForWindowExposed(Picture));
    Picture->redrawTimer()->stop(); // no ticks: any further drawing would come from a repaint
    QTest::qWait(100);
    const int drawings = Picture->drawingCount();
    QVERIFY(drawings >= 1);
    QTest::qWait(300);
    QCOMPARE(Picture->drawingCount(), drawings);

    ConnectPoints(PictureBoard, 1, 5, CellBlue);
    const std::optional<QPoint> p = clearPixel(Drawn[1], Drawn[5], {});
    if (!p)
        QFAIL("the line has no pixel clear of the others");
    Picture->redrawTick();
    QCOMPARE(Picture->drawingCount(), drawings + 1);
    // The repaint the drawing asked for shows it without drawing again.
    QTest::qWait(100);
    QCOMPARE(Picture->drawingCount(), drawings + 1);
    QCOMPARE(shownPicture().pixel(*p), Aqua);
    QCOMPARE(Picture->drawingCount(), drawings + 1);
}

void PictureTest::exposeDrawsAfresh()
{
    Picture->show();
    QVERIFY(QTest::qWaitForWindowExposed(Picture));
    Picture->redrawTimer()->stop();
    QTest::qWait(50);
    const int drawings = Picture->drawingCount();
    ConnectPoints(PictureBoard, 3, 8, CellGreen);
    const std::optional<QPoint> p = clearPixel(Drawn[3], Drawn[8], {});
    if (!p)
        QFAIL("the line has no pixel clear of the others");
    QCOMPARE(shownPicture().pixel(*p), pictureFace());

    // The window system uncovers the window: the picture is drawn afresh, and the
    // classic paint handler starts the timer again.
    QExposeEvent expose(QRegion(Picture->rect()));
    QCoreApplication::sendEvent(Picture->windowHandle(), &expose);
    QCOMPARE(Picture->drawingCount(), drawings + 1);
    QVERIFY(Picture->redrawTimer()->isActive());
    QTest::qWait(50);
    QCOMPARE(shownPicture().pixel(*p), Green);
    QCOMPARE(Picture->drawingCount(), drawings + 1);
}

void PictureTest::closeStopsTimerAndReopenDrawsAtOnce()
{
    Picture->redrawTimer()->setInterval(QuickTick);
    Picture->show();
    QVERIFY(QTest::qWaitForWindowExposed(Picture));
    QVERIFY(Picture->redrawTimer()->isActive());
    QVERIFY(Picture->close());
    QVERIFY(!Picture->isVisible());
    QVERIFY(!Picture->redrawTimer()->isActive());

    const int drawings = Picture->drawingCount();
    ConnectPoints(PictureBoard, 4, 9, CellBlue);
    QTest::qWait(10 * QuickTick); // ten ticks: a closed window draws nothing
    QCOMPARE(Picture->drawingCount(), drawings);

    Picture->show();
    QVERIFY(QTest::qWaitForWindowExposed(Picture));
    QTRY_VERIFY(Picture->drawingCount() > drawings);
    QVERIFY(Picture->redrawTimer()->isActive());
    const std::optional<QPoint> p = clearPixel(Drawn[4], Drawn[9], {});
    if (!p)
        QFAIL("the line has no pixel clear of the others");
    QCOMPARE(shownPicture().pixel(*p), Aqua);
}

void PictureTest::showsBesideMainWindowAndKeepsItsFocus()
{
    QWidget mainWindow;
    KeyboardAndPlacement placement(mainWindow); // as the main window has it
    auto* layout = new QVBoxLayout(&mainWindow);
    auto* other = new QLineEdit(&mainWindow);
    auto* entry = new QLineEdit(&mainWindow);
    layout->addWidget(other);
    layout->addWidget(entry);
    mainWindow.setGeometry(120, 80, 400, 173); // leaves room on the screen beside it
    mainWindow.show();
    mainWindow.activateWindow(); // a window manager would do this on showing it
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    entry->setFocus();
    QCOMPARE(QApplication::focusWidget(), entry);

    auto expectedCorner = [&mainWindow] {
        const QRect frame = mainWindow.frameGeometry();
        return QPoint(frame.left() + frame.width(), frame.top());
    };

    placement.showBeside(*Picture);
    QVERIFY(QTest::qWaitForWindowExposed(Picture));
    QCOMPARE(Picture->frameGeometry().topLeft(), expectedCorner());
    QTRY_COMPARE(QApplication::activeWindow(), &mainWindow);
    QCOMPARE(QApplication::focusWidget(), entry);
    QVERIFY(Picture->redrawTimer()->isActive());

    // Moved away, and the main window moved too: a second press puts it back beside.
    Picture->move(400, 400);
    mainWindow.move(30, 40);
    QTRY_COMPARE(mainWindow.pos(), QPoint(30, 40));
    placement.showBeside(*Picture);
    QVERIFY(Picture->isVisible());
    QCOMPARE(Picture->frameGeometry().topLeft(), expectedCorner());
    QTRY_COMPARE(QApplication::activeWindow(), &mainWindow);
    QCOMPARE(QApplication::focusWidget(), entry);
}

// A window manager that puts the new picture where it likes: once it is framed, it is put
// back beside the main window. Moved afterwards, as by the player, it stays there.
void PictureTest::putBackWhereTheWindowManagerMovedIt()
{
    QWidget mainWindow;
    KeyboardAndPlacement placement(mainWindow); // as the main window has it
    mainWindow.setGeometry(120, 80, 400, 173);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    const QRect main = mainWindow.frameGeometry();
    const QPoint beside(main.left() + main.width(), main.top());

    const MovedWhenFirstShown windowManager(*Picture, QPoint(10, 300));
    placement.showBeside(*Picture);
    QVERIFY(QTest::qWaitForWindowExposed(Picture));
    QVERIFY(windowManager.moved);
    QTRY_COMPARE(Picture->frameGeometry().topLeft(), beside);

    QTest::qWait(300);
    Picture->move(10, 300);
    QTest::qWait(500);
    QCOMPARE(Picture->frameGeometry().topLeft(), QPoint(10, 300));
}

void PictureTest::placingWaitsAsTheyAreSet_data()
{
    QTest::addColumn<bool>("whilePlacing"); // set after the show asked for, not before
    QTest::newRow("before the show") << false;
    QTest::newRow("while it is being placed") << true;
}

// With no time given to putting it back, the picture stays where the window manager put it.
void PictureTest::placingWaitsAsTheyAreSet()
{
    QFETCH(bool, whilePlacing);
    QWidget mainWindow;
    KeyboardAndPlacement policy(mainWindow); // as the main window has it
    mainWindow.setGeometry(120, 80, 400, 173);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    KeyboardAndPlacement::Timings none = policy.timings();
    none.placing.giveUp = 0;

    const MovedWhenFirstShown windowManager(*Picture, QPoint(10, 300));
    if (!whilePlacing)
        policy.setTimings(none);
    policy.showBeside(*Picture);
    if (whilePlacing)
        policy.setTimings(none);
    QVERIFY(QTest::qWaitForWindowExposed(Picture));
    QVERIFY(windowManager.moved);
    QTest::qWait(600); // put back within 300 ms where it may be
    QCOMPARE(Picture->frameGeometry().topLeft(), QPoint(10, 300));
}

void PictureTest::keptInsideTheScreen_data()
{
    // Where the main window stands, as distances of its frame from the screen's edges, and
    // where the picture then goes: beside on the right, beside on the left, or pulled back
    // onto the screen from the right or from the left side, the shorter way.
    QTest::addColumn<int>("fromLeft");
    QTest::addColumn<int>("fromRight");
    QTest::addColumn<bool>("nearBottom");
    QTest::addColumn<QString>("side");
    QTest::newRow("room on the right") << 20 << 400 << false << "right";
    QTest::newRow("room on both sides") << 300 << 300 << false << "right";
    QTest::newRow("screen ends on the right") << 400 << 20 << false << "left";
    QTest::newRow("screen ends on the right, and below") << 400 << 20 << true << "left";
    QTest::newRow("screen ends below") << 20 << 400 << true << "right";
    QTest::newRow("no room either side, more on the right") << 150 << 200 << false << "right pulled in";
    QTest::newRow("no room either side, more on the left") << 200 << 150 << false << "left pulled in";
    QTest::newRow("no room either side, equal") << 150 << 150 << false << "right pulled in";
    QTest::newRow("against the left edge, no room on the right") << 0 << 100 << false << "right pulled in";
}

void PictureTest::keptInsideTheScreen()
{
    QFETCH(int, fromLeft);
    QFETCH(int, fromRight);
    QFETCH(bool, nearBottom);
    QFETCH(QString, side);
    QWidget mainWindow;
    KeyboardAndPlacement placement(mainWindow); // as the main window has it
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    const QRect area = mainWindow.screen()->availableGeometry();
    const QSize decoration = mainWindow.frameGeometry().size() - mainWindow.size();
    mainWindow.resize(area.width() - fromLeft - fromRight - decoration.width(), 173);
    const QPoint corner(area.left() + fromLeft, nearBottom ? area.bottom() - 190 : area.top() + 30);
    mainWindow.move(corner);
    QTRY_COMPARE(mainWindow.frameGeometry().topLeft(), corner);
    QCOMPARE(mainWindow.frameGeometry().right(), area.right() - fromRight);

    placement.showBeside(*Picture);
    QVERIFY(QTest::qWaitForWindowExposed(Picture));
    const QRect main = mainWindow.frameGeometry();
    const QRect picture = Picture->frameGeometry();
    QVERIFY(area.contains(picture));
    const int x = side == QLatin1String("right")             ? main.left() + main.width()
                  : side == QLatin1String("left")            ? main.left() - picture.width()
                  : side == QLatin1String("right pulled in") ? area.right() + 1 - picture.width()
                                                             : area.left();
    // Top edges level, unless the screen ends below: then pulled up, and only up.
    const int y = nearBottom ? area.bottom() + 1 - picture.height() : main.top();
    QCOMPARE(picture.topLeft(), QPoint(x, y));
}

void PictureTest::keptInsideMovesTheLeastDistance_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("corner");
    const QRect area(0, 0, 800, 600);
    QTest::newRow("inside stays") << area << QRect(10, 20, 200, 100) << QPoint(10, 20);
    QTest::newRow("touching the corner stays") << area << QRect(600, 500, 200, 100) << QPoint(600, 500);
    QTest::newRow("one past the right") << area << QRect(601, 20, 200, 100) << QPoint(600, 20);
    QTest::newRow("left of the screen") << area << QRect(-50, 20, 200, 100) << QPoint(0, 20);
    QTest::newRow("above") << area << QRect(10, -5, 200, 100) << QPoint(10, 0);
    QTest::newRow("past the bottom right") << area << QRect(900, 700, 200, 100) << QPoint(600, 500);
    QTest::newRow("wider than the screen") << area << QRect(100, 20, 900, 100) << QPoint(0, 20);
    QTest::newRow("second screen, panel on top") << QRect(1120, 30, 800, 570) << QRect(1900, 20, 200, 100)
                                                 << QPoint(1720, 30);
}

void PictureTest::keptInsideMovesTheLeastDistance()
{
    QFETCH(QRect, area);
    QFETCH(QRect, frame);
    QFETCH(QPoint, corner);
    QCOMPARE(KeptInside(frame, area), corner);
}

void PictureTest::placedOnTheScreenItLandsOn_data()
{
    // Two screens side by side (tests/two_screens.json): 1280 × 1024 on the left, a
    // shorter 1024 × 768 on the right. The picture stays on the screen that shows the most
    // of the main window, kept inside that one: never thrown onto the other screen, nor
    // pulled back over the main window, nor left hanging below the shorter screen.
    QTest::addColumn<int>("mainRight"); // one past the main window's frame on the right
    QTest::addColumn<int>("mainTop");
    QTest::addColumn<int>("screen"); // the one the picture lands on
    QTest::addColumn<bool>("onTheRight"); // of the main window
    QTest::newRow("left screen's right edge: to the left") << 1280 << 100 << 0 << false;
    QTest::newRow("mostly on the right screen: beside it there, pulled up") << 1530 << 600 << 1 << true;
    QTest::newRow("main window on the right screen") << 1900 << 100 << 1 << true;
    QTest::newRow("right screen's right edge: to the left") << 2304 << 100 << 1 << false;
    QTest::newRow("left screen, taller: not pulled up") << 600 << 700 << 0 << true;
}

void PictureTest::placedOnTheScreenItLandsOn()
{
    QFETCH(int, mainRight);
    QFETCH(int, mainTop);
    QFETCH(int, screen);
    QFETCH(bool, onTheRight);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() != 2)
        QSKIP("needs the two screens of tests/two_screens.json (the test tst_picture_two_screens)");
    QWidget mainWindow;
    KeyboardAndPlacement placement(mainWindow); // as the main window has it
    mainWindow.resize(300, 173);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    const QPoint corner(mainRight - mainWindow.frameGeometry().width(), mainTop);
    mainWindow.move(corner);
    QTRY_COMPARE(mainWindow.frameGeometry().topLeft(), corner);

    placement.showBeside(*Picture);
    QVERIFY(QTest::qWaitForWindowExposed(Picture));
    const QRect area = screens.at(screen)->availableGeometry();
    const QRect picture = Picture->frameGeometry();
    QVERIFY2(area.contains(picture), qPrintable(QStringLiteral("at %1,%2").arg(picture.left()).arg(picture.top())));
    const int left = onTheRight ? mainRight : corner.x() - picture.width();
    QCOMPARE(picture.topLeft(), QPoint(left, std::min(mainTop, area.bottom() + 1 - picture.height())));
}

void PictureTest::keepsRedrawingWhileRulesWindowIsOpen()
{
    QWidget mainWindow;
    KeyboardAndPlacement placement(mainWindow); // as the main window has it
    mainWindow.setGeometry(100, 100, 612, 173);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    Picture->redrawTimer()->setInterval(QuickTick);
    placement.showBeside(*Picture);
    QVERIFY(QTest::qWaitForWindowExposed(Picture));
    const std::optional<QPoint> p = clearPixel(Drawn[0], Drawn[6], {});
    if (!p)
        QFAIL("the line has no pixel clear of the others");

    RulesDialog rules;
    bool modal = false;
    bool shownWhileOpen = false;
    int drawingsWhileOpen = 0;
    const WhileModal whileOpen([&](QWidget& dialog) {
        modal = &dialog == &rules;
        const int before = Picture->drawingCount();
        ConnectPoints(PictureBoard, 0, 6, CellGreen);
        QDeadlineTimer deadline(3000);
        while (!shownWhileOpen && !deadline.hasExpired()) {
            QTest::qWait(50);
            shownWhileOpen = shownPicture().pixel(*p) == Green;
        }
        drawingsWhileOpen = Picture->drawingCount() - before;
    });
    placement.openModal(rules);

    QVERIFY(modal);
    QVERIFY(shownWhileOpen);
    QVERIFY(drawingsWhileOpen >= 1);
}

QTEST_MAIN(PictureTest)
#include "tst_picture.moc"
