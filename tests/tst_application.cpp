// SPDX-License-Identifier: MIT
// What the application tells desktops about itself: its version, the desktop entry it
// belongs to, its icon, which command lines are answered without a display, and the
// platform it picks for itself.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include "ui/Application.h"
#include "ui/Glyphs.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// Runs a Qt Test suite in which main builds one QApplication, passes it to SetUpApplication and
// then hands the test object to qExec, so the slots see the state that set-up left behind. A slot
// with a _data partner runs once for each row of its table and fetches the row's values by column
// name. Some tests call the application's functions in this process, while others work on the
// built game, started as a child process or, on Windows, read as a resource file. The images from
// drawnIcon are the reference for the window and executable icons, and iconAtEverySize checks
// those references themselves.
class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void identity();
    void iconAtEverySize_data();
    void iconAtEverySize();
    void windowIcon();
    void preferredPlatform_data();
    void preferredPlatform();
#ifndef Q_OS_WIN
    void waylandDesktopWithXWaylandRunsTheGameOnX11();
#endif
    void textOnlyCommandLines_data();
    void textOnlyCommandLines();
#ifdef Q_OS_WIN
    void executableVersion_data();
    void executableVersion();
    void executableIcon();
#endif
};

void ApplicationTest::preferredPlatform_data()
{
    QTest::addColumn<QByteArray>("asked");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("preferred");
#ifdef Q_OS_WIN
    // Wine's X server is no platform of Qt's on Windows.
    const QByteArray own("windows:fontengine=freetype");
    // An alias of the value above, so on Windows the row with display ":0" expects the same answer
    // as the row without one.
    const QByteArray& onX = own;
    QTest::newRow("Windows, nothing asked") << QByteArray() << QByteArray() << own;
#else
    // Qt tries the platforms of such a list in order, so Wayland remains the fallback when the X11
    // plugin cannot start.
    const QByteArray onX("xcb;wayland");
    QTest::newRow("no X server") << QByteArray() << QByteArray() << QByteArray();
#endif
    QTest::newRow("X server, nothing asked") << QByteArray() << QByteArray(":0") << onX;
    // An explicit request wins over the X server: the expected empty answer means that the
    // application adds no preference of its own.
    QTest::newRow("Wayland asked for") << QByteArray("wayland") << QByteArray(":0") << QByteArray();
    QTest::newRow("offscreen asked for") << QByteArray("offscreen") << QByteArray(":0") << QByteArray();
}

void ApplicationTest::preferredPlatform()
{
    QFETCH(QByteArray, asked);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, preferred);
    QCOMPARE(PreferredPlatform(asked, display), preferred);
}

#ifndef Q_OS_WIN
namespace {
// A server of this test alone, ended with it.
struct Server {
    // Objects declared later are destroyed first, so in the test below the X server ends before
    // the compositor, and the compositor before its runtime directory is removed. This holds too
    // when a failed check or a skip returns early.
    QProcess process;
    ~Server()
    {
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
        // Collects the process after a kill, and returns at once if it had already ended.
        process.waitForFinished(3000);
    }
};
} // namespace

// Started from a Wayland desktop's menu, where XWayland runs beside the compositor and
// nothing asks for a platform, the game runs on X11: as a Wayland client it could not place
// its windows. A private headless weston and an X server stand in for that desktop.
void ApplicationTest::waylandDesktopWithXWaylandRunsTheGameOnX11()
{
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    // Without its Wayland plugin Qt could not choose Wayland at all, and the result would say
    // nothing about the game's choice. The check comes before any server is started.
    if (weston.isEmpty() || xvfb.isEmpty() || !QFile::exists(plugins + "/platforms/libqwayland-generic.so"))
        QSKIP("needs weston, Xvfb and Qt's Wayland platform (scripts/deps test installs them)");
    QTemporaryDir runtime; // the desktop's XDG_RUNTIME_DIR, private to its user
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Process 4242, for example, gets "kronsel-4242". The same name goes to weston and to the
    // game's WAYLAND_DISPLAY, and both resolve it inside XDG_RUNTIME_DIR.
    const QString socket = QStringLiteral("kronsel-%1").arg(QCoreApplication::applicationPid());

    Server compositor;
    QProcessEnvironment desktop = QProcessEnvironment::systemEnvironment();
    desktop.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    compositor.process.setProcessEnvironment(desktop);
    // Puts weston's error output into the stream that the skip message below reads.
    compositor.process.setProcessChannelMode(QProcess::MergedChannels);
    compositor.process.start(weston, {QStringLiteral("--backend=headless-backend.so"), "--socket=" + socket,
                                      QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")});
    const QString socketPath = QDir(runtime.path()).filePath(socket);
    // start() does not wait, so the socket's appearance is the sign that clients can connect. A
    // weston that fails to start ends in the same timeout after ten seconds.
    if (!QTest::qWaitFor([&] { return QFile::exists(socketPath); }, 10000))
        QSKIP(qPrintable("weston did not start: " + QString::fromLocal8Bit(compositor.process.readAll())));

    Server x; // XWayland's stand-in: any X server
    // With -displayfd the server picks a free display number itself and writes it to descriptor 1,
    // its standard output, once it is ready. The channels stay separate here, so that log lines on
    // standard error cannot be mistaken for the number.
    x.process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1024x768x24")});
    if (!QTest::qWaitFor([&] { return x.process.canReadLine(); }, 10000))
        QSKIP(qPrintable("the X server did not start: " + QString::fromLocal8Bit(x.process.readAllStandardError())));
    // A line "99" with its newline becomes ":99".
    const QString display = ':' + QString::fromLatin1(x.process.readLine().trimmed());

    QTemporaryDir out;
    QProcess game;
    // A copy of the compositor's environment, which brings the private XDG_RUNTIME_DIR along.
    QProcessEnvironment env = desktop;
    // A value inherited from the test run would count as a platform asked for and bypass the
    // choice under test.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Qt consults the session type when it picks a platform by itself, so this makes the
    // environment look like a real Wayland session while DISPLAY offers X11 beside it.
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    env.insert(QStringLiteral("DISPLAY"), display);
    // The probe is loaded into the game through Qt's generic plugin mechanism, so the game needs
    // no arguments. Its directory is the one where report.txt is read below.
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KRONSEL_PROBE_PLUGIN_DIR));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("kronselstartupprobe"));
    env.insert(QStringLiteral("KRONSEL_PROBE_DIR"), out.path());
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(out.path());
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(QStringLiteral(KRONSEL_GAME), {});
    // The game has to end by itself within a minute; nothing here asks it to close.
    QVERIFY(game.waitForFinished(60000));
    // Checked before the exit code, which means something only after a normal exit.
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
    QFile file(QDir(out.path()).filePath(QStringLiteral("report.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList report = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // value() gives an empty string for an empty report, so the comparison fails instead of
    // reading past the end.
    QCOMPARE(report.value(0), QStringLiteral("platform xcb"));
    QCOMPARE(report.filter(QStringLiteral("shown ")).size(), 1); // the main window
}
#endif

void ApplicationTest::identity()
{
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("kronsel"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(KRONSEL_PROJECT_VERSION));
    // The installed desktop entry is named after this id (the install test checks its name).
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(KRONSEL_APP_ID));
    // The application's icon is set by the main window once painted (tst_startup).
}

void ApplicationTest::iconAtEverySize_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%d px", size) << size;
}

// Size 16 reads "/16/kronsel.png" below the icon directory. A file that cannot be loaded gives a
// null image, which the callers' comparisons reject.
QImage drawnIcon(int size)
{
    return QImage(QStringLiteral(KRONSEL_ICON_DIR "/%1/kronsel.png").arg(size))
        .convertToFormat(QImage::Format_ARGB32);
}

// Each size of the installed set is drawn at that size and shows the board: a dark outline,
// a light face, green and aqua connections, and a clear corner outside the polygon.
void ApplicationTest::iconAtEverySize()
{
    QFETCH(int, size);
    const QImage image = drawnIcon(size);
    // Also keeps the pixel loop below within the image.
    QCOMPARE(image.size(), QSize(size, size));

    int dark = 0, light = 0, green = 0, aqua = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Leaves out translucent edge pixels, whose colours would blur the counts.
            if (c.alpha() < 250)
                continue;
            // The four ranges do not overlap, so the order of the branches does not matter; a
            // pixel outside them all is not counted.
            if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                ++dark;
            else if (c.red() > 230 && c.green() > 230 && c.blue() > 220)
                ++light;
            else if (c.red() < 40 && c.green() > 130 && c.blue() < 40)
                ++green;
            else if (c.red() < 40 && c.green() > 150 && c.blue() > 160)
                ++aqua;
        }
    // The limits are integer shares of the area. At 16 px the area is 256, so dark and green need
    // at least 7 pixels each, light 33 and aqua 3.
    const int area = size * size;
    QVERIFY2(dark > area / 40, qPrintable(QStringLiteral("dark %1").arg(dark)));
    QVERIFY2(light > area / 8, qPrintable(QStringLiteral("light %1").arg(light)));
    QVERIFY2(green > area / 40, qPrintable(QStringLiteral("green %1").arg(green)));
    QVERIFY2(aqua > area / 100, qPrintable(QStringLiteral("aqua %1").arg(aqua)));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

// The windows carry the installed images themselves, not copies scaled from one size.
void ApplicationTest::windowIcon()
{
    const QIcon icon = ApplicationIcon();
    // The comparison covers order and count as well, so an additional size in the icon fails too.
    const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}};
    QCOMPARE(icon.availableSizes(), sizes);
    // Both sides are brought to premultiplied form, since that conversion rounds the colours of
    // translucent pixels and would otherwise make equal drawings differ. The ratio 1.0 keeps a 16
    // px request at 16 real pixels.
    for (const QSize& size : sizes)
        QCOMPARE(icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 drawnIcon(size.width()).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void ApplicationTest::textOnlyCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("textOnly");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("--version") << QStringList{"--version"} << true;
    QTest::newRow("-v") << QStringList{"-v"} << true;
    QTest::newRow("--help") << QStringList{"--help"} << true;
    QTest::newRow("-h") << QStringList{"-h"} << true;
    QTest::newRow("-?") << QStringList{"-?"} << true;
    QTest::newRow("--help-all") << QStringList{"--help-all"} << true;
    // The value "Fusion" must not end the search for a text option behind it.
    QTest::newRow("after Qt's own option") << QStringList{"-style", "Fusion", "--version"} << true;
    QTest::newRow("Qt's own option") << QStringList{"-platform", "offscreen"} << false;
    // Only whole names count: a longer word that begins with "--version" is not a match.
    QTest::newRow("unknown option") << QStringList{"--versions"} << false;
    QTest::newRow("an argument") << QStringList{"help"} << false;
}

void ApplicationTest::textOnlyCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, textOnly);
    // The first entry stands for the program's name, so the row without arguments passes a count
    // of 1.
    std::vector<QByteArray> storage{QByteArrayLiteral("kronsel")};
    for (const QString& argument : arguments)
        storage.push_back(argument.toUtf8());
    // Filled only after storage is complete, because the pointers refer to its byte arrays and
    // storage must outlive the call. No null pointer closes the array; the count marks its end.
    std::vector<const char*> argv;
    argv.reserve(storage.size());
    for (const QByteArray& argument : storage)
        argv.push_back(argument.constData());
    QCOMPARE(AsksOnlyForText(static_cast<int>(argv.size()), argv.data()), textOnly);
}

#ifdef Q_OS_WIN
namespace {

std::wstring executable()
{
    return QDir::toNativeSeparators(QStringLiteral(KRONSEL_EXE)).toStdWString();
}

} // namespace

void ApplicationTest::executableVersion_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("product") << "ProductName" << QStringLiteral("Кронсель");
    QTest::newRow("description") << "FileDescription" << QStringLiteral("Кронсель — логическая игра");
    QTest::newRow("version") << "ProductVersion" << QStringLiteral(KRONSEL_PROJECT_VERSION);
    QTest::newRow("file version") << "FileVersion" << QStringLiteral(KRONSEL_PROJECT_VERSION);
    QTest::newRow("file name") << "OriginalFilename" << QStringLiteral("kronsel.exe");
}

// What Explorer's properties of kronsel.exe show, in Russian.
void ApplicationTest::executableVersion()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    const std::wstring exe = executable();
    const DWORD size = ::GetFileVersionInfoSizeW(exe.c_str(), nullptr);
    QVERIFY(size > 0);
    // The pointers that VerQueryValueW returns below lead into this buffer, so it must outlive
    // them and they are not freed.
    std::vector<char> info(size);
    QVERIFY(::GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));

    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    UINT length = 0;
    QVERIFY(::VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
    // Exactly one language and code page pair of four bytes; a second translation would make the
    // length 8.
    QCOMPARE(length, UINT(sizeof *translation));
    QCOMPARE(translation->language, WORD(0x0419)); // Russian
    QCOMPARE(translation->codePage, WORD(1200));   // Unicode

    // The table's name joins the two values checked above in hexadecimal: language 0419 and code
    // page 1200, which is 04b0.
    const std::wstring key = (QStringLiteral("\\StringFileInfo\\041904b0\\") + field).toStdWString();
    wchar_t* text = nullptr;
    QVERIFY(::VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&text), &length));
    QCOMPARE(QString::fromWCharArray(text), value);

    VS_FIXEDFILEINFO* fixed = nullptr;
    QVERIFY(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // The high half holds the first two parts of the version, so 1.2.3 gives 1 in its upper word
    // and 2 in its lower. The third part is not compared here.
    const QStringList parts = QStringLiteral(KRONSEL_PROJECT_VERSION).split(u'.');
    QCOMPARE(int(HIWORD(fixed->dwProductVersionMS)), parts.value(0).toInt());
    QCOMPARE(int(LOWORD(fixed->dwProductVersionMS)), parts.value(1).toInt());
}

// Explorer and the task bar draw the executable's own icon: the drawing of the board at
// their sizes.
void ApplicationTest::executableIcon()
{
    // Maps the file for its resources without running any of its code.
    const HMODULE module =
        ::LoadLibraryExW(executable().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    QVERIFY(module);
    for (const int size : {16, 32, 48, 256}) {
        // LoadImageW scales the nearest image when the size asked for is absent, so its success
        // alone proves little; the pixel comparison below exposes a scaled one.
        const auto icon = static_cast<HICON>(::LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, size,
                                                          size, LR_DEFAULTCOLOR));
        QVERIFY2(icon, qPrintable(QString::number(size)));
        // The QImage holds its own pixels, so the icon can be released before the comparisons,
        // which leave the function when they fail.
        const QImage image = QImage::fromHICON(icon).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ::DestroyIcon(icon);
        QCOMPARE(image.size(), QSize(size, size));
        // the same pixels as the drawing of that size
        QCOMPARE(image, drawnIcon(size).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    ::FreeLibrary(module);
}
#endif

int main(int argc, char* argv[])
{
    // QApplication takes the options it knows, such as -platform, out of argc and argv, and qExec
    // parses what remains. Set-up must come before qExec, since identity reads the name and
    // version it leaves.
    QApplication app(argc, argv);
    SetUpApplication(app);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
