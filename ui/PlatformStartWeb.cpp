// SPDX-License-Identifier: MIT
// In a browser tab: the page learns when the game has ended, typed characters reach the
// controls as key presses, and screen readers find the controls by their Russian names and
// hear what the game announces.
#include "ui/PlatformStart.h"

#include <QAccessible>
#include <QApplication>
#include <QLoggingCategory>
#include <QtGui/private/qaccessiblebridgeutils_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/val.h>

#include <string>
#include <vector>

#include "ui/Application.h"
#include "ui/PlatformWindows.h"
#include "ui/RulesDialog.h"
#include "ui/WindowTexts.h"
#include "widgets/AfterFirstPaint.h"
#include "widgets/TypedKeys.h"

using emscripten::val;

namespace {

// The page's own function that replaces the game with its closing page; Qt's exit leaves
// the page as it was, so the page is told here.
void tellPageClosed()
{
    val closed = val::global("kronselClosed");
    if (closed.typeOf().as<std::string>() == "function")
        closed();
}

QPlatformAccessibility* platformAccessibility()
{
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

// Qt draws each screen into a shadow tree of its own, under the page element it was given:
// the windows, and the elements made for screen readers, are there.
std::vector<val> screenTrees()
{
    std::vector<val> trees;
    const val hosts = val::global("document").call<val>("querySelectorAll", std::string("#qt-shadow-container"));
    const int count = hosts["length"].as<int>();
    for (int i = 0; i < count; ++i)
        if (val tree = hosts[i]["shadowRoot"]; !tree.isNull() && !tree.isUndefined())
            trees.push_back(tree);
    return trees;
}

// The element Qt's layer made for a control, by the id it gives it.
val elementOf(QAccessibleInterface* iface)
{
    const std::string id = QAccessibleBridgeUtils::accessibleId(iface).toStdString();
    for (val& tree : screenTrees())
        if (val element = tree.call<val>("getElementById", id); !element.isNull())
            return element;
    return val::null();
}

// Qt's layer names text fields only in an attribute no reader reads, and leaves their text
// out: the name goes where readers look for it, the text is the field's value.
void nameElement(QAccessibleInterface* iface)
{
    if (!iface || iface->role() != QAccessible::EditableText)
        return;
    val element = elementOf(iface);
    if (element.isNull() || element.isUndefined())
        return;
    element.call<void>("setAttribute", std::string("aria-label"), iface->text(QAccessible::Name).toStdString());
    // a one-line element: the log's lines one after another
    element.set("value", iface->text(QAccessible::Value).replace(u'\n', u' ').toStdString());
    if (iface->state().readOnly)
        element.call<void>("setAttribute", std::string("readonly"), std::string("true"));
}

// Typing goes through a hidden text field of Qt's in the page, which has the browser's
// focus while a text control has Qt's: it takes that control's name.
void nameTypingField(QWidget* focused)
{
    QAccessibleInterface* iface = focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
    if (!iface || iface->role() != QAccessible::EditableText)
        return;
    const val fields = val::global("document").call<val>("querySelectorAll", std::string("body > input"));
    const int count = fields["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        val field = fields[i];
        if (!field["data-qinputcontext"].isUndefined())
            field.call<void>("setAttribute", std::string("aria-label"), iface->text(QAccessible::Name).toStdString());
    }
}

// Qt's layer makes a control's element when the control is shown; those shown before it
// started are shown to it now.
void showToScreenReaders(QWidget& window)
{
    QList<QWidget*> widgets{&window};
    widgets += window.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisible())
            continue;
        QAccessibleEvent shown(widget, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

// The page's live region: what the game announces is put into it as a new line, which
// readers say as it comes. Made hidden to the eye, as the page's other reader-only parts.
val liveRegion()
{
    static val region = [] {
        val document = val::global("document");
        val made = document.call<val>("createElement", std::string("div"));
        made.call<void>("setAttribute", std::string("id"), std::string("kronsel-announcements"));
        made.call<void>("setAttribute", std::string("role"), std::string("log"));
        made.call<void>("setAttribute", std::string("aria-live"), std::string("assertive"));
        val style = made["style"];
        style.set("position", std::string("absolute"));
        style.set("width", std::string("1px"));
        style.set("height", std::string("1px"));
        style.set("overflow", std::string("hidden"));
        style.set("clipPath", std::string("inset(50%)"));
        style.set("whiteSpace", std::string("nowrap"));
        document["body"].call<void>("appendChild", made);
        return made;
    }();
    return region;
}

void announce(const QString& text)
{
    if (text.isEmpty())
        return;
    val line = val::global("document").call<val>("createElement", std::string("div"));
    line.set("textContent", text.toStdString());
    liveRegion().call<void>("replaceChildren", line);
}

QAccessible::UpdateHandler earlierHandler = nullptr;

// Every change goes to Qt's layer (through whoever handled changes before), then the names
// are put right and announcements said.
void followAccessibility(QAccessibleEvent* event)
{
    if (earlierHandler) {
        earlierHandler(event);
        // The classic text gate puts itself back as the handler each time it passes an
        // event on; this one stays in front of it.
        QAccessible::installUpdateHandler(&followAccessibility);
    } else if (QPlatformAccessibility* platform = platformAccessibility())
        platform->notifyAccessibilityUpdate(event);
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface)
        return;
    if (event->type() == QAccessible::Alert)
        announce(iface->text(QAccessible::Name));
    else
        nameElement(iface);
}

// Qt's layer starts only when a hidden English button «Enable Screen Reader» is pressed;
// it is pressed here, so readers find the controls from the start and never that button.
void startScreenReaders()
{
    // Started, Qt's layer warns on the console that the application, which has no window,
    // has no place on the page: true and harmless.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.accessibility.warning=false"));
    for (val& tree : screenTrees()) {
        val button = tree.call<val>("querySelector", std::string("button.hidden-visually-read-by-screen-reader"));
        if (!button.isNull())
            button.call<void>("click"); // all such buttons go with the first
    }
    if (QPlatformAccessibility* platform = platformAccessibility())
        platform->setActive(true);
    earlierHandler = QAccessible::installUpdateHandler(&followAccessibility);
    liveRegion();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            showToScreenReaders(*window);
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { nameTypingField(now); });
    nameTypingField(QApplication::focusWidget());
}

} // namespace

QString ControlsForPlatform(const QString& controls)
{
    return ControlsWithLogAsDownload(controls);
}

void ShowGame(GameWindows& windows)
{
    TypeCharactersAsKeys(*qApp);
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
        tellPageClosed();
    });
    // The page's window takes the keyboard as it is shown, before its controls are, and Qt
    // then hands it to the control after the one the window chose: it is given back.
    QWidget* chosen = windows.main.focusWidget();
    // Qt in a page would fill the page with it, as a phone's window; it keeps its size.
    windows.main.showNormal();
    // Its frame at the page's corner, the caption on the page.
    windows.main.move(0, 0);
    if (chosen)
        chosen->setFocus(Qt::ActiveWindowFocusReason);
    RedrawOnPixelRatioChange();
    // The screen readers' elements, one for each control, wait until the window is drawn.
    AfterFirstPaint(windows.main, [] { startScreenReaders(); });
}
