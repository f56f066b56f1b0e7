// SPDX-License-Identifier: MIT
// The yardstick for the browser's start-up: a Qt Widgets program for WebAssembly that shows
// one window of the main window's size and draws in it the texts the main window shows at
// start, in one font. Unlike the desktop's yardstick it does not end itself: the page
// measures its first paint from outside, as it does the game's. A page has no system fonts,
// so it carries the one face it draws in, as the game carries its own.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

namespace {

class TextWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        static const char* const lines[] = {
            "Начать игру (прогр. ходит первой)   Начать игру (прогр. ходит второй)",
            "Выйти (игра будет потеряна)   Ваш ход №   Походить   Ход программы №",
            "Таблица ходов:   Лог игры:   Ход Зел Син",
            "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18",
            "Выберите один из вариантов игры   © Команда «Кронсель»",
        };
        QPainter painter(this);
        int y = 20;
        for (const char* line : lines) {
            painter.drawText(8, y, QString::fromUtf8(line));
            y += 30;
        }
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QFile face(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    if (face.open(QIODevice::ReadOnly))
        QFontDatabase::addApplicationFontFromData(face.readAll());
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    TextWindow window;
    window.setWindowTitle(QStringLiteral("Кронсель"));
    window.resize(612, 173);
    // As the game shows its main window: at its own size (a page's show() fills the page),
    // its frame at the page's corner.
    window.showNormal();
    window.move(0, 0);
    return app.exec();
}
