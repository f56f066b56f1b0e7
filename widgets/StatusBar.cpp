// SPDX-License-Identifier: MIT
#include "StatusBar.h"

#include <QFontMetrics>
#include <QLabel>

#include "widgets/Announcer.h"

namespace {
constexpr int TextAir = 1; // between a panel's text and its bevel
} // namespace

StatusBar::StatusBar(QWidget* parent)
    : QWidget(parent)
{
}

void StatusBar::addPanel(int width, bool bevel, bool announced)
{
    auto* label = new QLabel(this);
    label->setProperty(AnnouncedPanel, announced); // before a screen reader first sees it
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(bevel ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    label->setTextFormat(Qt::PlainText);
    panels_.append(label);
    widths_.append(width);
    layoutPanels();
    label->show();
}

QString StatusBar::panelText(int index) const
{
    return panels_.at(index)->text();
}

void StatusBar::setPanelText(int index, const QString& text)
{
    QLabel* panel = panels_.at(index);
    if (panel->text() == text)
        return; // nothing to show, measure or announce
    // A text a little too long for its panel has its letters drawn closer, so that it
    // stays off the bevel instead of running into it.
    // Only the spacing is set here: everything else of the font still comes from the bar.
    QFont spacing;
    spacing.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const int room = panel->contentsRect().width() - 2 * TextAir;
    const int width = QFontMetrics(font()).horizontalAdvance(text);
    if (width > room && text.size() > 1)
        spacing.setLetterSpacing(QFont::AbsoluteSpacing, -qreal(width - room) / qreal(text.size() - 1));
    panel->setFont(spacing);
    panel->setText(text);
    if (!text.isEmpty() && panel->property(AnnouncedPanel).toBool())
        AnnounceAnew(*panel);
}

void StatusBar::resizeEvent(QResizeEvent*)
{
    layoutPanels();
}

void StatusBar::layoutPanels()
{
    constexpr int Gap = 2;
    int x = 0;
    for (qsizetype i = 0; i < panels_.size(); ++i) {
        const bool last = i + 1 == panels_.size();
        const int w = last ? qMax(0, width() - x) : widths_[i];
        panels_[i]->setGeometry(x, Gap, w - (last ? 0 : Gap), height() - Gap);
        x += w;
    }
}
