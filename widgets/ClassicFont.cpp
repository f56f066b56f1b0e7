// SPDX-License-Identifier: MIT
#include "ClassicFont.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <QString>

#include <array>
#include <cstdlib>
#include <utility>

#ifdef KRONSEL_OWN_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

constexpr std::array<std::pair<QStringView, QStringView>, 5> Twins = {{
    {u"Arial", u"Liberation Sans"},
    {u"MS Sans Serif", u"Liberation Sans"},
    {u"Microsoft Sans Serif", u"Liberation Sans"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Courier New", u"Liberation Mono"},
}};

#ifdef KRONSEL_OWN_FONTCONFIG
// Debian's rendering defaults (fontconfig's 10-hinting-slight, 10-yes-antialias,
// 11-lcdfilter-default), so the faces are drawn as they always were here.
constexpr char Rendering[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
</fontconfig>
)";

// A configuration without the system's fonts: Qt lists only the faces added to it. A
// system font of the same name would otherwise be drawn instead of the game's own (with
// Liberation 1.x beside 2.x, Qt picks either), and listing all of them cost most of the
// start-up time.
void HideSystemFonts()
{
    FcConfig* own = FcConfigCreate();
    if (!own)
        return;
    if (FcConfigParseAndLoadFromMemory(own, reinterpret_cast<const FcChar8*>(Rendering), FcTrue))
        FcConfigSetCurrent(own); // takes its own reference
    FcConfigDestroy(own);
}
#endif

bool AddFaces()
{
#ifdef KRONSEL_OWN_FONTCONFIG
    HideSystemFonts();
#endif
    for (const QString& path : ClassicFontFaces()) {
        const QResource face(path);
        // Stored uncompressed, so Qt reads the face where the executable holds it.
        const QByteArray data = face.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()), face.size())
            : face.uncompressedData();
        QFontDatabase::addApplicationFontFromData(data);
    }
    return true;
}

} // namespace

void InstallClassicFonts()
{
    static const bool installed = AddFaces();
    (void)installed;
}

QStringList ClassicFontFaces()
{
    // Named, not listed: listing the resource folder took longer than adding the faces.
    return {QStringLiteral(":/fonts/LiberationMono-Bold.ttf"), QStringLiteral(":/fonts/LiberationSans-Bold.ttf"),
            QStringLiteral(":/fonts/LiberationSans-Regular.ttf"), QStringLiteral(":/fonts/LiberationSerif-Regular.ttf")};
}

QFont ClassicFont(QStringView family, int height, bool bold)
{
    InstallClassicFonts();
    QString twin = family.toString();
    for (const auto& [classic, own] : Twins)
        if (classic == family)
            twin = own.toString();
    QFont font;
    font.setFamilies({twin});
    font.setPixelSize(std::abs(height));
    font.setBold(bold);
    // These faces hold every character the game writes; without merging, Qt does not
    // look for fallback fonts. Grey edges and light hinting, as the system's settings
    // have on Debian, everywhere: full hinting (FreeType's default on Windows) widens
    // the letters until the forms' texts no longer fit, and colour fringes would make
    // the pixels differ from screen to screen.
    // NOLINTNEXTLINE(clang-analyzer-optin.core.EnumCastOutOfRange): Qt's strategies are flags, meant to be joined
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}
