// SPDX-License-Identifier: MIT
// The picture on a scaled screen (run with QT_SCALE_FACTOR 1.5 and 2): drawn in device
// pixels with the same geometry, lines one device pixel wide, the centre's black pixel
// where the scaled coordinates put it, and shown 1:1 without resampling.
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "game/Board.h"
#include "picture_fixture.h"
#include "ui/Application.h"
#include "ui/Glyphs.h"
#include "ui/PictureWindow.h"
#include "widgets/StringGrid.h"

namespace {

int device(int v, qreal ratio)
{
    return int(std::lround(v * ratio));
}

} // namespace

// Qt Test runs initTestCase once, then init and cleanup around each test and each data row, so
// connections made for one row must not be counted on in the next.
class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void drawnInDevicePixels();
    void centrePixelWhereTheScaleMovesIt();
    void connectionInItsColourOneDevicePixelWide_data();
    void connectionInItsColourOneDevicePixelWide();
    void nothingBlurred();
    void shownWithoutResampling();
    void glyphsSharpAtEveryScale_data();
    void glyphsSharpAtEveryScale();
    void gridLinesEvenlyWide();

private:
    // Stays 1 until initTestCase reads the real ratio; the tests take their expected positions and
    // sizes from it.
    qreal ratio_ = 1;
};

void HiDpiTest::initTestCase()
{
    SetUpApplication(*qApp);
    ratio_ = qApp->devicePixelRatio();
    // At ratio 1 logical and device pixels coincide and the checks would prove nothing. A failure
    // here makes Qt Test skip all the test functions.
    QVERIFY2(ratio_ > 1, "run with QT_SCALE_FACTOR above 1");
}

void HiDpiTest::init()
{
    openFreshPicture();
}

void HiDpiTest::cleanup()
{
    closeFreshPicture();
}

void HiDpiTest::drawnInDevicePixels()
{
    Picture->drawPicture();
    const QImage& canvas = PictureCanvas(*Picture)->canvas();
    QCOMPARE(canvas.devicePixelRatio(), ratio_);
    // toSize rounds, so at 1.5 the side of 337.5 becomes 338; at 2 it is 450.
    QCOMPARE(canvas.size(), (QSizeF(225, 225) * ratio_).toSize());
}

void HiDpiTest::centrePixelWhereTheScaleMovesIt()
{
    Picture->drawPicture();
    const QImage& canvas = PictureCanvas(*Picture)->canvas();
    // QImage::pixel takes device pixels whatever ratio the image carries, so the position is
    // scaled by hand: 150 at 1.5, 200 at 2.
    const int c = device(100, ratio_);
    QCOMPARE(canvas.pixel(c, c), Black);
    // One device pixel, not a block of them.
    const QRgb face = pictureFace();
    for (const QPoint& next : {QPoint(c + 1, c), QPoint(c, c + 1), QPoint(c - 1, c), QPoint(c, c - 1)})
        QCOMPARE(canvas.pixel(next), face);
}

void HiDpiTest::connectionInItsColourOneDevicePixelWide_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("colour");
    // The colour is cast because a value streamed into a row must have exactly the type of its
    // column.
    QTest::newRow("1-5 green") << 1 << 5 << int(CellGreen);
    QTest::newRow("2-7 blue") << 2 << 7 << int(CellBlue);
    QTest::newRow("3-8 green") << 3 << 8 << int(CellGreen);
    QTest::newRow("4-9 blue") << 4 << 9 << int(CellBlue);
    QTest::newRow("0-6 green") << 0 << 6 << int(CellGreen);
}

void HiDpiTest::connectionInItsColourOneDevicePixelWide()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, colour);
    ConnectPoints(PictureBoard, Point(first), Point(second), std::uint8_t(colour));
    Picture->drawPicture();
    const QImage& canvas = PictureCanvas(*Picture)->canvas();
    // A blue cell is expected in Aqua ink, not in a colour named blue.
    const QRgb ink = colour == CellGreen ? Green : Aqua;
    // The ends are rounded to whole device pixels first, so the ideal line below runs between
    // pixels and not between fractional positions.
    const QPointF a(device(Drawn[first].x(), ratio_), device(Drawn[first].y(), ratio_));
    const QPointF b(device(Drawn[second].x(), ratio_), device(Drawn[second].y(), ratio_));
    // The probe must cross the line's longer direction. A line from 0,0 to 10,2 has one pixel in
    // each column but several in a row, so probing along x would count more than one hit.
    const bool alongX = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
    // Across the line at points spread along its middle: exactly one pixel of its colour,
    // on the ideal line to within one device pixel.
    for (double t : {0.3, 0.4, 0.5, 0.6, 0.7}) {
        const QPointF p = a + t * (b - a);
        int hits = 0;
        double where = 0;
        for (int d = -4; d <= 4; ++d) {
            const QPoint probe = alongX ? QPoint(int(std::lround(p.x())), int(std::lround(p.y())) + d)
                                        : QPoint(int(std::lround(p.x())) + d, int(std::lround(p.y())));
            // The match is exact, so a pixel blended with the background is no hit and a smoothed
            // line fails the count.
            if (canvas.pixel(probe) == ink) {
                ++hits;
                where = alongX ? probe.y() - p.y() : probe.x() - p.x();
            }
        }
        // Checked before the distance, because with no hit the distance is still 0 and would pass.
        QCOMPARE(hits, 1);
        // The distance is taken from the unrounded point; rounding the probe alone can account for
        // half a pixel of it.
        QVERIFY(std::abs(where) <= 1.0);
    }
}

void HiDpiTest::nothingBlurred()
{
    // Each pair is visited once, and pairs already taken are left alone. The parity of the sum
    // picks the colour: 1 and 3 give 4, blue; 1 and 4 give 5, green.
    for (Point i = 0; i < PointCount; ++i)
        for (Point j = i + 1; j < PointCount; ++j)
            if (PictureBoard[i][j] == CellFree)
                ConnectPoints(PictureBoard, i, j, (i + j) % 2 ? CellGreen : CellBlue);
    Picture->drawPicture();
    const QImage& canvas = PictureCanvas(*Picture)->canvas();
    const QRgb face = pictureFace();
    // Only the four colours of the drawing: no smoothing fringe of a scaled image.
    int doubledBlocks = 0;
    int blocks = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb p = canvas.pixel(x, y);
            QVERIFY2(p == face || p == Black || p == Green || p == Aqua,
                     qPrintable(QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(p, 0, 16)));
        }
    }
    // Not a picture drawn at 1x and doubled: its 2x2 blocks would all be uniform.
    for (int y = 0; y + 1 < canvas.height(); y += 2) {
        // Steps start at 0 because the blocks of a doubled image would begin at even coordinates.
        // With an odd size the last row or column is left out, as it has no partner.
        for (int x = 0; x + 1 < canvas.width(); x += 2) {
            const QRgb p = canvas.pixel(x, y);
            // Background is uniform however the picture was drawn, so counting it would hide the
            // difference.
            if (p == face && canvas.pixel(x + 1, y + 1) == face && canvas.pixel(x + 1, y) == face)
                continue;
            ++blocks;
            doubledBlocks += canvas.pixel(x + 1, y) == p && canvas.pixel(x, y + 1) == p && canvas.pixel(x + 1, y + 1) == p;
        }
    }
    QVERIFY(blocks > 0);
    // Under half of the counted blocks may be uniform: 49 of 100 passes, 50 does not.
    QVERIFY2(doubledBlocks * 2 < blocks, qPrintable(QStringLiteral("%1 of %2 blocks uniform").arg(doubledBlocks).arg(blocks)));
}

void HiDpiTest::shownWithoutResampling()
{
    ConnectPoints(PictureBoard, 1, 6, CellBlue);
    Picture->show();
    QVERIFY(QTest::qWaitForWindowExposed(Picture));
    // With the timer stopped, the canvas cannot be redrawn by it between the shot and the
    // comparison.
    Picture->redrawTimer()->stop();
    Picture->drawPicture();
    const QImage shown = shot(*PictureCanvas(*Picture));
    QImage drawn = PictureCanvas(*Picture)->canvas();
    QCOMPARE(shown.size(), drawn.size());
    // Only the pixels are to be compared, so the ratios are made equal. This changes the local
    // copy; the window's canvas keeps its own.
    drawn.setDevicePixelRatio(shown.devicePixelRatio());
    QCOMPARE(shown, drawn);
}

void HiDpiTest::glyphsSharpAtEveryScale_data()
{
    QTest::addColumn<int>("glyph");
    QTest::addColumn<QString>("classic");
    // Each glyph must be paired with its own file, since at scale 1 the icon has to equal that
    // file's image.
    QTest::newRow("digit 1") << int(Glyph::Digit1) << QStringLiteral(":/glyphs/digit1.xpm");
    QTest::newRow("digit 2") << int(Glyph::Digit2) << QStringLiteral(":/glyphs/digit2.xpm");
    QTest::newRow("exit") << int(Glyph::Exit) << QStringLiteral(":/glyphs/exit.xpm");
    QTest::newRow("move") << int(Glyph::Move) << QStringLiteral(":/glyphs/move.xpm");
    QTest::newRow("help") << int(Glyph::Help) << QStringLiteral(":/glyphs/help.xpm");
    QTest::newRow("picture") << int(Glyph::Picture) << QStringLiteral(":/glyphs/picture.xpm");
    QTest::newRow("ok") << int(Glyph::Ok) << QStringLiteral(":/glyphs/ok.xpm");
}

void HiDpiTest::glyphsSharpAtEveryScale()
{
    QFETCH(int, glyph);
    QFETCH(QString, classic);
    // As the forms hold the classic image: read from its file.
    const QIcon icon = GlyphIcon(Glyph(glyph), QIcon(classic));
    // Both sides of each comparison are brought to one format, so that a different pixel storage
    // does not count as a difference.
    const QImage image = QImage(classic).convertToFormat(QImage::Format_ARGB32);
    const QSize size = image.size();
    // At scale 1 the classic image itself.
    QCOMPARE(icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32), image);
    // Scaled: one pixmap pixel per device pixel, drawn afresh, not the image enlarged.
    for (qreal ratio : {1.5, 2.0, ratio_}) {
        const QPixmap scaled = icon.pixmap(size, ratio);
        QCOMPARE(scaled.size(), (QSizeF(size) * ratio).toSize());
        QCOMPARE(scaled.devicePixelRatio(), ratio);
        const QImage drawn = scaled.toImage().convertToFormat(QImage::Format_ARGB32);
        // Neither the nearest-pixel nor the smooth enlargement may match, which rules out both
        // usual ways of stretching the image.
        for (Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation})
            QVERIFY(drawn != image.scaled(drawn.size(), Qt::IgnoreAspectRatio, mode));
        // A blank pixmap would also differ from the enlarged images, so pixels that are not fully
        // transparent are counted: at a width of 24 more than 48 are needed.
        int inked = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                inked += qAlpha(drawn.pixel(x, y)) > 0;
        QVERIFY(inked > 2 * drawn.width()); // drawn, not left blank
    }
}

void HiDpiTest::gridLinesEvenlyWide()
{
    StringGrid grid;
    grid.setColCount(19);
    grid.setRowCount(3);
    grid.setDefaultColWidth(20);
    grid.setDefaultRowHeight(17);
    // Wide enough for every line to show: 19 columns of 20 with 19 lines of one pixel take 399 of
    // 402, and 3 rows of 17 with 3 lines take 54 of 56.
    grid.resize(402, 56);
    const QImage image = shot(grid);
    // The fraction is dropped: 1.5 expects lines of one device pixel, 2 expects two.
    const int expected = std::max(1, int(ratio_));
    // Across a row of cells and down a column: every grid line equally wide.
    const auto runs = [&image](bool across, int at) {
        QList<int> widths;
        int run = 0;
        const int length = across ? image.width() : image.height();
        for (int i = 0; i < length; ++i) {
            const bool black = (across ? image.pixel(i, at) : image.pixel(at, i)) == Black;
            if (black)
                ++run;
            // A run ends at the first pixel that is not black or at the image's edge; without the
            // second case a line touching the edge would be lost.
            if ((!black || i + 1 == length) && run > 0) {
                widths.append(run);
                run = 0;
            }
        }
        return widths;
    };
    // The scans pass through the inside of a row and of a column, away from the lines parallel to
    // them, which would read as one long run.
    const QList<int> vertical = runs(true, device(26, ratio_));  // in row 1
    const QList<int> horizontal = runs(false, device(50, ratio_)); // in column 2
    // The counts come first, because the loop over the widths would pass on empty lists.
    QCOMPARE(vertical.size(), 19);
    QCOMPARE(horizontal.size(), 3);
    for (int width : vertical + horizontal)
        QCOMPARE(width, expected);
}

// The application is created here before any test runs, so QT_SCALE_FACTOR has to be in the
// environment when the program starts.
QTEST_MAIN(HiDpiTest)
#include "tst_hidpi.moc"
