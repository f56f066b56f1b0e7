// SPDX-License-Identifier: MIT
#include "StatusBar.h"

#include <QLabel>

StatusBar::StatusBar(QWidget* parent)
    : QWidget(parent)
{
}

void StatusBar::addPanel(int width, bool bevel)
{
    auto* label = new QLabel(this);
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
    panels_.at(index)->setText(text);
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
