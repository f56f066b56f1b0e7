// SPDX-License-Identifier: MIT
// The rules window: a modal dialog with the game's name under the rules heading and
// the text on starting a game and entering moves under the controls heading.
//
// Keys as the game always had them: Esc closes the window only from one of the two
// text boxes (with any modifier); on the button Esc does nothing, while Enter or Space
// presses the button. Enter in a text box does nothing, since the dialog has no
// default button of its own.
#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QTextEdit;
class QPushButton;
namespace Ui {
class TForm3;
}

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // Headings: a grey opaque label with a white transparent copy 2 pixels up and left.
    QLabel* Label1 = nullptr; // "Правила:", grey
    QLabel* Label2 = nullptr; // "Управление:", grey
    QLabel* Label3 = nullptr; // credit line
    QLabel* Label4 = nullptr; // "Управление:", white
    QLabel* Label5 = nullptr; // "Правила:", white
    QLabel* Label6 = nullptr; // contact line
    QTextEdit* Memo1 = nullptr;
    QTextEdit* Memo2 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void FormKeyDown(int key); // the window's and both text boxes' key handler
    void BitBtn1Click();

    // Shows the window modally. The first time it is centred over the main window;
    // afterwards it opens where it was when it last closed.
    void OpenModal(const QWidget& mainWindow);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centreOver(const QWidget& mainWindow);

    std::unique_ptr<Ui::TForm3> ui_;
    bool placed_ = false;
};

// Created at start-up and kept for the whole process.
extern TForm3* Form3;

// The main window's help button: the rules window, modal; its result is ignored.
void ShowRulesModal(QWidget& mainWindow);
