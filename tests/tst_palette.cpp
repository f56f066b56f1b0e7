// SPDX-License-Identifier: MIT
// The classic forms keep their own colours whatever palette the desktop hands the
// application: every window shows the same pixels under a dark palette as under the
// default one.
#include <QApplication>
#include <QStyle>
#include <QTest>

#include "form_controls.h"
#include "game/Board.h"
#include "on_screen.h"
#include "ui/Application.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/RulesDialog.h"

namespace {

// What a dark desktop theme gives Qt applications.
QPalette darkDesktop()
{
    // The constructor takes the button colour, then the window colour, and derives the other roles
    // from them. The loop then sets the roles that must plainly differ from the classic ones in
    // all three groups.
    QPalette dark(QColor(53, 53, 53), QColor(42, 42, 42));
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(group, QPalette::Text, QColor(230, 230, 230));
        dark.setColor(group, QPalette::ButtonText, QColor(230, 230, 230));
        dark.setColor(group, QPalette::Base, QColor(30, 30, 30));
        dark.setColor(group, QPalette::Highlight, QColor(200, 120, 40));
        dark.setColor(group, QPalette::ToolTipBase, QColor(20, 20, 20));
        dark.setColor(group, QPalette::ToolTipText, QColor(230, 230, 230));
    }
    return dark;
}

// Images rather than windows, because the windows are gone when formsUnder returns.
struct Shots {
    QImage main;
    QImage picture;
    QImage rules;
};

// The three windows made as at start-up and drawn after a move and its answer, with
// the same commentary each time.
Shots formsUnder(const QPalette& desktop)
{
    // The desktop's palette goes in first and SetUpApplication has to override it. The other way
    // round, the dark colours would replace the classic ones.
    QApplication::setPalette(desktop);
    SetUpApplication(*qApp);
    GameWindows windows;
    // Seeded before the game starts, so the start and the move draw the same numbers in both runs;
    // a different remark would change the pixels.
    windows.game.random().RandSeed(7);
    // QVERIFY returns without a value and cannot be used in a function that returns Shots, so a
    // failure here ends the program.
    if (windows.main.controller().startPlayerFirst())
        qFatal("the first start of a run saved a log");
    EditField* const move = MainControls(windows.main).Edit1;
    QTest::keyClicks(move, QStringLiteral("15"));
    QTest::keyClick(move, Qt::Key_Space);
    // The window otherwise redraws on its timer, and the shot could be taken before the move had
    // reached the picture.
    windows.picture.drawPicture();
    return {shot(windows.main), shot(windows.picture), shot(windows.main.rules())};
}

} // namespace

class PaletteTest : public QObject {
    Q_OBJECT

private slots:
    void formsLookTheSameOnADarkDesktop();
    void colourRolesAreTheClassicOnes_data();
    void colourRolesAreTheClassicOnes();
};

void PaletteTest::formsLookTheSameOnADarkDesktop()
{
    const Shots light = formsUnder(QPalette());
    // The second run starts from the application the first one left behind, so this also checks
    // that SetUpApplication overrides a new palette when called again.
    const Shots dark = formsUnder(darkDesktop());
    QCOMPARE(dark.main, light.main);
    QCOMPARE(dark.picture, light.picture);
    QCOMPARE(dark.rules, light.rules);
}

void PaletteTest::colourRolesAreTheClassicOnes_data()
{
    QTest::addColumn<int>("role");
    QTest::newRow("window") << int(QPalette::Window);
    QTest::newRow("window text") << int(QPalette::WindowText);
    QTest::newRow("button") << int(QPalette::Button);
    QTest::newRow("base") << int(QPalette::Base);
    QTest::newRow("text") << int(QPalette::Text);
    QTest::newRow("highlight") << int(QPalette::Highlight);
    QTest::newRow("tooltip") << int(QPalette::ToolTipBase);
    QTest::newRow("tooltip text") << int(QPalette::ToolTipText);
}

void PaletteTest::colourRolesAreTheClassicOnes()
{
    QFETCH(int, role);
    QApplication::setPalette(darkDesktop());
    SetUpApplication(*qApp);
    // Read after SetUpApplication, so that it belongs to the style the application ends up with.
    const QPalette classic = QApplication::style()->standardPalette();
    const auto r = QPalette::ColorRole(role);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QCOMPARE(QApplication::palette().color(group, r), classic.color(group, r));
        // Keeps the comparison above from passing for nothing: if the dark colour equalled the
        // classic one, a leaked desktop palette would go unnoticed. A role added to the table
        // therefore needs a differing colour in darkDesktop().
        QVERIFY(QApplication::palette().color(group, r) != darkDesktop().color(group, r));
    }
}

QTEST_MAIN(PaletteTest)
#include "tst_palette.moc"
