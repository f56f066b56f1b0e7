// SPDX-License-Identifier: MIT
// The main window under test as a user meets it: a fresh game state, a window of its
// own in a folder of its own, the controls by their names, and answers for modal boxes.
#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "file_faults.h"
#include "form_controls.h"
#include "flow/GameState.h"
#include "flow/GameTexts.h"
#include "game/Board.h"
#include "on_screen.h"
#include "player_moves.h"
#include "save/Cp1251.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/RulesDialog.h"
#include "widgets/StatusBar.h"
#include "widgets/StringGrid.h"


enum class Press { Space, Enter, Button };

inline const QString WrongCount = QStringLiteral("Ошибка ввода! Неверное количество точек!");
inline const QString CannotConnect = QStringLiteral("Ошибка ввода! Эти точки нельзя соединить!");
inline const QString ChooseGame = QStringLiteral("Выберите один из вариантов игры");
inline const QString Waiting = QStringLiteral("Программа ожидает ход игрока");
inline const QString EndLine = QStringLiteral("Конец!!! Сделаны все возможные ходы");

// Presses `answer` in a message box, Esc for NoButton. A box without that button gets
// its OK, else its «Нет»: an answer no one planned never starts anything.
inline void answerBox(QMessageBox& box, QMessageBox::StandardButton answer)
{
    if (answer == QMessageBox::NoButton) {
        QTest::keyClick(&box, Qt::Key_Escape);
        return;
    }
    QAbstractButton* button = box.button(answer);
    if (!button)
        button = box.button(box.button(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No);
    if (button)
        button->click();
}

// Answers the next modal box: remembers its text and presses the given button, or Esc
// for NoButton; `next`, when given, then answers the box that follows.
struct ModalAnswer {
    QString text;
    QString caption;
    QStringList buttons;
    QString defaultButton;
    bool hadIcon = true;
    bool seen = false;

    void arm(QMessageBox::StandardButton answer, ModalAnswer* next = nullptr,
             QMessageBox::StandardButton nextAnswer = QMessageBox::NoButton)
    {
        // Tied to this answer: a test that fails before its event loop runs must not leave
        // it to answer a later test's box through freed memory.
        QTimer::singleShot(0, &alive_, [this, answer, next, nextAnswer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            text = box->text();
            caption = box->windowTitle();
            hadIcon = box->icon() != QMessageBox::NoIcon;
            for (QAbstractButton* b : box->buttons())
                buttons.append(b->text().remove(u'&'));
            if (box->defaultButton())
                defaultButton = box->defaultButton()->text().remove(u'&');
            answerBox(*box, answer);
            if (next)
                next->arm(nextAnswer);
        });
    }

private:
    QObject alive_; // the context of the armed timer, gone with this answer
};

// A message box still open after two seconds is one no test planned: it is recorded and
// answered («Нет», else OK), so a wrong guess fails the test instead of hanging it.
class StrayBoxes {
public:
    StrayBoxes()
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { look(); });
        timer_.start();
    }
    ~StrayBoxes() { timer_.stop(); }

    QStringList seen; // their texts

private:
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != box_) {
            box_ = box;
            open_.start();
        } else if (box && box->isVisible() && open_.elapsed() > 2000) {
            seen.append(box->text());
            box_ = nullptr;
            answerBox(*box, QMessageBox::No);
        }
    }

    QTimer timer_;
    QPointer<QMessageBox> box_; // null again once that box is gone
    QElapsedTimer open_;
};

class Game {
public:
    // A seed replays the same commentary; without one it is drawn from the clock, as at
    // a real start.
    explicit Game(std::optional<std::uint32_t> seed = std::nullopt)
    {
        if (seed)
            state.random().RandSeed(*seed);
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        form = std::make_unique<MainWindow>(state);
        ui = MainControls(*form);
        form->controller().setBeep([this] { ++beeps; });
        form->controller().setClock([] { return QTime(9, 5); });
        active_ = showActive(*form);
    }
    ~Game()
    {
        form.reset();
        QDir::setCurrent(previousDir_);
        QVERIFY2(strays_.seen.isEmpty(), qPrintable("a box no test answered: " + strays_.seen.join(" | ")));
    }

    // The window itself, and its controls by their designer names: g.ui.Edit1.
    MainWindow* operator->() const { return form.get(); }

    // Shown and active, as the user meets it.
    bool active() const { return active_; }

    QString panel(int i) const { return ui.StatusBar1->panelText(i); }
    QStringList log() const { return state.logLines(); }
    const GamePosition& position() const { return state.position(); }
    const BoardCells& board() const { return state.board(); }
    QByteArray boardSnapshot() const
    {
        return QByteArray(reinterpret_cast<const char*>(board()), sizeof(BoardCells));
    }
    // The player's next move: the first free connection, or one the generator picks.
    QString firstFree() const { return firstFreeConnection(board()); }
    QString pick(std::mt19937& rng) const { return pickMove(board(), rng); }
    QString dir() const { return dir_.path(); }
    QStringList logFiles() const { return QDir(dir_.path()).entryList({"GameLog_*"}, QDir::Files); }

    void start(GameMode mode)
    {
        QTest::mouseClick(mode == GameMode::ProgramFirst ? ui.BitBtn1 : ui.BitBtn2, Qt::LeftButton);
    }

    void type(const QString& text) { QTest::keyClicks(ui.Edit1, text); }

    void press(Press how)
    {
        switch (how) {
        case Press::Space: QTest::keyClick(ui.Edit1, Qt::Key_Space); break;
        case Press::Enter: QTest::keyClick(ui.Edit1, Qt::Key_Return); break;
        case Press::Button: QTest::mouseClick(ui.BitBtn4, Qt::LeftButton); break;
        }
    }

    void move(const QString& text, Press how = Press::Space)
    {
        type(text);
        press(how);
    }

    // The player's moves, each one `next()`, while the game waits for one: at most
    // `count`, so a game that never ends cannot hang the test.
    template <class Next> void play(Next next, int count = MovesPerSide)
    {
        for (int k = 0; k < count && ui.BitBtn4->isEnabled(); ++k)
            move(next());
    }

    // Both rows of the move table, the program's and the player's, column by column.
    QStringList moveCells() const
    {
        QStringList cells;
        for (int row = 1; row <= 2; ++row)
            for (int col = 1; col <= MovesPerSide; ++col)
                cells.append(ui.StringGrid1->cell(col, row));
        return cells;
    }

    // A file of the game's folder, byte for byte.
    QByteArray saved(const QString& name) const { return readAll(QDir(dir_.path()).filePath(name)); }

    GameState state; // outlives the window that shows it
    std::unique_ptr<MainWindow> form;
    MainControls ui;
    int beeps = 0;

private:
    QTemporaryDir dir_;
    QString previousDir_;
    bool active_ = false;
    StrayBoxes strays_;
};

// The picture and rules windows where the main window's small buttons find them.
struct OtherWindows {
    PictureWindow picture;
    RulesDialog rules;
    explicit OtherWindows(Game& g) : picture(g.board()) { g->setOtherWindows(picture, rules); }
    OtherWindows(const OtherWindows&) = delete;
    OtherWindows& operator=(const OtherWindows&) = delete;
};

inline bool isComment(const QString& line, bool program, int number, int a, int b)
{
    for (int v = 0; v < CommentVariants; ++v)
        if (line == (program ? ProgramMoveComment(v, number, a, b) : PlayerMoveComment(v, number, a, b)))
            return true;
    return false;
}

// Makes the current directory one that no longer exists, so every save fails, root's
// too. The parent is cleaned up by the caller's QTemporaryDir.
inline bool enterRemovedDirectory(const QTemporaryDir& parent)
{
    const QString doomed = parent.filePath("doomed");
    return QDir().mkdir(doomed) && QDir::setCurrent(doomed) && QDir().rmdir(doomed);
}

inline QByteArray expectedFile(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += EncodeCp1251(line) + "\r\n";
    return bytes;
}


// A fault of the game's folder that makes every save fail while it lives.
enum class Fault { RemovedFolder, UnwritableFolder, FileSizeLimit };
// Every fault by name, for the rows of data tables. Windows removes no current folder and
// limits no file size.
inline constexpr std::pair<const char*, Fault> SaveFaults[] = {
#ifndef Q_OS_WIN
    {"removed folder", Fault::RemovedFolder},
#endif
    {"unwritable folder", Fault::UnwritableFolder},
#ifndef Q_OS_WIN
    {"file-size limit", Fault::FileSizeLimit},
#endif
};

// Skips where the system cannot make the fault at all, fails where it was not made.
#define VERIFY_SAVE_FAULT(fault)                                                                   \
    do {                                                                                           \
        if (const QString why = (fault).impossibleHere(); !why.isEmpty())                          \
            QSKIP(qPrintable(why));                                                                \
        QVERIFY((fault).active());                                                                 \
    } while (false)

class SaveFault {
public:
    SaveFault(Fault kind, const QString& gameDir) : kind_(kind), gameDir_(gameDir)
    {
        switch (kind) {
        case Fault::RemovedFolder:
            removedParent_.emplace();
            active_ = enterRemovedDirectory(*removedParent_);
            break;
        case Fault::UnwritableFolder:
            unwritable_.emplace();
            active_ = unwritable_->active();
            break;
        case Fault::FileSizeLimit:
            sizeLimit_.emplace(16); // the file is made, then the first line cannot be written
            active_ = sizeLimit_->active();
            break;
        }
    }
    ~SaveFault() { end(); }
    SaveFault(const SaveFault&) = delete;
    SaveFault& operator=(const SaveFault&) = delete;

    bool active() const { return active_; }

    // Why this system cannot make the fault at all; empty where it can, so that a fault
    // that was not made fails the test there.
    QString impossibleHere() const
    {
#ifdef Q_OS_WIN
        // Wine lets root write into any folder, whatever Windows' permissions say.
        if (!active_ && kind_ == Fault::UnwritableFolder)
            return QStringLiteral("under Wine as root no folder is read-only; run the tests as another user");
#endif
        return {};
    }

    // The error box's text for a save at 9:05 while the fault lasts.
    QString message() const
    {
        switch (kind_) {
        case Fault::RemovedFolder:
            // NOLINTNEXTLINE(bugprone-unchecked-optional-access): made for this kind, in the constructor
            return "Cannot create file \"" + removedParent_->filePath("doomed")
                   + "/GameLog_9_5.txt\". " + qt_error_string(ENOENT);
        case Fault::UnwritableFolder: return cannotCreateInUnwritable(gameDir_, QStringLiteral("GameLog_9_5.txt"));
        case Fault::FileSizeLimit: return QStringLiteral("Stream write error");
        }
        return {};
    }

    // The game's folder is whole and writable again, and the current directory.
    void end()
    {
        unwritable_.reset();
        sizeLimit_.reset();
        QDir::setCurrent(gameDir_);
    }

private:
    Fault kind_;
    QString gameDir_;
    bool active_ = false;
    std::optional<QTemporaryDir> removedParent_;
    std::optional<UnwritableFolder> unwritable_;
    std::optional<FileSizeLimit> sizeLimit_;
};
