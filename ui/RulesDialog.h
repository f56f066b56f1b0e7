// SPDX-License-Identifier: MIT
// The rules window: a modal dialog with the game's name under the rules heading and
// the text on starting a game and entering moves under the controls heading.
//
// Keys: Esc closes the window only from one of the two text boxes (with any
// modifier); on the button Esc does nothing, while Enter or Space presses the button.
// Enter in a text box does nothing, since the dialog has no default button of its own. The window does not keep the application alive.
#pragma once

#include <QDialog>

#include "ui_RulesDialog.h"

// The form's controls are the window's own, under their designer names (Ui::RulesDialog,
// held privately): the headings are each a grey opaque label (Label1 "Правила:", Label2
// "Управление:") with a white transparent copy 2 pixels up and left (Label5, Label4);
// Label3 and Label6 the credit and contact lines; Memo1 and Memo2 the texts; BitBtn1 the
// button.
class RulesDialog : public QDialog, private Ui::RulesDialog {
    Q_OBJECT
public:
    explicit RulesDialog(QWidget* parent = nullptr);
    ~RulesDialog() override;

    void closeOnEsc(int key); // the window's and both text boxes' key handler

    void done(int result) override;

signals:
    // The window is closing, still framed where it stood: the main window's keyboard and
    // placement keep that place for its next opening.
    void closing();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The controls' text with its last sentence saying where the log goes in a browser (a
// download) in place of the form's game folder, over the same lines.
QString ControlsWithLogAsDownload(const QString& controls);
