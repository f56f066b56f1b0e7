// SPDX-License-Identifier: MIT
#include "BitBtn.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {
constexpr int Spacing = 4;     // between glyph and caption
constexpr int FocusInset = 4;  // the focus rectangle's distance from the edges
} // namespace

BitBtn::BitBtn(QWidget* parent)
    : QPushButton(parent)
{
    // Enter presses the focused button also outside a dialog.
    setAutoDefault(true);
}

void BitBtn::setGlyphLayout(Layout layout)
{
    layout_ = layout;
    update();
}

void BitBtn::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // Without a disabled pixmap of its own the icon keeps its look: QIcon would grey it.
    const bool ownDisabled = !icon().availableSizes(QIcon::Disabled).isEmpty();
    const QIcon::Mode mode = !isEnabled() && ownDisabled ? QIcon::Disabled : QIcon::Normal;
    const QPixmap glyph = icon().pixmap(iconSize(), mode);
    const QSize glyphSize = glyph.isNull() ? QSize() : glyph.deviceIndependentSize().toSize();
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const int textHeight = metrics.height();
    const bool pressed = isDown() || isChecked();
    const int shift = pressed ? 1 : 0;
    QRect glyphRect;
    QRect textRect;
    if (layout_ == GlyphTop) {
        // Glyph and caption stay inside the focus rectangle, so it never runs through the
        // caption's descenders; the gap between them gives way first.
        const QRect inside = rect().adjusted(FocusInset + 1, FocusInset + 1, -FocusInset - 1, -FocusInset - 1);
        const int spacing = glyph.isNull() ? 0 : std::clamp(inside.height() - glyphSize.height() - textHeight, 0, Spacing);
        const int blockHeight = glyphSize.height() + spacing + textHeight;
        const int top = inside.top() + (inside.height() - blockHeight) / 2;
        glyphRect = QRect(QPoint((width() - glyphSize.width()) / 2, top), glyphSize);
        textRect = QRect(0, top + blockHeight - textHeight, width(), textHeight);
    } else {
        const int blockWidth = glyphSize.width() + (glyph.isNull() ? 0 : Spacing) + textWidth;
        const int left = (width() - blockWidth) / 2;
        glyphRect = QRect(QPoint(left, (height() - glyphSize.height()) / 2), glyphSize);
        textRect = QRect(left + blockWidth - textWidth, 0, textWidth, height());
    }
    glyphRect.translate(shift, shift);
    textRect.translate(shift, shift);
    if (!glyph.isNull())
        painter.drawPixmap(glyphRect, glyph);
    painter.drawItemText(textRect, Qt::AlignCenter, palette(), isEnabled(), text(),
                         QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
