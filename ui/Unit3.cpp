// SPDX-License-Identifier: MIT
#include "ui/Unit3.h"

#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "ui/Guard.h"
#include "ui_Unit3.h"
#include "widgets/ClassicFont.h"

TForm3* Form3 = nullptr;

namespace {

const QString RulesText = QStringLiteral("Кронсель");

// Lines 12 to 14 end in a blank and line 14 starts with a quote: the text runs on.
const QStringList ControlsText = {
    QStringLiteral("Начать игру можно двумя способами:"),
    QStringLiteral("  1) Первой ходит программа. Для этого надо нажать кнопку с цифрой 1"),
    QStringLiteral("  2) Первым ходит игрок. Для этого надо нажать кнопку с цифрой 2"),
    QString(),
    QStringLiteral("Для быстрого ввода ходов с клавиатуры рекомендуется:"),
    QStringLiteral("  1) Поставить курсор в поле ввода хода игрока"),
    QStringLiteral("  2) Ввести две цифры подряд, обозначающие соединяемые точки"),
    QStringLiteral("  3) Нажать Пробел, после этого ход завершён и курсор вернётся назад"),
    QString(),
    QStringLiteral("В таблице отображаються все ходы"),
    QString(),
    QStringLiteral("Одновременно с игрой ведёться её лог. Если игра была доиграна до конца, "),
    QStringLiteral("то программа сохранит лог в файл. Название файла состоит из "),
    QStringLiteral("\"GameLog\", текущего времени и расширения \".txt\". Файл сохраняется в "),
    QStringLiteral("папку с игрой"),
};

const QColor HeadingShadow(128, 128, 128);
const QColor HeadingText(255, 255, 255);

// Lines as far apart as the classic memo set them: ascent plus descent, rounded once.
// Qt rounds up and adds the leading, and Memo2's fifteen lines would no longer fit.
void setMemoText(QTextEdit* memo, const QString& text)
{
    memo->setPlainText(text);
    const QFontMetricsF metrics(memo->font());
    QTextBlockFormat lines;
    lines.setLineHeight(std::round(metrics.ascent() + metrics.descent()),
                        QTextBlockFormat::FixedHeight);
    QTextCursor cursor(memo->document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(lines);
    memo->setUndoRedoEnabled(false);
    // The classic memo's text sits close to its frame.
    memo->document()->setDocumentMargin(2);
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm3>())
{
    ui_->setupUi(this);
    Label1 = ui_->Label1;
    Label2 = ui_->Label2;
    Label3 = ui_->Label3;
    Label4 = ui_->Label4;
    Label5 = ui_->Label5;
    Label6 = ui_->Label6;
    Memo1 = ui_->Memo1;
    Memo2 = ui_->Memo2;
    BitBtn1 = ui_->BitBtn1;

    // Dialog frame: fixed size, the title bar has only the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    setFont(ClassicFont(u"MS Sans Serif", -11));
    for (QLabel* heading : {Label1, Label2, Label4, Label5})
        heading->setFont(ClassicFont(u"Times New Roman", -19));
    for (QLabel* shadow : {Label1, Label2})
        setTextColour(shadow, HeadingShadow);
    for (QLabel* text : {Label4, Label5})
        setTextColour(text, HeadingText);
    Memo1->setFont(ClassicFont(u"Times New Roman", -16));
    Memo2->setFont(ClassicFont(u"Times New Roman", -15));

    setMemoText(Memo1, RulesText);
    setMemoText(Memo2, ControlsText.join(QLatin1Char('\n')));
    Memo1->installEventFilter(this);
    Memo2->installEventFilter(this);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { Guarded([this] { BitBtn1Click(); }); });
    // The first opening starts on the button, the first in tab order.
    BitBtn1->setFocus();
}

TForm3::~TForm3() = default;

void TForm3::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape)
        close();
}

void TForm3::BitBtn1Click()
{
    close();
}

void TForm3::OpenModal(const QWidget& mainWindow)
{
    if (!placed_) {
        centreOver(mainWindow);
        placed_ = true;
    }
    exec();
}

void TForm3::centreOver(const QWidget& mainWindow)
{
    const QRect main = mainWindow.frameGeometry();
    QSize own = frameGeometry().size();
    // Never shown, so not framed yet: take the main window's frame, the same
    // decoration from the same window manager.
    if (own == size())
        own += main.size() - mainWindow.size();
    const int left = main.left() + (main.width() - own.width()) / 2;
    const int top = main.top() + (main.height() - own.height()) / 2;
    move(std::max(left, 0), std::max(top, 0));
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == Memo1 || watched == Memo2) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        Guarded([this, key] { FormKeyDown(key); });
        if (key == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    // The window's own handler runs only while the window itself has the focus: keys
    // the button leaves unhandled (Esc) do not close it, and there is no default button.
    QWidget* focused = focusWidget();
    if (focused == nullptr || focused == this)
        Guarded([this, event] { FormKeyDown(event->key()); });
    else
        event->ignore();
}

void ShowRulesModal(QWidget& mainWindow)
{
    if (!Form3) // start-up creates it; this keeps the button safe all the same
        Form3 = new TForm3;
    Form3->OpenModal(mainWindow);
}
