// SPDX-License-Identifier: MIT
#include "NoTextDrag.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Before the view sees a press that could start a drag, the selection goes, and the
// press starts selecting from its own place.
template <class View>
class PressClearsSelection : public QObject {
public:
    explicit PressClearsSelection(View& view) : QObject(&view), view_(view) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        // Shift+press extends the selection and never drags.
        if (press->button() == Qt::LeftButton && !(press->modifiers() & Qt::ShiftModifier)
            && view_.textCursor().hasSelection())
            view_.setTextCursor(view_.cursorForPosition(press->position().toPoint()));
        return false;
    }

private:
    View& view_;
};

template <class View>
void install(View& view)
{
    view.viewport()->installEventFilter(new PressClearsSelection<View>(view));
}

} // namespace

void OfferNoTextDrag(QPlainTextEdit& view)
{
    install(view);
}

void OfferNoTextDrag(QTextEdit& view)
{
    install(view);
}
