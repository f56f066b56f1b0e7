// SPDX-License-Identifier: MIT
// A grid of text cells with fixed heading rows and columns, drawn like the classic
// string grid: fixed cells in the button face colour, the current cell highlighted.
#pragma once

#include <QStringList>
#include <QWidget>

class StringGrid : public QWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Set by the form; a change of the counts empties every cell.
    void setColCount(int count);
    void setRowCount(int count);
    void setDefaultColWidth(int width);
    void setDefaultRowHeight(int height);
    int colCount() const { return colCount_; }
    int rowCount() const { return rowCount_; }

    // Column first, then row, as the classic Cells[col, row].
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

    // Top-left corner of a cell in widget coordinates.
    QPoint cellOrigin(int col, int row) const;

    // How a screen reader says a cell that is not a heading, where that differs from how
    // it is shown; the cell's text as shown without one.
    using SpokenForm = QString (*)(const QString& shown);
    void setSpokenForm(SpokenForm form) { spokenForm_ = form; }
    QString spokenCell(int col, int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int textMargin(const QString& text) const;

    int colCount_ = 0;
    int rowCount_ = 0;
    int colWidth_ = 0;
    int rowHeight_ = 0;
    QStringList cells_; // row by row
    SpokenForm spokenForm_ = nullptr;
};
