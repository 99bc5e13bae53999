// The main window driven like a user drives it: real key presses and clicks on real widgets.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include "qt_typing.h"
#include "ui/layout_pixels.h"
#include "ui/main/qt/main_window.h"
#include "ui/mark_placement.h"
#include "ui/plain_tooltip.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

using test::child;

// Drives a shown main window with key presses, pastes and clicks, then checks what a user would
// see: field texts, the status line, marks, tooltips, message boxes and control positions. The
// helpers find widgets by object name under the client area, and the chart and file recorders let
// a test count what the commands asked for. Typing a weight updates the liftoff weight at once,
// while altitude and coast time are written by Calculate or Chart, so tests type first and press
// afterwards. Each test gets a fresh window, but the steps inside one test build on each other. A
// handler for a message box has to be in place before the key or click that may open it.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        window.show();
        // Key presses need a window that already takes the keyboard. A fatal failure in SetUp
        // keeps the test body from running, so a window that never gets there is reported here and
        // not as a string of wrong field texts.
        ASSERT_TRUE(test::WaitUntilTakingKeys(window));
    }

    QLineEdit* box(const char* name) { return child<QLineEdit>(window.clientArea(), name); }
    QString text(const char* name) { return box(name)->text(); }
    QString status() { return child<QLabel>(window.clientArea(), "lblAlt")->text(); }

    void type(const char* name, const QString& keys) { test::TypeOver(*box(name), keys); }

    // An access key runs its button's command within the key press itself: nothing waits
    // for the event loop or a timer after it.
    void pressAccessKey(Qt::Key key) { QTest::keyClick(&window, key, Qt::AltModifier); }

    void typeExampleA() { test::TypeAll(window.clientArea(), test::kExampleA); }
    void typeChartEngine() { test::TypeAll(window.clientArea(), test::kChartEngine); }

    // The order of these three members matters. The window is given the charts and the results
    // file when it is built, so both must be declared before it; members are destroyed in reverse,
    // so the window also goes first and neither recorder is gone while it exists.
    test::RecordingResultsFile resultsFile;
    test::RecordingCharts charts;
    MainWindow window{charts, &resultsFile};
};

TEST_F(MainWindowTest, StartsWithItsInitialTextsSelectedAndFocusInAverageThrust) {
    // Eight fields open with 0 and the CDA with 0.75. Each initial text is also fully selected
    // from position 0, so the first key typed into a field replaces it.
    const std::vector<std::pair<const char*, const char*>> expected{
        {"txtLiftoffWt", "0"}, {"txtWtRocket", "0"}, {"txtWtEng", "0"},  {"txtWtProp", "0"}, {"txtAvgThrust", "0"},
        {"txtBurnTime", "0"},  {"txtCDA", "0.75"},   {"txtMaxAlt", "0"}, {"txtCstTime", "0"}};
    for (const auto& [name, initial] : expected) {
        EXPECT_EQ(text(name), initial) << name;
        EXPECT_EQ(box(name)->selectedText(), initial) << name;
        EXPECT_EQ(box(name)->selectionStart(), 0) << name;
    }
    EXPECT_EQ(status(), "");
    // This is also the starting point of the tab order test below, which begins pressing Tab
    // without setting the focus itself.
    EXPECT_EQ(QApplication::focusWidget(), box("txtAvgThrust"));
    EXPECT_EQ(window.windowTitle(), "Rocket Altitude");
    EXPECT_EQ(window.objectName(), "frmVelomar");
}

TEST_F(MainWindowTest, TabAndShiftTabFollowTheTabIndices) {
    const std::vector<const char*>& order = test::kMainWindowTabOrder;
    // Starts at 1 because the focus is already on the first entry. The last pass has i equal to
    // the size, where the remainder is 0, so it checks that Tab wraps from the last control to the
    // first.
    for (std::size_t i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), order[i % order.size()]) << "Tab number " << i;
    }
    // The loop above ended on the first entry, so the first Shift+Tab must wrap back to the last
    // one. The decrement in the condition makes i run from size - 1 down to 0 without the unsigned
    // counter passing below zero inside the body.
    for (std::size_t i = order.size(); i-- > 0;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), order[i]) << "Shift+Tab back to " << order[i];
    }
}

TEST_F(MainWindowTest, AltACalculatesExampleA) {
    typeExampleA();
    // The results are read straight after the key press with no wait between, so this also fails
    // if the command is put off to a timer or a later event.
    pressAccessKey(Qt::Key_A);
    EXPECT_EQ(text("txtMaxAlt"), "224.58");
    EXPECT_EQ(text("txtCstTime"), "3.34");
    EXPECT_EQ(text("txtLiftoffWt"), "3");
}

TEST_F(MainWindowTest, AnAccessKeyShowsItsButtonPressedAfterTheCommandRanThenReleasesIt) {
    typeExampleA();
    auto* calculate = child<QPushButton>(window.clientArea(), "cmdCalc");
    QTest::keyClick(&window, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(text("txtMaxAlt"), "224.58");
    // The order is what counts here: the altitude is already written while the button still looks
    // pressed. The pressed look then ends by itself, which needs the event loop, hence the wait
    // two lines down.
    EXPECT_TRUE(calculate->isDown());
    EXPECT_EQ(QApplication::focusWidget(), calculate);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !calculate->isDown(); }));
    // Held by the user, the button is the user's: the press shown for the key lets it go.
    QTest::keyClick(&window, Qt::Key_A, Qt::AltModifier);
    // Space goes down while the look from the access key is still showing, so two presses overlap
    // on one button. If the timer for the look released the button regardless, the check after the
    // wait would find it up although the key is still held.
    QTest::keyPress(calculate, Qt::Key_Space);
    ASSERT_TRUE(test::WaitPastTimersDueWithin(200));  // past the moment the key's pressed look ends
    EXPECT_TRUE(calculate->isDown());
    QTest::keyRelease(calculate, Qt::Key_Space);
    EXPECT_FALSE(calculate->isDown());
}

TEST_F(MainWindowTest, AltCChartsAltPPrintsAltXExits) {
    typeChartEngine();
    pressAccessKey(Qt::Key_C);
    EXPECT_EQ(charts.presentCount, 1);
    // One path in the list means that one Chart command wrote exactly one file.
    EXPECT_EQ(resultsFile.writtenPaths, std::vector<std::string>{"/tmp/rocket-results.csv"});
    EXPECT_EQ(status(), "Done! Open /tmp/rocket-results.csv to see results");
    // Chart writes into the liftoff weight as well: 17 is the heaviest weight it swept, a 16 oz
    // rocket with the 1 oz engine, and not the sum of the typed weights.
    EXPECT_EQ(text("txtLiftoffWt"), "17");

    pressAccessKey(Qt::Key_P);
    EXPECT_EQ(charts.printCount, 1);

    // Exit comes last because it hides the window the other keys are sent to. It must also close
    // the charts, which are not part of this window.
    pressAccessKey(Qt::Key_X);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(charts.closeAllCount, 1);
}

TEST_F(MainWindowTest, MenuBarHoldsPrintThenEngineThenFlightCard) {
    const QList<QAction*> actions = window.menuBar()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "&Print");
    EXPECT_EQ(actions[1]->text(), QString::fromUtf8("&Engine\u2026"));
    EXPECT_EQ(actions[2]->text(), QString::fromUtf8("&Flight Card\u2026"));
    // The entries carry no submenu, so choosing one runs its command directly. Triggering the
    // first reaches the same print command as Alt+P.
    for (const QAction* action : actions) EXPECT_EQ(action->menu(), nullptr);
    actions.front()->trigger();
    EXPECT_EQ(charts.printCount, 1);
}

TEST_F(MainWindowTest, EnterPressesNoButton) {
    typeExampleA();
    test::NoticeSeen notice;
    // Catches a box that Enter might open and closes it, so that a failure ends in a message
    // instead of a test blocked behind a modal window.
    test::OnModal anyBox(test::dismissNotice(notice));
    // Both Return and the keypad's Enter are tried in each of the nine fields, the results
    // included. With example A typed, a Calculate set off by either key would replace the 0 in the
    // altitude with 224.58.
    for (const char* name : {"txtAvgThrust", "txtBurnTime", "txtWtProp", "txtWtEng", "txtWtRocket", "txtCDA",
                             "txtMaxAlt", "txtCstTime", "txtLiftoffWt"}) {
        box(name)->setFocus();
        QTest::keyClick(box(name), Qt::Key_Return);
        QTest::keyClick(box(name), Qt::Key_Enter);
    }
    ASSERT_TRUE(test::WaitUntilIdle());
    EXPECT_FALSE(anyBox.ran()) << "a box appeared: " << notice.text.toStdString();
    EXPECT_EQ(text("txtMaxAlt"), "0");
    EXPECT_EQ(charts.presentCount, 0);
    EXPECT_TRUE(window.isVisible());
}

struct WeightCase {
    const char* rocket;
    const char* engine;
    const char* liftoff;
};

TEST_F(MainWindowTest, TypingAWeightShowsTheLiftoffWeight) {
    // Text that is no number and an empty field both count as 0: "abc" with 2 gives 2, and nothing
    // with 0.85 gives 0.85. The second row guards the number format, because 0.1 + 0.2 in binary
    // floating point is 0.30000000000000004 and must still show as 0.3.
    const std::vector<WeightCase> cases{
        {"1.5", "0.85", "2.35"}, {"0.1", "0.2", "0.3"}, {"abc", "2", "2"}, {"", "0.85", "0.85"}, {"3", "", "3"}};
    for (const WeightCase& c : cases) {
        type("txtWtRocket", c.rocket);
        type("txtWtEng", c.engine);
        EXPECT_EQ(text("txtLiftoffWt"), c.liftoff) << c.rocket << " + " << c.engine;
        EXPECT_EQ(text("txtWtRocket"), c.rocket) << "the typed text stays as typed";
    }
}

TEST_F(MainWindowTest, TypingMidTextKeepsTheCursorWhereTheUserIs) {
    type("txtWtRocket", "15");
    QLineEdit* rocket = box("txtWtRocket");
    rocket->setCursorPosition(1);
    QTest::keyClicks(rocket, ".");
    EXPECT_EQ(rocket->text(), "1.5");
    // The point goes in at position 1 of "15", so the cursor belongs at 2. If the window wrote the
    // text back into the box while handling the key, QLineEdit's setText would move the cursor to
    // the end, at 3, and the next key would land in the wrong place.
    EXPECT_EQ(rocket->cursorPosition(), 2);
    EXPECT_EQ(text("txtLiftoffWt"), "1.5");
}

TEST_F(MainWindowTest, OnlyTypingIntoAverageThrustEmptiesTheStatusLine) {
    typeChartEngine();
    pressAccessKey(Qt::Key_C);
    const QString done = status();
    // Without a completion line to lose, the comparisons below would pass with nothing shown at
    // all.
    ASSERT_FALSE(done.trimmed().isEmpty());
    // Four inputs and one result field get an extra digit, and the line must survive each of them.
    // Average thrust is typed into last because it empties the line.
    for (const char* name : {"txtWtProp", "txtBurnTime", "txtCDA", "txtWtRocket", "txtMaxAlt"}) {
        QTest::keyClicks(box(name), "1");
        EXPECT_EQ(status(), done) << name;
    }
    QTest::keyClicks(box("txtAvgThrust"), "1");
    EXPECT_EQ(status(), "");
}

TEST_F(MainWindowTest, OverflowingWeightWarnsWithoutABoxAndKeepsTheLiftoffWeight) {
    type("txtWtRocket", "2");
    type("txtWtEng", "1");
    test::NoticeSeen notice;
    test::OnModal anyBox(test::dismissNotice(notice));
    type("txtWtRocket", "1e99");  // still a number: the liftoff weight follows it
    // Read after 1e99 is in, not before, because that weight still fits a double and moves the
    // sum. The value to be kept is this one and not the earlier 2 + 1 = 3.
    const QString liftoffBefore = text("txtLiftoffWt");
    QTest::keyClicks(box("txtWtRocket"), "9");  // 1e999 is beyond the number range
    ASSERT_TRUE(test::WaitUntilIdle());
    EXPECT_FALSE(anyBox.ran()) << "a box interrupted typing: " << notice.text.toStdString();
    EXPECT_EQ(text("txtLiftoffWt"), liftoffBefore);
    QLineEdit* rocket = box("txtWtRocket");
    EXPECT_TRUE(test::PlainTooltip(rocket->toolTip()).contains("Rocket Weight (oz)"))
        << test::PlainTooltip(rocket->toolTip()).toStdString();
    EXPECT_FALSE(rocket->styleSheet().isEmpty()) << "the field is marked";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(rocket)->text(QAccessible::Description),
              test::PlainTooltip(rocket->toolTip()));
    // Only the field at fault is marked, though the liftoff weight depends on both weights.
    EXPECT_TRUE(box("txtWtEng")->styleSheet().isEmpty()) << "the engine weight is fine";

    // A weight that can be read again ends the warning and restarts the sum: 4 + 1 gives 5.
    // Tooltip and style must both go, otherwise the field would still look wrong.
    type("txtWtRocket", "4");
    EXPECT_EQ(text("txtLiftoffWt"), "5");
    EXPECT_TRUE(test::PlainTooltip(rocket->toolTip()).isEmpty());
    EXPECT_TRUE(rocket->styleSheet().isEmpty());
}

TEST_F(MainWindowTest, FailedCalculateTellsInABoxOwnedByTheWindowAndChangesNoField) {
    // Keyed by object name, so the texts can be compared after the failure whatever order the
    // fields are found in. All line edits are covered, inputs as well as results.
    std::map<QString, QString> before;
    for (QLineEdit* edit : window.clientArea().findChildren<QLineEdit*>()) before[edit->objectName()] = edit->text();

    test::NoticeSeen notice;
    test::OnModal failure(test::dismissNotice(notice));
    pressAccessKey(Qt::Key_A);  // all weights 0: nothing to fly
    ASSERT_TRUE(failure.ran());
    // The owner matters because a box without one could open behind the window or apart from it.
    EXPECT_EQ(notice.owner, &window);
    EXPECT_EQ(notice.icon, QMessageBox::Warning);
    EXPECT_FALSE(notice.text.isEmpty());
    for (QLineEdit* edit : window.clientArea().findChildren<QLineEdit*>())
        EXPECT_EQ(edit->text(), before[edit->objectName()]) << edit->objectName().toStdString();
}

TEST_F(MainWindowTest, FailuresNameTheirCause) {
    // The causes quote the number as it was read and not as it was typed: 1e300 comes back as
    // 1e+300 and 1e6 as 1000000.
    const std::vector<std::tuple<const char*, const char*, const char*>> cases{
        {"txtCDA", "1e-320", "The CDA (1e-320) is too small"},
        {"txtCDA", "1e300", "The CDA (1e+300) is too large"},
        {"txtWtEng", "-3", "The engine weight (-3 oz) is below zero"},
        {"txtBurnTime", "1e6", "The burn time (1000000 s) is too long"},
    };
    for (const auto& [name, keys, cause] : cases) {
        // Example A is typed again before each case, and then a single field gets the value under
        // test, so that the box names that field's cause.
        typeExampleA();
        type(name, keys);
        test::NoticeSeen notice;
        test::OnModal failure(test::dismissNotice(notice));
        // The button is clicked here, where other tests use Alt+A, so the failure box is checked
        // for the mouse as well.
        QTest::mouseClick(child<QPushButton>(window.clientArea(), "cmdCalc"), Qt::LeftButton);
        ASSERT_TRUE(failure.ran()) << keys;
        EXPECT_TRUE(notice.text.contains(cause)) << keys << ": " << notice.text.toStdString();
        // Still the opening 0, since no case in this loop gets as far as writing an altitude.
        EXPECT_EQ(text("txtMaxAlt"), "0") << keys;
    }
}

// The mark a box shows when its text is read otherwise than written.
QLabel* readingMark(QLineEdit* box) { return test::ReadingMarkOf(*box); }

TEST_F(MainWindowTest, ATextReadOtherwiseThanWrittenShowsTheNumberReadWhileTyping) {
    test::NoticeSeen notice;
    test::OnModal anyBox(test::dismissNotice(notice));
    QLineEdit* burn = box("txtBurnTime");
    EXPECT_EQ(readingMark(burn), nullptr) << "a mark is built when its box first needs one, not at start-up";
    type("txtBurnTime", "0,8");
    EXPECT_EQ(text("txtBurnTime"), "0,8") << "every key reached the box";
    // Fatal, because the lines after it use the mark through the pointer.
    ASSERT_NE(readingMark(burn), nullptr);
    EXPECT_TRUE(readingMark(burn)->isVisible());
    // Reading stops at the comma, so "0,8" counts as 0 and the mark shows that number beside the
    // untouched text.
    EXPECT_EQ(readingMark(burn)->text(), "= 0");
    EXPECT_TRUE(test::PlainTooltip(burn->toolTip()).startsWith("Read as 0:"))
        << test::PlainTooltip(burn->toolTip()).toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(burn)->text(QAccessible::Description),
              test::PlainTooltip(burn->toolTip()));

    // Two backspaces take off the 8 and the comma and leave "0"; typing ".8" then makes "0.8". The
    // mark object stays and is only hidden, so it is asked for visibility and not for null.
    QTest::keyClick(burn, Qt::Key_Backspace);
    QTest::keyClick(burn, Qt::Key_Backspace);
    QTest::keyClicks(burn, ".8");
    EXPECT_FALSE(readingMark(burn)->isVisible()) << "gone once the text reads as written";
    EXPECT_TRUE(test::PlainTooltip(burn->toolTip()).isEmpty());

    type("txtCDA", " .75");
    const QLabel* cdaMark = readingMark(box("txtCDA"));
    EXPECT_TRUE(cdaMark == nullptr || !cdaMark->isVisible()) << "leading blanks change nothing";

    // A pasted line feed between digits; the liftoff weight follows the number read.
    type("txtWtRocket", "0");
    // The line feed does not end the number: "20", a line feed and "16" are read as 2016. With the
    // rocket weight set to 0, the liftoff weight shows that same number.
    QApplication::clipboard()->setText("20\n16");
    type("txtWtEng", "");
    QTest::keyClick(box("txtWtEng"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(readingMark(box("txtWtEng"))->text(), "= 2016");
    EXPECT_EQ(text("txtLiftoffWt"), "2016");

    // A weight warning and a reading note on one box are both told.
    type("txtWtRocket", "1e308 x");
    // Each weight fits a double, whose limit is about 1.8e308, but their sum of 2e308 does not.
    // The rocket weight also has a stray x, so its tooltip has to hold the overflow warning and
    // the reading note together.
    type("txtWtEng", "1e308");
    EXPECT_TRUE(test::PlainTooltip(box("txtWtRocket")->toolTip()).contains("add up to more"))
        << test::PlainTooltip(box("txtWtRocket")->toolTip()).toStdString();
    EXPECT_TRUE(test::PlainTooltip(box("txtWtRocket")->toolTip()).contains("Read as 1e+308"))
        << test::PlainTooltip(box("txtWtRocket")->toolTip()).toStdString();
    ASSERT_TRUE(test::WaitUntilIdle());
    EXPECT_FALSE(anyBox.ran()) << "a box interrupted typing: " << notice.text.toStdString();
}

// The mark of a field at fault or a result that is no real flight: visible and whole, clear of
// the box's text and the other controls, and told as the box's tooltip and accessible
// description.
void expectMarked(QLineEdit* box, const char* mark, const char* words) {
    const std::string name = box->objectName().toStdString();
    QLabel* label = readingMark(box);
    // A fatal check leaves only this helper, not the test that called it. It has to come before
    // the label is used.
    ASSERT_NE(label, nullptr) << name;
    EXPECT_TRUE(label->isVisible()) << name;
    EXPECT_EQ(label->text(), mark) << name;
    EXPECT_TRUE(test::MarkStandsClear(*box)) << name;
    EXPECT_TRUE(test::PlainTooltip(box->toolTip()).contains(words))
        << name << ": " << test::PlainTooltip(box->toolTip()).toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description),
              test::PlainTooltip(box->toolTip()))
        << name;
}

// No mark on screen: none built yet, or a hidden one. The box tells only where its number
// comes from, if anything.
void expectUnmarked(QLineEdit* box, const QString& origin = {}) {
    const std::string name = box->objectName().toStdString();
    const QLabel* label = readingMark(box);
    EXPECT_TRUE(label == nullptr || !label->isVisible()) << name;
    // Just the first line is compared, because more may follow it: the coast time adds a remark on
    // burnout weight below its origin. A caller that gives no origin expects nothing there.
    EXPECT_EQ(test::PlainTooltip(box->toolTip()).section(QLatin1Char('\n'), 0, 0), origin)
        << name << ": " << test::PlainTooltip(box->toolTip()).toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description),
              test::PlainTooltip(box->toolTip()))
        << name;
}

// Stands before the two altitude texts because they are built from it, and constants in one file
// are initialised in the order they are written. The coast time shows this sentence alone, without
// a figure.
const QString kCalculated = QStringLiteral("Calculated for the inputs shown");
// The altitude's words name it in ft and m: example A's, and the 3 oz rocket's on the Chart engine.
const QString kExampleAAltitude = kCalculated + QStringLiteral(": 224.58 ft (68.45 m).");
const QString kChartEngineAltitude = kCalculated + QStringLiteral(": 543.81 ft (165.75 m).");

TEST_F(MainWindowTest, ABurnTimeBelowZeroIsMarkedOnItsFieldAndOnTheResults) {
    const char* const why = "A burn time below zero is not a real engine: the coast time comes out negative.";
    typeExampleA();
    type("txtBurnTime", "-0.8");
    expectMarked(box("txtBurnTime"), "not real", why);
    // No command has run yet, so the fault is told on the input only. The results get the mark
    // once they have been calculated from it.
    expectUnmarked(box("txtCstTime"));

    pressAccessKey(Qt::Key_A);
    EXPECT_EQ(text("txtMaxAlt"), "224.58") << "the altitude of the 0.8 s burn";
    // The sign of the burn time passes through to the coast time, -3.34 against 3.34, while the
    // altitude is the same as for 0.8 s. That is why the altitude has to be marked too: its number
    // alone looks ordinary.
    EXPECT_EQ(text("txtCstTime"), "-3.34");
    for (const char* result : {"txtMaxAlt", "txtCstTime"}) expectMarked(box(result), "not real", why);

    // Typed as written again: the field's mark goes, the results still are those of -0.8 s,
    // from earlier inputs now, which the mark tells first.
    type("txtBurnTime", "0.8");
    expectUnmarked(box("txtBurnTime"));
    // Two reasons apply at once, and "earlier" takes the place of "not real" in the mark. The
    // tooltip keeps both, with the earlier inputs on its first line.
    expectMarked(box("txtCstTime"), "earlier", why);
    EXPECT_TRUE(test::PlainTooltip(box("txtCstTime")->toolTip()).startsWith("From earlier inputs: press Calculate\n"));

    // A text read otherwise than written: the number read comes first in the mark, and both
    // are told.
    type("txtBurnTime", "-0.8s");
    QLineEdit* burn = box("txtBurnTime");
    EXPECT_TRUE(readingMark(burn)->isVisible());
    // Two spaces part the number read from the verdict on it; the tooltip puts the same two facts
    // on separate lines.
    EXPECT_EQ(readingMark(burn)->text(), "= -0.8  not real");
    EXPECT_TRUE(test::MarkStandsClear(*burn));
    EXPECT_EQ(test::PlainTooltip(burn->toolTip()), QString("Read as -0.8: \"s\" after the number is ignored.\n") + why);

    type("txtBurnTime", "0.8");
    pressAccessKey(Qt::Key_A);
    EXPECT_EQ(text("txtCstTime"), "3.34");
    for (const char* name : {"txtBurnTime", "txtLiftoffWt"}) expectUnmarked(box(name));
    expectUnmarked(box("txtMaxAlt"), kExampleAAltitude);
    expectUnmarked(box("txtCstTime"), kCalculated);
}

TEST_F(MainWindowTest, ALiftoffWeightThatCalculateDidNotFlyIsMarked) {
    typeChartEngine();
    type("txtWtRocket", "3");
    pressAccessKey(Qt::Key_C);
    // The typed weights add up to 3 + 1 = 4, but Chart puts 17 in the field. Everything below
    // depends on that difference.
    ASSERT_EQ(text("txtLiftoffWt"), "17");
    expectUnmarked(box("txtLiftoffWt"),
                   "From the chart: the heaviest liftoff weight it swept, a 16 oz rocket with the 1 oz engine.");

    // Chart also wrote the first CDA of its sweep into this field, so 0.75 is typed back for the
    // altitude expected at the end.
    type("txtCDA", "0.75");
    pressAccessKey(Qt::Key_A);
    EXPECT_EQ(text("txtLiftoffWt"), "17");
    // Calculate takes the rocket and engine weights and not the liftoff field, so it flies 4 oz
    // while the field goes on showing 17. The field and both results say so.
    expectMarked(box("txtLiftoffWt"), "used 4", "Calculate used a liftoff weight of 4 oz");
    expectMarked(box("txtMaxAlt"), "for 4 oz", "for a liftoff weight of 4 oz");

    // The same 3 is typed again, yet it counts as an edit: the sum is written anew, 17 gives way
    // to 4, and the marks go without another Calculate.
    type("txtWtRocket", "3");  // the field follows the weights again: 4 oz, as flown
    EXPECT_EQ(text("txtLiftoffWt"), "4");
    expectUnmarked(box("txtLiftoffWt"));
    expectUnmarked(box("txtMaxAlt"), kChartEngineAltitude);
    expectUnmarked(box("txtCstTime"), kCalculated);
}

// A result's tooltip and accessible description say where its number comes from, and a
// quiet mark shows once an input it depends on has been typed over since.
TEST_F(MainWindowTest, ResultsSayWhereTheyComeFromAndWhenTheInputsChangedSince) {
    // Returns the tooltip as plain text after checking that the accessible description says the
    // same, so each use below tests both.
    const auto described = [this](const char* name) {
        QLineEdit* edit = box(name);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Description),
                  test::PlainTooltip(edit->toolTip()))
            << name;
        return test::PlainTooltip(edit->toolTip());
    };
    const QString earlier = QStringLiteral("From earlier inputs: press Calculate");
    typeExampleA();
    pressAccessKey(Qt::Key_A);
    ASSERT_EQ(text("txtCstTime"), "3.34");
    expectUnmarked(box("txtMaxAlt"), kExampleAAltitude);
    EXPECT_EQ(described("txtMaxAlt"), kExampleAAltitude);
    EXPECT_TRUE(described("txtCstTime").contains("at burnout weight the coast takes 3.18 s."))
        << described("txtCstTime").toStdString();

    type("txtCDA", "1");
    for (const char* result : {"txtMaxAlt", "txtCstTime"}) expectMarked(box(result), "earlier", "");
    EXPECT_EQ(described("txtMaxAlt"), earlier);
    EXPECT_TRUE(described("txtCstTime")
                    .startsWith(earlier + "\nThe coast-time factor of this model uses the mean burn weight"));
    EXPECT_EQ(text("txtMaxAlt"), "224.58") << "the text stays as Calculate wrote it";
    // Whether results are out of date depends on the values and not on the fact of typing: with
    // 0.75 back in the field the inputs match those calculated, and the mark goes without a new
    // Calculate.
    type("txtCDA", "0.75");
    expectUnmarked(box("txtMaxAlt"), kExampleAAltitude);

    typeChartEngine();
    pressAccessKey(Qt::Key_C);
    ASSERT_EQ(text("txtMaxAlt"), "4159.3");
    // Chart fills four fields, each with an origin of its own. Altitude and coast time come from
    // the same curve but may peak at different weights, here 1.2 oz and 1.4 oz, so each names its
    // weight.
    const std::pair<const char*, const char*> swept[] = {
        {"txtLiftoffWt", "From the chart: the heaviest liftoff weight it swept, a 16 oz rocket with the 1 oz engine."},
        {"txtCDA", "From the chart: the first CDA of its sweep, whose curves give the altitude and coast time shown."},
        {"txtMaxAlt",
         "From the chart: the highest altitude of the CDA 0.05 curve, 4159.33 ft (1267.77 m), at a "
         "liftoff weight of 1.2 oz."},
        {"txtCstTime",
         "From the chart: the longest coast time of the CDA 0.05 curve, 14.35 s, at a liftoff weight of 1.4 oz."},
    };
    for (const auto& [name, words] : swept) expectUnmarked(box(name), words);
    EXPECT_TRUE(described("txtCstTime").contains("12.69 s")) << described("txtCstTime").toStdString();

    type("txtAvgThrust", "21");
    for (const char* result : {"txtMaxAlt", "txtCstTime"}) expectMarked(box(result), "earlier", "");
    EXPECT_EQ(described("txtMaxAlt"), earlier);
    // Thrust has no part in the liftoff weight, so that field keeps its origin from the chart
    // while both results turn "earlier".
    expectUnmarked(box("txtLiftoffWt"), swept[0].second);
    // Calculate flies the 2 oz rocket on the 1 oz engine beside Chart's 17 oz.
    pressAccessKey(Qt::Key_A);
    for (const char* result : {"txtMaxAlt", "txtCstTime"})
        expectMarked(box(result), "for 3 oz", "for a liftoff weight of 3 oz");
    // The altitude is taken from the field and escaped, since its decimal point would otherwise
    // match any character. The metres are left as a pattern, and the closing line feed demands a
    // further line, the one about the 3 oz.
    const QRegularExpression altitudeWords("^" + kCalculated + ": " + QRegularExpression::escape(text("txtMaxAlt")) +
                                           R"( ft \(\d+\.\d\d m\)\.\n)");
    EXPECT_TRUE(altitudeWords.match(described("txtMaxAlt")).hasMatch()) << described("txtMaxAlt").toStdString();
    EXPECT_TRUE(described("txtCstTime").startsWith(kCalculated + "\n")) << described("txtCstTime").toStdString();
    // Calculate used the CDA as it stands, so the field no longer names the chart as its source.
    expectUnmarked(box("txtCDA"));
}

TEST_F(MainWindowTest, ALongPasteIsKeptWhole) {
    // Two characters and 99,998 ones make 100,000. A QLineEdit left at its default limit of 32,767
    // would cut the paste, and the liftoff weight would not show it, because it gives only 15
    // digits.
    const QString pasted = "0." + QString(99'998, '1');
    QApplication::clipboard()->setText(pasted);
    type("txtWtRocket", "");
    QTest::keyClick(box("txtWtRocket"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text("txtWtRocket").size(), 100'000);
    EXPECT_EQ(text("txtLiftoffWt"), "0.111111111111111");
}

TEST_F(MainWindowTest, ALongCompletionLineIsWholeInTheStatusTooltip) {
    // A results file whose path is too long for the status label. It is declared before the window
    // that holds a pointer to it, so it outlives that window. Its write returns no value, and the
    // completion line follows.
    struct LongPath final : ResultsFileService {
        std::optional<std::string> chooseFile() override { return "/tmp/" + std::string(200, 'r') + "/results"; }
        bool mayReplace(const std::string&) override { return true; }
        std::optional<std::string> write(const std::string&, const std::string&) override { return std::nullopt; }
    } longPath;
    MainWindow other(charts, &longPath);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, test::kPatienceMs));
    test::TypeAll(other.clientArea(), test::kChartEngine);
    QTest::mouseClick(child<QPushButton>(other.clientArea(), "cmdChart"), Qt::LeftButton);
    auto* status = child<QLabel>(other.clientArea(), "lblAlt");
    // The chosen path has no extension, and the completion line names it with .txt added.
    const QString done =
        QString::fromStdString("Done! Open /tmp/" + std::string(200, 'r') + "/results.txt to see results");
    EXPECT_EQ(status->text(), done);
    // Proves the precondition: the path alone is wider than the label, so the tooltip and the
    // accessible description are needed to read all of it.
    EXPECT_GT(status->fontMetrics().horizontalAdvance(QString::fromStdString("/tmp/" + std::string(200, 'r'))),
              status->width())
        << "the label cuts the path";
    EXPECT_EQ(test::PlainTooltip(status->toolTip()), done);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(status)->text(QAccessible::Description), done);
}

TEST_F(MainWindowTest, ClientAreaAndControlsKeepTheirPixelsWhenResized) {
    const test::WindowPixels& expected = test::kMainWindowPixels;
    // Run after opening and after each resize with the same expected pixels, since the client area
    // keeps its size and its place at the top left instead of stretching with the window.
    const auto expectLayout = [&](const char* when) {
        EXPECT_EQ(window.clientArea().size(), expected.client) << when;
        EXPECT_EQ(window.clientArea().pos(), QPoint(0, 0)) << when;
        for (const test::ControlPixels& control : expected.controls) {
            QWidget* widget = child<QWidget>(window.clientArea(), control.name);
            ASSERT_NE(widget, nullptr) << control.name;
            EXPECT_EQ(widget->geometry(), control.rect) << control.name << " " << when;
        }
    };
    expectLayout("as opened");
    // Checked only as opened: the central widget may follow the window's size later, the client
    // area inside it may not.
    EXPECT_EQ(window.centralWidget()->size(), expected.client) << "the window opens at its client size";
    window.resize(900, 700);
    // Lets the events of the resize be handled first; measured at once, the controls could still
    // be where they were before a late layout moved them.
    ASSERT_TRUE(test::WaitUntilIdle());
    expectLayout("enlarged");
    window.resize(300, 200);
    ASSERT_TRUE(test::WaitUntilIdle());
    expectLayout("shrunk");
}

TEST_F(MainWindowTest, OpensCentredOnTheScreen) {
    // The frame counts towards the centring, and its size is known only once the window is placed
    // with it.
    ASSERT_TRUE(test::WaitUntilPlacedForItsFrame());
    const QRect screen = window.screen()->geometry();
    const QRect frame = window.frameGeometry();
    // One pixel of play, because whole pixels cannot always be centred: a frame 101 wide on a
    // screen 1920 wide would need its left edge at 909.5.
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1);
}

}  // namespace
}  // namespace rocket
