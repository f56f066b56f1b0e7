// SPDX-License-Identifier: MIT
#include "Application.h"

#include <QApplication>
#include <QByteArray>
#include <QCommandLineParser>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "ui/GameFolder.h"
#include "ui/WindowTexts.h"
#include "widgets/ClassicAccessibility.h"
#include "widgets/ClassicFont.h"

QByteArray PreferredPlatform(const QByteArray& asked, const QByteArray& display)
{
#ifdef Q_OS_WIN
    // DISPLAY there is only Wine's own X server. The letters are drawn by FreeType, as on
    // Linux, so that they have the same widths and the forms' texts fit as they do there.
    Q_UNUSED(display);
    if (!asked.isEmpty())
        return {};
    return QByteArrayLiteral("windows:fontengine=freetype");
#else
    if (!asked.isEmpty() || display.isEmpty())
        return {};
    // Qt tries these in turn: without an X server it takes Wayland.
    return QByteArrayLiteral("xcb;wayland");
#endif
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
#ifdef Q_OS_WASM
    // A page has no folders of Qt's: they are in the program's resources. Named here, not
    // by a qt.conf there, whose reading cost a tenth of the start in the browser.
    const QString folder = QStringLiteral(":/qt/translations");
#else
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
}

namespace {

// A mistake in the command line, where the user sees it. On Windows as Qt shows its own
// option errors: in a message box when the game has no console and no output of its
// own (started from Explorer), else in Unicode, which the console's and the system's
// 8-bit code pages may not hold.
void ShowCommandLineError(const QString& message)
{
#ifdef Q_OS_WIN
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoW(&startup);
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    if (::GetConsoleWindow() || (startup.dwFlags & STARTF_USESTDHANDLES)) {
        const QString line = message + u'\n';
        DWORD mode = 0;
        DWORD written = 0;
        if (::GetConsoleMode(error, &mode)) {
            ::WriteConsoleW(error, line.utf16(), DWORD(line.size()), &written, nullptr);
        } else {
            const QByteArray bytes = line.toUtf8();
            ::WriteFile(error, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
        }
        return;
    }
    const QString caption = Text::ApplicationTitle.toString();
    ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(message.utf16()),
                  reinterpret_cast<const wchar_t*>(caption.utf16()), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
#else
    std::fputs(qPrintable(message + u'\n'), stderr);
#endif
}

} // namespace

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
        ShowCommandLineError(Text::UnexpectedArgument.toString().arg(extra.first()));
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

GameWindows::GameWindows() : main(game), picture(game.board())
{
    main.setPictureWindow(picture);
}
