// SPDX-License-Identifier: MIT
// What a screen reader learns through Qt's accessibility: Russian names and the hints as
// descriptions, the move table as a table of its cells, the status bar as a status bar
// that announces a new input error, the game announced as it goes on (the log's new
// lines and the program's move, the result at the end), the move fields' names when the
// keyboard comes to them, and the keys that reach the small buttons.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QtGui/private/qguiapplication_p.h>

#include <vector>

#include "flow/GameTexts.h"
#include "game/Board.h"
#include "game/Score.h"
#include "main_window_fixture.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/RulesDialog.h"
#include "widgets/Announcer.h"
#include "widgets/BitBtn.h"

namespace {

struct Seen {
    QAccessible::Event type;
    QObject* object;
    QString name;
};
std::vector<Seen> events;

void recordEvent(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    events.push_back({event->type(), event->object(), iface ? iface->text(QAccessible::Name) : QString()});
}

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The seed of the commentary, for the same game in every run.
constexpr std::uint32_t Seed = 11;
// A game whose commentary has a line too long for the log's view.
constexpr std::uint32_t LongCommentSeed = 8;

// What the game announced since the events were last cleared, one entry per
// announcement; each must also have alerted, once.
QStringList announced()
{
    QStringList shown;
    int alerts = 0;
    for (const Seen& e : events) {
        if (!qobject_cast<Announcer*>(e.object))
            continue;
        if (e.type == QAccessible::ObjectShow)
            shown.append(e.name);
        alerts += e.type == QAccessible::Alert;
    }
    return alerts == shown.size() ? shown : QStringList{QStringLiteral("%1 alerts").arg(alerts)};
}

// The end of the event loop's turn, where an action is over.
void actionOver()
{
    QCoreApplication::processEvents();
}

// The program's move as a screen reader hears it: «69» on the screen, «6 - 9» said.
QString spokenMove(const QString& shown)
{
    return shown.size() == 2 ? QStringLiteral("%1 - %2").arg(shown.at(0), shown.at(1)) : shown;
}

QString programMoveSaid(const Game& g)
{
    return QStringLiteral("Ход программы: ") + spokenMove(g.ui.Edit2->text());
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void namesRolesAndDescriptions_data();
    void namesRolesAndDescriptions();
    void everyControlHasARussianName();
    void moveTableIsATableOfItsCells_data();
    void moveTableIsATableOfItsCells();
    void moveTableRowsAreNamedByTheirHeadingsAndNothingIsSelected();
    void moveTableTellsOfANewMove();
    void moveTableAnswersNothingPastItsEnds_data();
    void moveTableAnswersNothingPastItsEnds();
    void onlyADialogsButtonIsTheDefaultOne();
    void programsMarkIsThereFromTheStart();
    void rulesHeadingsAreReadOnce();
    void moveFieldTellsTheNumberOfTheNextMove();
    void programsFieldIsSilentWhenTheFocusPassesThrough();
    void logLinesArePlacedWhereDrawnAlsoScrolledAway();
    void longLogLineIsReadAsTheViewWrapsIt();
    void newInputErrorIsAnnounced();
    void gameIsAnnouncedAsItGoesOn();
    void resultIsAnnouncedWithoutTheTriangles();
    void newGameOverAnOldOneAnnouncesOnlyTheNew();
    void focusComingToAMoveFieldIsToldBeforeItsCaret_data();
    void focusComingToAMoveFieldIsToldBeforeItsCaret();
    void moveFieldsNameIsItsFirstWordAfterEveryStart_data();
    void moveFieldsNameIsItsFirstWordAfterEveryStart();
    void programsFieldTellsNoTextWithoutTheFocusNorUnselectsOnLeaving();
    void logIsReadLineByLine();
    void moveFieldsReadTheirTextToItsEnd_data();
    void moveFieldsReadTheirTextToItsEnd();
    void moveFieldsTextIsChangedAsTyped();
    void f1OpensTheRules();
    void pictureKeyIsInTheHintAndOpensThePicture();
    void pictureTellsThePositionInWords();
    void pictureNamesTheLastFreeConnections();
};

void AccessibilityTest::initTestCase()
{
    // Heard where the screen reader hears: behind what the game itself lets through.
    QAccessible::installUpdateHandler(recordEvent);
    SetUpApplication(*qApp);
    // As if a screen reader listened: events reach the handler only then.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform)
        QSKIP("this platform has no accessibility");
    platform->setActive(true);
}

void AccessibilityTest::init()
{
    events.clear();
}

void AccessibilityTest::namesRolesAndDescriptions_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const auto row = [](const char* window, const char* control, QAccessible::Role role, const char* name,
                        const char* description) {
        QTest::addRow("%s %s", window, *control ? control : "window") << QString::fromLatin1(window) << QString::fromLatin1(control)
                                                << int(role) << QString::fromUtf8(name)
                                                << QString::fromUtf8(description);
    };
    row("main", "BitBtn1", QAccessible::Button, "Начать игру (прогр. ходит первой)", "");
    row("main", "BitBtn4", QAccessible::Button, "Походить", "");
    row("main", "SpeedButton1", QAccessible::Button, "Помощь", "Помощь (F1)");
    row("main", "SpeedButton2", QAccessible::Button, "Рисунок", "Рисунок (F2)");
    row("main", "Edit1", QAccessible::EditableText, "Ход игрока", "");
    row("main", "Edit2", QAccessible::EditableText, "Ход программы", "");
    row("main", "StringGrid1", QAccessible::Table, "Таблица ходов",
        "Таблица ходов показывает как ходил каждый игрок во время игры");
    row("main", "Memo1", QAccessible::EditableText, "Лог игры", "Здесь ведётся лог игры");
    row("main", "Label2", QAccessible::StaticText, "", ""); // until a game names the program's row
    // Named by its role alone: a reader says the role after the name.
    row("main", "StatusBar1", QAccessible::StatusBar, "", "");
    row("rules", "Memo1", QAccessible::EditableText, "Правила", "");
    row("rules", "Memo2", QAccessible::EditableText, "Управление", "");
    row("rules", "BitBtn1", QAccessible::Button, "Вернуться назад", "");
    row("rules", "Label5", QAccessible::StaticText, "Правила:", "");
    row("picture", "PaintBox1", QAccessible::Graphic, "Рисунок", "Зелёные: нет. Синие: нет. Свободных отрезков: 36.");
    row("main", "", QAccessible::Window, "Логическая игра \"Кронсель\" - версия 1", "");
    // The window describes what it shows, as its drawing does, for "where am I" in it.
    row("picture", "", QAccessible::Window, "Рисунок \"Кронсель\"", "Зелёные: нет. Синие: нет. Свободных отрезков: 36.");
    row("rules", "", QAccessible::Dialog, "Правила и управление игры \"Кронсель\"", "");
}

void AccessibilityTest::namesRolesAndDescriptions()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    Game g(Seed);
    OtherWindows windows(g);
    QWidget* form = window == QLatin1String("main") ? static_cast<QWidget*>(g.form.get())
                    : window == QLatin1String("rules") ? static_cast<QWidget*>(&windows.rules)
                                                         : static_cast<QWidget*>(&windows.picture);
    auto* widget = control.isEmpty() ? form : form->findChild<QWidget*>(control); // no name: the window
    QVERIFY(widget);
    QAccessibleInterface* iface = accessible(widget);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
}

void AccessibilityTest::everyControlHasARussianName()
{
    Game g(Seed);
    OtherWindows windows(g);
    static const QRegularExpression russian(QStringLiteral("[А-яЁё]"));
    const QSet<QAccessible::Role> controls = {QAccessible::Button, QAccessible::EditableText,
                                              QAccessible::Table, QAccessible::StatusBar,
                                              QAccessible::Grouping};
    int checked = 0;
    for (QWidget* form : {static_cast<QWidget*>(g.form.get()), static_cast<QWidget*>(&windows.rules)}) {
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            QAccessibleInterface* iface = accessible(widget);
            if (!iface || !controls.contains(iface->role()) || widget->isHidden())
                continue;
            ++checked;
            // A status bar is named by its role alone, which a reader says after the name.
            if (iface->role() == QAccessible::StatusBar)
                QVERIFY2(iface->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
            else
                QVERIFY2(iface->text(QAccessible::Name).contains(russian), qPrintable(widget->objectName()));
        }
    }
    QVERIFY(checked >= 16);
}

void AccessibilityTest::moveTableIsATableOfItsCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("role");
    QTest::newRow("corner") << 0 << 0 << QStringLiteral("Ход") << int(QAccessible::ColumnHeader);
    QTest::newRow("green row") << 1 << 0 << QStringLiteral("Зел") << int(QAccessible::RowHeader);
    QTest::newRow("blue row") << 2 << 0 << QStringLiteral("Син") << int(QAccessible::RowHeader);
    QTest::newRow("move 18") << 0 << 18 << QStringLiteral("18") << int(QAccessible::ColumnHeader);
    // A move is said as its two points; the headings as they stand.
    QTest::newRow("program's first move") << 1 << 1 << QStringLiteral("6 - 9") << int(QAccessible::Cell);
    QTest::newRow("empty cell") << 2 << 5 << QString() << int(QAccessible::Cell);
    QTest::newRow("last blue move") << 2 << 18 << QString() << int(QAccessible::Cell);
}

void AccessibilityTest::moveTableIsATableOfItsCells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, role);
    Game g(Seed);
    g.start(GameMode::ProgramFirst); // the program opens with 6-9
    QAccessibleInterface* table = accessible(g.ui.StringGrid1);
    QAccessibleTableInterface* grid = table->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->columnCount(), 19);
    QCOMPARE(table->childCount(), 3 * 19);
    QVERIFY(!table->state().disabled); // it only takes no input

    QAccessibleInterface* cell = grid->cellAt(row, column);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), text);
    QCOMPARE(g.ui.StringGrid1->cell(1, 1), QStringLiteral("69")); // the screen shows the move as typed
    QCOMPARE(int(cell->role()), role);
    QCOMPARE(cell->parent(), table);
    QCOMPARE(table->child(row * 19 + column), cell);
    QCOMPARE(table->indexOfChild(cell), row * 19 + column);
    QAccessibleTableCellInterface* position = cell->tableCellInterface();
    QVERIFY(position);
    QCOMPARE(position->rowIndex(), row);
    QCOMPARE(position->columnIndex(), column);
    // A screen reader's highlight and mouse review land on the cell the user sees: 20 × 17
    // pixels inside the grid's one-pixel lines.
    const QPoint origin = g.ui.StringGrid1->mapToGlobal(QPoint(column * 21, row * 18));
    QCOMPARE(cell->rect(), QRect(origin, QSize(20, 17)));
    QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    QVERIFY(table->state().readOnly);
    QVERIFY(cell->state().readOnly);
    QVERIFY(!cell->state().invisible);
    if (row > 0 && column > 0) {
        QCOMPARE(position->rowHeaderCells().value(0)->text(QAccessible::Name), grid->cellAt(row, 0)->text(QAccessible::Name));
        QCOMPARE(position->columnHeaderCells().value(0)->text(QAccessible::Name), QString::number(column));
    }
    QVERIFY(!grid->cellAt(3, 0));
    QVERIFY(!grid->cellAt(0, 19));
    // A hidden window's table is not read out as if it were on the screen.
    g->hide();
    QVERIFY(cell->state().invisible);
}

void AccessibilityTest::moveTableRowsAreNamedByTheirHeadingsAndNothingIsSelected()
{
    Game g(Seed);
    g.start(GameMode::ProgramFirst); // the program's 69 stands first in the green row
    QAccessibleTableInterface* grid = accessible(g.ui.StringGrid1)->tableInterface();
    QVERIFY(grid);
    // A reader names a cell's row and column by their headings, not by the first move.
    QCOMPARE(grid->rowDescription(1), QStringLiteral("Зел"));
    QCOMPARE(grid->rowDescription(2), QStringLiteral("Син"));
    QCOMPARE(grid->columnDescription(1), QStringLiteral("1"));
    QCOMPARE(grid->columnDescription(18), QStringLiteral("18"));
    // The table takes no input: no column, row or cell is said to be selected.
    for (int c = 0; c < grid->columnCount(); ++c)
        QVERIFY2(!grid->isColumnSelected(c), qPrintable(QString::number(c)));
    for (int r = 0; r < grid->rowCount(); ++r)
        QVERIFY2(!grid->isRowSelected(r), qPrintable(QString::number(r)));
    QVERIFY(!grid->cellAt(1, 1)->tableCellInterface()->isSelected());
    QCOMPARE(grid->selectedCellCount(), 0);
    QCOMPARE(grid->selectedColumnCount(), 0);
    QCOMPARE(grid->selectedRowCount(), 0);
    QVERIFY(grid->selectedCells().isEmpty());
    QVERIFY(grid->selectedColumns().isEmpty());
    QVERIFY(grid->selectedRows().isEmpty());
    // Nor can a reader select anything in it.
    QVERIFY(!grid->selectRow(1));
    QVERIFY(!grid->selectColumn(1));
    QVERIFY(!grid->isRowSelected(1) && !grid->isColumnSelected(1));
    QCOMPARE(grid->selectedCellCount(), 0);
}

void AccessibilityTest::moveTableTellsOfANewMove()
{
    Game g(Seed);
    events.clear();
    g.start(GameMode::ProgramFirst);
    bool told = false;
    for (const Seen& e : events)
        told = told || (e.type == QAccessible::NameChanged && e.name == QLatin1String("6 - 9"));
    QVERIFY(told);
}

void AccessibilityTest::moveTableAnswersNothingPastItsEnds_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("negative") << -1 << -1;
    QTest::newRow("one past the end") << 19 << 3;
    QTest::newRow("far past the end") << 1000 << 1000;
}

// A reader's indexes reach the table as it asked, unchecked: past an end nothing is there,
// not another row's text, and nothing is selected.
void AccessibilityTest::moveTableAnswersNothingPastItsEnds()
{
    QFETCH(int, column);
    QFETCH(int, row);
    Game g(Seed);
    g.start(GameMode::ProgramFirst);
    g.move(QStringLiteral("13"));
    QAccessibleInterface* table = accessible(g.ui.StringGrid1);
    QAccessibleTableInterface* grid = table->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->columnDescription(column), QString());
    QCOMPARE(grid->rowDescription(row), QString());
    QVERIFY(!grid->cellAt(1, column));
    QVERIFY(!grid->cellAt(row, 1));
    QVERIFY(!grid->isColumnSelected(column));
    QVERIFY(!grid->isRowSelected(row));
    QVERIFY(!table->child(row * grid->columnCount() + column));
    // The grid itself, asked past its ends, shows nothing there.
    QCOMPARE(g.ui.StringGrid1->cell(column, 0), QString());
    QCOMPARE(g.ui.StringGrid1->cell(column, 1), QString());
    QCOMPARE(g.ui.StringGrid1->cell(0, row), QString());
    QCOMPARE(g.ui.StringGrid1->spokenCell(column, 1), QString());
    // Within them the same questions have answers.
    QCOMPARE(grid->columnDescription(18), QStringLiteral("18"));
    QCOMPARE(grid->rowDescription(2), QStringLiteral("Син"));
}

// Enter presses the focused button, as on the classic form; only in a dialog is a button
// pressed by Enter wherever the focus is, and only there is one the default button.
void AccessibilityTest::onlyADialogsButtonIsTheDefaultOne()
{
    Game g(Seed);
    g.ui.BitBtn1->setFocus();
    QVERIFY(g.ui.BitBtn1->isDefault()); // as Qt marks the focused one outside a dialog
    QAccessibleInterface* first = accessible(g.ui.BitBtn1);
    QCOMPARE(first->role(), QAccessible::Button);
    QCOMPARE(first->text(QAccessible::Name), g.ui.BitBtn1->text());
    QVERIFY(first->state().focused);
    QVERIFY(!first->state().defaultButton);
    for (QPushButton* button : {g.ui.BitBtn2, g.ui.BitBtn3, g.ui.BitBtn4})
        QVERIFY2(!accessible(button)->state().defaultButton, qPrintable(button->objectName()));
    // Enter still presses the focused button.
    g.ui.BitBtn2->setFocus();
    QVERIFY(!accessible(g.ui.BitBtn2)->state().defaultButton);
    QTest::keyClick(g.ui.BitBtn2, Qt::Key_Return);
    QVERIFY(g.ui.BitBtn4->isEnabled()); // the player to move: started player-first
    QCOMPARE(QApplication::focusWidget(), g.ui.Edit1);
    // A reader presses a button as a click does.
    QAccessibleActionInterface* actions = first->actionInterface();
    QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(g.ui.Edit2->text(), QStringLiteral("69")); // started again, program first
    // In a dialog the focused one is the default: Enter presses it wherever the focus is.
    QDialog dialog;
    BitBtn inDialog(&dialog);
    QLineEdit beside(&dialog);
    dialog.show();
    inDialog.setFocus();
    QVERIFY(accessible(&inDialog)->state().defaultButton);
}

// A screen reader that was there before the first game sees the mark: Qt tells it that a
// hidden label is showing once shown, never that it is visible.
void AccessibilityTest::programsMarkIsThereFromTheStart()
{
    Game g(Seed);
    QAccessibleInterface* mark = accessible(g.ui.Label2);
    QVERIFY(!mark->state().invisible);
    QCOMPARE(mark->text(QAccessible::Name), QString());
    QCOMPARE(mark->text(QAccessible::Description), QString());
    events.clear();
    g.start(GameMode::PlayerFirst);
    QVERIFY(!mark->state().invisible);
    QCOMPARE(mark->text(QAccessible::Name), QStringLiteral("П"));
    QCOMPARE(mark->text(QAccessible::Description), QStringLiteral("Этот значок означает, что ряд принадлежит программе"));
    QVERIFY(std::any_of(events.begin(), events.end(), [&](const Seen& e) {
        return e.object == g.ui.Label2 && e.type == QAccessible::NameChanged && e.name == QStringLiteral("П");
    }));
    QCOMPARE(mark->rect().top(), g.ui.StringGrid1->mapToGlobal(QPoint(0, 0)).y() + 2 * 18 + 2); // beside the blue row
}

// Each heading is drawn twice, white over grey; a reader reads it once.
void AccessibilityTest::rulesHeadingsAreReadOnce()
{
    Game g(Seed);
    OtherWindows windows(g);
    windows.rules.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.rules));
    const RulesControls rules(windows.rules);
    for (QLabel* shadow : {rules.Label1, rules.Label2}) {
        QVERIFY(shadow->isVisible());
        QVERIFY2(accessible(shadow)->state().invisible, qPrintable(shadow->objectName()));
    }
    for (QLabel* heading : {rules.Label4, rules.Label5})
        QVERIFY2(!accessible(heading)->state().invisible, qPrintable(heading->objectName()));
    QCOMPARE(accessible(rules.Label5)->text(QAccessible::Name), QStringLiteral("Правила:"));
    QCOMPARE(accessible(rules.Label4)->text(QAccessible::Name), QStringLiteral("Управление:"));
    windows.rules.hide();
}

// "Where am I" in the move field tells the number above it.
void AccessibilityTest::moveFieldTellsTheNumberOfTheNextMove()
{
    Game g(Seed);
    QAccessibleInterface* field = accessible(g.ui.Edit1);
    QCOMPARE(field->text(QAccessible::Description), QString());
    g.start(GameMode::ProgramFirst);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Ход игрока"));
    QCOMPARE(field->text(QAccessible::Description), QStringLiteral("Ваш ход № 1"));
    events.clear();
    g.move(QStringLiteral("13"));
    QCOMPARE(g.ui.GroupBox1->title(), QStringLiteral("Ваш ход № 2"));
    QCOMPARE(field->text(QAccessible::Description), g.ui.GroupBox1->title());
    QVERIFY(std::any_of(events.begin(), events.end(), [&](const Seen& e) {
        return e.object == g.ui.Edit1 && e.type == QAccessible::DescriptionChanged;
    }));
}

// The move button goes off as the player's move is made, and the focus passes through the
// program's field on its way to the move field; its new move is announced, not told by it.
void AccessibilityTest::programsFieldIsSilentWhenTheFocusPassesThrough()
{
    Game g(Seed);
    g.start(GameMode::ProgramFirst);
    g.type(QStringLiteral("13"));
    QTest::keyClick(g.ui.Edit1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), g.ui.BitBtn4);
    actionOver();
    events.clear();
    QTest::keyClick(g.ui.BitBtn4, Qt::Key_Space);
    actionOver();
    QCOMPARE(QApplication::focusWidget(), g.ui.Edit1);
    QVERIFY(g.ui.Edit2->text() != QStringLiteral("69"));
    QVERIFY(std::any_of(events.begin(), events.end(), [&](const Seen& e) {
        return e.object == g.ui.Edit2 && e.type == QAccessible::Focus;
    })); // it did pass there
    for (const Seen& e : events)
        QVERIFY2(e.object != g.ui.Edit2 || e.type == QAccessible::Focus || e.type == QAccessible::NameChanged
                     || e.type == QAccessible::ValueChanged || e.type == QAccessible::StateChanged,
                 qPrintable(QString::number(int(e.type), 16)));
    // The player's own caret in it is told.
    g.ui.Edit2->setFocus();
    actionOver();
    events.clear();
    QTest::keyClick(g.ui.Edit2, Qt::Key_Left);
    QVERIFY(std::any_of(events.begin(), events.end(), [&](const Seen& e) {
        return e.object == g.ui.Edit2 && e.type == QAccessible::TextCaretMoved;
    }));
    events.clear();
    QTest::keyClick(g.ui.Edit2, Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(std::any_of(events.begin(), events.end(), [&](const Seen& e) {
        return e.object == g.ui.Edit2 && e.type == QAccessible::TextSelectionChanged;
    }));
}

void AccessibilityTest::newInputErrorIsAnnounced()
{
    Game g(Seed);
    g.start(GameMode::PlayerFirst);
    // The error panel is a notification; a new message shows it anew and alerts.
    QAccessibleInterface* bar = accessible(g.ui.StatusBar1);
    QVERIFY(bar && bar->childCount() == 4); // three panels, and the game's announcer
    QAccessibleInterface* errors = bar->child(0);
    QCOMPARE(errors->role(), QAccessible::Notification);
    QCOMPARE(int(bar->child(1)->role()), int(QAccessible::StaticText));
    QVERIFY(qobject_cast<Announcer*>(bar->child(3)->object()));
    const auto said = [](QAccessible::Event type) {
        QStringList names;
        for (const Seen& e : events)
            if (e.type == type)
                names.append(e.name);
        return names;
    };
    QVERIFY(said(QAccessible::Alert).isEmpty()); // state messages are not announced

    events.clear();
    g.move(QStringLiteral("12")); // a side of the polygon
    const QString message = QStringLiteral("Ошибка ввода! Эти точки нельзя соединить!");
    QCOMPARE(said(QAccessible::Alert), QStringList{message});
    QCOMPARE(said(QAccessible::ObjectShow), QStringList{message});
    QCOMPARE(errors->text(QAccessible::Name), message);
    // The same mistake again is announced again: it is a new message.
    events.clear();
    g.move(QStringLiteral("12"));
    QCOMPARE(said(QAccessible::Alert).size(), 1);
    // The message standing already is not said twice. The game never shows the same one
    // twice in a row, so a bar of the test's own is told it again.
    StatusBar standing;
    standing.addPanel(250, true, true);
    standing.show();
    events.clear();
    standing.setPanelText(0, message);
    QCOMPARE(said(QAccessible::Alert), QStringList{message});
    events.clear();
    standing.setPanelText(0, message);
    QVERIFY(said(QAccessible::Alert).isEmpty());
    QVERIFY(said(QAccessible::ObjectShow).isEmpty());
    // Emptying the panel says nothing; a good move says no error.
    events.clear();
    g.move(QStringLiteral("13"));
    QVERIFY(said(QAccessible::Alert).isEmpty());
    QVERIFY(said(QAccessible::ObjectShow).isEmpty());
}

void AccessibilityTest::gameIsAnnouncedAsItGoesOn()
{
    Game g(Seed);
    auto* announcer = g->findChild<Announcer*>();
    QVERIFY(announcer);
    QVERIFY(announcer->isHidden()); // nothing on the screen changes
    QAccessibleInterface* iface = accessible(announcer);
    QCOMPARE(iface->role(), QAccessible::Notification);
    // A status bar's message: a reader says it without calling it a notification.
    QCOMPARE(iface->parent()->role(), QAccessible::StatusBar);
    actionOver();
    QVERIFY(announced().isEmpty()); // before any game: nothing

    events.clear();
    g.start(GameMode::ProgramFirst);
    QVERIFY(announced().isEmpty()); // said when the action is over, all of it at once
    actionOver();
    QCOMPARE(g.ui.Edit2->text(), QStringLiteral("69"));
    QCOMPARE(announced(), QStringList{(g.log() + QStringList{programMoveSaid(g)}).join(u'\n')});
    QCOMPARE(g.log().size(), 4); // the start lines and the program's comment

    // The player's move: his comment, the program's comment and its move.
    events.clear();
    g.move(QStringLiteral("13"));
    actionOver();
    QCOMPARE(announced(), QStringList{(g.log().mid(4) + QStringList{programMoveSaid(g)}).join(u'\n')});
    QCOMPARE(iface->text(QAccessible::Name), announced().value(0));
    QVERIFY(isComment(g.log().at(4), false, 2, 1, 3));
    QVERIFY(isComment(g.log().at(5), true, 3, g.ui.Edit2->text().at(0).digitValue(), g.ui.Edit2->text().at(1).digitValue()));

    // A rejected move is the error panel's to say; the game says nothing more.
    events.clear();
    g.move(QStringLiteral("12"));
    actionOver();
    QVERIFY(announced().isEmpty());
    // Nor does typing.
    g.type(QStringLiteral("1"));
    actionOver();
    QVERIFY(announced().isEmpty());
}

void AccessibilityTest::resultIsAnnouncedWithoutTheTriangles()
{
    Game g(Seed);
    g.start(GameMode::ProgramFirst);
    actionOver();
    for (int k = 1; k < MovesPerSide; ++k) {
        g.move(g.firstFree());
        actionOver();
    }
    QVERIFY(g.ui.BitBtn4->isEnabled());
    events.clear();
    g.move(g.firstFree()); // the 36th move ends the game
    actionOver();
    QVERIFY(!g.ui.BitBtn4->isEnabled());

    const GameScore score = ScoreBoard(g.position());
    QVERIFY(!score.triangles.empty());
    const QStringList scoring = ScoreLines(score);
    const QStringList end = scoring.mid(qsizetype(score.triangles.size()));
    QCOMPARE(end.size(), 4); // the end line, both totals and the result
    QCOMPARE(end.first(), EndLine);
    QVERIFY(end.last().startsWith(QStringLiteral("Победил")) || end.last().startsWith(QStringLiteral("Ничья")));
    // The player's last comment, then the end of the scoring: no program move is left.
    const QString lastComment = g.log().at(g.log().size() - scoring.size() - 1);
    const QString lastMove = g.ui.StringGrid1->cell(MovesPerSide, 2); // the player's blue row
    QVERIFY(isComment(lastComment, false, ConnectionCount, lastMove.at(0).digitValue(), lastMove.at(1).digitValue()));
    QCOMPARE(announced(), QStringList{(QStringList{lastComment} + end).join(u'\n')});
    QVERIFY(!announced().value(0).contains(QStringLiteral("Треугольник")));
}

void AccessibilityTest::newGameOverAnOldOneAnnouncesOnlyTheNew()
{
    Game g(Seed);
    g.start(GameMode::PlayerFirst);
    g.move(QStringLiteral("13"));
    actionOver();
    // The game under way is scored and saved, then the log starts afresh: only what it
    // shows then is said.
    events.clear();
    g.start(GameMode::ProgramFirst);
    actionOver();
    QCOMPARE(g.logFiles().size(), 1);
    QCOMPARE(announced(), QStringList{(g.log() + QStringList{programMoveSaid(g)}).join(u'\n')});
    QVERIFY(!announced().value(0).contains(QStringLiteral("Победил")));
}

void AccessibilityTest::focusComingToAMoveFieldIsToldBeforeItsCaret_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("back");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("selected");
    QTest::newRow("move field, Tab") << "BitBtn3" << false << "Edit1" << "";
    QTest::newRow("move field, Shift+Tab") << "BitBtn4" << true << "Edit1" << "";
    QTest::newRow("program's field with its move, Tab") << "BitBtn4" << false << "Edit2" << "69";
}

void AccessibilityTest::focusComingToAMoveFieldIsToldBeforeItsCaret()
{
    QFETCH(QString, from);
    QFETCH(bool, back);
    QFETCH(QString, field);
    QFETCH(QString, selected);
    Game g(Seed);
    g.start(GameMode::ProgramFirst); // the program's field shows 69, the move button is on
    auto* start = g->findChild<QWidget*>(from);
    auto* target = g->findChild<QLineEdit*>(field);
    QVERIFY(start && target);
    start->setFocus();
    QCOMPARE(QApplication::focusWidget(), start);
    actionOver();
    events.clear();
    QTest::keyClick(start, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(target->selectedText(), selected); // the field took the focus as it always does

    // The field's first word to a screen reader is its focus, with its name.
    const auto first = std::find_if(events.begin(), events.end(), [&](const Seen& e) { return e.object == target; });
    QVERIFY(first != events.end());
    QCOMPARE(int(first->type), int(QAccessible::Focus));
    QCOMPARE(first->name, target->accessibleName());
    QVERIFY(!first->name.isEmpty());

    // Afterwards its caret is told again.
    if (!target->isReadOnly()) {
        events.clear();
        QTest::keyClick(target, Qt::Key_4);
        QVERIFY(std::any_of(events.begin(), events.end(), [&](const Seen& e) {
            return e.object == target && e.type == QAccessible::TextCaretMoved;
        }));
    }
}

void AccessibilityTest::moveFieldsNameIsItsFirstWordAfterEveryStart_data()
{
    QTest::addColumn<bool>("again");
    QTest::addColumn<int>("mode");
    QTest::newRow("first start, program first") << false << int(GameMode::ProgramFirst);
    QTest::newRow("first start, player first") << false << int(GameMode::PlayerFirst);
    QTest::newRow("later start, program first") << true << int(GameMode::ProgramFirst);
    QTest::newRow("later start, player first") << true << int(GameMode::PlayerFirst);
}

// A start clears the move field and hands it the keyboard. A caret of the field told
// before its focus is taken for the focus itself, and the field's name goes unsaid.
void AccessibilityTest::moveFieldsNameIsItsFirstWordAfterEveryStart()
{
    QFETCH(bool, again);
    QFETCH(int, mode);
    Game g(Seed);
    if (again) {
        g.start(GameMode::PlayerFirst);
        g.type(QStringLiteral("1")); // a digit the next start clears
    }
    g.ui.BitBtn1->setFocus();
    actionOver();
    events.clear();
    g.start(GameMode(mode));
    actionOver();
    QCOMPARE(QApplication::focusWidget(), g.ui.Edit1);
    // The new move number in its description a reader only keeps for "where am I".
    const auto first = std::find_if(events.begin(), events.end(), [&](const Seen& e) {
        return e.object == g.ui.Edit1 && e.type != QAccessible::DescriptionChanged;
    });
    QVERIFY(first != events.end());
    QCOMPARE(int(first->type), int(QAccessible::Focus));
    QCOMPARE(first->name, QStringLiteral("Ход игрока"));
}

void AccessibilityTest::programsFieldTellsNoTextWithoutTheFocusNorUnselectsOnLeaving()
{
    Game g(Seed);
    g.start(GameMode::ProgramFirst);
    // The program's reply is announced; its field, without the focus, tells nothing of it.
    events.clear();
    g.move(QStringLiteral("13"));
    QVERIFY(g.ui.Edit2->text() != QStringLiteral("69"));
    for (const Seen& e : events)
        QVERIFY2(e.object != g.ui.Edit2 || e.type == QAccessible::NameChanged || e.type == QAccessible::ValueChanged,
                 qPrintable(QString::number(int(e.type), 16)));
    g.ui.BitBtn4->setFocus();
    QTest::keyClick(g.ui.BitBtn4, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), g.ui.Edit2);
    QCOMPARE(g.ui.Edit2->selectedText(), g.ui.Edit2->text()); // Tab selects it all
    actionOver();
    events.clear();
    QTest::keyClick(g.ui.Edit2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), g.ui.Memo1);
    QVERIFY(!g.ui.Edit2->hasSelectedText()); // it lets its selection go, as always, but silently
    for (const Seen& e : events)
        QVERIFY2(e.object != g.ui.Edit2 || (e.type != QAccessible::TextSelectionChanged && e.type != QAccessible::TextCaretMoved),
                 qPrintable(QString::number(int(e.type), 16)));
}

// A screen reader reads the log's line under the caret as the keys move it.
void AccessibilityTest::logIsReadLineByLine()
{
    Game g(Seed);
    g.start(GameMode::PlayerFirst);
    g.move(QStringLiteral("13"));
    g.move(QStringLiteral("35"));
    actionOver();
    const QStringList lines = g.log();
    QAccessibleInterface* log = accessible(g.ui.Memo1);
    QAccessibleTextInterface* text = log->textInterface();
    QVERIFY(text);
    QVERIFY(log->state().readOnly && log->state().focusable);
    g.ui.Memo1->setFocus();
    QTest::keyClick(g.ui.Memo1, Qt::Key_Home, Qt::ControlModifier);
    actionOver();
    for (int k = 0; k < lines.size(); ++k) {
        if (k > 0) {
            events.clear();
            QTest::keyClick(g.ui.Memo1, Qt::Key_Down);
            QVERIFY(std::any_of(events.begin(), events.end(), [&](const Seen& e) {
                return e.object == g.ui.Memo1 && e.type == QAccessible::TextCaretMoved;
            }));
        }
        int start = -1;
        int end = -1;
        // A line without its line break: a reader measures [start, end) with the end
        // included, and the next line's first character would be measured with it.
        QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end), lines.at(k));
        QCOMPARE(start, int(lines.mid(0, k).join(u'\n').size()) + (k > 0));
        QCOMPARE(end, start + int(lines.at(k).size()));
        // Its line break belongs to it.
        int from = -1;
        int to = -1;
        QCOMPARE(text->textAtOffset(end, QAccessible::LineBoundary, &from, &to), lines.at(k));
        QCOMPARE((QPair<int, int>(from, to)), (QPair<int, int>(start, end)));
        // Each line where the view draws it, below the one before: a reader's review reads
        // the lines on the screen one by one, not as one long line.
        const QRect first = text->characterRect(start);
        QTextCursor at(g.ui.Memo1->document());
        at.setPosition(start);
        QCOMPARE(first.topLeft(), g.ui.Memo1->viewport()->mapToGlobal(g.ui.Memo1->cursorRect(at).topLeft()));
        if (k > 0 && !text->characterRect(start - 1).isEmpty()) {
            const QRect before = text->characterRect(start - 1); // the line break above
            QVERIFY2(first.top() > before.bottom() - 1 && first.top() < before.bottom() + first.height(),
                     qPrintable(QStringLiteral("line %1 at %2, the one above at %3..%4").arg(k).arg(first.top()).arg(before.top()).arg(before.bottom())));
        }
    }
    // The first lines scrolled away are above the view, the last in it.
    const QRect view(g.ui.Memo1->viewport()->mapToGlobal(QPoint(0, 0)), g.ui.Memo1->viewport()->size());
    QTest::keyClick(g.ui.Memo1, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(text->characterRect(0).bottom() < g->mapToGlobal(QPoint(0, 0)).y()); // above the window
    QVERIFY(view.contains(text->characterRect(text->characterCount() - 1)));
    // The caret at the very end, where the lines bring it, reads the last line.
    const int count = text->characterCount();
    QCOMPARE(count, int(lines.join(u'\n').size()));
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(count, QAccessible::LineBoundary, &start, &end), lines.last());
    QCOMPARE(end, count);
}

// A review of the screen finds the log's lines in its window by the characters' places:
// each line in the view is where the view draws it, each scrolled away outside the window
// (a review clips to the window, not to the view), all in their order and each one line
// high, measured from its first character to its end, the end included as Qt's bridge
// measures.
void AccessibilityTest::logLinesArePlacedWhereDrawnAlsoScrolledAway()
{
    Game g(Seed);
    g.start(GameMode::ProgramFirst);
    for (const char* move : {"13", "14", "15"})
        g.move(QString::fromLatin1(move));
    actionOver();
    const QStringList lines = g.log();
    QVERIFY(lines.size() >= 9); // twice the four lines the view holds, and more
    QAccessibleTextInterface* text = accessible(g.ui.Memo1)->textInterface();
    const QRect view(g.ui.Memo1->viewport()->mapToGlobal(QPoint(0, 0)), g.ui.Memo1->viewport()->size());
    const QRect window(g->mapToGlobal(QPoint(0, 0)), g->size());
    const auto measured = [&](int k) {
        int start = -1;
        int end = -1;
        text->textAtOffset(int(lines.mid(0, k).join(u'\n').size()) + (k > 0), QAccessible::LineBoundary, &start, &end);
        QRect rect = text->characterRect(start);
        for (int i = start + 1; i <= end; ++i)
            rect |= text->characterRect(i);
        return rect;
    };
    for (const bool top : {true, false}) {
        g.ui.Memo1->setFocus();
        QTest::keyClick(g.ui.Memo1, top ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier);
        const QTextCursor firstShown = g.ui.Memo1->cursorForPosition(QPoint(0, 0));
        const int shown = firstShown.blockNumber();
        QCOMPARE(shown == 0, top);
        const QRect atTop = measured(shown);
        const int height = atTop.height();
        QVERIFY(height > 8 && height < 20);
        QCOMPARE(atTop.top(), view.top() + g.ui.Memo1->cursorRect(firstShown).top()); // where drawn
        QList<int> inView;
        for (int k = 0; k < lines.size(); ++k) {
            const QRect line = measured(k);
            const QRect before = k > 0 ? measured(k - 1) : QRect();
            const QString what = QStringLiteral("line %1 of %2 at %3+%4, the one before at %5")
                                     .arg(k).arg(lines.size()).arg(line.top()).arg(line.height()).arg(before.top());
            QVERIFY2(line.height() == height, qPrintable(what));
            const int drawnTop = atTop.top() + (k - shown) * height;
            const bool mostlyShown = drawnTop + height / 2 >= view.top() && drawnTop + height / 2 <= view.bottom();
            if (mostlyShown) {
                inView.append(k);
                QVERIFY2(line.top() == drawnTop, qPrintable(what));
            } else {
                QVERIFY2(!line.intersects(window), qPrintable(what));
            }
            // In order, and one line apart from the one before where both are on the same
            // side of the view.
            QVERIFY2(k == 0 || line.top() > before.top(), qPrintable(what));
            const bool sameSide = k > 0 && before.intersects(window) == line.intersects(window)
                                  && (before.top() < view.top()) == (line.top() < view.top());
            QVERIFY2(!sameSide || line.top() == before.top() + height, qPrintable(what));
        }
        QCOMPARE(inView.size(), 4); // the view's four lines
        QCOMPARE(inView.first(), shown);
    }
}

// A comment too long for the view is drawn on two lines, and read so: each drawn line one
// line high as Qt's bridge measures it, the blank where it wraps on neither.
void AccessibilityTest::longLogLineIsReadAsTheViewWrapsIt()
{
    Game g(LongCommentSeed);
    g.start(GameMode::ProgramFirst);
    g.play([&] { return g.firstFree(); });
    actionOver();
    QAccessibleTextInterface* text = accessible(g.ui.Memo1)->textInterface();
    const QString all = text->text(0, text->characterCount());
    QCOMPARE(all, g.log().join(u'\n'));
    g.ui.Memo1->setFocus();
    int wrapped = 0;
    int offset = 0;
    for (const QString& line : g.log()) {
        const int blockEnd = offset + int(line.size());
        int start = -1;
        int end = -1;
        const QString drawn = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(drawn, all.mid(start, end - start));
        QCOMPARE(start, offset);
        if (end < blockEnd) { // drawn on more than one line
            ++wrapped;
            QCOMPARE(all.at(end), u' '); // it wraps at a blank, which ends neither line
            int nextStart = -1;
            int nextEnd = -1;
            text->textAfterOffset(offset, QAccessible::LineBoundary, &nextStart, &nextEnd);
            QCOMPARE(nextStart, end + 1);
            int from = -1;
            int to = -1;
            QCOMPARE(text->textAtOffset(end, QAccessible::LineBoundary, &from, &to), drawn); // the blank
            QCOMPARE(text->textBeforeOffset(nextStart, QAccessible::LineBoundary, &from, &to), drawn);
            // Scrolled into the view, each of its lines is one line high, one below the other.
            QTextCursor at(g.ui.Memo1->document());
            at.setPosition(start);
            g.ui.Memo1->setTextCursor(at);
            const auto measured = [&](int from, int to) {
                QRect rect = text->characterRect(from);
                for (int i = from + 1; i <= to; ++i)
                    rect |= text->characterRect(i);
                return rect;
            };
            const QRect first = measured(start, end);
            const QRect second = measured(nextStart, nextEnd);
            QCOMPARE(first.height(), text->characterRect(start).height());
            QCOMPARE(second.height(), first.height());
            QCOMPARE(second.top(), first.top() + first.height());
        }
        offset = blockEnd + 1;
    }
    QVERIFY(wrapped > 0); // this game has such comments
}

void AccessibilityTest::moveFieldsReadTheirTextToItsEnd_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    const auto rows = [](const char* field, const char* said) {
        const QString whole = QString::fromLatin1(said);
        const int length = int(whole.size());
        const auto row = [&](const char* what, int offset, QAccessible::TextBoundaryType boundary, const QString& text,
                             int start, int end) {
            QTest::addRow("%s %s at %d", field, what, offset)
                << QString::fromLatin1(field) << offset << int(boundary) << text << start << end;
        };
        row("char", 0, QAccessible::CharBoundary, whole.left(1), 0, 1);
        row("char", 1, QAccessible::CharBoundary, whole.mid(1, 1), 1, 2);
        row("last char", length - 1, QAccessible::CharBoundary, whole.right(1), length - 1, length);
        row("line", length, QAccessible::LineBoundary, whole, 0, length);
        // After the last character there is no word or sentence; Qt's line edit searched
        // for one there for ever.
        row("word", length, QAccessible::WordBoundary, QString(), length, length);
        row("sentence", length, QAccessible::SentenceBoundary, QString(), length, length);
        row("char", length, QAccessible::CharBoundary, QString(), -1, -1);
        row("word at the caret", -2, QAccessible::WordBoundary, QString(), length, length);
    };
    rows("Edit1", "13");
    rows("Edit2", "6 - 9"); // the program's 69 as it is said
    QTest::addRow("Edit1 word at 1") << QStringLiteral("Edit1") << 1 << int(QAccessible::WordBoundary)
                                     << QStringLiteral("13") << 0 << 2;
}

void AccessibilityTest::moveFieldsReadTheirTextToItsEnd()
{
    QFETCH(QString, field);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    Game g(Seed);
    g.start(GameMode::ProgramFirst); // the program's field shows 69
    auto* edit = g->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    if (field == QLatin1String("Edit1")) {
        g.type(QStringLiteral("13"));
        edit->setCursorPosition(2);
    }
    QAccessibleInterface* iface = accessible(edit);
    QAccessibleTextInterface* textOf = iface->textInterface();
    QVERIFY(textOf);
    const QString said = field == QLatin1String("Edit1") ? edit->text() : spokenMove(edit->text());
    QCOMPARE(textOf->characterCount(), int(said.size()));
    QCOMPARE(textOf->cursorPosition(), int(said.size()));
    QCOMPARE(textOf->text(0, textOf->characterCount()), said);
    QCOMPARE(iface->text(QAccessible::Value), said);
    int from = -3;
    int to = -3;
    QCOMPARE(textOf->textAtOffset(offset, QAccessible::TextBoundaryType(boundary), &from, &to), text);
    QCOMPARE(from, start);
    QCOMPARE(to, end);
}

void AccessibilityTest::moveFieldsTextIsChangedAsTyped()
{
    Game g(Seed);
    g.start(GameMode::PlayerFirst);
    QAccessibleInterface* entry = accessible(g.ui.Edit1);
    QAccessibleInterface* program = accessible(g.ui.Edit2);
    QVERIFY(entry->state().editable && !entry->state().readOnly);
    QVERIFY(program->state().readOnly && !program->state().editable);
    QVERIFY(entry->state().selectableText);
    QAccessibleEditableTextInterface* editing = entry->editableTextInterface();
    QVERIFY(editing);
    // What a screen reader writes goes through the move filter as typing does.
    editing->insertText(0, QStringLiteral("1x3"));
    QCOMPARE(g.ui.Edit1->text(), QStringLiteral("1"));
    editing->insertText(1, QStringLiteral("3"));
    QCOMPARE(g.ui.Edit1->text(), QStringLiteral("13"));
    editing->replaceText(1, 2, QStringLiteral("4"));
    QCOMPARE(g.ui.Edit1->text(), QStringLiteral("14"));
    editing->deleteText(0, 1);
    QCOMPARE(g.ui.Edit1->text(), QStringLiteral("4"));
    entry->setText(QAccessible::Value, QStringLiteral("25"));
    QCOMPARE(g.ui.Edit1->text(), QStringLiteral("25"));
    // The program's field is the program's.
    g.start(GameMode::ProgramFirst);
    program->editableTextInterface()->replaceText(0, 2, QStringLiteral("13"));
    program->setText(QAccessible::Value, QStringLiteral("13"));
    QCOMPARE(g.ui.Edit2->text(), QStringLiteral("69"));

    // Selection, caret and where the characters are, as the field shows them: «69» is
    // told «6 - 9», its 6 at 0 and its 9 at 4.
    QAccessibleTextInterface* shown = program->textInterface();
    QCOMPARE(shown->text(0, shown->characterCount()), QStringLiteral("6 - 9"));
    shown->setSelection(0, 0, 5);
    QCOMPARE(g.ui.Edit2->selectedText(), QStringLiteral("69"));
    QCOMPARE(shown->selectionCount(), 1);
    int from = -1;
    int to = -1;
    shown->selection(0, &from, &to);
    QCOMPARE((QPair<int, int>(from, to)), (QPair<int, int>(0, 5)));
    shown->setSelection(0, 4, 5);
    QCOMPARE(g.ui.Edit2->selectedText(), QStringLiteral("9"));
    shown->selection(0, &from, &to);
    QCOMPARE((QPair<int, int>(from, to)), (QPair<int, int>(4, 5)));
    shown->removeSelection(0);
    QCOMPARE(shown->selectionCount(), 0);
    shown->setCursorPosition(4);
    QCOMPARE(g.ui.Edit2->cursorPosition(), 1);
    QCOMPARE(shown->cursorPosition(), 4);
    shown->setCursorPosition(2); // inside « - »: before the 9
    QCOMPARE(g.ui.Edit2->cursorPosition(), 1);
    for (int said : {1, 2, 3})
        QVERIFY2(shown->characterRect(said).isEmpty(), qPrintable(QString::number(said))); // only said
    const QRect first = shown->characterRect(0);
    const QRect second = shown->characterRect(4);
    const QRect field(g.ui.Edit2->mapToGlobal(QPoint(0, 0)), g.ui.Edit2->size());
    QVERIFY(field.contains(first) && field.contains(second));
    QCOMPARE(second.left(), first.right() + 1); // the font is fixed-width: side by side
    // A magnifier's or reader's box for a character starts where the caret before it stands.
    for (int offset : {0, 1}) {
        QTest::keyClick(g.ui.Edit2, offset == 0 ? Qt::Key_Home : Qt::Key_Right);
        QCOMPARE(g.ui.Edit2->cursorPosition(), offset);
        const QRect at = g.ui.Edit2->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QPoint caret = g.ui.Edit2->mapToGlobal(QPoint(at.center().x(), at.top()));
        QCOMPARE(shown->characterRect(offset * 4).topLeft(), caret);
    }
    QVERIFY(shown->characterRect(5).isEmpty());
    QCOMPARE(shown->offsetAtPoint(first.center()), 0);
    QCOMPARE(shown->offsetAtPoint(QPoint(second.left() + 2, second.center().y())), 4);
    QCOMPARE(shown->offsetAtPoint(field.topLeft() - QPoint(5, 5)), -1);
    // One run of plain text, the whole field: a reader reads it as one.
    from = to = -1;
    QVERIFY(shown->attributes(1, &from, &to).isEmpty());
    QCOMPARE((QPair<int, int>(from, to)), (QPair<int, int>(0, 5)));
    // The player's field is told as typed.
    g.type(QStringLiteral("13"));
    QCOMPARE(entry->textInterface()->text(0, entry->textInterface()->characterCount()), QStringLiteral("13"));
}

void AccessibilityTest::f1OpensTheRules()
{
    Game g(Seed);
    OtherWindows windows(g);
    g.ui.Edit1->setFocus();
    bool opened = false;
    const WhileModal modal([&](QWidget& window) { opened = &window == &windows.rules; }, 500);
    QTest::keyClick(g.ui.Edit1, Qt::Key_F1);
    QTRY_VERIFY(opened);
    QVERIFY(!windows.rules.isVisible());
}

void AccessibilityTest::pictureKeyIsInTheHintAndOpensThePicture()
{
    Game g(Seed);
    OtherWindows windows(g);
    QVERIFY(g.ui.SpeedButton2->toolTip().contains(QStringLiteral("(F2)")));
    g.ui.Edit1->setFocus();
    QVERIFY(!windows.picture.isVisible());
    QTest::keyClick(g.ui.Edit1, Qt::Key_F2);
    QTRY_VERIFY(windows.picture.isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), g.ui.Edit1); // the keyboard stays with the move
}

// The picture takes no keyboard: a screen reader hears that it is shown and what it shows,
// and its drawing's description follows the moves as the drawing does.
void AccessibilityTest::pictureTellsThePositionInWords()
{
    Game g(Seed);
    OtherWindows windows(g);
    windows.picture.redrawTimer()->setInterval(50);
    const auto description = [&] { return accessible(PictureCanvas(windows.picture))->text(QAccessible::Description); };
    g.start(GameMode::ProgramFirst); // green 6 - 9
    g.move(QStringLiteral("31")); // typed backwards, a blue connection from 1 to 3
    actionOver();
    const QString afterTwo = QStringLiteral("Зелёные: 5 - 9, 6 - 9. Синие: 1 - 3. Свободных отрезков: 33.");
    QCOMPARE(g.ui.StringGrid1->cell(2, 1), QStringLiteral("59")); // the program's answer, listed before 6 - 9
    events.clear();
    QTest::keyClick(g.ui.Edit1, Qt::Key_F2);
    QTRY_VERIFY(windows.picture.isVisible());
    actionOver();
    QCOMPARE(announced(), QStringList{QStringLiteral("Рисунок \"Кронсель\" открыт. ") + afterTwo});
    // Said by the main window's announcer, a status bar's message.
    QVERIFY(std::any_of(events.begin(), events.end(), [&](const Seen& e) {
        return e.object == g->findChild<Announcer*>() && e.type == QAccessible::ObjectShow;
    }));
    QTRY_COMPARE(description(), afterTwo);

    // A move shows in the words at the next drawing, and only a change is told.
    windows.picture.redrawTimer()->setInterval(3600 * 1000); // drawn by hand from here on
    g.move(QStringLiteral("24"));
    actionOver();
    events.clear();
    windows.picture.drawPicture();
    const auto descriptionsTold = [&] {
        return std::count_if(events.begin(), events.end(), [&](const Seen& e) {
            return e.object == PictureCanvas(windows.picture) && e.type == QAccessible::DescriptionChanged;
        });
    };
    QCOMPARE(descriptionsTold(), 1);
    const QString program = g.ui.StringGrid1->cell(3, 1);
    QVERIFY(description().startsWith(QStringLiteral("Зелёные: ")));
    QVERIFY(description().contains(QStringLiteral("Синие: 1 - 3, 2 - 4.")));
    QVERIFY(description().contains(QStringLiteral("%1 - %2").arg(program.at(0), program.at(1))));
    QVERIFY(description().endsWith(QStringLiteral("Свободных отрезков: 31.")));
    events.clear();
    windows.picture.drawPicture();
    QCOMPARE(descriptionsTold(), 0);

    // The whole board coloured: eighteen a side, nothing free.
    g.play([&] { return g.firstFree(); });
    QVERIFY(!g.ui.BitBtn4->isEnabled());
    windows.picture.drawPicture();
    const QString full = description();
    QVERIFY(full.endsWith(QStringLiteral("Свободных отрезков: 0.")));
    const qsizetype blueAt = full.indexOf(QStringLiteral("Синие: "));
    QCOMPARE(QStringView(full).left(blueAt).count(u'-'), MovesPerSide);
    QCOMPARE(QStringView(full).mid(blueAt).count(u'-'), MovesPerSide);
}

// Near the end a blind player hears which connections are left, not only how many.
void AccessibilityTest::pictureNamesTheLastFreeConnections()
{
    Game g(Seed);
    OtherWindows windows(g);
    QAccessibleInterface* drawing = accessible(PictureCanvas(windows.picture));
    QAccessibleTextInterface* words = drawing->textInterface();
    QVERIFY(words);
    const auto freeOnes = [&] {
        QStringList free;
        for (int i = 0; i < PointCount; ++i)
            for (int j = i + 1; j < PointCount; ++j)
                if (g.board()[i][j] == CellFree)
                    free.append(QStringLiteral("%1 - %2").arg(i).arg(j));
        return free;
    };
    g.start(GameMode::ProgramFirst);
    bool namedSeen = false;
    bool countedSeen = false;
    while (g.ui.BitBtn4->isEnabled()) {
        windows.picture.drawPicture();
        const QString said = drawing->text(QAccessible::Description);
        const QStringList free = freeOnes();
        const QString named = QStringLiteral(" Свободные: %1.").arg(free.join(QStringLiteral(", ")));
        QVERIFY2(said.contains(QStringLiteral("Свободных отрезков: %1.").arg(free.size())), qPrintable(said));
        if (free.size() <= 10) {
            QVERIFY2(said.endsWith(named), qPrintable(said));
            namedSeen = true;
        } else {
            QVERIFY2(!said.contains(QStringLiteral("Свободные:")), qPrintable(said));
            countedSeen = countedSeen || free.size() == 11;
        }
        QCOMPARE(accessible(&windows.picture)->text(QAccessible::Description), said);
        // A review reads the words where the drawing is.
        QCOMPARE(words->text(0, words->characterCount()), said);
        QCOMPARE(words->characterRect(0), QRect(PictureCanvas(windows.picture)->mapToGlobal(QPoint(0, 0)),
                                                PictureCanvas(windows.picture)->size()));
        QVERIFY(words->characterRect(words->characterCount()).isEmpty());
        g.move(g.firstFree());
    }
    QVERIFY(namedSeen && countedSeen);
    windows.picture.drawPicture();
    QVERIFY(drawing->text(QAccessible::Description).endsWith(QStringLiteral("Свободных отрезков: 0.")));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
