// SPDX-License-Identifier: MIT
#include "StringGrid.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int GridLine = 1;
constexpr int TextMargin = 2; // left of a cell's text
constexpr int FixedCols = 1;
constexpr int FixedRows = 1;
constexpr int CurrentCol = 1; // the current cell never moves: the grid takes no input
constexpr int CurrentRow = 1;
} // namespace

StringGrid::StringGrid(QWidget* parent)
    : QWidget(parent)
{
}

void StringGrid::setColCount(int count)
{
    colCount_ = count;
    cells_ = QStringList(qsizetype(colCount_) * rowCount_, QString());
    update();
}

void StringGrid::setRowCount(int count)
{
    rowCount_ = count;
    cells_ = QStringList(qsizetype(colCount_) * rowCount_, QString());
    update();
}

void StringGrid::setDefaultColWidth(int width)
{
    colWidth_ = width;
    update();
}

void StringGrid::setDefaultRowHeight(int height)
{
    rowHeight_ = height;
    update();
}

QString StringGrid::cell(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return {};
    return cells_[row * colCount_ + col];
}

QString StringGrid::spokenCell(int col, int row) const
{
    const QString shown = cell(col, row);
    return spokenForm_ && col >= FixedCols && row >= FixedRows && !shown.isEmpty() ? spokenForm_(shown) : shown;
}

void StringGrid::setCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return;
    QString& slot = cells_[row * colCount_ + col];
    if (slot == text)
        return;
    slot = text;
    const QPoint origin = cellOrigin(col, row);
    update(origin.x(), origin.y(), colWidth_, rowHeight_);
    // A screen reader hears the new move. Without one, the table and its cells are not
    // made just to send an event nobody hears.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    if (QAccessibleInterface* cell = cells ? cells->cellAt(row, col) : nullptr) {
        QAccessibleEvent changed(cell, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

int StringGrid::textMargin(const QString& text) const
{
    // A text a little too wide for its cell starts further left rather than lose its
    // last stroke under the grid line.
    const QFontMetrics metrics(font());
    const int ink = metrics.horizontalAdvance(text) - metrics.rightBearing(text.back());
    return std::clamp(colWidth_ - ink, 0, TextMargin);
}

QPoint StringGrid::cellOrigin(int col, int row) const
{
    return {col * (colWidth_ + GridLine), row * (rowHeight_ + GridLine)};
}

void StringGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    const QPalette& pal = palette();
    // Drawn with the active colours even though the grid is disabled: it is disabled
    // only so that it takes no input.
    const QColor face = pal.color(QPalette::Active, QPalette::Button);
    painter.fillRect(rect(), pal.color(QPalette::Active, QPalette::Window));
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < rowCount_; ++row) {
        for (int col = 0; col < colCount_; ++col) {
            const QRect box(cellOrigin(col, row), QSize(colWidth_, rowHeight_));
            if (!box.intersects(dirty))
                continue; // a move changes one cell: lay out only its text
            const bool fixed = col < FixedCols || row < FixedRows;
            const bool current = col == CurrentCol && row == CurrentRow;
            QColor back = pal.color(QPalette::Active, QPalette::Base);
            QColor ink = pal.color(QPalette::Active, QPalette::Text);
            if (fixed) {
                back = face;
                ink = pal.color(QPalette::Active, QPalette::ButtonText);
            } else if (current) {
                back = pal.color(QPalette::Active, QPalette::Highlight);
                ink = pal.color(QPalette::Active, QPalette::HighlightedText);
            }
            painter.fillRect(box, back);
            const QString& text = cells_[row * colCount_ + col];
            if (!text.isEmpty()) {
                painter.setPen(ink);
                painter.drawText(box.adjusted(textMargin(text), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
                painter.setPen(Qt::NoPen);
            }
        }
    }
    // Lines between all cells, fixed and normal alike, each the same whole number of
    // device pixels wide: a one-pixel pen at a scale of 1.5 would come out one or two
    // pixels wide by turns.
    const qreal ratio = devicePixelRatioF();
    const int line = std::max(1, int(ratio));
    const auto device = [ratio](int v) { return int(std::lround(v * ratio)); };
    const int width = device(colCount_ * (colWidth_ + GridLine));
    const int height = device(rowCount_ * (rowHeight_ + GridLine));
    painter.scale(1 / ratio, 1 / ratio);
    const QColor black(0, 0, 0);
    for (int col = 1; col <= colCount_; ++col)
        painter.fillRect(device(col * (colWidth_ + GridLine) - 1), 0, line, height, black);
    for (int row = 1; row <= rowCount_; ++row)
        painter.fillRect(0, device(row * (rowHeight_ + GridLine) - 1), width, line, black);
}
