// SPDX-License-Identifier: MIT
// The windows' texts that their forms do not hold, each once and exactly as the game
// has it. The game flow's own texts are in flow/GameTexts.h.
#pragma once

#include <QStringView>

namespace Text {

// The application's title, the caption of the standard error box: the name between two
// straight quotes that belong to it.
inline constexpr QStringView ApplicationTitle = u"\"Кронсель\"";

// The command line's help: what the game is, above the list of its two options.
inline constexpr QStringView CommandLineDescription =
    u"Кронсель — логическая игра против компьютера на правильном девятиугольнике.\n"
    u"Стороны по очереди окрашивают свободные отрезки; выигрывает тот,\n"
    u"у кого меньше одноцветных треугольников.";
// The option of the desktop menu's start.
inline constexpr QStringView InDocumentsOption =
    u"Работать в папке «Кронсель» среди документов (она создаётся, если её нет) и сохранять "
    u"журналы игр туда; так игру запускает меню.";
// The game takes no arguments; %1 is the first one given. The form of Qt's own option errors.
inline constexpr QStringView UnexpectedArgument = u"kronsel: Лишний аргумент «%1».";

// The question before the main window closes, and its caption.
inline constexpr QStringView ExitQuestion = u"Вы действительно хотите выйти?";
inline constexpr QStringView ExitCaption = u"Кронсель";

// The question when the log could not be saved before a new game, and its caption.
inline constexpr QStringView StartWithoutLogQuestion =
    u"Журнал игры не сохранён. Начать новую игру без сохранения журнала?";
inline constexpr QStringView StartWithoutLogCaption = ExitCaption;

// The rules' last sentence in a browser, where the log is a download, in place of the
// form's «Файл сохраняется в папку с игрой», broken where the form breaks it.
inline constexpr QStringView LogPlaceInBrowser = u"Файл скачивается в \nпапку загрузок браузера";

// What a screen reader says of the program's move: %1 the program's field's name, %2 the
// move as it is spoken, its two points as a connection in words.
inline constexpr QStringView ProgramMoveSaid = u"%1: %2";

// The main window's status bar, last panel.
inline constexpr QStringView Credit = u"© Команда «Кронсель»";

// The move table's headings: its corner, then the rows of green and of blue.
inline constexpr QStringView MoveHeading = u"Ход";
inline constexpr QStringView GreenRowHeading = u"Зел";
inline constexpr QStringView BlueRowHeading = u"Син";

// The picture in words, for a screen reader: %1 the green connections, %2 the blue ones,
// %3 how many are free. Each connection as the log writes a move, from the smaller point,
// the connections separated by a comma and a blank; a side without any has «нет».
inline constexpr QStringView PictureInWords = u"Зелёные: %1. Синие: %2. Свободных отрезков: %3.";
inline constexpr QStringView ConnectionInWords = u"%1 - %2";
inline constexpr QStringView ConnectionsBetween = u", ";
inline constexpr QStringView NoConnections = u"нет";
// Near the end the free connections are named too, after their count: %1 the connections
// as above. Only up to so many; more are too many to listen to at every move.
inline constexpr QStringView FreeConnectionsInWords = u" Свободные: %1.";
inline constexpr int FreeConnectionsNamed = 10;
// What a screen reader says when the picture button shows the picture: %1 the window's
// caption, %2 the picture in words.
inline constexpr QStringView PictureShownSaid = u"%1 открыт. %2";

} // namespace Text
