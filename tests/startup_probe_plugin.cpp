// SPDX-License-Identifier: MIT
// Watches the real game's start-up from inside its process: loaded by Qt itself as a
// generic plugin (QT_QPA_GENERIC_PLUGINS=kronselstartupprobe), so the game runs its own
// main() untouched. Once the event loop has shown what it shows, it writes into
// $KRONSEL_PROBE_DIR a report of every top-level window and an image of each visible one,
// then ends the event loop. A start-up that shows no window is reported after 10 s. With
// $KRONSEL_PROBE_PRESS naming a button of the first window shown, it presses that button
// first and reports what shows then.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QImage>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int NoWindowAfter = 10000; // ms
constexpr int ActiveAfter = 2000;    // ms a shown window gets to become the active one

class StartUpProbe : public QObject {
public:
    StartUpProbe()
    {
        // Runs once the game's main() has entered its event loop.
        QTimer::singleShot(0, this, &StartUpProbe::watch);
    }

private:
    static QWidgetList shownWindows()
    {
        QWidgetList shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed())
                shown.append(w);
        return shown;
    }

    void watch()
    {
        since_.start();
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
    }

    void look()
    {
        const QWidgetList shown = shownWindows();
        const bool settled = !shown.isEmpty() &&
                             (QApplication::activeWindow() || (shownFor_.isValid() && shownFor_.elapsed() > ActiveAfter));
        if (!shown.isEmpty() && !shownFor_.isValid())
            shownFor_.start();
        if (!settled && since_.elapsed() < NoWindowAfter)
            return;
        if (const QString press = qEnvironmentVariable("KRONSEL_PROBE_PRESS"); !pressed_ && !press.isEmpty()) {
            // as a click does, then as much time again for what it opens to show
            pressed_ = true;
            if (auto* button = shown.isEmpty() ? nullptr : shown.first()->findChild<QAbstractButton*>(press))
                button->click();
            since_.start();
            shownFor_.invalidate();
            return;
        }
        if (pressed_ && shown.size() < 2 && since_.elapsed() < ActiveAfter)
            return;
        timer_.stop();
        // One more turn of the loop, so that the first paint is done.
        QTimer::singleShot(100, this, [this] { report(); });
    }

    void report()
    {
        const QDir out(qEnvironmentVariable("KRONSEL_PROBE_DIR"));
        QFile file(out.filePath(QStringLiteral("report.txt")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            QCoreApplication::exit(2);
        // The platform Qt runs on, one line a shown window, "shown <image> <active 0/1>
        // <title>", then the control with the keyboard focus.
        QTextStream text(&file);
        text << "platform " << QGuiApplication::platformName() << '\n';
        int n = 0;
        for (QWidget* w : shownWindows()) {
            const QString image = QStringLiteral("shown-%1.png").arg(++n);
            w->grab().toImage().save(out.filePath(image));
            text << "shown " << image << ' ' << int(w == QApplication::activeWindow()) << ' ' << w->windowTitle() << '\n';
        }
        const QWidget* focus = QApplication::focusWidget();
        text << "focus " << (focus ? focus->objectName() : QString()) << '\n';
        file.close();
        // exit(), not quit(): quitting would close the main window and ask the exit question.
        QCoreApplication::exit(0);
    }

    QTimer timer_;
    QElapsedTimer since_;
    QElapsedTimer shownFor_;
    bool pressed_ = false;
};

class StartUpProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startup_probe_plugin.json")
public:
    QObject* create(const QString& key, const QString&) override
    {
        return key.compare(QLatin1String("kronselstartupprobe"), Qt::CaseInsensitive) == 0 ? new StartUpProbe : nullptr;
    }
};

} // namespace

#include "startup_probe_plugin.moc"
