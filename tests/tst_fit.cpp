// SPDX-License-Identifier: MIT
// Texts and frames that must fit their boxes in the fonts the game really gets: the
// focus rectangle of the start buttons clear of their glyphs and captions, a held-down
// button's glyph and caption one pixel over, the move table's headings whole, the longest
// input error off its panel's bevel, the rules headings whole, and four lines in the log.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTest>

#include "game/Board.h"
#include "main_window_fixture.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/RulesDialog.h"
#include "widgets/StatusBar.h"
#include "widgets/StringGrid.h"

namespace {

int inkIn(const QImage& image, const QRect& area, QRgb background)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += image.pixel(x, y) != background;
    return ink;
}

// How many pixels a text leaves on a plain background when nothing clips it.
int inkOfText(const QFont& font, const QString& text, QColor ink, QColor background)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() + 10, QImage::Format_RGB32);
    image.fill(background);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QPoint(10, 5 + metrics.ascent()), text);
    }
    return inkIn(image, image.rect(), background.rgb());
}

// The seed of the commentary: the log's first lines are the same in every run.
constexpr std::uint32_t Seed = 7;

} // namespace

class FitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void focusRectangleClearOfGlyphAndCaption_data();
    void focusRectangleClearOfGlyphAndCaption();
    void heldDownButtonShiftsGlyphAndCaptionOnePixel_data();
    void heldDownButtonShiftsGlyphAndCaptionOnePixel();
    void tableHeadingsWhole_data();
    void tableHeadingsWhole();
    void inputErrorOffTheBevel_data();
    void inputErrorOffTheBevel();
    void rulesHeadingsWhole_data();
    void rulesHeadingsWhole();
    void gameLogHoldsFourLines();
};

void FitTest::initTestCase()
{
    SetUpApplication(*qApp);
    QApplication::setCursorFlashTime(0);
}

void FitTest::focusRectangleClearOfGlyphAndCaption_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("program first") << QStringLiteral("BitBtn1");
    QTest::newRow("player first") << QStringLiteral("BitBtn2");
    QTest::newRow("exit") << QStringLiteral("BitBtn3");
}

void FitTest::focusRectangleClearOfGlyphAndCaption()
{
    QFETCH(QString, button);
    Game g(Seed);
    auto* focused = g->findChild<QPushButton*>(button);
    QVERIFY(focused);
    g.ui.Edit1->setFocus();
    QTRY_VERIFY(!focused->hasFocus());
    const QImage plain = shot(*focused);
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    const QImage withFocus = shot(*focused);
    // The focus rectangle is what focusing adds; everywhere it is drawn, the button
    // without focus shows bare face: no glyph, caption or descender under it.
    const QRgb face = focused->palette().color(QPalette::Button).rgb();
    int focusPixels = 0;
    for (int y = 2; y < plain.height() - 3; ++y) {
        for (int x = 2; x < plain.width() - 3; ++x) {
            if (plain.pixel(x, y) == withFocus.pixel(x, y))
                continue;
            ++focusPixels;
            QVERIFY2(plain.pixel(x, y) == face, qPrintable(QStringLiteral("focus over ink at %1,%2").arg(x).arg(y)));
        }
    }
    QVERIFY(focusPixels > 100);
}

void FitTest::heldDownButtonShiftsGlyphAndCaptionOnePixel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("inGame"); // the move button is enabled only then
    QTest::newRow("program first: glyph above") << QStringLiteral("BitBtn1") << false;
    QTest::newRow("move: glyph beside") << QStringLiteral("BitBtn4") << true;
}

// Held down, a button shows its glyph and caption one pixel right and down, as a classic
// button does; two would make them jump inside the sunken bevel.
void FitTest::heldDownButtonShiftsGlyphAndCaptionOnePixel()
{
    QFETCH(QString, button);
    QFETCH(bool, inGame);
    Game g(Seed);
    if (inGame)
        g.start(GameMode::PlayerFirst);
    auto* held = g->findChild<QPushButton*>(button);
    QVERIFY(held && held->isEnabled());
    g.ui.Edit1->setFocus(); // no focus rectangle in either picture
    QTRY_VERIFY(!held->hasFocus());
    const QImage up = shot(*held);
    held->setDown(true);
    const QImage down = shot(*held);
    held->setDown(false);
    // Inside the bevel, what was at (x, y) up is at (x + 1, y + 1) down.
    const QRect inside = up.rect().adjusted(3, 3, -5, -5);
    const QRgb face = held->palette().color(QPalette::Button).rgb();
    QVERIFY(inkIn(up, inside, face) > 100); // the glyph and caption are in what is compared
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            QVERIFY2(down.pixel(x + 1, y + 1) == up.pixel(x, y), qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
}

void FitTest::tableHeadingsWhole_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::newRow("Ход") << 0 << 0;
    QTest::newRow("Зел") << 0 << 1;
    QTest::newRow("Син") << 0 << 2;
    QTest::newRow("18") << 18 << 0;
}

void FitTest::tableHeadingsWhole()
{
    QFETCH(int, col);
    QFETCH(int, row);
    Game g(Seed);
    StringGrid* grid = g.ui.StringGrid1;
    const QImage image = shot(*grid);
    const QPalette& palette = grid->palette();
    const QColor face = palette.color(QPalette::Active, QPalette::Button);
    const QColor ink = palette.color(QPalette::Active, QPalette::ButtonText);
    const QRect cell(grid->cellOrigin(col, row), grid->cellOrigin(col + 1, row + 1) - QPoint(2, 2));
    QCOMPARE(inkIn(image, cell, face.rgb()), inkOfText(grid->font(), grid->cell(col, row), ink, face));
}

void FitTest::inputErrorOffTheBevel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("a side: the longest message") << QStringLiteral("12");
    QTest::newRow("one digit") << QStringLiteral("1");
}

void FitTest::inputErrorOffTheBevel()
{
    QFETCH(QString, typed);
    Game g(Seed);
    g.start(GameMode::PlayerFirst);
    g.move(typed);
    StatusBar* status = g.ui.StatusBar1;
    QLabel* first = nullptr; // panel 0, the leftmost
    for (QLabel* label : status->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (!first || label->x() < first->x())
            first = label;
    QVERIFY(first);
    QLabel& panel = *first;
    QVERIFY(panel.text().startsWith(QStringLiteral("Ошибка ввода!")));
    const QImage image = shot(panel);
    const QRgb face = panel.palette().color(QPalette::Window).rgb();
    const QRect inside = panel.contentsRect();
    // The columns next to the bevel stay bare, and the text is there between them.
    for (int x : {inside.left(), inside.right()})
        QCOMPARE(inkIn(image, QRect(x, inside.top(), 1, inside.height()), face), 0);
    QVERIFY(inkIn(image, inside, face) > 200);
    // The text is drawn closer only as much as it must: a message that fits is untouched.
    const int room = inside.width() - 2;
    const bool tooWide = QFontMetrics(status->font()).horizontalAdvance(panel.text()) > room;
    QCOMPARE(panel.font().letterSpacing() < 0, tooWide);
}

void FitTest::rulesHeadingsWhole_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("Правила: shadow") << QStringLiteral("Label1");
    QTest::newRow("Управление: shadow") << QStringLiteral("Label2");
    QTest::newRow("Управление:") << QStringLiteral("Label4");
    QTest::newRow("Правила:") << QStringLiteral("Label5");
}

void FitTest::rulesHeadingsWhole()
{
    QFETCH(QString, label);
    RulesDialog rules;
    auto* heading = rules.findChild<QLabel*>(label);
    QVERIFY(heading);
    // Each heading on its own, in its own colour on the face.
    QLabel alone(heading->text());
    alone.setFont(heading->font());
    alone.setPalette(heading->palette());
    alone.setAutoFillBackground(true);
    alone.setGeometry(QRect(QPoint(), heading->size()));
    alone.setAlignment(heading->alignment());
    const QImage image = shot(alone);
    const QColor face = heading->palette().color(QPalette::Window);
    const QColor ink = heading->palette().color(QPalette::WindowText);
    QCOMPARE(inkIn(image, image.rect(), face.rgb()), inkOfText(heading->font(), heading->text(), ink, face));
    QCOMPARE(heading->height(), 21);
}

void FitTest::gameLogHoldsFourLines()
{
    Game g(Seed);
    QPlainTextEdit* memo = g.ui.Memo1;
    g.start(GameMode::ProgramFirst);
    QCOMPARE(memo->document()->blockCount(), 4); // three start lines and the first comment
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
    QTextCursor last(memo->document()->lastBlock());
    QVERIFY(memo->cursorRect(last).bottom() < memo->viewport()->height());

    // The fifth line is the first that does not fit.
    memo->appendPlainText(QStringLiteral("пятая"));
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);
}

QTEST_MAIN(FitTest)
#include "tst_fit.moc"
