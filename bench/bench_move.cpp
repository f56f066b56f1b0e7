// SPDX-License-Identifier: MIT
// The main window's work for a move, typed into its move field and made with Space, with
// every widget update it causes: one player move with the program's reply, never the
// game's last; and the game's end on its own. Run with QT_QPA_PLATFORM=offscreen or on a
// display, and with QT_SCALE_FACTOR=2 for a screen scaled by 2.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include "game/Board.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"

namespace {

// The first free connection, typed larger point first.
QString firstFree(const BoardCells& board)
{
    for (int p = 0; p < PointCount; ++p)
        for (int q = p + 1; q < PointCount; ++q)
            if (board[p][q] == CellFree)
                return QString::number(q) + QString::number(p);
    return {};
}

// A shown main window whose finished games' logs go into a folder of their own.
class Window {
public:
    Window()
    {
        QDir::setCurrent(dir_.path());
        form_.controller().setBeep([] {});
        form_.controller().setClock([] { return QTime(9, 5); });
        form_.show();
        QApplication::processEvents();
    }
    ~Window() { QDir::setCurrent(previous_); }

    GameController& game() { return form_.controller(); }
    // A start; the game on screen, if any, is saved first.
    void start(benchmark::State& state, SaveFailure (GameController::*start)())
    {
        if ((game().*start)())
            state.SkipWithError("the game's log could not be saved");
    }
    const GameState& state() const { return state_; }

    // Typed into the move field and made with Space, as the player does.
    void move()
    {
        const QString typed = firstFree(state_.board());
        for (QChar digit : typed)
            key(Qt::Key(Qt::Key_0 + digit.digitValue()), digit);
        key(Qt::Key_Space, u' ');
        QApplication::processEvents(); // the repaints the move caused
    }

    // Every save then finds the same free name.
    void removeLogs()
    {
        QDir dir(dir_.path());
        for (const QString& name : dir.entryList({QStringLiteral("GameLog_*")}, QDir::Files))
            dir.remove(name);
    }

private:
    void key(Qt::Key key, QChar text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(text));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(text));
        QApplication::sendEvent(entry_, &press);
        QApplication::sendEvent(entry_, &release);
    }

    QString previous_ = QDir::currentPath();
    QTemporaryDir dir_;
    GameState state_;
    MainWindow form_{state_};
    QLineEdit* entry_ = form_.findChild<QLineEdit*>(QStringLiteral("Edit1")); // the move field
};

// The player plays green; the 17 moves and replies before the last, over and over.
void PlayerMoveAndReply(benchmark::State& state)
{
    Window window;
    window.start(state, &GameController::startPlayerFirst);
    for ([[maybe_unused]] auto _ : state) {
        if (window.state().position().PlayerMoves == MovesPerSide - 1) { // the next reply would end the game
            state.PauseTiming();
            window.start(state, &GameController::startPlayerFirst); // ends and saves the game on screen first
            QApplication::processEvents();
            window.removeLogs();
            state.ResumeTiming();
        }
        window.move();
    }
}
BENCHMARK(PlayerMoveAndReply)->Unit(benchmark::kMicrosecond);

// The program plays green; the player's 18th move ends the game: the move, the triangles
// and the result into the log, the log saved.
void GameEnd(benchmark::State& state)
{
    Window window;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        window.removeLogs();
        window.start(state, &GameController::startProgramFirst);
        while (window.state().position().PlayerMoves < MovesPerSide - 1)
            window.move();
        state.ResumeTiming();
        window.move();
    }
}
BENCHMARK(GameEnd)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
