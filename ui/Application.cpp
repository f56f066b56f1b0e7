// SPDX-License-Identifier: MIT
#include "Application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QTranslator>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "widgets/ClassicFont.h"

void SetUpApplication(QApplication& app)
{
    // Window captions are shown exactly as given: no display name is appended.
    QCoreApplication::setApplicationName(QStringLiteral("kronsel"));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    // Qt's own texts (Yes/No, the edit field's context menu) in Russian.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);

    // The classic look the forms were drawn for; it is also the cheapest to paint.
    // Its own colours go with it whatever the desktop's theme: black sides, navy
    // digits and black grid lines were drawn for the classic face, not a dark one.
    QStyle* style = QApplication::setStyle(QStringLiteral("Windows"));
    QPalette classic = style->standardPalette();
    classic.setResolveMask(~QPalette::ResolveMask(0)); // no role left to the theme
    QApplication::setPalette(classic);

    // The main window's font is the default, so its controls are made with it at once,
    // with no search for fallback fonts.
    QApplication::setFont(ClassicFont(u"Arial", -12));

    QApplication::setWindowIcon(QIcon(QStringLiteral(":/glyphs/kronsel.xpm")));
}

void CreateForms()
{
    InitializeUnit1();
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
}
