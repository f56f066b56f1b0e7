// SPDX-License-Identifier: MIT
// Counts the drags a text view starts: each is an object the view makes its child.
#pragma once

#include <QChildEvent>
#include <QObject>

struct DragCounter : QObject {
    int drags = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && !static_cast<QChildEvent*>(event)->child()->isWidgetType())
            ++drags;
        return false;
    }
};
