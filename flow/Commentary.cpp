// SPDX-License-Identifier: MIT
#include "Commentary.h"

#include <array>

namespace {

// Each phrasing: the text before A, between A and B, after B.
struct Phrasing {
    const char* beforeA;
    const char* between;
    const char* afterB;
};

// Indexed by variant, so a phrasing's place is its number. A seventh entry would not compile, but
// a missing one would, leaving null pointers in its place.
constexpr std::array<Phrasing, CommentVariants> ProgramPhrasings = {{
    {"  Программа соединяет точки ", " и ", ""},
    {"  Соединив точки ", " и ", ", программа завершает свой очередной ход"},
    {"  На этот раз точку ", " программа воссоединяет с точкой ", ""},
    {"  По мнению автора программы сейчас наилудший ход ", " - ", ""},
    {"  Путём сложных вычислений программа пришла к ходу ", " - ", ""},
    {"  Ход ", " - ", " по выводам программы является оптимальным"},
}};

constexpr std::array<Phrasing, CommentVariants> PlayerPhrasings = {{
    {"  Игрок соединяет точки ", " и ", ""},
    {"  Как это и не странно, но игрок выбирает точку ", " и точку ", ""},
    {"  Похоже игрок решает сдаться - его ход: ", " - ", ""},
    {"  По мнению игрока сейчас надо соединить точку ", " с точкой ", ""},
    {"  Точки ", " и ", " соединяються на всегда игроком"},
    {"  Результатом какой-то непонятной логики игрока стал ход ", " - ", ""},
}};

// Joins the number, the two points and the three pieces of text. Variant 1 of the program's table
// with number 7 and points 1 and 3 gives "Ход №7  Соединив точки 1 и 3, программа завершает свой
// очередной ход"; the leading spaces in beforeA keep the number apart from the sentence.
QString comment(const Phrasing& p, int number, int a, int b)
{
    return QStringLiteral("Ход №") + QString::number(number) + QString::fromUtf8(p.beforeA)
           + QString::number(a) + QString::fromUtf8(p.between) + QString::number(b)
           + QString::fromUtf8(p.afterB);
}

} // namespace

QStringList StartLines(GameMode mode)
{
    // In both modes the program's line comes before the player's, and whoever starts has green.
    if (mode == GameMode::ProgramFirst)
        return {QStringLiteral("  --Начало игры!--"),
                QStringLiteral("Программа играет зелёым цветом (начинает)"),
                QStringLiteral("Игрок сражаеться синим цветом")};
    // "cиним" starts with a Latin c: that is how the game has always written it.
    return {QStringLiteral("  --Начало игры!--"),
            QStringLiteral("Программа играет c") + QStringLiteral("иним цветом"),
            QStringLiteral("Игрок играет зелёным цветом (начинает)")};
}

QString ProgramMoveComment(int variant, int number, int a, int b)
{
    // at() checks the index: a variant outside 0..5 throws std::out_of_range instead of reading
    // past the table.
    return comment(ProgramPhrasings.at(variant), number, a, b);
}

QString PlayerMoveComment(int variant, int number, int a, int b)
{
    return comment(PlayerPhrasings.at(variant), number, a, b);
}
