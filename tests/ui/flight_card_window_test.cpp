// The Flight Card as a user meets it: opened with its access key, brought up to date by
// Calculate, left alone by Chart, its rod length typed in, its text copied from its context
// menu, printed, and closed with Escape.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "output/print_test_support.h"
#include "qt_typing.h"
#include "ui/card/qt/flight_card_window.h"
#include "ui/main/qt/main_window.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

using test::child;

class FlightCardWindowTest : public testing::Test {
protected:
    void SetUp() override {
        window.printCardThrough(printer);
        window.show();
        ASSERT_TRUE(test::WaitUntilTakingKeys(window));
    }

    // Activates the window first because Qt delivers shortcuts to the active window. A failed
    // ASSERT leaves only this helper and not the calling test, so callers still check the outcome
    // they need.
    void pressAccessKey(QWidget& on, Qt::Key key) {
        on.activateWindow();
        ASSERT_TRUE(test::WaitUntilTakingKeys(on));
        QTest::keyClick(&on, key, Qt::AltModifier);
    }

    // Alt+F: the card, waited for until it takes keys.
    FlightCardWindow* openCard() {
        pressAccessKey(window, Qt::Key_F);
        FlightCardWindow* card = window.flightCard();
        // Null covers both a card that was never made and one that never appeared, so callers
        // assert on the pointer before using it.
        if (card == nullptr || !QTest::qWaitForWindowExposed(card)) return nullptr;
        return card;
    }

    // The value shown under `caption`, found as a screen reader finds it.
    static QString value(QWidget& card, const char* caption) {
        for (QLabel* label : card.findChildren<QLabel*>())
            if (label->accessibleName() == QString::fromUtf8(caption)) return label->text();
        // A missing label comes back as a text that names it, so the failed comparison shows which
        // caption was not found.
        return QStringLiteral("(no label named %1)").arg(caption);
    }

    // Alt+A, waited for until the button has clicked.
    void calculate() {
        // The spy is connected before the key press, or a click made during the press would be
        // missed.
        QSignalSpy clicked(child<QPushButton>(window.clientArea(), "cmdCalc"), &QPushButton::clicked);
        pressAccessKey(window, Qt::Key_A);
        // The count is looked at first because wait() returns true only for a signal that arrives
        // after it starts.
        ASSERT_TRUE(clicked.count() > 0 || clicked.wait(test::kPatienceMs));
    }

    test::RecordingPrintSystem printer;
    test::RecordingResultsFile resultsFile;
    test::RecordingCharts charts;
    MainWindow window{charts, &resultsFile};
};

TEST_F(FlightCardWindowTest, TheMenuCommandFollowsEngineAndOpensTheCard) {
    QStringList commands;
    for (QAction* action : window.menuBar()->actions()) commands << action->text();
    // Compares the whole list, so an added, missing or moved command fails. The ampersand marks
    // the access key, F for the card.
    EXPECT_EQ(commands, QStringList({"&Print", "&Engine\u2026", "&Flight Card\u2026"}));

    FlightCardWindow* card = openCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->objectName(), "frmFlightCard");
    EXPECT_EQ(card->windowTitle(), "Flight Card");
    // Nothing has been calculated yet, so the card opens with its prompt and dashes for figures.
    EXPECT_TRUE(child<QLabel>(*card, "lblState")->text().startsWith("Press Calculate"));
    EXPECT_EQ(value(*card, "Maximum Altitude"), "\u2014");
}

TEST_F(FlightCardWindowTest, CalculateBringsTheOpenCardUpToDateAndChartLeavesIt) {
    FlightCardWindow* card = openCard();
    ASSERT_NE(card, nullptr);
    // The card is already open here, so the values below can appear only if Calculate updates it
    // in place.
    test::TypeAll(window.clientArea(), test::kExampleA);
    calculate();
    ASSERT_EQ(child<QLineEdit>(window.clientArea(), "txtMaxAlt")->text(), "224.58");

    // Every value, in the card's order, is a label named by its caption.
    for (std::size_t i = 0; i < kCardRowCount; ++i) {
        // The number in the object name is the CardRow value, which ties the labels to the card's
        // order.
        auto* label = child<QLabel>(*card, "lblCardValue" + std::to_string(i));
        ASSERT_NE(label, nullptr) << i;
        // The rod length row differs: its caption names the input field, and its label is called
        // "Rod Length in metres".
        if (static_cast<CardRow>(i) != CardRow::RodLength) {
            EXPECT_EQ(label->accessibleName().toStdString(), CardCaption(static_cast<CardRow>(i)));
        }
    }
    EXPECT_EQ(value(*card, "Motor"), "typed in");
    EXPECT_EQ(value(*card, "Liftoff Weight"), "3.00 oz (85.05 g)");
    EXPECT_EQ(value(*card, "Thrust-to-Weight"), "5.33");
    EXPECT_EQ(value(*card, "Rod Exit Speed"), "28.89 ft/s (8.81 m/s)");
    EXPECT_EQ(value(*card, "Maximum Altitude"), "224.58 ft (68.45 m)");
    EXPECT_EQ(value(*card, "Coast at Burnout Weight"), "3.18 s");
    EXPECT_EQ(value(*card, "Model's Coast Time"), "3.34 s");
    EXPECT_FALSE(child<QLabel>(*card, "lblState")->isVisible());
    auto* delays = child<QTableWidget>(*card, "tblDelays");
    ASSERT_EQ(delays->rowCount(), 9);
    // Row 0 is the 2 s delay, so row 1 is 3 s, the one nearest the 3.18 s coast.
    EXPECT_EQ(delays->item(1, 0)->text(), "3 s (best)");
    EXPECT_TRUE(delays->item(1, 0)->font().bold());
    EXPECT_TRUE(child<QLabel>(*card, "lblFlags")->text().startsWith("Rod exit speed 28.89 ft/s is below 45 ft/s"));

    // Chart rewrites the main window's fields, not the card.
    test::TypeAll(window.clientArea(), {{"txtAvgThrust", "40"}});
    QTest::mouseClick(child<QPushButton>(window.clientArea(), "cmdChart"), Qt::LeftButton);
    EXPECT_EQ(charts.presentCount, 1);
    // Shows that Chart did rewrite a field, which gives the unchanged altitude below its meaning.
    EXPECT_EQ(child<QLineEdit>(window.clientArea(), "txtCDA")->text(), "0.05");
    EXPECT_EQ(value(*card, "Maximum Altitude"), "224.58 ft (68.45 m)");

    // A Calculate while the card is closed shows when it opens again.
    card->close();
    // Chart left 0.05 in the field, so 0.75 is typed back. The thrust stays at 40, so the next
    // Calculate gives 40 / 3 = 13.33 and cannot be mistaken for the earlier 5.33.
    test::TypeAll(window.clientArea(), {{"txtCDA", "0.75"}});
    calculate();
    // The pointer is fetched again after closing instead of relying on the earlier one.
    card = openCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(value(*card, "Thrust-to-Weight"), "13.33");
}

TEST_F(FlightCardWindowTest, AnUnusableRodLengthIsMarkedOnItsField) {
    test::TypeAll(window.clientArea(), test::kExampleA);
    calculate();
    FlightCardWindow* card = openCard();
    ASSERT_NE(card, nullptr);
    auto* rod = child<QLineEdit>(*card, "txtRodLength");
    ASSERT_NE(rod, nullptr);
    EXPECT_EQ(rod->text(), "3");
    EXPECT_EQ(rod->accessibleName(), "Rod Length");

    // Alt+R reaches the field from its caption; typing there is all it takes.
    pressAccessKey(*card, Qt::Key_R);
    EXPECT_EQ(QApplication::focusWidget(), rod);
    // Selects the default 3 so that the typed 0 replaces it; otherwise the field would hold both
    // digits.
    rod->selectAll();
    QTest::keyClicks(rod, "0");
    // The card has already followed the keystroke, with no Return and no new Calculate.
    EXPECT_EQ(value(*card, "Rod Exit Speed"), "\u2014");
    EXPECT_TRUE(rod->accessibleDescription().contains("The rod length must be above 0 ft."));
    EXPECT_TRUE(rod->toolTip().contains("must be above 0 ft"));
    EXPECT_FALSE(rod->styleSheet().isEmpty());
    EXPECT_EQ(value(*card, "Rod Length in metres"), "\u2014");
    // The altitude does not depend on the rod, so an unusable length leaves it standing.
    EXPECT_EQ(value(*card, "Maximum Altitude"), "224.58 ft (68.45 m)");

    QTest::keyClick(rod, Qt::Key_Backspace);
    QTest::keyClicks(rod, "6");
    // Every mark of the problem must go once the text is usable again, and 6 ft then shows as 1.83
    // m.
    EXPECT_TRUE(rod->styleSheet().isEmpty());
    EXPECT_TRUE(rod->accessibleDescription().isEmpty());
    EXPECT_EQ(value(*card, "Rod Length in metres"), "1.83 m");
    EXPECT_NE(value(*card, "Rod Exit Speed"), "28.89 ft/s (8.81 m/s)");
    EXPECT_TRUE(value(*card, "Rod Exit Speed").endsWith(" m/s)"));
}

TEST_F(FlightCardWindowTest, CopyTextPutsTheCardOnTheClipboardAsLines) {
    test::TypeAll(window.clientArea(), test::kExampleA);
    calculate();
    FlightCardWindow* card = openCard();
    ASSERT_NE(card, nullptr);
    // Emptied first, so text left from earlier cannot satisfy the checks.
    QApplication::clipboard()->clear();
    // Set at the end of the callback. An ASSERT inside the lambda returns from the lambda alone,
    // so this flag is how the test learns that the menu was fully answered.
    bool copied = false;
    // The context menu, answered as a user would: the one command, then Return.
    QTimer::singleShot(0, [&] {
        const bool shown = QTest::qWaitFor(
            [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, test::kPatienceMs);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!shown || menu == nullptr) return;
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().front()->text(), "Copy Text");
        // Down highlights the only command and Return then triggers it.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        copied = true;
    });
    // A context menu request as the keyboard makes it, with the position given both within the
    // card and on the screen.
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(10, 10), card->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(card, &menuEvent);
    ASSERT_TRUE(copied);
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("Rocket Altitude Flight Card, " + QDate::currentDate().toString(Qt::ISODate) + "\n"));
    EXPECT_TRUE(text.contains("\nMaximum Altitude: 224.58 ft (68.45 m)\n"));
    // The clipboard must hold exactly what plainText() returns, not only the lines sampled above.
    EXPECT_EQ(text, card->plainText());
}

TEST_F(FlightCardWindowTest, PrintSendsOnePortraitPageAndEscapeCloses) {
    test::TypeAll(window.clientArea(), test::kExampleA);
    calculate();
    FlightCardWindow* card = openCard();
    ASSERT_NE(card, nullptr);
    pressAccessKey(*card, Qt::Key_P);
    // Waits for the first document, and the count after it then rules out a second one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !printer.documents.empty(); }, test::kPatienceMs));
    ASSERT_EQ(printer.documents.size(), 1u);
    const auto sizes = test::PageSizes(printer.documents.front());
    ASSERT_EQ(sizes.size(), 1u);
    // Each size is a pair, and a first value smaller than the second means a page taller than
    // wide.
    EXPECT_LT(sizes.front().first, sizes.front().second);  // portrait
    EXPECT_FALSE(printer.option("landscape"));
    EXPECT_EQ(printer.title, "Rocket Altitude");

    QTest::keyClick(card, Qt::Key_Escape);
    EXPECT_FALSE(card->isVisible());
    // Escape closes the card alone.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(FlightCardWindowTest, ExitClosesAnOpenCardWithTheMainWindow) {
    FlightCardWindow* card = openCard();
    ASSERT_NE(card, nullptr);
    pressAccessKey(window, Qt::Key_X);
    // The card is checked only after the main window has gone, since it closes together with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, test::kPatienceMs));
    EXPECT_FALSE(card->isVisible());
    // Exit also tells the charts to close, exactly once.
    EXPECT_EQ(charts.closeAllCount, 1);
}

// The card's access keys act as the main window's do: the command runs within the key press,
// and the button then shows its press for a moment.
TEST_F(FlightCardWindowTest, AltPPrintsWithinTheKeyPressAndShowsThePress) {
    test::TypeAll(window.clientArea(), test::kExampleA);
    calculate();
    FlightCardWindow* card = openCard();
    ASSERT_NE(card, nullptr);
    // Looked up before the key press, so nothing comes between the press and the checks that
    // follow.
    auto* print = card->findChild<QPushButton*>("cmdPrint");
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(test::WaitUntilTakingKeys(*card));
    QTest::keyClick(card, Qt::Key_P, Qt::AltModifier);
    // No wait here on purpose: the document must already exist when keyClick returns.
    EXPECT_EQ(printer.documents.size(), 1u);
    EXPECT_TRUE(print->isDown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !print->isDown(); }));
    // Counted again after the button comes back up, since the release must not print a second
    // page.
    EXPECT_EQ(printer.documents.size(), 1u);
}

}  // namespace
}  // namespace rocket
