// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>

#include "flow/Random.h"
#include "game/Board.h"
#include "ui/Application.h"
#include "ui/Guard.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui_Unit1.h"
#include "widgets/ClassicFont.h"

// Runs the main window: it builds the controls, styles them, and turns clicks, typing and key
// presses into calls on the GameController, which works directly on the same controls. Signal
// handlers and the move key go through Guarded. Game moves and starts are left to the controller,
// while this code handles closing, the move table's headings and the opening of the rules and
// picture windows. InitializeUnit1 prepares the global board and counters separately from the
// window, so constructing a TForm1 does not reset a game.
TForm1* Form1 = nullptr;

namespace {

const QString ExitQuestion = QStringLiteral("Вы действительно хотите выйти?");
const QString ExitCaption = QStringLiteral("Кронсель");
const QString Credit = QStringLiteral("© Команда «Кронсель»");

constexpr int HintHidePause = 100000; // ms: a hint stays up to 100 s

} // namespace

void InitializeUnit1()
{
    ResetBoard();
    ProgramMoves = 0;
    PlayerMoves = 0;
    Randomize();
}

// The order matters: setupUi creates the widgets, the controller is then given references to them,
// and only after that are signals connected whose handlers use the controller.
TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , ui_(std::make_unique<Ui::TForm1>())
{
    ui_->setupUi(this);
    controller_ = std::make_unique<GameController>(MainControls{
        *ui_->GroupBox1, *ui_->Edit1, *ui_->BitBtn4, *ui_->GroupBox2, *ui_->Edit2,
        *ui_->Label2, *ui_->StringGrid1, *ui_->Memo1, *ui_->StatusBar1});
    setUpLook();

    connect(ui_->BitBtn1, &QPushButton::clicked, this,
            [this] { Guarded([this] { controller_->BitBtn1Click(); }); });
    connect(ui_->BitBtn2, &QPushButton::clicked, this,
            [this] { Guarded([this] { controller_->BitBtn2Click(); }); });
    connect(ui_->BitBtn3, &QPushButton::clicked, this, [this] { Guarded([this] { BitBtn3Click(); }); });
    connect(ui_->BitBtn4, &QPushButton::clicked, this,
            [this] { Guarded([this] { controller_->BitBtn4Click(); }); });
    connect(ui_->SpeedButton1, &QToolButton::clicked, this,
            [this] { Guarded([this] { SpeedButton1Click(); }); });
    connect(ui_->SpeedButton2, &QToolButton::clicked, this,
            [this] { Guarded([this] { SpeedButton2Click(); }); });
    // textChanged, not textEdited: the program's own changes of the field run it too.
    connect(ui_->Edit1, &QLineEdit::textChanged, this, [this] { Guarded([this] { Edit1Change(); }); });
    // Lets eventFilter see the field's key presses before the line edit handles them.
    ui_->Edit1->installEventFilter(this);

    FormCreate();
    ui_->BitBtn1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::setUpLook()
{
    setFixedSize(612, 173);
    setFont(ClassicFont(u"Arial", -12));
    setWindowIcon(ApplicationIcon());

    ui_->BitBtn1->setLayout(BitBtn::Layout::GlyphTop);
    ui_->BitBtn1->setGlyph(QPixmap(QStringLiteral(":/glyphs/digit1.xpm")));
    ui_->BitBtn2->setLayout(BitBtn::Layout::GlyphTop);
    ui_->BitBtn2->setGlyph(QPixmap(QStringLiteral(":/glyphs/digit2.xpm")));
    ui_->BitBtn3->setLayout(BitBtn::Layout::GlyphTop);
    ui_->BitBtn3->setGlyph(QPixmap(QStringLiteral(":/glyphs/exit.xpm")));
    ui_->BitBtn4->setGlyph(QPixmap(QStringLiteral(":/glyphs/move.xpm")));
    ui_->BitBtn4->setFont(ClassicFont(u"Arial", -13, true));
    ui_->SpeedButton1->setIcon(QIcon(QStringLiteral(":/glyphs/help.xpm")));
    ui_->SpeedButton2->setIcon(QIcon(QStringLiteral(":/glyphs/picture.xpm")));

    const QFont entryFont = ClassicFont(u"Courier New", -21, true);
    ui_->Edit1->setFont(entryFont);
    ui_->Edit2->setFont(entryFont);

    ui_->StringGrid1->setFont(ClassicFont(u"Microsoft Sans Serif", -11));
    ui_->StringGrid1->setDimensions(19, 3, 20, 17);

    ui_->Memo1->setFont(ClassicFont(u"MS Sans Serif", -11));
    QPalette memo = ui_->Memo1->palette();
    // All three groups are set so that the log stays green on black when the window loses focus or
    // the memo is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        memo.setColor(group, QPalette::Base, Qt::black);
        memo.setColor(group, QPalette::Text, QColor(0, 255, 0));
    }
    ui_->Memo1->setPalette(memo);

    for (QWidget* hinted : std::initializer_list<QWidget*>{ui_->Label2, ui_->StringGrid1, ui_->Memo1,
                                                          ui_->SpeedButton1, ui_->SpeedButton2})
        hinted->setToolTipDuration(HintHidePause);
    ui_->Label2->setVisible(false);

    StatusBar& status = *ui_->StatusBar1;
    // Panels are numbered from 0 in the order they are added. Panel 0 starts empty and is cleared
    // by Edit1Change at each change of the move field.
    status.addPanel(250);
    status.addPanel(220);
    status.addPanel(50, false);
    status.setPanelText(1, ChooseGameState);
    status.setPanelText(2, Credit);
}

// Fills the fixed cells of the move table: n = 3 puts "3" into column 3 of row 0, and column 0
// holds the row headings.
void TForm1::FormCreate()
{
    StringGrid& grid = *ui_->StringGrid1;
    for (int n = 1; n <= MovesPerSide; ++n)
        grid.setCell(n, 0, QString::number(n));
    grid.setCell(0, 0, QStringLiteral("Ход"));
    grid.setCell(0, 1, QStringLiteral("Зел"));
    grid.setCell(0, 2, QStringLiteral("Син"));
}

// If the filter rewrites the field, textChanged runs this again before the outer call returns. Qt
// emits no signal when the text stays the same, so the nesting ends once the filter leaves the
// text alone.
void TForm1::Edit1Change()
{
    ui_->StatusBar1->setPanelText(0, QString());
    controller_->FilterMoveEntry();
}

bool TForm1::Edit1KeyDown(int key)
{
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // tested. For other keys, false lets the line edit process them normally.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
        return false;
    // Asked for even while the move button is disabled; the move itself checks that.
    // The key is consumed even when the move fails, so no blank lands in the field.
    Guarded([this] { controller_->BitBtn4Click(); });
    return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->Edit1 && event->type() == QEvent::KeyPress)
        return Edit1KeyDown(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}

// Goes through close(), so the button asks the same question in closeEvent as the title bar's
// close button does.
void TForm1::BitBtn3Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    QMessageBox box(QMessageBox::NoIcon, ExitCaption, ExitQuestion,
                    QMessageBox::Yes | QMessageBox::No, this);
    // Testing for anything but Yes also covers Esc and closing the box, which Qt reports as No
    // here.
    if (box.exec() != QMessageBox::Yes) {
        event->ignore(); // everything stays as it was
        return;
    }
    // The other windows go with this one, so the application ends as its last
    // window closes.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this)
            window->hide();
    event->accept();
}

// Returns only when the rules window has closed, since that window runs its own modal loop.
void TForm1::SpeedButton1Click()
{
    ShowRulesModal(*this);
}

// Returns at once: the picture window is not modal, so play can continue beside it.
void TForm1::SpeedButton2Click()
{
    ShowPictureBeside(*this);
}
