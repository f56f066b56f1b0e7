// SPDX-License-Identifier: MIT
// Every text the game flow writes, each once and letter for letter as the players know
// it (its slips included): the log's lines as whole templates, %1, %2, … standing for the
// numbers and digits put in, the messages and captions of the main window. The log
// file's errors are the save's own (save/GameLogFile.cpp).
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

#include "game/Mode.h"
#include "game/Score.h"

// Each move is commented in one of this many phrasings, drawn at random.
inline constexpr int CommentVariants = 6;

namespace Text {

// The start of a game in the log.
inline constexpr QStringView GameStart = u"  --Начало игры!--";
inline constexpr QStringView ProgramPlaysGreen = u"Программа играет зелёым цветом (начинает)";
inline constexpr QStringView PlayerPlaysBlue = u"Игрок сражаеться синим цветом";
// "cиним" starts with a Latin c: the log writes it so, and saved logs are compared byte
// for byte.
inline constexpr QStringView ProgramPlaysBlue = u"Программа играет c" u"иним цветом";
inline constexpr QStringView PlayerPlaysGreen = u"Игрок играет зелёным цветом (начинает)";

// A move in the log: %1 its number in the game, %2 and %3 its points as shown.
inline constexpr std::array<QStringView, CommentVariants> ProgramMove = {
    u"Ход №%1  Программа соединяет точки %2 и %3",
    u"Ход №%1  Соединив точки %2 и %3, программа завершает свой очередной ход",
    u"Ход №%1  На этот раз точку %2 программа воссоединяет с точкой %3",
    u"Ход №%1  По мнению автора программы сейчас наилудший ход %2 - %3",
    u"Ход №%1  Путём сложных вычислений программа пришла к ходу %2 - %3",
    u"Ход №%1  Ход %2 - %3 по выводам программы является оптимальным",
};
inline constexpr std::array<QStringView, CommentVariants> PlayerMove = {
    u"Ход №%1  Игрок соединяет точки %2 и %3",
    u"Ход №%1  Как это и не странно, но игрок выбирает точку %2 и точку %3",
    u"Ход №%1  Похоже игрок решает сдаться - его ход: %2 - %3",
    u"Ход №%1  По мнению игрока сейчас надо соединить точку %2 с точкой %3",
    u"Ход №%1  Точки %2 и %3 соединяються на всегда игроком",
    u"Ход №%1  Результатом какой-то непонятной логики игрока стал ход %2 - %3",
};

// The scoring in the log: %1 a triangle's three points as digits, or a count.
inline constexpr QStringView GreenTriangle = u"Треугольник %1 - зелёного цвета";
inline constexpr QStringView BlueTriangle = u"Треугольник %1 - синего цвета";
inline constexpr QStringView AllMovesMade = u"Конец!!! Сделаны все возможные ходы";
inline constexpr QStringView ProgramGreenTotal = u"У программа получилось %1 треугольника зелёного цвета!";
inline constexpr QStringView ProgramBlueTotal = u"У программа получилось %1 треугольника синего цвета!";
inline constexpr QStringView PlayerGreenTotal = u"У игрока получилось %1 треугольника зелёного цвета!";
inline constexpr QStringView PlayerBlueTotal = u"У игрока получилось %1 треугольника синего цвета!";
// The result, the larger count first: %1 the loser's triangles, %2 the winner's; a draw
// puts the player's first.
inline constexpr QStringView ProgramWins = u"Победила программа со счётом %1:%2.";
inline constexpr QStringView PlayerWins = u"Победил игрок со счётом %1:%2.";
inline constexpr QStringView Draw = u"Ничья! Счёт %1:%2.";

// The main window's status bar: input errors, then the state of the game.
inline constexpr QStringView WrongCount = u"Ошибка ввода! Неверное количество точек!";
inline constexpr QStringView CannotConnect = u"Ошибка ввода! Эти точки нельзя соединить!";
// Also the state at start-up, before any game.
inline constexpr QStringView ChooseGame = u"Выберите один из вариантов игры";
inline constexpr QStringView ProgramThinks = u"Программа думает над своим ходом";
inline constexpr QStringView ProgramWaits = u"Программа ожидает ход игрока";

// The captions over the move fields: %1 the number of the side's move.
inline constexpr QStringView PlayerMoveCaption = u"Ваш ход № %1";
inline constexpr QStringView ProgramMoveCaption = u"Ход праграммы № %1";

} // namespace Text

// The log's lines, filled in from the templates above.
QStringList StartLines(GameMode mode);
// variant is 0..5, number the move's number in the game (1..36), a and b its points.
QString ProgramMoveComment(int variant, int number, int a, int b);
QString PlayerMoveComment(int variant, int number, int a, int b);
// The scoring block, in the colours of the game that was scored.
QStringList ScoreLines(const GameScore& score);

// A move as the table, the fields and the log show it: its two digits as given.
QString MoveText(int first, int second);

// A template with its placeholders %1, %2, … filled in with the numbers, in one pass.
QString Filled(QStringView pattern, int first);
QString Filled(QStringView pattern, int first, int second);
