// SPDX-License-Identifier: MIT
#include "ClassicAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QDialog>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include "widgets/Announcer.h"
#include "widgets/EditField.h"
#include "widgets/StatusBar.h"
#include "widgets/StringGrid.h"

namespace {

constexpr const char* ShadowProperty = "shadowLabel";
// Answers Qt's requests for accessible interfaces: a factory, installed once, picks an adapter by
// the widget's class name, or returns null so that Qt looks further. The adapters keep no copy of
// a widget's contents; texts and sizes are read from the widget when a reader asks. The grid's
// table makes its cells on demand, registers them with Qt and keeps their ids, while a cell finds
// its table again through the grid. Edits by a reader go to the edit field, and only while it is
// not read-only.
constexpr int FixedRows = 1; // the grid's heading row and column
constexpr int FixedCols = 1;

class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCell(StringGrid* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}

    // The counts are compared at each call because a cell stays registered when the grid shrinks:
    // in a grid cut from 5 rows to 3, the cell of row 4 turns invalid.
    bool isValid() const override { return grid_ && row_ < grid_->rowCount() && col_ < grid_->colCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && grid_ ? grid_->spokenCell(col_, row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!grid_)
            return {};
        const QRect cell(grid_->cellOrigin(col_, row_), grid_->cellOrigin(col_ + 1, row_ + 1) - QPoint(2, 2));
        return cell.translated(grid_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override
    {
        if (row_ < FixedRows)
            return QAccessible::ColumnHeader;
        return col_ < FixedCols ? QAccessible::RowHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !grid_ || !grid_->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Becomes null by itself when the grid is destroyed, which is what the null checks above rely
    // on.
    QPointer<StringGrid> grid_;
    int row_;
    int col_;
};

// The grid takes no input only so that the player cannot change it; to a screen reader
// it is a read-only table, not an unavailable one.
class GridTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridTable(StringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    // The cells are registered with Qt, so they are deleted through their ids; a plain delete
    // would leave dangling entries in Qt's cache.
    ~GridTable() override
    {
        for (QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
    }

    StringGrid* grid() const { return static_cast<StringGrid*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.disabled = false;
        s.readOnly = true;
        return s;
    }
    // Heading cells count as children too: 4 rows of 3 columns, headings included, give 12.
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int cols = columnCount();
        // Children are numbered row by row: with 3 columns, index 7 is row 2, column 1. The test
        // of cols keeps an empty grid from dividing by zero, and an index past the end becomes a
        // row that cellAt refuses.
        return index >= 0 && cols > 0 ? cellAt(index / cols, index % cols) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The inverse of child(): row 2, column 1 of 3 columns gives 7 again. The const_cast is
        // there only because tableCellInterface() is not a const method.
        auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Tries the cells in order, making those not asked for before. A point on the line between
        // two cells lies in neither, so the answer is null there.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y))
                return c;
        return nullptr;
    }

    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        const int key = row * columnCount() + column;
        if (auto it = cells_.constFind(key); it != cells_.constEnd())
            return QAccessible::accessibleInterface(*it);
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): Qt's registry owns the cell
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(new GridCell(grid(), row, column));
        cells_.insert(key, id);
        return QAccessible::accessibleInterface(id);
    }
    int columnCount() const override { return grid()->colCount(); }
    int rowCount() const override { return grid()->rowCount(); }
    // A reader's index comes as it asked, unchecked: past the table there is no heading.
    QString columnDescription(int column) const override { return headingText(0, column); }
    QString rowDescription(int row) const override { return headingText(row, 0); }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QString headingText(int row, int column) const
    {
        const QAccessibleInterface* heading = cellAt(row, column);
        return heading ? heading->text(QAccessible::Name) : QString();
    }

    // From child index to the id of the registered cell. Mutable because the const queries fill
    // it.
    mutable QHash<int, QAccessible::Id> cells_;
};

QList<QAccessibleInterface*> GridCell::columnHeaderCells() const
{
    QAccessibleInterface* table = parent();
    // A heading cell has no header above it; without this test it would name itself. Cell (2, 1)
    // gets the heading cell (0, 1).
    if (!table || row_ < FixedRows)
        return {};
    return {table->tableInterface()->cellAt(0, col_)};
}

QList<QAccessibleInterface*> GridCell::rowHeaderCells() const
{
    QAccessibleInterface* table = parent();
    // The same for the heading column: cell (2, 1) gets (2, 0), while a cell in column 0 gets
    // none.
    if (!table || col_ < FixedCols)
        return {};
    return {table->tableInterface()->cellAt(row_, 0)};
}

// A label named by its text where it has no name of its own.
class LabelText : public QAccessibleWidget {
public:
    LabelText(QLabel* label, QAccessible::Role role) : QAccessibleWidget(label, role) {}
    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        return t == QAccessible::Name && own.isEmpty() ? static_cast<QLabel*>(widget())->text() : own;
    }
};

// A status panel whose messages are announced, or the announcer: a notification that
// reads its text.
class PanelNotification : public LabelText {
public:
    explicit PanelNotification(QLabel* panel) : LabelText(panel, QAccessible::Notification) {}
};

// What the edit fields and the text views tell alike: plain text, and -2 as the caret.
class PlainText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    PlainText(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    // The whole text is one run without attributes. A run of one offset makes Orca read
    // the line as its first character only.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }
    // -2 is the caret, as Windows' screen readers ask.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(atCaret(offset), type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return QAccessibleTextInterface::textAfterOffset(atCaret(offset), type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return QAccessibleTextInterface::textAtOffset(atCaret(offset), type, start, end);
    }

protected:
    int atCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// Where each shown character of a field stands among the characters a screen reader is
// told: the program's «69» is said «6 - 9», its 6 at 0 and its 9 at 4.
class SpokenPlaces {
public:
    explicit SpokenPlaces(const EditField& field) : spoken_(field.spokenText())
    {
        const QString shown = field.text();
        qsizetype from = 0;
        for (const QChar c : shown) {
            const qsizetype at = spoken_.indexOf(c, from);
            if (at < 0) { // not a spoken form of it: told as shown
                spoken_ = shown;
                places_.clear();
                for (qsizetype k = 0; k < shown.size(); ++k)
                    places_.append(int(k));
                break;
            }
            places_.append(int(at));
            from = at + 1;
        }
        places_.append(int(spoken_.size()));
    }

    const QString& spoken() const { return spoken_; }
    // A shown offset (a caret between characters) among the spoken ones.
    int toSpoken(int shown) const { return places_.at(std::clamp(shown, 0, shownCount())); }
    // A spoken offset as the shown offset before the first shown character at or after it.
    int toShown(int spoken) const
    {
        int k = 0;
        while (k < shownCount() && places_.at(k) < spoken)
            ++k;
        return k;
    }
    // The shown character told at this spoken offset; -1 for a character only said.
    int shownAt(int spoken) const
    {
        const int k = toShown(spoken);
        return k < shownCount() && places_.at(k) == spoken ? k : -1;
    }

private:
    int shownCount() const { return int(places_.size()) - 1; }

    QString spoken_;
    QList<int> places_; // of each shown character, then the spoken text's end
};

// An edit field's text as Qt's own line edit tells it, but for the words at its very end:
// asked for the word or sentence at the offset after the last character, Qt 6.4's line
// edit searches for ever and the game hangs. There the answer is that nothing is. A
// read-only field tells its text in its spoken form, its caret and selection with it.
class FieldText : public PlainText, public QAccessibleEditableTextInterface {
public:
    explicit FieldText(EditField* field) : PlainText(field, QAccessible::EditableText) {}

    EditField* field() const { return static_cast<EditField*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return PlainText::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? field()->spokenText() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value && !field()->isReadOnly())
            field()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = field()->isReadOnly();
        s.editable = !field()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && field()->hasSelectedText()) {
            const SpokenPlaces places(*field());
            *start = places.toSpoken(field()->selectionStart());
            *end = places.toSpoken(field()->selectionEnd());
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            field()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index != 0)
            return;
        const SpokenPlaces places(*field());
        start = places.toShown(start);
        field()->setSelection(start, places.toShown(end) - start);
    }
    int cursorPosition() const override { return SpokenPlaces(*field()).toSpoken(field()->cursorPosition()); }
    void setCursorPosition(int position) override
    {
        field()->setCursorPosition(SpokenPlaces(*field()).toShown(position));
    }
    QString text(int start, int end) const override { return field()->spokenText().mid(start, end - start); }
    int characterCount() const override { return int(field()->spokenText().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect r = field()->characterRect(SpokenPlaces(*field()).shownAt(offset));
        return r.isEmpty() ? QRect() : r.translated(field()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = field()->mapFromGlobal(point);
        return field()->rect().contains(local) ? SpokenPlaces(*field()).toSpoken(field()->cursorPositionAt(local)) : -1;
    }
    void scrollToSubstring(int start, int) override { setCursorPosition(start); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        offset = atCaret(offset);
        const int length = characterCount();
        if (offset == length && (type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary)) {
            *start = *end = length;
            return {};
        }
        return PlainText::textAtOffset(offset, type, start, end);
    }

    // Only a field that can be typed in is changed, and that one is told as shown.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Deleting is a replacement by nothing and inserting one of an empty range, so this one
    // read-only test guards all three. Replacing 1 to 3 of "abcd" by "X" gives "aXd".
    void replaceText(int start, int end, const QString& text) override
    {
        if (field()->isReadOnly())
            return;
        field()->setText(field()->text().replace(start, end - start, text));
    }
};

// A read-only text view, line by line where it is drawn. Qt 6.4 places every line of a
// plain text view at the top of the view, so a screen reader's review (Orca's flat review)
// reads the whole log as one long line; here each character is where the view draws it.
// The reviewer searches the characters' places for the lines in its window: a line
// scrolled away is above or below the window, in its order.
class ViewText : public PlainText {
public:
    explicit ViewText(QPlainTextEdit* view) : PlainText(view, QAccessible::EditableText) {}

    QPlainTextEdit* view() const { return static_cast<QPlainTextEdit*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? view()->toPlainText() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        const QTextCursor cursor = view()->textCursor();
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return view()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = view()->textCursor();
        cursor.clearSelection();
        view()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = view()->textCursor();
        cursor.setPosition(clamped(start));
        cursor.setPosition(clamped(end), QTextCursor::KeepAnchor);
        view()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return view()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = view()->textCursor();
        cursor.setPosition(clamped(position));
        view()->setTextCursor(cursor);
    }
    QString text(int start, int end) const override { return view()->toPlainText().mid(start, end - start); }
    int characterCount() const override { return view()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        QTextCursor at(view()->document());
        at.setPosition(offset);
        const QRect left = view()->cursorRect(at);
        QTextCursor next = at;
        next.movePosition(QTextCursor::NextCharacter);
        const QRect right = view()->cursorRect(next);
        // The last character of a line ends where the line's own font says.
        const int width = right.top() == left.top() && right.left() > left.left()
                              ? right.left() - left.left()
                              : QFontMetrics(view()->font()).horizontalAdvance(view()->document()->characterAt(offset));
        // The view places blocks far from its top only roughly: the character's line is
        // taken where the view puts it within its block, the block where it would be drawn.
        QTextCursor blockStart = at;
        blockStart.movePosition(QTextCursor::StartOfBlock);
        const int top = blockTop(at.block()) + left.top() - view()->cursorRect(blockStart).top();
        const QRect drawn = QRect(left.left(), top, std::max(width, 1), left.height())
                                .translated(view()->viewport()->mapToGlobal(QPoint(0, 0)));
        // A review clips what it reads to the window, not to the view: a line scrolled away,
        // less than half of it in the view, keeps its order and spacing, but moved as far
        // again as the window reaches past the view, so that it falls outside the window.
        const QRect shown(view()->viewport()->mapToGlobal(QPoint(0, 0)), view()->viewport()->size());
        const QRect window(view()->window()->mapToGlobal(QPoint(0, 0)), view()->window()->size());
        if (drawn.center().y() < shown.top())
            return drawn.translated(0, window.top() - shown.top() - drawn.height());
        if (drawn.center().y() > shown.bottom())
            return drawn.translated(0, window.bottom() - shown.bottom() + drawn.height());
        return drawn;
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = view()->viewport()->mapFromGlobal(point);
        return view()->viewport()->rect().contains(local) ? view()->cursorForPosition(local).position() : -1;
    }
    void scrollToSubstring(int start, int) override
    {
        setCursorPosition(start);
        view()->ensureCursorVisible();
    }

    // A line is what the view draws on one line, without the line break after it, or the
    // blank where a long line wraps: a screen reader measures a line [start, end) with Qt
    // as the characters start to end, the end included, and the next line's first
    // character would make it two lines high.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        offset = atCaret(offset);
        if (type != QAccessible::LineBoundary || offset < 0 || offset > characterCount())
            return PlainText::textAtOffset(offset, type, start, end);
        lineAt(offset, start, end);
        return text(*start, *end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        offset = atCaret(offset);
        if (type != QAccessible::LineBoundary || offset < 0 || offset > characterCount())
            return PlainText::textBeforeOffset(offset, type, start, end);
        lineAt(offset, start, end);
        if (*start == 0) {
            *start = *end = 0;
            return {};
        }
        lineAt(*start - 1, start, end);
        return text(*start, *end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        offset = atCaret(offset);
        if (type != QAccessible::LineBoundary || offset < 0 || offset > characterCount())
            return PlainText::textAfterOffset(offset, type, start, end);
        const int next = lineAt(offset, start, end);
        if (next > characterCount()) {
            *start = *end = characterCount();
            return {};
        }
        lineAt(next, start, end);
        return text(*start, *end);
    }

private:
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // The drawn line that holds offset, as [start, end) without the line break or the
    // wrapping blank after it, which belong to it; returns where the next line starts.
    int lineAt(int offset, int* start, int* end) const
    {
        const QTextDocument* document = view()->document();
        const QTextBlock block = document->findBlock(offset);
        const int blockEnd = block.position() + block.length() - 1; // its line break
        // Laid out by the view's own layout once the block is measured.
        document->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        const QTextLine line = layout ? layout->lineForTextPosition(std::min(offset - block.position(), block.length() - 1))
                                      : QTextLine();
        if (!line.isValid()) {
            *start = block.position();
            *end = blockEnd;
            return blockEnd + 1;
        }
        *start = block.position() + line.textStart();
        const int lineEnd = std::min(*start + line.textLength(), blockEnd);
        if (lineEnd == blockEnd) {
            *end = blockEnd;
            return blockEnd + 1;
        }
        *end = lineEnd > *start && document->characterAt(lineEnd - 1).isSpace() ? lineEnd - 1 : lineEnd;
        return lineEnd;
    }

    // Where the view draws the block's top, in its viewport: counted from the block at the
    // view's top, whose place the view knows exactly, by the blocks' heights.
    int blockTop(const QTextBlock& block) const
    {
        QTextCursor topCursor = view()->cursorForPosition(QPoint(0, 0));
        topCursor.movePosition(QTextCursor::StartOfBlock);
        QTextBlock at = topCursor.block();
        qreal top = view()->cursorRect(topCursor).top() - firstLineTop(at);
        const QAbstractTextDocumentLayout* layout = view()->document()->documentLayout();
        if (block.blockNumber() >= at.blockNumber()) {
            for (; at.isValid() && at != block; at = at.next())
                top += layout->blockBoundingRect(at).height();
        } else {
            for (at = at.previous(); at.isValid(); at = at.previous()) {
                top -= layout->blockBoundingRect(at).height();
                if (at == block)
                    break;
            }
        }
        return int(std::lround(top)) + firstLineTop(block);
    }
    // The first line's top within its block: the block's own margin above it.
    int firstLineTop(const QTextBlock& block) const
    {
        const QTextLayout* layout = block.layout();
        return layout && layout->lineCount() > 0 ? int(std::lround(layout->lineAt(0).y())) : 0;
    }
};

// A drawing, named and described by its form; its description is also its text, all of
// it over the whole drawing, so that a review of the screen reads it where the drawing is.
class DrawingWords : public PlainText {
public:
    explicit DrawingWords(QWidget* drawing) : PlainText(drawing, QAccessible::Graphic) {}
    using QAccessibleWidget::text; // its name and description stay the form's

    // Its name and description as the form gives them.
    QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return words().mid(start, end - start); }
    int characterCount() const override { return int(words().size()); }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        return QRect(widget()->mapToGlobal(QPoint(0, 0)), widget()->size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return characterCount() > 0 && characterRect(0).contains(point) ? 0 : -1;
    }
    void scrollToSubstring(int, int) override {}

private:
    QString words() const { return widget()->accessibleDescription(); }
};

// A push button as Qt tells one, but for the default button: outside a dialog Qt marks
// an auto-default button as the default while it has the focus, though Enter presses it
// only then, and screen readers would name it the window's default button.
class PushButton : public QAccessibleWidget {
public:
    explicit PushButton(QPushButton* button) : QAccessibleWidget(button, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? QString(button()->text()).remove(u'&') : own;
        }
        case QAccessible::Accelerator:
            return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        // In a dialog Enter presses its default button wherever the focus is.
        s.defaultButton = button()->isDefault() && qobject_cast<QDialog*>(button()->window());
        return s;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled())
            return;
        if (action == pressAction() || action == toggleAction())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(action);
    }
};

// Told as there, it is not on the screen: the label it shadows is read.
class ShadowLabel : public LabelText {
public:
    explicit ShadowLabel(QLabel* label) : LabelText(label, QAccessible::StaticText) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = LabelText::state();
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface* classicFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("EditField"))
        return new FieldText(static_cast<EditField*>(object));
    if (className == QLatin1String("QPlainTextEdit") && static_cast<QPlainTextEdit*>(object)->isReadOnly())
        return new ViewText(static_cast<QPlainTextEdit*>(object));
    if (className == QLatin1String("Announcer"))
        return new PanelNotification(static_cast<QLabel*>(object));
    if (className == QLatin1String("StringGrid"))
        return new GridTable(static_cast<StringGrid*>(object));
    if (className == QLatin1String("QLabel") && object->property(StatusBar::AnnouncedPanel).toBool())
        return new PanelNotification(static_cast<QLabel*>(object));
    if (className == QLatin1String("QLabel") && object->property(ShadowProperty).toBool())
        return new ShadowLabel(static_cast<QLabel*>(object));
    if (className == QLatin1String("BitBtn"))
        return new PushButton(static_cast<QPushButton*>(object));
    if (className == QLatin1String("PaintBox"))
        return new DrawingWords(static_cast<QWidget*>(object));
    if (className == QLatin1String("StatusBar"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    // A form made of a plain widget is a window with its caption, not an unnamed filler.
    if (className == QLatin1String("QWidget") && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallClassicAccessibility()
{
    // Once in the list however often it is asked for.
    QAccessible::removeFactory(classicFactory);
    QAccessible::installFactory(classicFactory);
    if (QCoreApplication* app = QCoreApplication::instance();
        app && !app->findChild<TextEventGate*>(QString(), Qt::FindDirectChildrenOnly))
        new TextEventGate(app);
}

void MarkAsShadow(QWidget& shadow)
{
    shadow.setProperty(ShadowProperty, true);
    // The form's text may have made its interface already, as a label's: made anew when
    // next asked for.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&shadow))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

TextEventGate::TextEventGate(QObject* application) : QObject(application)
{
    before_ = QAccessible::installUpdateHandler(&TextEventGate::handle);
}

TextEventGate::~TextEventGate()
{
    // A handler installed after this gate stays.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(before_);
    if (current != &TextEventGate::handle)
        QAccessible::installUpdateHandler(current);
}

bool TextEventGate::passes(const QAccessibleEvent& event)
{
    switch (event.type()) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        break;
    default:
        return true;
    }
    // A read-only field's text, caret and selection change as the player moves in it;
    // the game's new text in it is announced, and its unselection then is noise.
    if (auto* field = qobject_cast<EditField*>(event.object()))
        return field->hasFocus() && !field->takingFocus() && (!field->isReadOnly() || field->handlingInput());
    return true;
}

void TextEventGate::handle(QAccessibleEvent* event)
{
    if (!passes(*event))
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (const auto* gate = app ? app->findChild<TextEventGate*>(QString(), Qt::FindDirectChildrenOnly) : nullptr)
        gate->forward(event);
}

void TextEventGate::forward(QAccessibleEvent* event) const
{
    if (before_) {
        before_(event);
        return;
    }
    // Qt's own way to the screen reader is the one taken without a handler.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&TextEventGate::handle);
}
