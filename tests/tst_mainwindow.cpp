// SPDX-License-Identifier: MIT
// Whole games and their edge cases, played through the real main window with key and
// mouse events, as a user would.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <memory>
#include <random>

#include "flow/GameTexts.h"
#include "flow/Cp1251.h"
#include "game/Board.h"
#include "game/Score.h"
#include "score_lines.h"
#include "ui/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "widgets/BitBtn.h"
#include "widgets/StatusBar.h"
#include "widgets/StringGrid.h"

namespace {

enum class Press { Space, Enter, Button };

const QString WrongCount = QStringLiteral("Ошибка ввода! Неверное количество точек!");
const QString CannotConnect = QStringLiteral("Ошибка ввода! Эти точки нельзя соединить!");
const QString ChooseGame = QStringLiteral("Выберите один из вариантов игры");
const QString Waiting = QStringLiteral("Программа ожидает ход игрока");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray boardSnapshot()
{
    return QByteArray(reinterpret_cast<const char*>(Board), sizeof Board);
}

// Answers the next modal box: remembers its text and presses the given button.
struct ModalAnswer {
    QString text;
    QString caption;
    QStringList buttons;
    bool hadIcon = true;
    bool seen = false;

    void arm(QMessageBox::StandardButton answer)
    {
        QTimer::singleShot(0, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            text = box->text();
            caption = box->windowTitle();
            hadIcon = box->icon() != QMessageBox::NoIcon;
            for (QAbstractButton* b : box->buttons())
                buttons.append(b->text().remove(u'&'));
            QAbstractButton* button = box->button(answer);
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().first();
            if (button)
                button->click();
        });
    }
};

class Game {
public:
    Game()
    {
        FirstGame = true;
        ProgramColor = 0;
        PlayerColor = 0;
        InitializeUnit1();
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        form = std::make_unique<TForm1>();
        form->controller().setBeep([this] { ++beeps; });
        form->controller().setClock([] { return QTime(9, 5); });
        form->show();
        QApplication::setActiveWindow(form.get());
        (void)QTest::qWaitForWindowActive(form.get());
        edit1 = form->findChild<QLineEdit*>("Edit1");
        edit2 = form->findChild<QLineEdit*>("Edit2");
        bitBtn1 = form->findChild<QPushButton*>("BitBtn1");
        bitBtn2 = form->findChild<QPushButton*>("BitBtn2");
        bitBtn3 = form->findChild<QPushButton*>("BitBtn3");
        bitBtn4 = form->findChild<QPushButton*>("BitBtn4");
        groupBox1 = form->findChild<QGroupBox*>("GroupBox1");
        groupBox2 = form->findChild<QGroupBox*>("GroupBox2");
        label2 = form->findChild<QLabel*>("Label2");
        grid = form->findChild<StringGrid*>("StringGrid1");
        memo = form->findChild<QPlainTextEdit*>("Memo1");
        status = form->findChild<StatusBar*>("StatusBar1");
    }
    ~Game()
    {
        form.reset();
        QDir::setCurrent(previousDir_);
    }

    QString panel(int i) const { return status->panelText(i); }
    QStringList log() const { return form->controller().logLines(); }
    QString dir() const { return dir_.path(); }
    QStringList logFiles() const { return QDir(dir_.path()).entryList({"GameLog_*"}, QDir::Files); }

    void start(GameMode mode)
    {
        QTest::mouseClick(mode == GameMode::ProgramFirst ? bitBtn1 : bitBtn2, Qt::LeftButton);
    }

    void type(const QString& text) { QTest::keyClicks(edit1, text); }

    void press(Press how)
    {
        switch (how) {
        case Press::Space: QTest::keyClick(edit1, Qt::Key_Space); break;
        case Press::Enter: QTest::keyClick(edit1, Qt::Key_Return); break;
        case Press::Button: QTest::mouseClick(bitBtn4, Qt::LeftButton); break;
        }
    }

    void move(const QString& text, Press how = Press::Space)
    {
        type(text);
        press(how);
    }

    std::unique_ptr<TForm1> form;
    QLineEdit* edit1 = nullptr;
    QLineEdit* edit2 = nullptr;
    QPushButton* bitBtn1 = nullptr;
    QPushButton* bitBtn2 = nullptr;
    QPushButton* bitBtn3 = nullptr;
    QPushButton* bitBtn4 = nullptr;
    QGroupBox* groupBox1 = nullptr;
    QGroupBox* groupBox2 = nullptr;
    QLabel* label2 = nullptr;
    StringGrid* grid = nullptr;
    QPlainTextEdit* memo = nullptr;
    StatusBar* status = nullptr;
    int beeps = 0;

private:
    QTemporaryDir dir_;
    QString previousDir_;
};

bool isComment(const QString& line, bool program, int number, int a, int b)
{
    for (int v = 0; v < CommentVariants; ++v)
        if (line == (program ? ProgramMoveComment(v, number, a, b) : PlayerMoveComment(v, number, a, b)))
            return true;
    return false;
}

// The player's next move: a free connection picked by a seeded generator, typed in
// either order, so spokes come with 0 first or second.
QString pickMove(std::mt19937& rng)
{
    std::vector<QString> free;
    for (int p = 0; p < 10; ++p)
        for (int q = p + 1; q < 10; ++q)
            if (Board[p][q] == CellFree)
                free.push_back(rng() % 2 ? QString::number(p) + QString::number(q)
                                         : QString::number(q) + QString::number(p));
    return free.empty() ? QString() : free[rng() % free.size()];
}

// Makes the current directory one that no longer exists, so every save fails, root's
// too. The parent is cleaned up by the caller's QTemporaryDir.
bool enterRemovedDirectory(const QTemporaryDir& parent)
{
    const QString doomed = parent.filePath("doomed");
    return QDir().mkdir(doomed) && QDir::setCurrent(doomed) && QDir().rmdir(doomed);
}

QByteArray expectedFile(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += EncodeCp1251(line) + "\r\n";
    return bytes;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startingLook();
    void controlGeometry_data();
    void controlGeometry();
    void tabOrderAndHints();
    void tabOrderDuringGame_data();
    void tabOrderDuringGame();
    void enterOnFocusedStartButtonStartsProgramFirstGame();

    void wholeGame_data();
    void wholeGame();

    void movesInEitherOrder_data();
    void movesInEitherOrder();
    void filter_data();
    void filter();
    void pasteKeepsDigitsOfFirstTwo_data();
    void pasteKeepsDigitsOfFirstTwo();

    void rejectedMove_data();
    void rejectedMove();
    void messageLastsUntilFieldChanges();
    void messageOutlastsNewGame();
    void moveKeysIgnoredWhileButtonDisabled_data();
    void moveKeysIgnoredWhileButtonDisabled();

    void startWhileGameRunsScoresAndSaves();
    void startAfterFinishedGameSavesNothingMore();
    void firstStartSavesNothing();
    void failedSaveAtEndKeepsLogAndRetriesOnce();
    void failedSaveBeforeNewGameKeepsOldGame();

    void exitBox_data();
    void exitBox();
    void contextMenuIsRussian();
    void smallButtonsOpenPictureAndRules();
    void exitClosesPictureWindowToo();
};

void MainWindowTest::startingLook()
{
    Game g;
    QCOMPARE(g.form->windowTitle(), QStringLiteral("Логическая игра \"Кронсель\" - версия 1"));
    QCOMPARE(g.form->size(), QSize(612, 173));
    QCOMPARE(g.form->minimumSize(), g.form->maximumSize()); // cannot be resized
    QVERIFY(!(g.form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(g.bitBtn1->text(), QStringLiteral("Начать игру (прогр. ходит первой)"));
    QCOMPARE(g.bitBtn2->text(), QStringLiteral("Начать игру (прогр. ходит второй)"));
    QCOMPARE(g.bitBtn3->text(), QStringLiteral("Выйти (игра будет потеряна)"));
    QCOMPARE(g.bitBtn4->text(), QStringLiteral("Походить"));
    QCOMPARE(g.groupBox1->title(), QStringLiteral("Ваш ход № "));
    QCOMPARE(g.groupBox2->title(), QStringLiteral("Ход программы №"));
    QCOMPARE(g.form->findChild<QLabel*>("StaticText1")->text(), QStringLiteral("Таблица ходов:"));
    QCOMPARE(g.form->findChild<QLabel*>("Label1")->text(), QStringLiteral("Лог игры:"));
    QCOMPARE(g.label2->text(), QStringLiteral("П"));
    QVERIFY(!g.label2->isVisible());
    QVERIFY(!g.bitBtn4->isEnabled());
    QVERIFY(!g.grid->isEnabled());
    QVERIFY(g.memo->isReadOnly());
    QVERIFY(g.edit2->isReadOnly());
    QVERIFY(g.memo->toPlainText().isEmpty());
    QCOMPARE(g.panel(0), QString());
    QCOMPARE(g.panel(1), ChooseGame);
    QVERIFY(!g.panel(2).isEmpty());
    QCOMPARE(g.status->panelCount(), 3);
    QCOMPARE(QApplication::focusWidget(), g.bitBtn1);

    QCOMPARE(g.grid->colCount(), 19);
    QCOMPARE(g.grid->rowCount(), 3);
    QCOMPARE(g.grid->cell(0, 0), QStringLiteral("Ход"));
    QCOMPARE(g.grid->cell(0, 1), QStringLiteral("Зел"));
    QCOMPARE(g.grid->cell(0, 2), QStringLiteral("Син"));
    for (int n = 1; n <= 18; ++n) {
        QCOMPARE(g.grid->cell(n, 0), QString::number(n));
        QCOMPARE(g.grid->cell(n, 1), QString());
        QCOMPARE(g.grid->cell(n, 2), QString());
    }

    QCOMPARE(g.edit1->font().pixelSize(), 21);
    QVERIFY(g.edit1->font().bold());
    QCOMPARE(QFontInfo(g.edit1->font()).family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(g.bitBtn4->font().pixelSize(), 13);
    QVERIFY(g.bitBtn4->font().bold());
    QCOMPARE(QFontInfo(g.form->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(g.memo->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(g.grid->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(g.form->font().pixelSize(), 12);
    QCOMPARE(g.memo->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(g.memo->palette().color(QPalette::Text), QColor(0, 255, 0));
    QCOMPARE(g.memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // every glyph came from the resources
    for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"}) {
        auto* button = g.form->findChild<BitBtn*>(name);
        QVERIFY(button);
        const QImage shot = button->grab().toImage();
        QVERIFY2(!shot.isNull(), name);
    }
    QVERIFY(!g.form->findChild<QToolButton*>("SpeedButton1")->icon().isNull());
    QVERIFY(!g.form->findChild<QToolButton*>("SpeedButton2")->icon().isNull());
    QVERIFY(!g.form->windowIcon().isNull());
}

void MainWindowTest::controlGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(0, 0, 204, 40);
    QTest::newRow("BitBtn2") << "BitBtn2" << QRect(204, 0, 204, 40);
    QTest::newRow("BitBtn3") << "BitBtn3" << QRect(408, 0, 204, 40);
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(0, 48, 137, 49);
    QTest::newRow("Edit1") << "Edit1" << QRect(8, 16, 33, 31);
    QTest::newRow("BitBtn4") << "BitBtn4" << QRect(43, 16, 90, 25);
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(0, 104, 137, 49);
    QTest::newRow("Edit2") << "Edit2" << QRect(48, 16, 33, 31);
    QTest::newRow("StaticText1") << "StaticText1" << QRect(144, 40, 49, 33);
    QTest::newRow("Label2") << "Label2" << QRect(195, 60, 9, 15);
    QTest::newRow("StringGrid1") << "StringGrid1" << QRect(208, 40, 402, 56);
    QTest::newRow("Label1") << "Label1" << QRect(144, 96, 52, 15);
    QTest::newRow("Memo1") << "Memo1" << QRect(208, 96, 402, 57);
    QTest::newRow("SpeedButton1") << "SpeedButton1" << QRect(144, 128, 25, 25);
    QTest::newRow("SpeedButton2") << "SpeedButton2" << QRect(176, 128, 25, 25);
    QTest::newRow("StatusBar1") << "StatusBar1" << QRect(0, 154, 612, 19);
}

void MainWindowTest::controlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    Game g;
    auto* widget = g.form->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
}

void MainWindowTest::tabOrderAndHints()
{
    Game g;
    const QStringList order{"BitBtn1", "BitBtn2", "BitBtn3", "Edit1", "Edit2", "Memo1"};
    g.bitBtn1->setFocus();
    // BitBtn4 is disabled at start, so Tab passes it by.
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), order[0]); // round again

    const QList<QPair<QString, QString>> hints{
        {"Label2", "Этот значок означает, что ряд принадлежит программе"},
        {"StringGrid1", "Таблица ходов показывает как ходил каждый игрок во время игры"},
        {"Memo1", "Здесь ведётся лог игры"},
        {"SpeedButton1", "Помощь"},
        {"SpeedButton2", "Рисунок"},
    };
    for (const auto& [name, hint] : hints) {
        auto* widget = g.form->findChild<QWidget*>(name);
        QCOMPARE(widget->toolTip(), hint);
        QCOMPARE(widget->toolTipDuration(), 100000);
    }
    for (const char* name : {"BitBtn1", "Edit1", "GroupBox1"})
        QCOMPARE(g.form->findChild<QWidget*>(name)->toolTip(), QString());
}

void MainWindowTest::tabOrderDuringGame_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("program first") << int(GameMode::ProgramFirst);
    QTest::newRow("player first") << int(GameMode::PlayerFirst);
}

// While the player is to move BitBtn4 is enabled and takes its place after Edit1.
void MainWindowTest::tabOrderDuringGame()
{
    QFETCH(int, mode);
    Game g;
    g.start(GameMode(mode));
    QVERIFY(g.bitBtn4->isEnabled());
    QCOMPARE(QApplication::focusWidget(), g.edit1);
    const QStringList order{"Edit1", "BitBtn4", "Edit2", "Memo1", "BitBtn1", "BitBtn2", "BitBtn3"};
    for (int i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i % order.size()]);
    }
}

void MainWindowTest::enterOnFocusedStartButtonStartsProgramFirstGame()
{
    Game g;
    QTest::keyClick(g.bitBtn1, Qt::Key_Return);
    QCOMPARE(ProgramColor, std::uint8_t(CellGreen));
    QCOMPARE(g.edit2->text(), QStringLiteral("69"));
    QCOMPARE(QApplication::focusWidget(), g.edit1);
}

void MainWindowTest::wholeGame_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("press");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("program first, Space") << int(GameMode::ProgramFirst) << int(Press::Space) << 1u;
    QTest::newRow("program first, Enter") << int(GameMode::ProgramFirst) << int(Press::Enter) << 2u;
    QTest::newRow("program first, button") << int(GameMode::ProgramFirst) << int(Press::Button) << 3u;
    QTest::newRow("player first, Space") << int(GameMode::PlayerFirst) << int(Press::Space) << 4u;
    QTest::newRow("player first, Enter") << int(GameMode::PlayerFirst) << int(Press::Enter) << 5u;
    QTest::newRow("player first, button") << int(GameMode::PlayerFirst) << int(Press::Button) << 6u;
}

void MainWindowTest::wholeGame()
{
    QFETCH(int, mode);
    QFETCH(int, press);
    QFETCH(unsigned, seed);
    const bool programFirst = GameMode(mode) == GameMode::ProgramFirst;
    const std::uint8_t programColor = programFirst ? CellGreen : CellBlue;
    const std::uint8_t playerColor = programFirst ? CellBlue : CellGreen;
    const int programRow = programColor - 1;
    const int playerRow = playerColor - 1;
    std::mt19937 rng(seed);

    Game g;
    g.start(GameMode(mode));
    QCOMPARE(g.label2->isVisible(), true);
    QCOMPARE(g.label2->y(), programFirst ? 60 : 78);
    QCOMPARE(g.edit1->palette().color(QPalette::Text), programFirst ? QColor(0, 0, 255) : QColor(0, 128, 0));
    QCOMPARE(g.edit2->palette().color(QPalette::Text), programFirst ? QColor(0, 128, 0) : QColor(0, 0, 255));
    QCOMPARE(g.log().mid(0, 3), StartLines(GameMode(mode)));
    QCOMPARE(QApplication::focusWidget(), g.edit1);
    if (programFirst) {
        QCOMPARE(g.edit2->text(), QStringLiteral("69"));
        QCOMPARE(g.grid->cell(1, programRow), QStringLiteral("69"));
        QCOMPARE(g.groupBox2->title(), QStringLiteral("Ход праграммы № 1"));
        QCOMPARE(g.panel(1), Waiting);
        QVERIFY(isComment(g.log().at(3), true, 1, 6, 9));
    } else {
        QCOMPARE(g.edit2->text(), QString());
        QCOMPARE(g.groupBox2->title(), QStringLiteral("Ход программы №")); // as before the start
        QCOMPARE(g.panel(1), ChooseGame);
        QCOMPARE(g.log().size(), 3);
    }
    QCOMPARE(g.groupBox1->title(), QStringLiteral("Ваш ход № 1"));
    QVERIFY(g.bitBtn4->isEnabled());

    for (int k = 1; k <= 18; ++k) {
        const QString typed = pickMove(rng);
        QVERIFY(!typed.isEmpty());
        const int a = typed[0].digitValue();
        const int b = typed[1].digitValue();
        const qsizetype before = g.log().size();
        g.move(typed, Press(press));

        QCOMPARE(int(PlayerMoves), k);
        QCOMPARE(Board[a][b], playerColor);
        QCOMPARE(g.grid->cell(k, playerRow), typed);
        const QStringList log = g.log();
        const int number = programFirst ? 2 * k : 2 * k - 1;
        QVERIFY2(isComment(log.at(before), false, number, a, b), qPrintable(log.at(before)));
        QCOMPARE(g.edit1->text(), QString());
        QCOMPARE(QApplication::focusWidget(), g.edit1);
        QCOMPARE(g.panel(0), QString());
        QCOMPARE(g.panel(1), Waiting);
        QCOMPARE(g.beeps, 0);

        const bool programAnswers = !programFirst || k < 18;
        if (programAnswers) {
            const int programMove = programFirst ? k + 1 : k;
            const QString reply = g.edit2->text();
            QCOMPARE(reply.size(), 2);
            QVERIFY(reply[0] < reply[1]);
            QCOMPARE(Board[reply[0].digitValue()][reply[1].digitValue()], programColor);
            QCOMPARE(g.grid->cell(programMove, programRow), reply);
            QVERIFY2(isComment(log.at(before + 1), true, number + 1, reply[0].digitValue(),
                               reply[1].digitValue()),
                     qPrintable(log.at(before + 1)));
            QCOMPARE(g.groupBox2->title(), QStringLiteral("Ход праграммы № ") + QString::number(programMove));
        }
        QCOMPARE(g.groupBox1->title(), QStringLiteral("Ваш ход № ") + QString::number(k < 18 ? k + 1 : 18));
        QCOMPARE(g.bitBtn4->isEnabled(), k < 18);
        QCOMPARE(BoardFault(), "");
    }

    // The end: one scoring block, the log saved once, byte for byte.
    QCOMPARE(int(ProgramMoves) + int(PlayerMoves), 36);
    const QStringList log = g.log();
    QCOMPARE(log.size(), 3 + 36 + int(scoreLines().size()));
    QCOMPARE(log.mid(39), scoreLines());
    QCOMPARE(log.count(QStringLiteral("Конец!!! Сделаны все возможные ходы")), 1);
    for (int n = 1; n <= 36; ++n)
        QVERIFY(log.at(2 + n).startsWith(QStringLiteral("Ход №") + QString::number(n) + "  "));
    QCOMPARE(g.logFiles(), QStringList{"GameLog_9_5.txt"});
    const QByteArray bytes = readAll(QDir(g.dir()).filePath("GameLog_9_5.txt"));
    QCOMPARE(bytes, expectedFile(log));
    QCOMPARE(bytes.count("\r\n"), log.size());
    QVERIFY(bytes.contains('\xB9'));
    QVERIFY(!g.bitBtn4->isEnabled());
    QCOMPARE(g.panel(1), Waiting);

    // After the end, the move keys take nothing.
    g.move("13", Press::Space);
    QCOMPARE(g.log(), log);
    QCOMPARE(g.beeps, 0);
}

void MainWindowTest::movesInEitherOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("larger first") << "31";
    QTest::newRow("smaller first") << "13";
    QTest::newRow("spoke, centre first") << "05";
    QTest::newRow("spoke, centre second") << "70";
    QTest::newRow("long diagonal reversed") << "95";
}

void MainWindowTest::movesInEitherOrder()
{
    QFETCH(QString, typed);
    const int a = typed[0].digitValue();
    const int b = typed[1].digitValue();
    Game g;
    g.start(GameMode::PlayerFirst);
    g.move(typed);
    QCOMPARE(Board[a][b], std::uint8_t(CellGreen));
    QCOMPARE(Board[b][a], std::uint8_t(CellGreen));
    QCOMPARE(g.grid->cell(1, 1), typed); // as typed
    QVERIFY2(isComment(g.log().at(3), false, 1, a, b), qPrintable(g.log().at(3)));
    const QString reply = g.grid->cell(1, 2);
    QVERIFY(reply.size() == 2 && reply[0] < reply[1]); // the program's smaller point first
    QCOMPARE(g.beeps, 0);
}

void MainWindowTest::filter_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("one digit") << "4" << "4" << 1;
    QTest::newRow("two digits") << "13" << "13" << 1;
    QTest::newRow("third replaces second") << "123" << "13" << 1;
    QTest::newRow("fourth replaces again") << "1234" << "14" << 1;
    QTest::newRow("letter vanishes") << "a" << "" << 0;
    QTest::newRow("letter after digit") << "5x" << "5" << 1;
    QTest::newRow("letter between pushes second out") << "12a" << "1" << 1;
    QTest::newRow("letters around") << "z3q7" << "37" << 1;
    QTest::newRow("punctuation") << "8-" << "8" << 1;
}

void MainWindowTest::filter()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, caret);
    Game g;
    g.start(GameMode::PlayerFirst);
    g.type(keys);
    QCOMPARE(g.edit1->text(), text);
    QCOMPARE(g.edit1->cursorPosition(), caret);
}

void MainWindowTest::pasteKeepsDigitsOfFirstTwo_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::newRow("a12") << "a12" << "1";
    QTest::newRow("123") << "123" << "12";
    QTest::newRow("9 5") << "9 5" << "9";
    QTest::newRow("letters only") << "ab" << "";
}

void MainWindowTest::pasteKeepsDigitsOfFirstTwo()
{
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    Game g;
    g.start(GameMode::PlayerFirst);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(g.edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(g.edit1->text(), text);
}

void MainWindowTest::rejectedMove_data()
{
    QTest::addColumn<QString>("before"); // moves made first (player first mode)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("press");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty, Space") << "" << "" << int(Press::Space) << WrongCount;
    QTest::newRow("empty, button") << "" << "" << int(Press::Button) << WrongCount;
    QTest::newRow("one digit, Enter") << "" << "7" << int(Press::Enter) << WrongCount;
    QTest::newRow("same point, Space") << "" << "44" << int(Press::Space) << CannotConnect;
    QTest::newRow("side 12, Enter") << "" << "12" << int(Press::Enter) << CannotConnect;
    QTest::newRow("side 89, button") << "" << "89" << int(Press::Button) << CannotConnect;
    QTest::newRow("side 91, Space") << "" << "91" << int(Press::Space) << CannotConnect;
    QTest::newRow("own connection again") << "69" << "96" << int(Press::Space) << CannotConnect;
    QTest::newRow("program's connection reversed") << "69" << "95" << int(Press::Enter) << CannotConnect;
}

void MainWindowTest::rejectedMove()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(int, press);
    QFETCH(QString, message);
    Game g;
    g.start(GameMode::PlayerFirst);
    if (!before.isEmpty()) {
        g.move(before);
        QCOMPARE(g.edit2->text(), QStringLiteral("59")); // the reply to 69 as blue
    }
    const QByteArray board = boardSnapshot();
    const QStringList log = g.log();
    const std::uint8_t program = ProgramMoves;
    const std::uint8_t player = PlayerMoves;
    QList<QString> cells;
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 18; ++col)
            cells.append(g.grid->cell(col, row));

    g.move(typed, Press(press));

    QCOMPARE(g.beeps, 1);
    QCOMPARE(g.panel(0), message);
    QCOMPARE(g.edit1->text(), QString());
    QCOMPARE(QApplication::focusWidget(), g.edit1);
    QCOMPARE(boardSnapshot(), board);
    QCOMPARE(g.log(), log);
    QCOMPARE(ProgramMoves, program);
    QCOMPARE(PlayerMoves, player);
    QList<QString> after;
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 18; ++col)
            after.append(g.grid->cell(col, row));
    QCOMPARE(after, cells);
    QVERIFY(g.bitBtn4->isEnabled()); // still the player's move
}

void MainWindowTest::messageLastsUntilFieldChanges()
{
    Game g;
    g.start(GameMode::PlayerFirst);
    g.move("12");
    QCOMPARE(g.panel(0), CannotConnect);
    g.press(Press::Space); // a second attempt clears it and writes the other message
    QCOMPARE(g.panel(0), WrongCount);
    QCOMPARE(g.beeps, 2);
    g.type("x"); // filtered away at once, but it was a change
    QCOMPARE(g.panel(0), QString());
    g.move("21");
    QCOMPARE(g.panel(0), CannotConnect);
    g.type("3");
    QCOMPARE(g.panel(0), QString());
}

void MainWindowTest::messageOutlastsNewGame()
{
    Game g;
    g.start(GameMode::PlayerFirst);
    g.move("1");
    QCOMPARE(g.panel(0), WrongCount);
    g.start(GameMode::PlayerFirst); // the field is empty, so nothing clears the panel
    QCOMPARE(g.panel(0), WrongCount);
    g.type("5");
    QCOMPARE(g.panel(0), QString());
}

void MainWindowTest::moveKeysIgnoredWhileButtonDisabled_data()
{
    QTest::addColumn<int>("press");
    QTest::newRow("Space") << int(Press::Space);
    QTest::newRow("Enter") << int(Press::Enter);
}

void MainWindowTest::moveKeysIgnoredWhileButtonDisabled()
{
    QFETCH(int, press);
    Game g;
    g.edit1->setFocus();
    g.type("13");
    g.press(Press(press));
    QCOMPARE(g.beeps, 0);
    QCOMPARE(g.panel(0), QString());
    QCOMPARE(g.edit1->text(), QStringLiteral("13")); // not cleared, no blank typed
    QCOMPARE(int(PlayerMoves), 0);
    QCOMPARE(Board[1][3], std::uint8_t(CellFree));
    QVERIFY(g.log().isEmpty());
    QVERIFY(FirstGame);
}

void MainWindowTest::startWhileGameRunsScoresAndSaves()
{
    Game g;
    g.start(GameMode::PlayerFirst);
    g.move("01");
    g.move("20");
    const QStringList before = g.log();
    const QStringList scoring = scoreLines();
    QVERIFY(!scoring.contains(QStringLiteral("Конец!!! Сделаны все возможные ходы")));

    g.start(GameMode::ProgramFirst);
    QCOMPARE(g.logFiles(), QStringList{"GameLog_9_5.txt"});
    QCOMPARE(readAll(QDir(g.dir()).filePath("GameLog_9_5.txt")), expectedFile(before + scoring));
    // the new game: empty table rows, fresh log with the start lines and the first move
    QCOMPARE(g.log().mid(0, 3), StartLines(GameMode::ProgramFirst));
    QCOMPARE(g.log().size(), 4);
    QCOMPARE(g.grid->cell(1, 1), QStringLiteral("69"));
    for (int col = 2; col <= 18; ++col)
        QCOMPARE(g.grid->cell(col, 1), QString());
    for (int col = 1; col <= 18; ++col)
        QCOMPARE(g.grid->cell(col, 2), QString());
    QCOMPARE(int(ProgramMoves), 1);
    QCOMPARE(int(PlayerMoves), 0);
}

void MainWindowTest::startAfterFinishedGameSavesNothingMore()
{
    Game g;
    std::mt19937 rng(7);
    g.start(GameMode::ProgramFirst);
    for (int k = 0; k < 18; ++k)
        g.move(pickMove(rng));
    QCOMPARE(g.logFiles(), QStringList{"GameLog_9_5.txt"});
    const QByteArray saved = readAll(QDir(g.dir()).filePath("GameLog_9_5.txt"));

    g.start(GameMode::PlayerFirst);
    QCOMPARE(g.logFiles(), QStringList{"GameLog_9_5.txt"}); // no second save
    QCOMPARE(readAll(QDir(g.dir()).filePath("GameLog_9_5.txt")), saved);
    QCOMPARE(g.log(), StartLines(GameMode::PlayerFirst));
}

void MainWindowTest::firstStartSavesNothing()
{
    Game g;
    g.start(GameMode::PlayerFirst);
    g.start(GameMode::ProgramFirst); // a second start saves the first game...
    QCOMPARE(g.logFiles(), QStringList{"GameLog_9_5.txt"});
    Game fresh; // ...but the very first start of a run saves nothing
    fresh.start(GameMode::ProgramFirst);
    QVERIFY(fresh.logFiles().isEmpty());
}

void MainWindowTest::failedSaveAtEndKeepsLogAndRetriesOnce()
{
    Game g;
    std::mt19937 rng(11);
    g.start(GameMode::PlayerFirst);
    for (int k = 0; k < 17; ++k)
        g.move(pickMove(rng));

    // The directory vanishes before the last move: the save at the end must fail.
    QTemporaryDir doomedParent;
    QVERIFY(enterRemovedDirectory(doomedParent));

    ModalAnswer box;
    box.arm(QMessageBox::Ok);
    const QString last = pickMove(rng);
    g.move(last);
    QVERIFY(box.seen);
    QVERIFY2(box.text.startsWith(QStringLiteral("Cannot create file \"/")), qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("GameLog_9_5.txt\". ")), qPrintable(box.text));
    QCOMPARE(box.caption, QStringLiteral("\"Кронсель\""));

    const QStringList log = g.log();
    QCOMPARE(log.count(QStringLiteral("Конец!!! Сделаны все возможные ходы")), 1);
    QVERIFY(!g.bitBtn4->isEnabled());
    QCOMPARE(g.edit1->text(), last); // the rest of the move did not happen

    // The next start saves that same log, without scoring it again.
    QDir::setCurrent(g.dir());
    g.start(GameMode::ProgramFirst);
    QCOMPARE(g.logFiles(), QStringList{"GameLog_9_5.txt"});
    QCOMPARE(readAll(QDir(g.dir()).filePath("GameLog_9_5.txt")), expectedFile(log));
    QCOMPARE(g.log().mid(0, 3), StartLines(GameMode::ProgramFirst));
}

void MainWindowTest::failedSaveBeforeNewGameKeepsOldGame()
{
    Game g;
    g.start(GameMode::ProgramFirst);
    g.move("14");
    QTemporaryDir doomedParent;
    QVERIFY(enterRemovedDirectory(doomedParent));

    ModalAnswer box;
    box.arm(QMessageBox::Ok);
    g.start(GameMode::PlayerFirst);
    QVERIFY(box.seen);
    QVERIFY(box.text.startsWith(QStringLiteral("Cannot create file \"")));
    // The old game stays on screen with its log and the scoring block; not restarted.
    QCOMPARE(ProgramColor, std::uint8_t(CellGreen));
    QCOMPARE(int(PlayerMoves), 1);
    QCOMPARE(g.grid->cell(1, 2), QStringLiteral("14"));
    QCOMPARE(g.log().mid(0, 3), StartLines(GameMode::ProgramFirst));
    const QStringList log = g.log();
    QVERIFY(log.last().startsWith(QStringLiteral("Ничья!")) || log.last().startsWith(QStringLiteral("Побед")));
    QVERIFY(!g.bitBtn4->isEnabled());
    QVERIFY(!FirstGame);

    QDir::setCurrent(g.dir());
    g.start(GameMode::PlayerFirst);
    QCOMPARE(readAll(QDir(g.dir()).filePath("GameLog_9_5.txt")), expectedFile(log)); // scored once
    QCOMPARE(PlayerColor, std::uint8_t(CellGreen));
}

void MainWindowTest::exitBox_data()
{
    QTest::addColumn<bool>("viaButton");
    QTest::addColumn<int>("answer");
    QTest::newRow("exit button, No") << true << int(QMessageBox::No);
    QTest::newRow("close, No") << false << int(QMessageBox::No);
    QTest::newRow("exit button, Yes") << true << int(QMessageBox::Yes);
    QTest::newRow("close, Yes") << false << int(QMessageBox::Yes);
}

void MainWindowTest::exitBox()
{
    QFETCH(bool, viaButton);
    QFETCH(int, answer);
    Game g;
    g.start(GameMode::PlayerFirst);
    g.move("13");
    const QByteArray board = boardSnapshot();
    const QStringList log = g.log();

    ModalAnswer box;
    box.arm(QMessageBox::StandardButton(answer));
    if (viaButton)
        QTest::mouseClick(g.bitBtn3, Qt::LeftButton);
    else
        g.form->close();
    QVERIFY(box.seen);
    QCOMPARE(box.text, QStringLiteral("Вы действительно хотите выйти?"));
    QCOMPARE(box.caption, QStringLiteral("Кронсель"));
    QVERIFY(!box.hadIcon);
    QCOMPARE(box.buttons.size(), 2);
    QVERIFY(box.buttons.contains(QStringLiteral("Да")));
    QVERIFY(box.buttons.contains(QStringLiteral("Нет")));

    if (answer == QMessageBox::No) {
        QVERIFY(g.form->isVisible());
        QCOMPARE(boardSnapshot(), board);
        QCOMPARE(g.log(), log);
        QCOMPARE(g.grid->cell(1, 1), QStringLiteral("13"));
    } else {
        QVERIFY(!g.form->isVisible());
    }
    QVERIFY(g.logFiles().isEmpty()); // closing never saves
}

void MainWindowTest::contextMenuIsRussian()
{
    Game g;
    std::unique_ptr<QMenu> menu(g.edit1->createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.append(action->text().remove(u'&').section(u'\t', 0, 0));
    QVERIFY(!texts.isEmpty());
    static const QRegularExpression cyrillic(QStringLiteral("[а-яА-Я]"));
    for (const QString& text : texts)
        QVERIFY2(text.contains(cyrillic), qPrintable(texts.join(", ")));
}

void MainWindowTest::smallButtonsOpenPictureAndRules()
{
    Game g;
    TForm2 picture;
    Form2 = &picture;
    TForm3 rules;
    Form3 = &rules;
    g.start(GameMode::PlayerFirst);
    QVERIFY(!picture.isVisible());

    QTest::mouseClick(g.form->findChild<QToolButton*>("SpeedButton2"), Qt::LeftButton);
    QVERIFY(picture.isVisible());
    // Against the main window's right edge, pulled back where the screen ends first.
    const int screenEnd = picture.screen()->availableGeometry().right() + 1;
    QCOMPARE(picture.frameGeometry().topLeft(),
             QPoint(std::min(g.form->frameGeometry().right() + 1, screenEnd - picture.frameGeometry().width()),
                    g.form->frameGeometry().top()));
    QCOMPARE(QApplication::focusWidget(), g.edit1); // the keyboard stays with the move entry

    bool rulesWereModal = false;
    QTimer::singleShot(0, [&] {
        rulesWereModal = QApplication::activeModalWidget() == &rules;
        rules.close();
    });
    QTest::mouseClick(g.form->findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
    QVERIFY(rulesWereModal);
    QVERIFY(!rules.isVisible());
    Form2 = nullptr;
    Form3 = nullptr;
}

// The last test: it runs the application's event loop until the application ends.
void MainWindowTest::exitClosesPictureWindowToo()
{
    Game g;
    TForm2 picture;
    Form2 = &picture;
    TForm3 rules;
    Form3 = &rules;
    QTest::mouseClick(g.form->findChild<QToolButton*>("SpeedButton2"), Qt::LeftButton);
    QVERIFY(picture.isVisible());
    ModalAnswer box;
    QTimer::singleShot(0, [&] {
        box.arm(QMessageBox::Yes);
        QTest::mouseClick(g.bitBtn3, Qt::LeftButton);
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // the application hung on
    // Ends with the main window, though the picture window is still open.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(box.seen);
    QVERIFY(!g.form->isVisible());
    Form2 = nullptr;
    Form3 = nullptr;
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
