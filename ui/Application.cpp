// SPDX-License-Identifier: MIT
#include "Application.h"

#include <QApplication>
#include <QByteArray>
#include <QCommandLineParser>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ui/GameFolder.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/WindowTexts.h"
#include "widgets/ClassicAccessibility.h"
#include "widgets/ClassicFont.h"

QByteArray PreferredPlatform(const QByteArray& asked, const QByteArray& display)
{
    if (!asked.isEmpty() || display.isEmpty())
        return {};
    // Qt tries these in turn: without an X server it takes Wayland.
    return QByteArrayLiteral("xcb;wayland");
}

bool AsksOnlyForText(int argc, const char* const argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "-?" || arg == "--help" || arg == "--help-all" || arg == "-v" ||
            arg == "--version")
            return true;
    }
    return false;
}

void SetUpIdentity(QCoreApplication& app)
{
    // Window captions are shown exactly as given: no display name is appended.
    QCoreApplication::setApplicationName(QStringLiteral("kronsel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KRONSEL_VERSION));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    // Qt's own texts (Yes/No, the edit field's context menu, the help of the options) in Russian.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

void ProcessCommandLine(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(Text::CommandLineDescription.toString());
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption inDocuments(QStringLiteral("in-documents"), Text::InDocumentsOption.toString());
    parser.addOption(inDocuments);
    parser.process(app);
    // The game takes no files and has no settings: an argument is a mistake worth saying.
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty()) {
        std::fputs(qPrintable(Text::UnexpectedArgument.toString().arg(extra.first()) + u'\n'), stderr);
        std::exit(EXIT_FAILURE);
    }
    // Where no folder can be made, the game stays where the menu started it; a save
    // there that fails says so.
    if (parser.isSet(inDocuments))
        EnterMenuStartFolder();
}

void SetUpApplication(QApplication& app)
{
    SetUpIdentity(app);
#ifdef SIGXFSZ
    // Under a file-size limit a log write fails and is reported; the signal would end
    // the game and lose the log.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Lets desktops match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(KRONSEL_DESKTOP_ID));

    // The game's own faces, before anything is measured or drawn in a font.
    InstallClassicFonts();

    // Screen readers see the move table as a table and the status bar as one.
    InstallClassicAccessibility();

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
}

QIcon ApplicationIcon()
{
    // Up to 64 px: title and task bars up to twice the usual size. Desktops draw bigger ones
    // from the installed icon set, and decoding those too made start-up a tenth slower.
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icon/%1/kronsel.png").arg(size), QSize(size, size));
    return icon;
}

void CreateForms()
{
    InitializeGameState();
    Form1 = new MainWindow;
    Form2 = new PictureWindow;
}
