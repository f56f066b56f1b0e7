// SPDX-License-Identifier: MIT
#include "ui/KeyboardAndPlacement.h"

#include <QWidget>

#include "ui/PlatformWindows.h"
#include "ui/RulesDialog.h"

KeyboardAndPlacement::KeyboardAndPlacement(QWidget& mainWindow) : main_(mainWindow) {}

void KeyboardAndPlacement::setTimings(const Timings& timings)
{
    timings_ = timings;
    for (QWidget* window : {picture_.data(), rules_.data()}) {
        if (!window)
            continue;
        if (auto* keeper = window->findChild<KeyboardKeeper*>(QString(), Qt::FindDirectChildrenOnly))
            keeper->setTiming(timings.keyboard);
        if (auto* placer = window->findChild<FramePlacer*>(QString(), Qt::FindDirectChildrenOnly))
            placer->setTiming(timings.placing);
    }
}

void KeyboardAndPlacement::adoptPicture(QWidget& picture)
{
    picture_ = &picture;
    if (picture.testAttribute(Qt::WA_ShowWithoutActivating))
        return;
    // A phone turned upright under a picture beside the main window: it goes below.
    PlaceAgainWhenCut(picture, [alive = QPointer<KeyboardAndPlacement>(this), shown = QPointer<QWidget>(&picture)] {
        if (alive && shown)
            alive->showBeside(*shown);
    });
    // Before its native window is made, which takes the flag along.
    picture.setAttribute(Qt::WA_ShowWithoutActivating);
#ifdef Q_OS_WIN
    // Windows lets a click or a window manager under Wine activate it all the same; the
    // picture has no keys of its own, so it never takes the keyboard there.
    picture.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
#endif
}

void KeyboardAndPlacement::showBeside(QWidget& picture)
{
    if (picture_ != &picture)
        adoptPicture(picture);
    if (!picture.isVisible())
        BelongTo(picture, main_);
    // The picture has no keys of its own: where it gets the keyboard all the same, the
    // main window gets it back, and keys typed meanwhile still reach the move.
    keepKeyboardFrom(picture);
    KeyPasser::of(picture, main_);
    ShowBeside(picture, main_, timings_.placing, &PictureCorner);
    main_.activateWindow();
}

void KeyboardAndPlacement::openModal(RulesDialog& rules)
{
    rules_ = &rules;
    connect(&rules, &RulesDialog::closing, this, &KeyboardAndPlacement::rememberRulesPlace,
            Qt::UniqueConnection);
    // Not Qt's hidden group leader: closing, the window manager hands the keyboard back to
    // the main window, not to the picture.
    BelongTo(rules, main_);
    // Placed by the game itself: some window managers put a dialog where they like.
    const QPointer<const QWidget> main(&main_);
    const std::optional<QPoint> lastPlace = rulesPlace_;
    PlaceWhenShown(rules, FrameNow(main_), main_.geometry(), [main, lastPlace](QSize own) {
        if (lastPlace || !main)
            return lastPlace.value_or(QPoint());
        return CentredOver(FrameNow(*main), own);
    }, timings_.placing);
    const QPointer<KeyboardAndPlacement> alive(this);
    rules.exec();
    if (!alive) // the main window went while they were open
        return;
    // Some window managers (xfwm4 4.20) hand the keyboard to the picture when the rules
    // close, although they belong to the main window: it comes straight back.
    if (picture_ && picture_->isVisible())
        keepKeyboardFrom(*picture_);
}

// Where they were when they closed, while they are still framed: the next opening shows
// them there.
void KeyboardAndPlacement::rememberRulesPlace()
{
    if (rules_ && rules_->isVisible())
        rulesPlace_ = FrameNow(*rules_).topLeft();
}

void KeyboardAndPlacement::keepKeyboardFrom(QWidget& window)
{
    KeyboardKeeper::of(window).arm(main_, timings_.keyboard);
}
