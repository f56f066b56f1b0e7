// SPDX-License-Identifier: MIT
// The rules window: its texts and headings, where it opens, which control has the
// keyboard, and which keys close it. Keys are real key events to the focused control.
#include <QApplication>
#include <QLabel>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "drag_counter.h"
#include "form_controls.h"
#include "on_screen.h"
#include "ui/Application.h"
#include "ui/KeyboardAndPlacement.h"
#include "ui/RulesDialog.h"
#include "widgets/ClassicFont.h"

namespace {

// The expected text of Memo2, one entry for each line, compared character for character, so the
// spaces at the ends of some lines count. Tests rely on the positions too: entries 13 and 14 are
// the two that the browser wording replaces.
const QStringList ControlsLines = {
    QStringLiteral("Начать игру можно двумя способами:"),
    QStringLiteral("  1) Первой ходит программа. Для этого надо нажать кнопку с цифрой 1"),
    QStringLiteral("  2) Первым ходит игрок. Для этого надо нажать кнопку с цифрой 2"),
    QStringLiteral(""),
    QStringLiteral("Для быстрого ввода ходов с клавиатуры рекомендуется:"),
    QStringLiteral("  1) Поставить курсор в поле ввода хода игрока"),
    QStringLiteral("  2) Ввести две цифры подряд, обозначающие соединяемые точки"),
    QStringLiteral("  3) Нажать Пробел, после этого ход завершён и курсор вернётся назад"),
    QStringLiteral(""),
    QStringLiteral("В таблице отображаються все ходы"),
    QStringLiteral(""),
    QStringLiteral("Одновременно с игрой ведёться её лог. Если игра была доиграна до конца, "),
    QStringLiteral("то программа сохранит лог в файл. Название файла состоит из "),
    QStringLiteral("\"GameLog\", текущего времени и расширения \".txt\". Файл сохраняется в "),
    QStringLiteral("папку с игрой"),
};

// Null while no control has the keyboard, so callers compare the result or test it before use.
QWidget* focused()
{
    return QApplication::focusWidget();
}

// A real key press and release, sent to whichever control has the keyboard.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The focus is looked up anew for each press, so a key that moves it sends the next one
    // elsewhere. Without a focused control nothing is sent, and the caller's own checks have to
    // notice that nothing happened.
    if (QWidget* target = focused())
        QTest::keyClick(target, key, modifiers);
}

} // namespace

// Tests of looks and texts read the dialog straight from the fixture, while tests of keys, focus
// and placement go through openRules. Those collect what they see in locals inside the callback
// and mostly judge it after the modal loop has ended, because a failing QVERIFY or QCOMPARE in a
// lambda returns from the lambda alone.
class RulesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAsDesigned();
    void labels_data();
    void labels();
    void headingsReadWhiteOverGreyShadow_data();
    void headingsReadWhiteOverGreyShadow();
    void creditAndContactLines_data();
    void creditAndContactLines();
    void memoTexts();
    void allControlsLinesFitWithoutScrolling();
    void browserSentenceKeepsTheLines();
    void memosAreReadOnly();
    void selectionIsNotDraggedAway();
    void firstOpeningCentredOverMainWindow_data();
    void firstOpeningCentredOverMainWindow();
    void centredWhereTheWindowManagerMovesIt();
    void firstOpeningFocusOnButtonAndEscDoesNothing();
    void buttonClosesWindow_data();
    void buttonClosesWindow();
    void tabOrderButtonThenMemos();
    void escFromMemoCloses_data();
    void escFromMemoCloses();
    void enterInMemoDoesNothing();
    void laterOpeningKeepsPlaceAndFocus();

private:
    // Opens the window the way the main window's help button does and runs `whileOpen`
    // inside its modal loop once it is active. Whatever `whileOpen` does, the window is
    // closed afterwards, so a failing check cannot hang the test. Returns true when
    // `whileOpen` closed the window itself.
    bool openRules(const std::function<void()>& whileOpen);

    // Created without a parent in init and deleted in cleanup, so the fixture owns it.
    RulesDialog* rules_ = nullptr;
    // Refers to controls inside rules_, so it is filled after the dialog is made and cleared once
    // the dialog is gone.
    RulesControls ui_; // the rules window's controls
    std::unique_ptr<QWidget> mainWindow_;
    // Declared after the window it is built on, so by the language's reverse order of destruction
    // it also goes first when the fixture itself is destroyed.
    std::unique_ptr<KeyboardAndPlacement> placement_; // as the main window has it
};

void RulesTest::initTestCase()
{
    // Runs once, before the first dialog is built, so all the dialogs are made under the same
    // application settings.
    SetUpApplication(*qApp);
}

// Qt Test runs this before each test function and again before each data row. A new dialog and a
// new placement object every time are what make a "first opening" truly the first, with no place
// or focus left over from another test.
void RulesTest::init()
{
    rules_ = new RulesDialog;
    ui_ = RulesControls(*rules_);
    mainWindow_ = std::make_unique<QWidget>();
    placement_ = std::make_unique<KeyboardAndPlacement>(*mainWindow_);
    mainWindow_->setGeometry(120, 80, 612, 173);
    mainWindow_->show();
    // Later steps read frame geometry and wait for activation, which need a window that is really
    // on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow_.get()));
}

void RulesTest::cleanup()
{
    // The dialog goes first, then the placement object, then the main window that object was built
    // on. Resetting ui_ keeps pointers to deleted controls from staying behind.
    delete rules_;
    rules_ = nullptr;
    ui_ = RulesControls();
    placement_.reset();
    mainWindow_.reset();
}

bool RulesTest::openRules(const std::function<void()>& whileOpen)
{
    // The watcher must exist before openModal, since that call does not return until the dialog
    // closes. The callback runs only for the rules window and only once it is active; otherwise
    // the caller's locals keep their starting values, which for flags such as `unchanged` or
    // `closed` means a failed check.
    const WhileModal modal([&](QWidget& window) {
        if (&window == rules_ && waitUntilActive(*rules_))
            whileOpen();
    });
    placement_->openModal(*rules_);
    // False both when no window opened and when the callback left it open, so a test expecting
    // false needs a second observation, taken while the window was open, to tell the two apart.
    return modal.opened && modal.closedByCheck;
}

void RulesTest::windowAsDesigned()
{
    QCOMPARE(rules_->windowTitle(), QStringLiteral("Правила и управление игры \"Кронсель\""));
    QCOMPARE(rules_->size(), QSize(492, 435));
    // The helper's result is empty when the frame is as wanted, and otherwise serves as the
    // failure message.
    QVERIFY2(fixedFrameProblem(*rules_).isEmpty(), qPrintable(fixedFrameProblem(*rules_)));
    QVERIFY(!rules_->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(rules_->font(), ClassicFont(u"MS Sans Serif", -11));

    QCOMPARE(ui_.BitBtn1->text(), QStringLiteral("Вернуться назад"));
    QCOMPARE(ui_.BitBtn1->geometry(), QRect(168, 408, 129, 25));
    QCOMPARE(ui_.BitBtn1->iconSize(), QSize(16, 16));
    const QImage glyph = ui_.BitBtn1->icon().pixmap(16, 16).toImage();
    QCOMPARE(glyph.size(), QSize(16, 16));
    QVERIFY(glyph.pixelColor(8, 9).alpha() == 255); // the tick's foot is drawn...
    QVERIFY(glyph.pixelColor(0, 0).alpha() == 0);   // ...on a see-through ground
}

void RulesTest::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("opaque");
    const QColor grey(128, 128, 128);
    const QColor white(255, 255, 255);
    // Each heading is a pair of labels with the same text, the white one 2 pixels left of and
    // above the grey one: (198, -2) against (200, 0), and (182, 110) against (184, 112). Only the
    // grey one fills its background; an opaque white label would hide the shadow.
    QTest::newRow("Label1") << "Label1" << "Правила:" << QRect(200, 0, 71, 21) << grey << true;
    QTest::newRow("Label2") << "Label2" << "Управление:" << QRect(184, 112, 99, 21) << grey << true;
    QTest::newRow("Label4") << "Label4" << "Управление:" << QRect(182, 110, 99, 21) << white << false;
    QTest::newRow("Label5") << "Label5" << "Правила:" << QRect(198, -2, 71, 21) << white << false;
}

void RulesTest::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    QFETCH(QColor, color);
    QFETCH(bool, opaque);
    auto* label = rules_->findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    // Placed as designed; like the classic labels it is as wide as its text needs.
    QCOMPARE(label->pos(), geometry.topLeft());
    // The height must match exactly, but the width is only a lower bound, because the text's
    // measured width depends on the font that is actually found.
    QCOMPARE(label->height(), geometry.height());
    QVERIFY(label->width() >= geometry.width());
    QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(text));
    QCOMPARE(label->font(), ClassicFont(u"Times New Roman", -19));
    QCOMPARE(label->palette().color(label->foregroundRole()), color);
    QCOMPARE(label->autoFillBackground(), opaque);
    QVERIFY(label->alignment().testFlag(Qt::AlignTop));
}

void RulesTest::headingsReadWhiteOverGreyShadow_data()
{
    QTest::addColumn<QRect>("area");
    // The area covers both copies of a heading, cut at the window's top edge. Here x runs from 198
    // to 200 + 71 = 271, which gives 73, and the rows above 0 drop out, leaving 21. The second
    // heading lies fully inside: 182 to 283 is 101 wide, and 110 to 133 is 23 high.
    QTest::newRow("Правила:") << QRect(198, 0, 73, 21);
    QTest::newRow("Управление:") << QRect(182, 110, 101, 23);
}

void RulesTest::headingsReadWhiteOverGreyShadow()
{
    QFETCH(QRect, area);
    const QImage window = shot(*rules_);
    int white = 0;
    int grey = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = window.pixel(x, y);
            // A comparison adds 1 or 0. Only exact colours count, so blended pixels at smoothed
            // letter edges are left out, and the limit of 20 asks for visible strokes rather than
            // a particular rendering.
            white += pixel == qRgb(255, 255, 255);
            grey += pixel == qRgb(128, 128, 128);
        }
    }
    // The white copy lies above the opaque grey label, so both show.
    QVERIFY2(white > 20, qPrintable(QString::number(white)));
    QVERIFY2(grey > 20, qPrintable(QString::number(grey)));
}

void RulesTest::creditAndContactLines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("opaque");
    // The two lines end at the same x, 328 + 157 = 400 + 85 = 485, and share pixel row 420, as the
    // credit reaches 408 + 13 - 1. Only the credit fills its background.
    QTest::newRow("credit") << "Label3" << QRect(328, 408, 157, 13) << true;
    QTest::newRow("contact") << "Label6" << QRect(400, 420, 85, 13) << false;
}

void RulesTest::creditAndContactLines()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, opaque);
    auto* label = rules_->findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->geometry(), geometry);
    QCOMPARE(label->autoFillBackground(), opaque);
    QCOMPARE(label->font(), rules_->font());
    const QString text = label->text();
    // Ё and ё lie outside the ranges А-Я and а-я in Unicode, so they are listed separately.
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    // The wording itself is not compared: the line must contain Cyrillic text, have no @ sign and
    // fit its fixed width.
    QVERIFY(text.contains(cyrillic));
    QVERIFY(!text.contains(QLatin1Char('@')));
    QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(text) <= geometry.width(),
             qPrintable(text));
}

void RulesTest::memoTexts()
{
    QCOMPARE(ui_.Memo1->toPlainText(), QStringLiteral("Кронсель"));
    QCOMPARE(ui_.Memo1->geometry(), QRect(0, 24, 489, 81));
    QCOMPARE(ui_.Memo1->font(), ClassicFont(u"Times New Roman", -16));
    QCOMPARE(ui_.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    const QStringList lines = ui_.Memo2->toPlainText().split(QLatin1Char('\n'));
    // Checked before the loop, because a failure here returns at once and keeps the index within
    // ControlsLines.
    QCOMPARE(lines.size(), 15);
    for (int n = 0; n < lines.size(); ++n)
        QCOMPARE(lines[n], ControlsLines[n]);
    QCOMPARE(ui_.Memo2->geometry(), QRect(0, 136, 489, 265));
    QCOMPARE(ui_.Memo2->font(), ClassicFont(u"Times New Roman", -15));
    QCOMPARE(ui_.Memo2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(ui_.Memo2->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // With wrapping at the widget's width and both scroll bars off, a line that is too long would
    // become two, which is why other tests count the laid-out lines.
    QCOMPARE(ui_.Memo2->lineWrapMode(), QTextEdit::WidgetWidth);
}

void RulesTest::allControlsLinesFitWithoutScrolling()
{
    // Shown without the modal loop, so that the viewport and the text layout have their real sizes
    // before they are measured.
    rules_->show();
    QVERIFY(QTest::qWaitForWindowExposed(rules_));
    QTextEdit* memo = ui_.Memo2;
    const qreal textHeight = memo->document()->size().height();
    QVERIFY2(textHeight <= memo->viewport()->height(),
             qPrintable(QStringLiteral("%1 > %2").arg(textHeight).arg(memo->viewport()->height())));
    QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
    // Nothing wrapped onto a sixteenth line.
    QCOMPARE(memo->document()->documentLayout()->documentSize().height(), textHeight);
    int lines = 0;
    // A block is one paragraph of the text, and lineCount tells how many rows it takes on the
    // screen. Empty paragraphs take one row as well, so 15 paragraphs give 15 only if none wraps.
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    QCOMPARE(lines, 15);
    rules_->hide();
}

// In a browser the last sentence says the log is a download; it takes the same two lines.
void RulesTest::browserSentenceKeepsTheLines()
{
    ui_.Memo2->setPlainText(ControlsWithLogAsDownload(ui_.Memo2->toPlainText()));
    QStringList expected = ControlsLines;
    expected[13] = QStringLiteral("\"GameLog\", текущего времени и расширения \".txt\". Файл скачивается в ");
    expected[14] = QStringLiteral("папку загрузок браузера");
    // Comparing the whole list also shows that the other 13 lines are left as they were.
    QCOMPARE(ui_.Memo2->toPlainText().split(QLatin1Char('\n')), expected);
    rules_->show();
    QVERIFY(QTest::qWaitForWindowExposed(rules_));
    int lines = 0;
    for (QTextBlock block = ui_.Memo2->document()->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    QCOMPARE(lines, 15); // nothing wrapped onto a sixteenth line
    rules_->hide();
}

void RulesTest::memosAreReadOnly()
{
    bool unchanged = false;
    openRules([&] {
        // The click gives the memo the keyboard. If it did not, the early return leaves
        // `unchanged` false, so keys sent to some other control cannot make the test pass.
        QTest::mouseClick(ui_.Memo2->viewport(), Qt::LeftButton, {}, QPoint(30, 10));
        if (focused() != ui_.Memo2)
            return;
        QTest::keyClicks(focused(), QStringLiteral("abc 12"));
        press(Qt::Key_Backspace);
        press(Qt::Key_Delete);
        unchanged = ui_.Memo2->toPlainText() == ControlsLines.join(QLatin1Char('\n'));
    });
    QVERIFY(unchanged);
}

// Pressing on the selection and leaving the memo does not start drag after drag, and the
// window answers afterwards.
void RulesTest::selectionIsNotDraggedAway()
{
    bool selected = false;
    bool closed = false;
    DragCounter counter;
    openRules([&] {
        QWidget* view = ui_.Memo2->viewport();
        // Both the memo and its viewport are watched, so a drag event is counted whichever of the
        // two receives it.
        view->installEventFilter(&counter);
        ui_.Memo2->installEventFilter(&counter);
        // The first drag selects from the top line down to a lower one, so the top line is
        // selected from about x = 10 onward. The second press, at x = 40 on that line, therefore
        // lands on selected text.
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 5));
        QTest::mouseMove(view, QPoint(200, 40));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(200, 40));
        selected = ui_.Memo2->textCursor().hasSelection();
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(40, 5));
        // The pointer goes to y = -25, -55, -85 and -115, all above the memo, and is released at
        // the last of these.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(view, QPoint(40, 5 - 30 * step));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(40, -115));
        QTest::qWait(300); // ticks of the memo's auto-scroll timer
        // The click goes through only if the window still handles input after the drag, so a
        // hidden window is the proof.
        QTest::mouseClick(ui_.BitBtn1, Qt::LeftButton);
        closed = !rules_->isVisible();
    });
    QVERIFY(selected);
    QVERIFY2(counter.drags <= 1, qPrintable(QString::number(counter.drags))); // never again and again
    QVERIFY(closed);
}

void RulesTest::firstOpeningCentredOverMainWindow_data()
{
    QTest::addColumn<QRect>("mainGeometry");
    QTest::newRow("wider and taller") << QRect(100, 50, 700, 500);
    // With frames left out, (701 - 492) / 2 = 104.5 becomes 104, so the left edge is 100 + 104 =
    // 204.
    QTest::newRow("odd differences") << QRect(100, 50, 701, 501);
    // (305 − 496) / 2 is −95 toward zero, not −96.
    QTest::newRow("narrower, halves toward zero") << QRect(300, 150, 301, 200);
    // With frames left out, left is 10 + (300 - 492) / 2 = -86 and top is 10 + (200 - 435) / 2 =
    // -107, both off the screen's near edges.
    QTest::newRow("negative left and top become 0") << QRect(10, 10, 300, 200);
    // With frames left out, the centred window would start at (504, 313) and reach to x = 996 and
    // y = 748.
    QTest::newRow("near the screen's right and bottom: pulled onto it") << QRect(600, 480, 300, 100);
}

void RulesTest::firstOpeningCentredOverMainWindow()
{
    QFETCH(QRect, mainGeometry);
    mainWindow_->setGeometry(mainGeometry);
    // A window system may apply a new geometry later, so this waits until it holds before the
    // dialog is centred on it.
    QTRY_COMPARE(mainWindow_->geometry(), mainGeometry);
    QPoint corner;
    QSize outer;
    openRules([&] {
        // Read while the window is open, since the modal loop has ended by the time the checks
        // run.
        corner = rules_->frameGeometry().topLeft();
        outer = rules_->frameGeometry().size();
    });
    // The outer sizes of both windows, halved toward zero; where that leaves the screen,
    // the least move back onto it.
    const QRect main = mainWindow_->frameGeometry();
    const QRect area = mainWindow_->screen()->availableGeometry();
    const int left = main.left() + (main.width() - outer.width()) / 2;
    const int top = main.top() + (main.height() - outer.height()) / 2;
    // right() and bottom() are the last pixels inside the area, hence the + 1. std::clamp needs
    // its lower bound not above the upper one, so the available area must be at least as large as
    // the framed dialog.
    QCOMPARE(corner, QPoint(std::clamp(left, area.left(), area.right() + 1 - outer.width()),
                            std::clamp(top, area.top(), area.bottom() + 1 - outer.height())));
    QVERIFY(area.contains(QRect(corner, outer)));
}

// A window manager that puts a dialog where it likes (metacity: near the top of its
// owner): once it is framed, the rules window is put back centred, and on a later opening
// back where it was when it closed.
void RulesTest::centredWhereTheWindowManagerMovesIt()
{
    const QRect main = mainWindow_->frameGeometry();
    QPoint centred;
    {
        const MovedWhenFirstShown windowManager(*rules_, QPoint(0, 0));
        openRules([&] {
            // The forced move has to happen first; otherwise the next wait could be met by the
            // position the dialog had before it.
            QVERIFY(QTest::qWaitFor([&] { return windowManager.moved; }));
            const QSize outer = rules_->frameGeometry().size();
            // For the main window from init, with frames left out, this is 120 + (612 - 492) / 2 =
            // 180 and 80 + (173 - 435) / 2 = -51, raised to 0.
            centred = QPoint(main.left() + (main.width() - outer.width()) / 2,
                             std::max(main.top() + (main.height() - outer.height()) / 2, 0));
            QVERIFY(QTest::qWaitFor([&] { return rules_->frameGeometry().topLeft() == centred; }));
            // The pauses before and after the move give a late re-centring time to act. If one
            // undid the move, the later opening would not come back to (150, 100).
            QTest::qWait(300);
            rules_->move(150, 100); // as if the user dragged it there
            QTest::qWait(300);
        });
        QVERIFY(windowManager.moved);
        // The forced place is (0, 0), so a centred place with x above 0 shows that the dialog
        // really was put back and not merely left there.
        QVERIFY(centred.x() > 0);
    }
    QPoint reopened;
    const MovedWhenFirstShown windowManager(*rules_, QPoint(0, 0));
    openRules([&] {
        QVERIFY(QTest::qWaitFor([&] { return windowManager.moved; }));
        // Waits for the dialog to leave the forced corner, so that the place read next is the
        // restored one.
        QVERIFY(QTest::qWaitFor([&] { return rules_->frameGeometry().topLeft() != QPoint(0, 0); }));
        reopened = rules_->frameGeometry().topLeft();
    });
    QCOMPARE(reopened, QPoint(150, 100));
}

void RulesTest::firstOpeningFocusOnButtonAndEscDoesNothing()
{
    QWidget* first = nullptr;
    bool openAfterEsc = false;
    const bool closed = openRules([&] {
        first = focused();
        press(Qt::Key_Escape);
        press(Qt::Key_Escape, Qt::ShiftModifier);
        // Lets a close that was only queued take effect before visibility is read.
        QTest::qWait(20);
        openAfterEsc = rules_->isVisible();
    });
    QCOMPARE(first, ui_.BitBtn1);
    QVERIFY(openAfterEsc);
    // openRules had to close the window itself, which confirms that neither Esc press did.
    QVERIFY(!closed);
}

void RulesTest::buttonClosesWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
    // 0 marks the row that uses the mouse instead of a key.
    QTest::newRow("mouse click") << 0;
}

void RulesTest::buttonClosesWindow()
{
    QFETCH(int, key);
    QWidget* pressed = nullptr;
    const bool closed = openRules([&] {
        // Taken before the key is sent, to show that the button, and not another control, received
        // it.
        pressed = focused();
        if (key == 0)
            QTest::mouseClick(ui_.BitBtn1, Qt::LeftButton);
        else if (key == Qt::Key_Enter)
            press(Qt::Key_Enter, Qt::KeypadModifier);
        else
            press(Qt::Key(key));
    });
    QCOMPARE(pressed, ui_.BitBtn1);
    QVERIFY(closed);
    QCOMPARE(rules_->result(), int(QDialog::Rejected)); // Close: the result is cancel
}

void RulesTest::tabOrderButtonThenMemos()
{
    QList<QWidget*> order;
    openRules([&] {
        order << focused();
        // Three presses go once round the two memos and back to the button, which also shows that
        // Tab leaves a memo instead of being typed into it.
        for (int n = 0; n < 3; ++n) {
            press(Qt::Key_Tab);
            order << focused();
        }
    });
    const QList<QWidget*> expected = {ui_.BitBtn1, ui_.Memo1, ui_.Memo2, ui_.BitBtn1};
    QCOMPARE(order, expected);
}

void RulesTest::escFromMemoCloses_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Memo1, Esc") << "Memo1" << Qt::KeyboardModifiers();
    QTest::newRow("Memo2, Esc") << "Memo2" << Qt::KeyboardModifiers();
    // The wrapping matters: a data column takes only its exact type, and a bare Qt::ShiftModifier
    // is the enum, not the flags type.
    QTest::newRow("Memo1, Shift+Esc") << "Memo1" << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Memo2, Shift+Esc") << "Memo2" << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void RulesTest::escFromMemoCloses()
{
    QFETCH(QString, memo);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    auto* target = rules_->findChild<QTextEdit*>(memo);
    QVERIFY(target);
    QWidget* clickedInto = nullptr;
    const bool closed = openRules([&] {
        QTest::mouseClick(target->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
        clickedInto = focused();
        press(Qt::Key_Escape, modifiers);
    });
    // Confirms that the memo had the keyboard, because Esc sent to the button leaves the window
    // open.
    QCOMPARE(clickedInto, target);
    QVERIFY(closed);
}

void RulesTest::enterInMemoDoesNothing()
{
    bool openAfterEnter = false;
    const bool closed = openRules([&] {
        QTest::mouseClick(ui_.Memo2->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
        press(Qt::Key_Return);
        press(Qt::Key_Enter, Qt::KeypadModifier);
        QTest::qWait(20);
        // Recorded before Esc closes the window. Besides staying open, the window must leave the
        // keyboard in the memo, so Enter may not pass it to the button.
        openAfterEnter = rules_->isVisible() && focused() == ui_.Memo2;
        press(Qt::Key_Escape);
    });
    QVERIFY(openAfterEnter);
    QVERIFY(closed);
}

void RulesTest::laterOpeningKeepsPlaceAndFocus()
{
    const QPoint movedTo(250, 260);
    const bool firstClosed = openRules([&] {
        rules_->move(movedTo); // as if the user dragged it there
        QTest::mouseClick(ui_.Memo2->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
        press(Qt::Key_Escape);
    });
    // The window must close through its own Esc handling, with Memo2 focused, for the second
    // opening to have a place and a focus to come back to.
    QVERIFY(firstClosed);

    // The main window has moved meanwhile; the rules window is not centred again.
    mainWindow_->move(20, 30);
    QTRY_COMPARE(mainWindow_->pos(), QPoint(20, 30));
    QWidget* focusOnReopen = nullptr;
    QPoint corner;
    const bool secondClosed = openRules([&] {
        focusOnReopen = focused();
        corner = rules_->frameGeometry().topLeft();
        press(Qt::Key_Escape); // at once: the memo has the keyboard again
    });
    QCOMPARE(focusOnReopen, ui_.Memo2);
    // move() sets the corner of the frame, so the frame's top left is the right value to compare
    // with movedTo.
    QCOMPARE(corner, movedTo);
    QVERIFY(secondClosed);
}

QTEST_MAIN(RulesTest)
#include "tst_rules.moc"
