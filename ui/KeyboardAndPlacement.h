// SPDX-License-Identifier: MIT
// Who has the keyboard while the picture and rules windows come and go, and where they go.
// The main window keeps the keyboard: the picture is shown beside it without taking it
// (F2), the rules are modal over it (F1). Where a window manager hands the picture the
// keyboard all the same, as it shows it, raises it, or as the rules close, the main window
// takes it straight back; keys typed into the picture meanwhile still reach the move.
// Window managers frame a window late and some put it where they like, so each window is
// put again where it belongs once it is framed.
#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

#include "widgets/KeepKeyboard.h"
#include "widgets/WindowPlacement.h"

class QWidget;
class RulesDialog;

// A member of the main window, which calls it for the picture and rules windows it shows.
class KeyboardAndPlacement : public QObject {
    Q_OBJECT
public:
    struct Timings {
        // A window manager focuses a new window when it maps it, which can come well after
        // the show was asked for; some let the first requests to hand the focus back go
        // unheard while they are still busy mapping it.
        KeyboardKeeper::Timing keyboard{.hold = 1500, .retry = 100};
        FramePlacer::Timing placing{.margins = 300, .quiet = 150, .check = 50, .giveUp = 10000};
    };

    explicit KeyboardAndPlacement(QWidget& mainWindow);

    // Tests shorten or end the waits through this; a wait under way follows at once.
    void setTimings(const Timings& timings);
    const Timings& timings() const { return timings_; }

    // The picture window, as the main window is given it or makes it: it is shown without
    // taking the keyboard. Its first show beside the main window adopts it too, where
    // that is still before its native window is made.
    void adoptPicture(QWidget& picture);
    // The picture button: shows the picture (or brings it to the front) against the main
    // window's right edge, top edges level (in a browser, below it where the page is too
    // narrow), and leaves the keyboard in the main window and its focused control.
    void showBeside(QWidget& picture);
    // The help button: shows the rules modally, centred over the main window the first time
    // (moved onto the screen where that leaves it), later where they were when they last
    // closed. Where a window manager puts them elsewhere, they are put back once framed.
    // When they close, the keyboard is the main window's.
    void openModal(RulesDialog& rules);

private:
    void rememberRulesPlace();
    void keepKeyboardFrom(QWidget& window);

    QWidget& main_;
    QPointer<QWidget> picture_;
    QPointer<QWidget> rules_;
    std::optional<QPoint> rulesPlace_; // the rules' frame corner when they last closed
    Timings timings_;
};
