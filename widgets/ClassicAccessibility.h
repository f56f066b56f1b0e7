// SPDX-License-Identifier: MIT
// What screen readers are told about the classic stand-ins: the string grid is a table
// whose cells read their texts, the status bar is a status bar, a form is a window, the
// announcer is a notification.
#pragma once

#include <QAccessible>
#include <QObject>

// Installs the factory of these accessible interfaces and the application's one
// TextEventGate; before any window is made. Again, it changes nothing.
void InstallClassicAccessibility();

// A label that only shadows another one with the same text (a heading drawn twice for an
// engraved look): a screen reader reads the text once, from the other. Before a screen
// reader first asks for the label.
void MarkAsShadow(QWidget& shadow);

// Stands between Qt and the screen reader for the text of the edit fields: their caret
// and text events pass only while the field has the focus and Qt has told of it. Orca
// takes a caret that comes first for the focus itself, silently, and then says nothing
// of the field: the move field cleared by the game just before the keyboard comes to it,
// or its caret set while it takes the focus. The program's move is announced, not told
// by its field, even while the field has the focus; a field's unselection as the focus
// leaves it is noise. A child of the
// application; whoever heard the events before it is told them after it, and again when
// it goes.
class TextEventGate : public QObject {
    Q_OBJECT
public:
    explicit TextEventGate(QObject* application);
    ~TextEventGate() override;

    // Whether the screen reader hears this event; a test may ask without a gate installed.
    static bool passes(const QAccessibleEvent& event);

private:
    static void handle(QAccessibleEvent* event);
    void forward(QAccessibleEvent* event) const;

    QAccessible::UpdateHandler before_ = nullptr;
};
