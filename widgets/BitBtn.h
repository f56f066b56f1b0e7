// SPDX-License-Identifier: MIT
// A push button with a small glyph left of or above its caption, and an own image for
// the disabled look.
#pragma once

#include <QPixmap>
#include <QPushButton>

class BitBtn : public QPushButton {
    Q_OBJECT
public:
    enum class Layout { GlyphLeft, GlyphTop };

    explicit BitBtn(QWidget* parent = nullptr);

    // A strip of glyphs side by side, each strip.height() wide: the first is the
    // enabled look, the second (if any) the disabled one.
    void setGlyph(const QPixmap& strip);
    void setLayout(Layout layout);
    Layout glyphLayout() const { return layout_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap glyphFor(bool enabled) const;

    QPixmap enabledGlyph_;
    QPixmap disabledGlyph_;
    Layout layout_ = Layout::GlyphLeft;
};
