// SPDX-License-Identifier: MIT
#include "ui/RulesDialog.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "ui/Glyphs.h"
#include "ui/Guard.h"
#include "ui/PlatformStart.h"
#include "ui/WindowTexts.h"
#include "widgets/ClassicAccessibility.h"
#include "widgets/ClassicBorder.h"
#include "widgets/ClassicFont.h"
#include "widgets/NoMaximise.h"
#include "widgets/NoTextDrag.h"

namespace {

// Lines as far apart as the classic memo set them: ascent plus descent, rounded once.
// Qt rounds up and adds the leading, and Memo2's fifteen lines would no longer fit.
void setMemoLines(QTextEdit* memo)
{
    const QFontMetricsF metrics(memo->font());
    QTextBlockFormat lines;
    lines.setLineHeight(std::round(metrics.ascent() + metrics.descent()),
                        QTextBlockFormat::FixedHeight);
    QTextCursor cursor(memo->document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(lines);
    memo->setUndoRedoEnabled(false);
    // The classic memo's text sits close to its frame.
    memo->document()->setDocumentMargin(2);
}

} // namespace

RulesDialog::RulesDialog(QWidget* parent) : QDialog(parent, DialogBorder)
{
    setupUi(this);
    RefuseMaximise(*this); // fixed size: on Wayland a maximised window would end the game
    BitBtn1->setIcon(GlyphIcon(Glyph::Ok, BitBtn1->icon())); // the classic image at scale 1, sharp when scaled
    setAttribute(Qt::WA_QuitOnClose, false);

    setFont(ClassicFont(u"MS Sans Serif", -11));
    // The classic labels size themselves to their text; in these fonts the headings
    // are a few pixels wider than designed, and a fixed width would clip the colon.
    const QFont headingFont = ClassicFont(u"Times New Roman", -19);
    const QFontMetrics metrics(headingFont);
    for (QLabel* heading : {Label1, Label2, Label4, Label5}) {
        heading->setFont(headingFont);
        const int ink = std::max(metrics.horizontalAdvance(heading->text()),
                                 metrics.boundingRect(heading->text()).right() + 1);
        heading->resize(std::max(heading->width(), ink), heading->height());
    }
    // A screen reader reads each heading once, from its white copy.
    MarkAsShadow(*Label1);
    MarkAsShadow(*Label2);
    Memo1->setFont(ClassicFont(u"Times New Roman", -16));
    Memo2->setPlainText(ControlsForPlatform(Memo2->toPlainText()));
    Memo2->setFont(ClassicFont(u"Times New Roman", -15));
    setMemoLines(Memo1);
    setMemoLines(Memo2);
    Memo1->installEventFilter(this);
    Memo2->installEventFilter(this);
    OfferNoTextDrag(*Memo1);
    OfferNoTextDrag(*Memo2);

    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    // The first opening starts on the button, the first in tab order.
    BitBtn1->setFocus();
}

RulesDialog::~RulesDialog() = default;

void RulesDialog::closeOnEsc(int key)
{
    if (key == Qt::Key_Escape)
        close();
}

void RulesDialog::done(int result)
{
    if (isVisible())
        emit closing();
    QDialog::done(result);
}

bool RulesDialog::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == Memo1 || watched == Memo2) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        Guarded([this, key] { closeOnEsc(key); });
        if (key == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void RulesDialog::keyPressEvent(QKeyEvent* event)
{
    // The window's own handler runs only while the window itself has the focus: keys
    // the button leaves unhandled (Esc) do not close it, and there is no default button.
    QWidget* focused = focusWidget();
    if (focused == nullptr || focused == this)
        Guarded([this, event] { closeOnEsc(event->key()); });
    else
        event->ignore();
}

QString ControlsWithLogAsDownload(const QString& controls)
{
    const qsizetype sentence = controls.lastIndexOf(u"Файл ");
    return sentence < 0 ? controls : controls.left(sentence) + Text::LogPlaceInBrowser.toString();
}
