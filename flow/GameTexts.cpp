// SPDX-License-Identifier: MIT
#include "GameTexts.h"

namespace {

// Turns moves and scores into finished lines by filling the templates of the Text namespace.
// Numbers become strings first and go in through a single arg call, so inserted digits are never
// read as part of a placeholder. Nothing is kept between calls; the caller draws the variant and
// stores the lines.
QString moveComment(QStringView pattern, int number, int a, int b)
{
    return pattern.toString().arg(QString::number(number), QString::number(a), QString::number(b));
}

QString triangleLine(const Triangle& t)
{
    // Each point is converted before joining, since adding the ints would sum them: 1, 2 and 3
    // give "123", not "6".
    const QString points = QString::number(t.first) + QString::number(t.second)
                           + QString::number(t.third);
    return (t.color == CellGreen ? Text::GreenTriangle : Text::BlueTriangle).toString().arg(points);
}

} // namespace

QString MoveText(int first, int second)
{
    return QString::number(first) + QString::number(second);
}

QString Filled(QStringView pattern, int first)
{
    return pattern.toString().arg(QString::number(first));
}

QString Filled(QStringView pattern, int first, int second)
{
    return pattern.toString().arg(QString::number(first), QString::number(second));
}

QStringList StartLines(GameMode mode)
{
    if (mode == GameMode::ProgramFirst)
        return {Text::GameStart.toString(), Text::ProgramPlaysGreen.toString(),
                Text::PlayerPlaysBlue.toString()};
    return {Text::GameStart.toString(), Text::ProgramPlaysBlue.toString(),
            Text::PlayerPlaysGreen.toString()};
}

QString ProgramMoveComment(int variant, int number, int a, int b)
{
    // at() throws std::out_of_range for a variant outside the array, so callers draw below
    // CommentVariants.
    return moveComment(Text::ProgramMove.at(variant), number, a, b);
}

QString PlayerMoveComment(int variant, int number, int a, int b)
{
    return moveComment(Text::PlayerMove.at(variant), number, a, b);
}

// Triangles must stay at the front, because GameState::ScoreGame tells them from the result lines
// by their index.
QStringList ScoreLines(const GameScore& score)
{
    QStringList lines;
    for (const Triangle& triangle : score.triangles)
        lines.append(triangleLine(triangle));
    if (score.allMovesMade)
        lines.append(Text::AllMovesMade.toString());

    const bool programBlue = score.programColor == CellBlue;
    const QStringView programTotal = programBlue ? Text::ProgramBlueTotal : Text::ProgramGreenTotal;
    const QStringView playerTotal = programBlue ? Text::PlayerGreenTotal : Text::PlayerBlueTotal;
    lines.append(Filled(programTotal, score.program));
    lines.append(Filled(playerTotal, score.player));

    // Fewer triangles win, and the loser's larger count is printed first: program 2, player 5
    // gives a program win at 5:2.
    if (score.program < score.player)
        lines.append(Filled(Text::ProgramWins, score.player, score.program));
    else if (score.player < score.program)
        lines.append(Filled(Text::PlayerWins, score.program, score.player));
    else
        lines.append(Filled(Text::Draw, score.player, score.program));
    return lines;
}
