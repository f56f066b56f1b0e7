// SPDX-License-Identifier: MIT
// A status bar of text panels with fixed widths; the last panel runs to the right end.
#pragma once

#include <QList>
#include <QWidget>

class QLabel;

class StatusBar : public QWidget {
    Q_OBJECT
public:
    // Set on an announced panel's label, for the accessibility factory.
    static constexpr const char* AnnouncedPanel = "announcedPanel";

    explicit StatusBar(QWidget* parent = nullptr);

    // width is ignored for the last panel. bevel false draws the panel flat. An announced
    // panel is one whose every new message a screen reader says at once, without the
    // focus moving there (the input errors): it is a notification to them.
    void addPanel(int width, bool bevel = true, bool announced = false);
    int panelCount() const { return int(panels_.size()); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPanels();

    QList<QLabel*> panels_;
    QList<int> widths_;
};
