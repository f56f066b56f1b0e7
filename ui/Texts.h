// SPDX-License-Identifier: MIT
// Texts shared by more than one window.
#pragma once

#include <QString>

// The application's title: the name between two straight quotes that belong to it.
inline QString ApplicationTitle()
{
    return QStringLiteral("\"Кронсель\"");
}

// The command line's help: what the game is, above the list of its two options.
inline QString CommandLineDescription()
{
    return QStringLiteral("Кронсель — логическая игра против компьютера на правильном девятиугольнике.\n"
                          "Стороны по очереди окрашивают свободные отрезки; выигрывает тот,\n"
                          "у кого меньше одноцветных треугольников.");
}

// The game takes no arguments; the message follows the form of Qt's own option errors.
inline QString UnexpectedArgumentText(const QString& argument)
{
    return QStringLiteral("kronsel: Лишний аргумент «%1».").arg(argument);
}
