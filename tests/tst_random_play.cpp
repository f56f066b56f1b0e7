// SPDX-License-Identifier: MIT
// Seeded random play of the whole flow through the main window, with save faults coming
// and going between steps. After every step the window, the game state and the files in
// the game's folder are checked against a small model of what should be there.
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <deque>
#include <utility>

#include "board_fault.h"
#include "game/Opponent.h"
#include "main_window_fixture.h"
#include "save/GameLogFile.h"
#include "score_lines.h"
#include "ui/Application.h"

namespace {

const QString ErrorCaption = QStringLiteral("\"Кронсель\"");
const QString QuestionCaption = QStringLiteral("Кронсель");
const QString StartWithoutLog =
    QStringLiteral("Журнал игры не сохранён. Начать новую игру без сохранения журнала?");
const QString ExitQuestion = QStringLiteral("Вы действительно хотите выйти?");

struct Box {
    QString caption;
    QString text;
    bool operator==(const Box&) const = default;
};

// Answers every message box of a step in the planned order and records it. A box no one
// planned gets «Нет» or OK and is recorded, so a wrong model fails the test, never hangs it.
class BoxAnswerer {
public:
    BoxAnswerer()
    {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { answer(); });
        timer_.start();
    }
    void plan(QMessageBox::StandardButton answer) { answers_.push_back(answer); }
    QList<Box> takeSeen()
    {
        answers_.clear();
        return std::exchange(seen_, {});
    }

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen_.append({box->windowTitle(), box->text()});
        QMessageBox::StandardButton answer = QMessageBox::No;
        if (!answers_.empty()) {
            answer = answers_.front();
            answers_.pop_front();
        }
        answerBox(*box, answer);
    }

    QTimer timer_;
    std::deque<QMessageBox::StandardButton> answers_;
    QList<Box> seen_;
};

enum class SaveFaultKind { None, FileSizeLimit, UnwritableFolder };

// A log line as the model knows it: a fixed text, or a move's comment in one of six
// phrasings, learnt from the window once seen.
struct Line {
    enum Kind { Fixed, ProgramComment, PlayerComment } kind = Fixed;
    QString text;
    int number = 0;
    int a = 0;
    int b = 0;
};

struct Model {
    bool anyGame = false;
    GameMode mode = GameMode::PlayerFirst;
    BoardCells board{};
    int programMoves = 0;
    int playerMoves = 0;
    enum class Log { Open, Scored, Saved } logState = Log::Open;
    std::vector<Line> log;
    bool moveEnabled = false;
    QString edit1;
    int cursor = 0;
    QString edit2;
    QString panel0;
    QString cells[3][MovesPerSide + 1];
    SaveFaultKind fault = SaveFaultKind::None;
    std::vector<std::pair<QString, std::vector<Line>>> files; // in the order saved
    QString folder;

    std::uint8_t programColor() const { return mode == GameMode::ProgramFirst ? CellGreen : CellBlue; }
    std::uint8_t playerColor() const { return mode == GameMode::ProgramFirst ? CellBlue : CellGreen; }
};

// The model's position as the rules see it.
GamePosition modelPosition(const Model& m)
{
    GamePosition position;
    std::memcpy(position.Board, m.board, sizeof position.Board);
    position.ProgramColor = m.programColor();
    position.PlayerColor = m.playerColor();
    position.ProgramMoves = std::uint8_t(m.programMoves);
    position.PlayerMoves = std::uint8_t(m.playerMoves);
    return position;
}

class Player {
public:
    Player(Game& g, BoxAnswerer& boxes, std::mt19937& rng) : g_(g), boxes_(boxes), rng_(rng)
    {
        std::memcpy(m_.board, g.board(), sizeof m_.board);
        std::memcpy(startBoard_, g.board(), sizeof startBoard_);
        m_.folder = g.dir();
    }

    // --- what the player does, told to the window and to the model alike

    void start(GameMode mode)
    {
        plan(QMessageBox::Ok); // the error box, when the save before the game fails
        bool begins = true;
        if (m_.anyGame && m_.logState != Model::Log::Saved && !finish()) {
            const int pick = int(rng_() % 3);
            const auto answer = pick == 0 ? QMessageBox::Yes : pick == 1 ? QMessageBox::No : QMessageBox::NoButton;
            plan(answer);
            expected_.append({QuestionCaption, StartWithoutLog});
            begins = answer == QMessageBox::Yes; // «Да» gives the log up
        }
        g_.start(mode);
        if (begins)
            beginGame(mode);
    }

    void type(const QString& text)
    {
        g_.type(text);
        for (QChar c : text)
            insert(QString(c));
    }

    void paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(g_.ui.Edit1, Qt::Key_V, Qt::ControlModifier);
        insert(text);
    }

    void askForMove(Press how)
    {
        plan(QMessageBox::Ok); // only used when a save fails
        g_.press(how);
        if (!m_.moveEnabled)
            return;
        m_.panel0.clear();
        if (m_.edit1.size() != 2) {
            reject(Text::WrongCount.toString());
            return;
        }
        const int a = m_.edit1[0].unicode() - u'0';
        const int b = m_.edit1[1].unicode() - u'0';
        if (m_.board[a][b] != CellFree) {
            reject(Text::CannotConnect.toString());
            return;
        }
        ++m_.playerMoves;
        m_.board[a][b] = m_.board[b][a] = m_.playerColor();
        const int number = m_.programMoves + m_.playerMoves;
        m_.log.push_back({Line::PlayerComment, {}, number, a, b});
        m_.cells[m_.playerColor() - 1][m_.playerMoves] = m_.edit1;
        m_.moveEnabled = false;
        programMove();
        // The move is over before the game ends: a failed save leaves the field empty too.
        setEdit1(QString());
        if (m_.programMoves + m_.playerMoves == ConnectionCount)
            finish();
    }

    void exitAnsweredNo()
    {
        plan(QMessageBox::No);
        expected_.append({QuestionCaption, ExitQuestion});
        QTest::mouseClick(g_.ui.BitBtn3, Qt::LeftButton);
    }

    void setFault(SaveFaultKind fault)
    {
        sizeLimit_.reset();
        unwritable_.reset();
        if (fault == SaveFaultKind::FileSizeLimit)
            sizeLimit_.emplace(16);
        else if (fault == SaveFaultKind::UnwritableFolder)
            unwritable_.emplace();
        // Windows limits no file size, and Wine lets root write anywhere: no fault then.
        if ((sizeLimit_ && !sizeLimit_->active()) || (unwritable_ && !unwritable_->active()))
            fault = SaveFaultKind::None;
        m_.fault = fault;
    }

    // --- the checks after a step

    void check(int step)
    {
        const QByteArray where = "step " + QByteArray::number(step);
        const QList<Box> seen = boxes_.takeSeen();
        QVERIFY2(seen == expected_, where + ": boxes " + QByteArray::number(seen.size()) + " of "
                                        + QByteArray::number(expected_.size()));
        expected_.clear();

        const QStringList shown = g_.log();
        QVERIFY2(shown.size() == qsizetype(m_.log.size()),
                 where + ": log of " + QByteArray::number(shown.size()) + " lines, expected "
                     + QByteArray::number(m_.log.size()));
        for (qsizetype i = 0; i < shown.size(); ++i) {
            Line& line = m_.log[size_t(i)];
            const bool fits = line.kind == Line::Fixed
                                  ? shown[i] == line.text
                                  : isComment(shown[i], line.kind == Line::ProgramComment, line.number, line.a, line.b);
            QVERIFY2(fits, where + ": log line " + QByteArray::number(i) + " " + shown[i].toUtf8());
            line = {Line::Fixed, shown[i]};
        }
        // Logs saved in this step hold comments seen only now.
        for (auto& [name, lines] : m_.files)
            for (size_t i = 0; i < lines.size(); ++i)
                if (lines[i].kind != Line::Fixed)
                    lines[i] = {Line::Fixed, shown[qsizetype(i)]};

        QCOMPARE(int(g_.position().ProgramMoves), m_.programMoves);
        QCOMPARE(int(g_.position().PlayerMoves), m_.playerMoves);
        QVERIFY2(std::memcmp(g_.board(), m_.board, sizeof m_.board) == 0, where + ": board");
        if (m_.anyGame)
            QVERIFY2(QByteArray(BoardFault(g_.position())).isEmpty(), where + ": " + BoardFault(g_.position()));
        QCOMPARE(g_.ui.BitBtn4->isEnabled(), m_.moveEnabled);
        QCOMPARE(g_.ui.Edit1->text(), m_.edit1);
        QCOMPARE(g_.ui.Edit2->text(), m_.edit2);
        QCOMPARE(g_.panel(0), m_.panel0);
        for (int row = 1; row <= 2; ++row)
            for (int col = 1; col <= MovesPerSide; ++col)
                QVERIFY2(g_.ui.StringGrid1->cell(col, row) == m_.cells[row][col],
                         where + ": cell " + QByteArray::number(col) + "," + QByteArray::number(row));

        // The folder: every finished log, whole, under its own name; nothing else.
        QStringList names;
        qsizetype expectedBytes = 0;
        for (const auto& [name, lines] : m_.files) {
            names << name;
            QStringList texts;
            for (const Line& line : lines)
                texts << line.text;
            const QByteArray bytes = expectedFile(texts);
            expectedBytes += bytes.size();
            QVERIFY2(readAll(QDir(m_.folder).filePath(name)) == bytes, where + ": file " + name.toUtf8());
        }
        names.sort();
        QStringList present = allEntries(m_.folder);
        present.sort();
        QCOMPARE(present, names);
        qsizetype bytes = 0;
        for (const QString& name : present)
            bytes += QFileInfo(QDir(m_.folder).filePath(name)).size();
        QCOMPARE(bytes, expectedBytes);
    }

private:
    void plan(QMessageBox::StandardButton answer) { boxes_.plan(answer); }

    void beginGame(GameMode mode)
    {
        m_.anyGame = true;
        m_.mode = mode;
        m_.moveEnabled = mode == GameMode::PlayerFirst;
        m_.programMoves = 0;
        m_.playerMoves = 0;
        std::memcpy(m_.board, startBoard_, sizeof m_.board);
        for (auto& row : m_.cells)
            for (QString& cell : row)
                cell.clear();
        m_.log.clear();
        m_.logState = Model::Log::Open;
        setEdit1(QString());
        m_.edit2.clear();
        for (const QString& line : StartLines(mode))
            m_.log.push_back({Line::Fixed, line});
        if (mode == GameMode::ProgramFirst)
            programMove();
    }

    // The program's move, where a connection is left; the end of the game is the caller's.
    void programMove()
    {
        if (m_.programMoves + m_.playerMoves >= ConnectionCount)
            return;
        ++m_.programMoves;
        const Move move = ChooseProgramMove(modelPosition(m_));
        m_.board[move.first][move.second] = m_.board[move.second][move.first] = m_.programColor();
        m_.edit2 = QString::number(move.first) + QString::number(move.second);
        m_.log.push_back({Line::ProgramComment, {}, m_.programMoves + m_.playerMoves, move.first, move.second});
        m_.cells[m_.programColor() - 1][m_.programMoves] = m_.edit2;
        m_.moveEnabled = true;
    }

    // False when the save failed; its error box is then expected.
    bool finish()
    {
        if (m_.logState == Model::Log::Open) {
            for (const QString& line : scoreLines(modelPosition(m_)))
                m_.log.push_back({Line::Fixed, line});
            m_.logState = Model::Log::Scored;
        }
        m_.moveEnabled = false;
        switch (m_.fault) {
        case SaveFaultKind::None: break;
        case SaveFaultKind::FileSizeLimit:
            expected_.append({ErrorCaption, QStringLiteral("Stream write error")});
            return false;
        case SaveFaultKind::UnwritableFolder:
            expected_.append({ErrorCaption, cannotCreateInUnwritable(m_.folder, QStringLiteral("GameLog_9_5.txt"))});
            return false;
        }
        const int copy = int(m_.files.size()) + 1;
        m_.files.emplace_back(GameLogName(QTime(9, 5), copy), m_.log);
        m_.logState = Model::Log::Saved;
        return true;
    }

    void reject(const QString& message)
    {
        setEdit1(QString());
        m_.panel0 = message;
    }

    // The field's text set by the program: a change clears the error panel.
    void setEdit1(const QString& text)
    {
        if (text != m_.edit1)
            m_.panel0.clear();
        m_.edit1 = text;
        m_.cursor = text.size() == 2 ? 1 : int(text.size());
    }

    // Typed or pasted text at the cursor, then the field's filter: the digits among the
    // first two characters, the cursor between two digits.
    void insert(const QString& text)
    {
        QString changed = m_.edit1;
        changed.insert(m_.cursor, text);
        QString digits;
        for (QChar c : QStringView(changed).left(2))
            if (c >= u'0' && c <= u'9')
                digits += c;
        m_.panel0.clear();
        m_.edit1 = digits;
        m_.cursor = digits.size() == 2 ? 1 : int(digits.size());
    }

    Game& g_;
    BoxAnswerer& boxes_;
    std::mt19937& rng_;
    Model m_;
    BoardCells startBoard_{};
    QList<Box> expected_;
    std::optional<FileSizeLimit> sizeLimit_;
    std::optional<UnwritableFolder> unwritable_;
};

// Keys Qt Test can type; pasted text may hold any character.
QString junk(std::mt19937& rng, bool typed = true)
{
    const QString alphabet = typed ? QStringLiteral("0123456789ab-+") : QStringLiteral("0123456789ab-я٣ ");
    QString text;
    const int length = 1 + int(rng() % 3);
    for (int i = 0; i < length; ++i)
        text += alphabet[qsizetype(rng() % alphabet.size())];
    return text;
}

} // namespace

class RandomPlayTest : public QObject {
    Q_OBJECT
private slots:
    void play_data();
    void play();
};

void RandomPlayTest::play_data()
{
    QTest::addColumn<uint>("seed");
    for (uint seed = 1; seed <= 12; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void RandomPlayTest::play()
{
    QFETCH(uint, seed);
    constexpr int Steps = 500;
    std::mt19937 rng(seed);
    Game g;
    BoxAnswerer boxes;
    Player player(g, boxes, rng);
    for (int step = 0; step < Steps; ++step) {
        const int roll = int(rng() % 200);
        // A new game now and then over a running one; soon after one has ended.
        if (roll < 1 || (!g.ui.BitBtn4->isEnabled() && roll < 40)) {
            player.start(rng() % 2 ? GameMode::ProgramFirst : GameMode::PlayerFirst);
        } else if (roll < 90) {
            // Mostly a free move into an empty field, as players type; sometimes over digits.
            const QString move = g.pick(rng);
            player.type(move.isEmpty() || (!g.ui.Edit1->text().isEmpty() && rng() % 4) ? junk(rng) : move);
        } else if (roll < 100) {
            player.type(junk(rng));
        } else if (roll < 110) {
            player.paste(rng() % 2 ? junk(rng, false) : g.pick(rng) + junk(rng, false));
        } else if (roll < 140) {
            player.askForMove(Press::Enter);
        } else if (roll < 165) {
            player.askForMove(Press::Space);
        } else if (roll < 190) {
            player.askForMove(Press::Button);
        } else if (roll < 193) {
            player.exitAnsweredNo();
        } else {
            player.setFault(SaveFaultKind(rng() % 3));
        }
        player.check(step);
        if (QTest::currentTestFailed())
            return;
    }
    player.setFault(SaveFaultKind::None);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    RandomPlayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_random_play.moc"
