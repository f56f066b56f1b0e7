// SPDX-License-Identifier: MIT
// The game draws every classic font in the faces it carries, never in a font of the
// system: not in another version of the same family, not in a look-alike, whatever
// fontconfig lists (tst_golden runs again under a configuration full of impostors).
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QResource>
#include <QtEndian>
#include <QTest>

#include "widgets/ClassicFont.h"

namespace {

QByteArray faceData(const QString& path)
{
    const QResource face(path);
    return face.uncompressedData();
}

// The font's header table: it holds the whole file's checksum, so two faces with the
// same header are the same file.
QByteArray header(const QRawFont& font)
{
    return font.fontTable("head");
}

QByteArray headerOfFace(const QString& path)
{
    return header(QRawFont(faceData(path), 12));
}

QByteArray headerOfDrawn(const QFont& font)
{
    return header(QRawFont::fromFont(font));
}

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ownFacesAreLiberation2();
    void classicFontDrawnInOwnFace_data();
    void classicFontDrawnInOwnFace();
    void noSystemFontIsDrawn();
};

void FontsTest::initTestCase()
{
    InstallClassicFonts();
}

void FontsTest::ownFacesAreLiberation2()
{
    QCOMPARE(ClassicFontFaces(),
             QStringList({QStringLiteral(":/fonts/LiberationMono-Bold.ttf"),
                          QStringLiteral(":/fonts/LiberationSans-Bold.ttf"),
                          QStringLiteral(":/fonts/LiberationSans-Regular.ttf"),
                          QStringLiteral(":/fonts/LiberationSerif-Regular.ttf")}));
    // The faces are named in the code: every one the build carries is among them.
    QStringList carried;
    for (const QString& name : QDir(QStringLiteral(":/fonts")).entryList(QDir::Files, QDir::Name))
        carried.append(QStringLiteral(":/fonts/") + name);
    QCOMPARE(ClassicFontFaces(), carried);
    for (const QString& path : ClassicFontFaces()) {
        // Stored as they are, so the executable's copy is drawn from directly.
        QCOMPARE(QResource(path).compressionAlgorithm(), QResource::NoCompression);
        const QByteArray head = headerOfFace(path);
        QVERIFY2(head.size() >= 8, qPrintable(path));
        // Liberation 1.x has the same names, other shapes and other widths.
        const double revision = qFromBigEndian<qint32>(head.constData() + 4) / 65536.0;
        QVERIFY2(revision >= 2.0, qPrintable(QStringLiteral("%1: version %2").arg(path).arg(revision)));
    }
}

void FontsTest::classicFontDrawnInOwnFace_data()
{
    QTest::addColumn<QString>("classic");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("family");
    // every font the forms name, as they name it
    QTest::newRow("Arial") << "Arial" << -12 << false << "LiberationSans-Regular" << "Liberation Sans";
    QTest::newRow("Arial bold") << "Arial" << -13 << true << "LiberationSans-Bold" << "Liberation Sans";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << -11 << false << "LiberationSans-Regular" << "Liberation Sans";
    QTest::newRow("Microsoft Sans Serif") << "Microsoft Sans Serif" << -11 << false << "LiberationSans-Regular" << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman" << -19 << false << "LiberationSerif-Regular" << "Liberation Serif";
    QTest::newRow("Courier New bold") << "Courier New" << -21 << true << "LiberationMono-Bold" << "Liberation Mono";
}

void FontsTest::classicFontDrawnInOwnFace()
{
    QFETCH(QString, classic);
    QFETCH(int, height);
    QFETCH(bool, bold);
    QFETCH(QString, face);
    QFETCH(QString, family);
    const QFont font = ClassicFont(classic, height, bold);
    QCOMPARE(font.pixelSize(), -height);
    QCOMPARE(QFontInfo(font).family(), family);
    QCOMPARE(QFontInfo(font).bold(), bold);
    QCOMPARE(headerOfDrawn(font), headerOfFace(QStringLiteral(":/fonts/%1.ttf").arg(face)));
    // Drawn alike everywhere: light hinting whatever the system's default (FreeType's full
    // hinting on Windows widens the texts out of their boxes), grey edges even where the
    // screen has colour ones.
    QCOMPARE(font.hintingPreference(), QFont::PreferVerticalHinting);
    QVERIFY(font.styleStrategy() & QFont::NoSubpixelAntialias);
    QVERIFY(font.styleStrategy() & QFont::NoFontMerging);
}

void FontsTest::noSystemFontIsDrawn()
{
#ifdef KRONSEL_OWN_FONTCONFIG
    QList<QByteArray> own;
    for (const QString& path : ClassicFontFaces())
        own.append(headerOfFace(path));
    const QStringList families = QFontDatabase::families();
    QVERIFY(families.contains(QStringLiteral("Liberation Sans")));
    // Whatever family a widget might ask for, it is drawn in one of the game's faces.
    for (const QString& family : families + QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")}) {
        for (const bool bold : {false, true}) {
            QFont font(family, 12);
            font.setBold(bold);
            QVERIFY2(own.contains(headerOfDrawn(font)),
                     qPrintable(QStringLiteral("%1%2 is drawn in a font of the system")
                                    .arg(family, bold ? QStringLiteral(" bold") : QString())));
        }
    }
#else
    QSKIP("Qt draws with the system's own font database here");
#endif
}

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
