// SPDX-License-Identifier: MIT
#include "ClassicFont.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::array<std::pair<QStringView, QStringView>, 5> Twins = {{
    {u"Arial", u"Liberation Sans"},
    {u"MS Sans Serif", u"Liberation Sans"},
    {u"Microsoft Sans Serif", u"Liberation Sans"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Courier New", u"Liberation Mono"},
}};

} // namespace

QFont ClassicFont(QStringView family, int height, bool bold)
{
    QStringList families;
    for (const auto& [classic, twin] : Twins)
        if (classic == family)
            families.append(twin.toString());
    families.append(family.toString()); // where the twin is missing
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(std::abs(height));
    font.setBold(bold);
    // These fonts hold every character the game writes; without merging, Qt does not
    // look for fallback fonts, which is most of the start-up time otherwise.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}
