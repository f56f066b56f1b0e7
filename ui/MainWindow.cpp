// SPDX-License-Identifier: MIT
#include "MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

#include "flow/GameTexts.h"
#include "game/Board.h"
#include "ui/Glyphs.h"
#include "ui/Guard.h"
#include "ui/PictureWindow.h"
#include "ui/RulesDialog.h"
#include "ui/WindowTexts.h"
#include "widgets/AfterFirstPaint.h"
#include "widgets/Announcer.h"
#include "widgets/ClassicBorder.h"
#include "widgets/ClassicFont.h"
#include "widgets/NoMaximise.h"
#include "widgets/NoTextDrag.h"

namespace {

// The status bar's panels by what they show.
enum StatusPanel : int {
    ErrorPanel = 0,  // the last input error, until the typed move changes
    StatePanel = 1,  // the state of the game
    CreditPanel = 2, // a fixed credit line
};

// The «П» mark's top beside table row 1 (green) and row 2 (blue).
constexpr int ProgramRowTop[] = {60, 78};

// The sides' colours as the move fields write them.
const QColor Green(0, 128, 0);
const QColor Blue(0, 0, 255);

QColor colorOf(std::uint8_t cell)
{
    return cell == CellGreen ? Green : Blue;
}

// A move as a screen reader says it: its two points, as the picture's words name a
// connection («6 - 9»), not a number («шестьдесят девять»). The screen shows «69».
QString spokenMove(const QString& move)
{
    if (move.size() != 2 || !move.at(0).isDigit() || !move.at(1).isDigit())
        return move;
    return Text::ConnectionInWords.toString().arg(move.at(0)).arg(move.at(1));
}

void setFontColor(QLineEdit& edit, const QColor& color)
{
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Text, color);
    edit.setPalette(palette);
}

} // namespace

MainWindow::MainWindow(GameState& game, QWidget* parent) : QWidget(parent, SingleBorder), game_(game)
{
    setupUi(this);
    RefuseMaximise(*this); // fixed size: on Wayland a maximised window would end the game
    controller_ = std::make_unique<GameController>(game_, [] { QApplication::beep(); });
    setUpFonts();
    setUpStatusBar();
    // The forms name the classic images; these icons keep them at scale 1 and stay sharp
    // on scaled screens. The images the form has read are used, not read again.
    BitBtn1->setIcon(GlyphIcon(Glyph::Digit1, BitBtn1->icon()));
    BitBtn2->setIcon(GlyphIcon(Glyph::Digit2, BitBtn2->icon()));
    BitBtn3->setIcon(GlyphIcon(Glyph::Exit, BitBtn3->icon()));
    BitBtn4->setIcon(GlyphIcon(Glyph::Move, BitBtn4->icon()));
    SpeedButton1->setIcon(GlyphIcon(Glyph::Help, SpeedButton1->icon()));
    SpeedButton2->setIcon(GlyphIcon(Glyph::Picture, SpeedButton2->icon()));
    OfferNoTextDrag(*Memo1);
    Edit2->setSpokenForm(&spokenMove);
    StringGrid1->setSpokenForm(&spokenMove);
    // The «П» mark is there for a screen reader from the start, empty until a game names
    // the program's row: Qt tells a reader that a hidden label is showing when it is
    // shown, never that it is visible, and the reader leaves it out.
    programMark_ = Label2->text();
    programMarkHint_ = Label2->toolTip();
    Label2->clear();
    Label2->setToolTip(QString());
    Label2->show();

    connect(BitBtn1, &QPushButton::clicked, this, [this] { startGame(&GameController::startProgramFirst); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { startGame(&GameController::startPlayerFirst); });
    connect(BitBtn3, &QPushButton::clicked, this, GuardedSlot(this, &MainWindow::exitGame));
    connect(BitBtn4, &QPushButton::clicked, this, GuardedSlot(this, &MainWindow::makeMove));
    connect(SpeedButton1, &QToolButton::clicked, this, GuardedSlot(this, &MainWindow::showRules));
    connect(SpeedButton2, &QToolButton::clicked, this, GuardedSlot(this, &MainWindow::showPicture));
    // textChanged, not textEdited: the program's own changes of the field run it too.
    connect(Edit1, &QLineEdit::textChanged, this, GuardedSlot(this, &MainWindow::moveEntryChanged));
    Edit1->installEventFilter(this);

    fillTableHeadings();
    showGame();
    followGame();
    setUpAnnouncer();
    BitBtn1->setFocus();

    // Only the window manager needs the icon; decoding it (and loading Qt's image plugins)
    // waits until the window is on the screen.
    AfterFirstPaint(*this, [] {
        if (QApplication::windowIcon().isNull())
            QApplication::setWindowIcon(ApplicationIcon());
    });
}

MainWindow::~MainWindow() = default;

void MainWindow::setPictureWindow(PictureWindow& picture)
{
    picture_ = &picture;
    placement_.adoptPicture(picture);
}

void MainWindow::setOtherWindows(PictureWindow& picture, RulesDialog& rules)
{
    setPictureWindow(picture);
    rules_ = &rules;
}

// The game as it stands when the window is made: before any game, the form as drawn.
void MainWindow::showGame()
{
    BitBtn4->setEnabled(game_.playerToMove());
    for (const QString& line : game_.logLines())
        Memo1->appendPlainText(line);
    for (int row = 1; row <= 2; ++row)
        for (int column = 1; column <= MovesPerSide; ++column)
            if (const QString move = game_.tableMove(column, row); !move.isEmpty())
                StringGrid1->setCell(column, row, move);
    if (game_.playerMoveNumber() > 0)
        showPlayerMoveNumber(game_.playerMoveNumber());
    if (game_.programMoveNumber() > 0)
        showProgramMoveNumber(game_.programMoveNumber());
    Edit2->setText(game_.programMove());
    if (game_.programRow() > 0)
        markProgramRow(game_.programRow());
    if (!game_.firstGame())
        colourSides(game_.position().PlayerColor, game_.position().ProgramColor);
    StatusBar1->setPanelText(StatePanel, game_.stateText());
    StatusBar1->setPanelText(ErrorPanel, game_.inputError());
}

// Every control that shows what the game decides changes here, from the game's signals
// and only from them, at the moment and in the order the game tells each change.
void MainWindow::followGame()
{
    // The move button takes a move exactly while the player is to move.
    connect(&game_, &GameState::playerToMoveChanged, BitBtn4, &QWidget::setEnabled);
    // The log and the move table as the game keeps them.
    connect(&game_, &GameState::logCleared, Memo1, &QPlainTextEdit::clear);
    connect(&game_, &GameState::logLineAdded, Memo1, &QPlainTextEdit::appendPlainText);
    connect(&game_, &GameState::tableMoveChanged, StringGrid1, &StringGrid::setCell);
    // The captions over the two move fields: the player's next move, the program's last.
    connect(&game_, &GameState::playerMoveNumberChanged, this, &MainWindow::showPlayerMoveNumber);
    connect(&game_, &GameState::programMoveNumberChanged, this, &MainWindow::showProgramMoveNumber);
    // The program's move in its field, the mark of its row, both sides' colours.
    connect(&game_, &GameState::programMoveChanged, Edit2, &QLineEdit::setText);
    connect(&game_, &GameState::programRowChanged, this, &MainWindow::markProgramRow);
    connect(&game_, &GameState::sideColorsChanged, this, &MainWindow::colourSides);
    // The status bar: what the game is doing, and the last input error.
    connect(&game_, &GameState::stateTextChanged, this,
            [this](const QString& text) { StatusBar1->setPanelText(StatePanel, text); });
    connect(&game_, &GameState::inputErrorChanged, this,
            [this](const QString& message) { StatusBar1->setPanelText(ErrorPanel, message); });
    // The move field: emptying one that holds text is a change of it, so moveEntryChanged
    // runs, nested. setText, not clear(): the emptied move is not the player's to undo.
    connect(&game_, &GameState::typedMoveCleared, Edit1, [this] { Edit1->setText(QString()); });
    connect(&game_, &GameState::typingAsked, Edit1, [this] { Edit1->setFocus(); });
}

void MainWindow::showPlayerMoveNumber(int number)
{
    GroupBox1->setTitle(Filled(Text::PlayerMoveCaption, number));
    // The number stands above the field, where a screen reader's "where am I" looks for it.
    Edit1->setAccessibleDescription(GroupBox1->title());
}

void MainWindow::showProgramMoveNumber(int number)
{
    GroupBox2->setTitle(Filled(Text::ProgramMoveCaption, number));
}

// The «П» mark stands beside the program's row of the move table.
void MainWindow::markProgramRow(int row)
{
    Label2->setText(programMark_);
    Label2->setToolTip(programMarkHint_);
    Label2->move(Label2->x(), ProgramRowTop[row - 1]);
}

// Each side's move field writes in that side's colour.
void MainWindow::colourSides(std::uint8_t playerColor, std::uint8_t programColor)
{
    setFontColor(*Edit1, colorOf(playerColor));
    setFontColor(*Edit2, colorOf(programColor));
}

// The form's own font is the application's (Arial, 12 pixels).
void MainWindow::setUpFonts()
{
    BitBtn4->setFont(ClassicFont(u"Arial", -13, true));
    const QFont entryFont = ClassicFont(u"Courier New", -21, true);
    Edit1->setFont(entryFont);
    Edit2->setFont(entryFont);
    StringGrid1->setFont(ClassicFont(u"Microsoft Sans Serif", -11));
    Memo1->setFont(ClassicFont(u"MS Sans Serif", -11));
    // The classic memo's text sits close to its edges; Qt's wider default margins would
    // leave room for three lines of the four that its height holds.
    Memo1->document()->setDocumentMargin(2);
}

void MainWindow::setUpStatusBar()
{
    StatusBar1->addPanel(250, true, true); // ErrorPanel: its messages are announced
    StatusBar1->addPanel(220); // StatePanel
    StatusBar1->addPanel(50, false); // CreditPanel
    StatusBar1->setPanelText(CreditPanel, Text::Credit.toString()); // never changes
}

// A screen reader hears the game as it goes on, the focus staying in the move field: the
// log's new lines and the program's move as the game tells them, all of one action
// together once it is over.
// Only the list of one-coloured triangles is left to the log, where it can be read: it
// runs to twenty lines and more before the result.
void MainWindow::setUpAnnouncer()
{
    // In the status bar: a reader says a status bar's messages without calling each a
    // notification.
    announcer_ = new Announcer(*StatusBar1);
    connect(&game_, &GameState::logCleared, announcer_, &Announcer::forget);
    connect(&game_, &GameState::logLineAdded, announcer_, [this](const QString& line, LogLine kind) {
        if (kind != LogLine::Triangle)
            announcer_->say(line);
    });
    connect(&game_, &GameState::programMoveChanged, announcer_, [this](const QString& move) {
        if (!move.isEmpty())
            announcer_->say(Text::ProgramMoveSaid.toString().arg(Edit2->accessibleName(), spokenMove(move)));
    });
}

void MainWindow::fillTableHeadings()
{
    for (int n = 1; n <= MovesPerSide; ++n)
        StringGrid1->setCell(n, 0, QString::number(n));
    StringGrid1->setCell(0, 0, Text::MoveHeading.toString());
    StringGrid1->setCell(0, 1, Text::GreenRowHeading.toString());
    StringGrid1->setCell(0, 2, Text::BlueRowHeading.toString());
}

// Typed by the player or emptied by the game: the field keeps only what a move can be.
void MainWindow::moveEntryChanged()
{
    controller_->moveEntryChanged();
    const MoveEntry entry = FilterMoveEntry(Edit1->text());
    if (entry.text != Edit1->text())
        Edit1->setText(entry.text); // runs this again, nested
    Edit1->setCursorPosition(entry.caret);
}

void MainWindow::makeMove()
{
    if (const SaveFailure failed = controller_->makePlayerMove(Edit1->text()))
        ShowErrorBox(*failed);
}

bool MainWindow::moveEntryKey(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
        return false;
    // Asked for even while the move button is disabled; the move itself checks that.
    // The key is consumed even when the move fails, so no blank lands in the field.
    Guarded([this] { makeMove(); });
    return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress)
        return moveEntryKey(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}

// When the save of the game on screen fails, the error box shows and the player may
// start without that log; otherwise nothing changes and a later start saves again.
void MainWindow::startGame(SaveFailure (GameController::*start)())
{
    SaveFailure failed;
    Guarded([&] { failed = (controller_.get()->*start)(); });
    if (!failed)
        return;
    ShowErrorBox(*failed);
    if (!askStartWithoutLog())
        return;
    controller_->DropPendingLog();
    Guarded([&] {
        if (const SaveFailure again = (controller_.get()->*start)())
            ShowErrorBox(*again);
    });
}

bool MainWindow::askStartWithoutLog()
{
    QMessageBox box(QMessageBox::NoIcon, Text::StartWithoutLogCaption.toString(),
                    Text::StartWithoutLogQuestion.toString(), QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void MainWindow::exitGame()
{
    close();
}

// The picture and rules windows do not keep the application alive, so it ends here.
void MainWindow::closeEvent(QCloseEvent* event)
{
    QMessageBox box(QMessageBox::NoIcon, Text::ExitCaption.toString(),
                    Text::ExitQuestion.toString(), QMessageBox::Yes | QMessageBox::No, this);
    if (box.exec() == QMessageBox::Yes)
        event->accept();
    else
        event->ignore(); // everything stays as it was
}

void MainWindow::showRules()
{
    placement_.openModal(rules());
}

void MainWindow::showPicture()
{
    PictureWindow& shown = picture();
    placement_.showBeside(shown);
    announcer_->say(shown.shownInWords());
}

// Start-up makes the picture window; the rules window waits for its first opening.
PictureWindow& MainWindow::picture()
{
    if (!picture_) {
        ownPicture_ = std::make_unique<PictureWindow>(game_.board());
        picture_ = ownPicture_.get();
    }
    return *picture_;
}

RulesDialog& MainWindow::rules()
{
    if (!rules_) {
        ownRules_ = std::make_unique<RulesDialog>();
        rules_ = ownRules_.get();
    }
    return *rules_;
}
