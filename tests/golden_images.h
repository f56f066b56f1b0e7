// SPDX-License-Identifier: MIT
// Reference images of what the user sees, compared pixel by pixel. There is one set for
// each Qt minor version (tests/golden/6.4, tests/golden/6.8, ...): Qt's style and text
// layout move a few pixels between them. Each set names the font files it was drawn with
// (fonts.sha256), as other files of the same faces draw other pixels.
//
// A change of the look that is meant: run scripts/update-golden, which rewrites the
// running Qt's set, then look at every rewritten image before committing it. On a
// mismatch the image got and a diff (differing pixels red over a faded reference) are
// written into the build tree.
#pragma once

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QResource>
#include <QString>
#include <QStringList>
#include <QVersionNumber>

#include "widgets/ClassicFont.h"

namespace Golden {

// The set of the running Qt: "6.4".
inline QString setName()
{
    const QVersionNumber qt = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
    return QStringLiteral("%1.%2").arg(qt.majorVersion()).arg(qt.minorVersion());
}

inline QString setDir()
{
    return QStringLiteral(KRONSEL_GOLDEN_DIR "/") + setName();
}

// scripts/update-golden runs the tests so: every image without its reference is kept.
inline bool updating()
{
    return qEnvironmentVariableIsSet("KRONSEL_GOLDEN_UPDATE");
}

// Where a run leaves the images that did not match: one folder for each scale, and one
// for each run of the same test under other fonts (KRONSEL_GOLDEN_ACTUAL_DIR).
inline QString actualDir(qreal ratio = qApp->devicePixelRatio())
{
    return qEnvironmentVariable("KRONSEL_GOLDEN_ACTUAL_DIR", QStringLiteral(KRONSEL_GOLDEN_ACTUAL_DIR)) +
        (ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio));
}

// The faces the game draws with, as sha256sum writes them: "<hash>  <file>" a line.
inline QString fontList()
{
    QString list;
    for (const QString& path : ClassicFontFaces()) {
        const QByteArray data = QResource(path).uncompressedData();
        list += QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex()) +
            QStringLiteral("  ") + path.section(u'/', -1) + u'\n';
    }
    return list;
}

// Empty when this run can be compared with the running Qt's set; otherwise why not.
// A missing set is no fault of the game: `missing` is set and the tests are skipped.
inline QString setUpProblem(bool& missing)
{
    missing = false;
    QStringList stray = QDir(QStringLiteral(KRONSEL_GOLDEN_DIR)).entryList({QStringLiteral("*.png")});
    if (!stray.isEmpty())
        return QStringLiteral("%1 in %2: reference images belong in the folder of their Qt version, %3")
            .arg(stray.join(QStringLiteral(", ")), QStringLiteral(KRONSEL_GOLDEN_DIR), setDir());
    if (!QDir(setDir()).exists()) {
        missing = true;
        return QStringLiteral("no reference images for Qt %1: %2 is missing "
                              "(scripts/update-golden makes them; look at each)").arg(setName(), setDir());
    }
    QFile made(setDir() + QStringLiteral("/fonts.sha256"));
    const QString madeWith = made.open(QIODevice::ReadOnly) ? QString::fromLatin1(made.readAll()) : QString();
    if (madeWith != fontList())
        return QStringLiteral("the images of %1 were drawn with other font files than this build carries.\n"
                              "They were drawn with:\n%2This build carries:\n%3"
                              "Build with the fonts they were made with, or remake the set "
                              "(scripts/update-golden) and look at every image.")
            .arg(setDir(), madeWith.isEmpty() ? QStringLiteral("(no fonts.sha256)\n") : madeWith, fontList());
    return {};
}

inline QImage diffImage(const QImage& expected, const QImage& actual)
{
    QImage diff(actual.size(), QImage::Format_RGB32);
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            const int faded = 192 + qGray(e) / 4;
            diff.setPixel(x, y, a == e ? qRgb(faded, faded, faded) : qRgb(255, 0, 0));
        }
    }
    return diff;
}

// Empty when the image matches its reference; otherwise what went wrong and where the
// image that was got has been written. On a scaled screen (QT_SCALE_FACTOR, or the one a
// real game was started on) the references are their own: name@2x.png.
inline QString mismatch(const QImage& actual, const QString& shotName, qreal ratio = qApp->devicePixelRatio())
{
    const QString name = ratio == 1 ? shotName : shotName + QStringLiteral("@%1x").arg(ratio);
    const QString goldenPath = setDir() + u'/' + name + QStringLiteral(".png");
    const QImage golden = QImage(goldenPath).convertToFormat(QImage::Format_RGB32);
    QString problem;
    if (golden.isNull()) {
        problem = QStringLiteral("no reference image ") + goldenPath;
    } else if (golden.size() != actual.size()) {
        problem = QStringLiteral("size %1x%2, reference %3x%4")
                      .arg(actual.width()).arg(actual.height())
                      .arg(golden.width()).arg(golden.height());
    } else {
        int differing = 0;
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                differing += actual.pixel(x, y) != golden.pixel(x, y);
        if (differing == 0)
            return {};
        problem = QStringLiteral("%1 pixels differ from %2").arg(differing).arg(goldenPath);
    }
    const QDir out(actualDir(ratio));
    out.mkpath(QStringLiteral("."));
    const QString actualPath = out.filePath(name + QStringLiteral(".png"));
    actual.save(actualPath);
    problem += QStringLiteral("; got ") + actualPath;
    if (golden.size() == actual.size()) {
        const QString diffPath = out.filePath(name + QStringLiteral("-diff.png"));
        diffImage(golden, actual).save(diffPath);
        problem += QStringLiteral(", diff ") + diffPath;
    }
    return problem + QStringLiteral(" (a meant change: scripts/update-golden)");
}

} // namespace Golden

#define COMPARE_GOLDEN(image, name)                                                            \
    do {                                                                                       \
        const QString problem = Golden::mismatch(image, name);                                 \
        QVERIFY2(problem.isEmpty() || Golden::updating(), qPrintable(problem));                \
    } while (false)

// The same for an image drawn at another scale than this test's own.
#define COMPARE_GOLDEN_AT(image, name, ratio)                                                  \
    do {                                                                                       \
        const QString problem = Golden::mismatch(image, name, ratio);                          \
        QVERIFY2(problem.isEmpty(), qPrintable(problem));                                      \
    } while (false)
