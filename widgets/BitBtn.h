// SPDX-License-Identifier: MIT
// A push button with its icon (the glyph) left of or above its caption, drawn as the
// classic bitmap button draws it. An icon with a pixmap of its own for QIcon::Disabled
// shows that one while the button is disabled.
#pragma once

#include <QPushButton>

class BitBtn : public QPushButton {
    Q_OBJECT
public:
    enum Layout { GlyphLeft, GlyphTop };

    explicit BitBtn(QWidget* parent = nullptr);

    void setGlyphLayout(Layout layout);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Layout layout_ = GlyphLeft;
};
