// The two calculator dialogs, opened from the main window and driven with real keys.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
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

// Opens the average thrust and CDA dialogs from a live main window and checks what they show, what
// they copy back and how they answer the keyboard, errors and resizing. Each test passes
// openAndRun a callback, which runs while the dialog is open, types and clicks there, and must
// close the dialog before it returns. Once openAndRun is back, the test can look at the main
// window for what stayed behind. SetUp shows that window and waits for it to take keys, since the
// tests send real key and mouse events.
class DialogTest : public testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(test::WaitUntilTakingKeys(window));
    }

    QLineEdit* mainBox(const char* name) { return child<QLineEdit>(window.clientArea(), name); }

    // Clicks the main window's button and runs `inside` on the dialog while it is open;
    // `inside` closes it. Returns whether the dialog appeared.
    bool openAndRun(const char* button, const std::function<void(QDialog&)>& inside) {
        // Set from inside the callback and read as soon as the click returns, so the dialog has to
        // open and close within the click. The watcher is therefore set up before the button is
        // pressed.
        bool ran = false;
        test::OnModal onDialog([&](QWidget& modal) {
            auto* dialog = qobject_cast<QDialog*>(&modal);
            ran = dialog != nullptr;
            // The comma expression gives this return the type void, matching the plain return
            // below, so the lambda's return type stays consistent.
            if (!dialog) return modal.close(), void();
            // QApplication::focusWidget() is null while no window of the program has the focus,
            // and several callbacks send keys straight to it.
            if (!test::WaitUntilTakingKeys(*dialog)) {
                ADD_FAILURE() << "the dialog never became the active window with the keyboard focus";
                dialog->close();
                return;
            }
            inside(*dialog);
            // A failed ASSERT in the callback leaves only the callback, so its closing click may
            // never happen. Closing here lets the test go on to report the failure instead of
            // staying in the open dialog.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the test left the dialog open";
                dialog->close();
            }
        });
        QTest::mouseClick(child<QPushButton>(window.clientArea(), button), Qt::LeftButton);
        return ran;
    }

    static QLineEdit* box(QDialog& dialog, const char* name) { return child<QLineEdit>(dialog, name); }
    static void click(QDialog& dialog, const char* name) {
        QTest::mouseClick(child<QPushButton>(dialog, name), Qt::LeftButton);
    }
    // The named field must exist in this dialog, because the pointer is dereferenced without a
    // check.
    static void replace(QDialog& dialog, const char* name, const QString& keys) {
        test::TypeOver(*box(dialog, name), keys);
    }

    test::RecordingResultsFile resultsFile;
    test::RecordingCharts charts;
    // Declared last because it is built from the two recorders above; members are destroyed in
    // reverse order, so the window also goes before them.
    MainWindow window{charts, &resultsFile};
};

TEST_F(DialogTest, CalculatorFieldsShowTheNumberReadWhenTheReadingIgnoredSomething) {
    const auto markOf = [](QDialog& dialog, const char* name) { return test::ReadingMarkOf(*box(dialog, name)); };
    ASSERT_TRUE(openAndRun("cmdAvgThrust", [&](QDialog& dialog) {
        replace(dialog, "txtTotImp", "1 0");
        replace(dialog, "txtBurnTime", "2s");
        // The mark is dereferenced on the next line, so a missing one has to end the callback
        // here.
        ASSERT_NE(markOf(dialog, "txtTotImp"), nullptr);
        EXPECT_EQ(markOf(dialog, "txtTotImp")->text(), "= 10");
        EXPECT_TRUE(markOf(dialog, "txtBurnTime")->isVisible());
        QLineEdit* burn = box(dialog, "txtBurnTime");
        EXPECT_TRUE(test::PlainTooltip(burn->toolTip()).startsWith("Read as 2:"))
            << test::PlainTooltip(burn->toolTip()).toStdString();
        // The accessible description has to carry the same words as the tooltip, so that a screen
        // reader user learns of the reading too.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(burn)->text(QAccessible::Description),
                  test::PlainTooltip(burn->toolTip()));
        click(dialog, "cmdCalc");
        // 10 over 2 is 5, and the box shows about 3.597 times that, so the ignored blank and the
        // trailing s did not alter the result.
        EXPECT_EQ(box(dialog, "txtAvgThrust")->text(), "17.98") << "read as before";
        replace(dialog, "txtBurnTime", "2");
        EXPECT_FALSE(markOf(dialog, "txtBurnTime")->isVisible());
        EXPECT_TRUE(test::PlainTooltip(burn->toolTip()).isEmpty());
        click(dialog, "cmdOK");
    }));
    EXPECT_EQ(mainBox("txtBurnTime")->text(), "2s") << "copied as typed";
    EXPECT_EQ(test::ReadingMarkOf(*mainBox("txtBurnTime"))->text(), "= 2");
    ASSERT_TRUE(openAndRun("cmdCalcCDA", [&](QDialog& dialog) {
        replace(dialog, "txtCD", "0,75");
        // Reading stops at the comma, so 0,75 counts as 0 and not as 0.75.
        EXPECT_EQ(markOf(dialog, "txtCD")->text(), "= 0");
        replace(dialog, "txtMajDia", " 1.5 ");
        const QLabel* majDia = markOf(dialog, "txtMajDia");
        // Either outcome passes: no mark was ever made for the field, or one exists but is hidden.
        EXPECT_TRUE(majDia == nullptr || !majDia->isVisible()) << "blanks around a number change nothing";
        click(dialog, "cmdOK");
    }));
}

TEST_F(DialogTest, AverageThrustCopiesBurnTimeAndThrustIntoTheMainWindow) {
    ASSERT_TRUE(openAndRun("cmdAvgThrust", [&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "frmAvgThrust");
        EXPECT_EQ(dialog.windowTitle(), "Average Thrust Calculation");
        EXPECT_EQ(dialog.parentWidget(), &window);
        EXPECT_TRUE(dialog.isModal());
        // Keys go to whichever widget has the focus rather than to a named field, so this also
        // proves the starting field and that Tab leads on to the burn time.
        EXPECT_EQ(QApplication::focusWidget(), box(dialog, "txtTotImp"));
        QTest::keyClicks(QApplication::focusWidget(), "10");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "2");
        click(dialog, "cmdCalc");
        EXPECT_EQ(box(dialog, "txtAvgThrust")->text(), "17.98");
        // Checked while the dialog is still open: Calculate does the copying, not OK.
        EXPECT_EQ(mainBox("txtAvgThrust")->text(), "17.98");
        EXPECT_EQ(mainBox("txtBurnTime")->text(), "2");
        click(dialog, "cmdOK");
    }));
    // The dialog is a child of the main window, so one that was merely hidden would still be found
    // here.
    EXPECT_EQ(window.findChild<QDialog*>(), nullptr) << "the dialog is discarded when it closes";
    EXPECT_EQ(mainBox("txtAvgThrust")->text(), "17.98");
}

TEST_F(DialogTest, BurnTimeGoesOverExactlyAsTyped) {
    ASSERT_TRUE(openAndRun("cmdAvgThrust", [&](QDialog& dialog) {
        replace(dialog, "txtTotImp", "40");
        replace(dialog, "txtBurnTime", "0.5 s");
        click(dialog, "cmdCalc");
        // 40 over 0.5 is 80, and 80 times the same factor of about 3.597 gives 287.76.
        EXPECT_EQ(box(dialog, "txtAvgThrust")->text(), "287.76");
        dialog.close();  // the close box
    }));
    EXPECT_EQ(mainBox("txtBurnTime")->text(), "0.5 s");
    EXPECT_EQ(mainBox("txtAvgThrust")->text(), "287.76");
}

TEST_F(DialogTest, CdaCopiesTheResultIntoTheMainWindow) {
    ASSERT_TRUE(openAndRun("cmdCalcCDA", [&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "frmCalcCDA");
        EXPECT_EQ(dialog.windowTitle(), "Calculate CDA");
        EXPECT_EQ(QApplication::focusWidget(), box(dialog, "txtMajDia"));
        QTest::keyClicks(QApplication::focusWidget(), "1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "0.75");
        click(dialog, "cmdCalc");
        // A circle of diameter 1 has an area of about 0.785; times 0.75 that is 0.589, shown as
        // 0.59.
        EXPECT_EQ(box(dialog, "txtCDA")->text(), "0.59");
        EXPECT_EQ(mainBox("txtCDA")->text(), "0.59");
        click(dialog, "cmdOK");
    }));
}

// Pairs each field's name with its exact text on opening, where a single blank differs from an
// empty string. The edited field is the one typed into before closing.
struct InitialCase {
    const char* button;
    std::vector<std::pair<const char*, const char*>> texts;
    const char* edited;
};

TEST_F(DialogTest, ReopenedDialogShowsItsInitialTexts) {
    const std::vector<InitialCase> cases{
        {"cmdAvgThrust", {{"txtTotImp", " "}, {"txtBurnTime", ""}, {"txtAvgThrust", " "}}, "txtTotImp"},
        {"cmdCalcCDA", {{"txtMajDia", ""}, {"txtCD", ""}, {"txtCDA", ""}}, "txtMajDia"},
    };
    // The first opening leaves 123 in a field, so the second would show it if the dialog kept its
    // state.
    for (const InitialCase& c : cases)
        for (int opening = 1; opening <= 2; ++opening)
            ASSERT_TRUE(openAndRun(c.button, [&](QDialog& dialog) {
                for (const auto& [name, initial] : c.texts)
                    EXPECT_EQ(box(dialog, name)->text(), initial) << c.button << " opening " << opening << " " << name;
                QTest::keyClicks(box(dialog, c.edited), "123");
                click(dialog, "cmdOK");
            }));
    EXPECT_EQ(mainBox("txtAvgThrust")->text(), "0") << "OK without Calculate copies nothing";
    EXPECT_EQ(mainBox("txtCDA")->text(), "0.75");
}

// The order lists the whole Tab cycle, beginning with the widget that has the focus on opening.
struct OrderCase {
    const char* button;
    std::vector<const char*> order;
};

TEST_F(DialogTest, TabAndShiftTabFollowTheTabIndices) {
    const std::vector<OrderCase> cases{
        {"cmdAvgThrust", test::kAverageThrustTabOrder},
        {"cmdCalcCDA", test::kCalcCdaTabOrder},
    };
    for (const OrderCase& c : cases)
        ASSERT_TRUE(openAndRun(c.button, [&](QDialog& dialog) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.order.front());
            for (std::size_t i = 1; i <= c.order.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                // The remainder wraps the last press back to the start: with three entries the
                // presses land on 1, 2 and 0.
                EXPECT_EQ(QApplication::focusWidget()->objectName(), c.order[i % c.order.size()]) << c.button;
            }
            // Focus is back on the first entry, so the first Shift+Tab must land on the last one;
            // with three entries the checks run 2, 1, 0. Decrementing inside the condition keeps
            // the unsigned index from going below zero in the body.
            for (std::size_t i = c.order.size(); i-- > 0;) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
                EXPECT_EQ(QApplication::focusWidget()->objectName(), c.order[i]) << c.button;
            }
            dialog.close();
        }));
}

TEST_F(DialogTest, EnterPressesNothingAndEscapeClosesNothing) {
    for (const char* button : {"cmdAvgThrust", "cmdCalcCDA"})
        ASSERT_TRUE(openAndRun(button, [&](QDialog& dialog) {
            test::NoticeSeen notice;
            // Stays armed through all the key presses. Calculate with an empty burn time raises a
            // box, so an Enter that reached it would show up here.
            test::OnModal anyBox(test::dismissNotice(notice), &dialog);
            // Each dialog has just one of the two result fields, so a null lookup of the first
            // means this is the CDA dialog.
            const QString resultBefore =
                box(dialog, "txtAvgThrust") ? box(dialog, "txtAvgThrust")->text() : box(dialog, "txtCDA")->text();
            for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
                edit->setFocus();
                QTest::keyClick(edit, Qt::Key_Return);
                QTest::keyClick(edit, Qt::Key_Enter);
                QTest::keyClick(edit, Qt::Key_Escape);
            }
            // Buttons are tried as well because a QDialog may hand Return to its default button,
            // and normally closes on Escape.
            for (QPushButton* pushButton : dialog.findChildren<QPushButton*>()) {
                pushButton->setFocus();
                QTest::keyClick(pushButton, Qt::Key_Return);
                QTest::keyClick(pushButton, Qt::Key_Escape);
            }
            QTest::keyClick(&dialog, Qt::Key_Escape);
            ASSERT_TRUE(test::WaitUntilIdle());
            EXPECT_TRUE(dialog.isVisible()) << button;
            EXPECT_FALSE(anyBox.ran()) << "Enter pressed Calculate: " << notice.text.toStdString();
            const QString resultAfter =
                box(dialog, "txtAvgThrust") ? box(dialog, "txtAvgThrust")->text() : box(dialog, "txtCDA")->text();
            EXPECT_EQ(resultAfter, resultBefore);
            dialog.close();
        }));
}

// The inputs are typed in the order given, and the last member is a piece of text the failure box
// must contain.
struct FailureCase {
    const char* button;
    std::vector<std::pair<const char*, const char*>> inputs;
    const char* mentions;
};

TEST_F(DialogTest, FailedCalculateTellsInABoxOwnedByTheDialogAndChangesNoField) {
    // 1e999 is beyond the range of a double, so those cases fail on the number itself, and the box
    // must name the field at fault.
    const std::vector<FailureCase> cases{
        {"cmdAvgThrust", {{"txtTotImp", "10"}, {"txtBurnTime", ""}}, "burn time is 0"},
        {"cmdAvgThrust", {{"txtTotImp", "1e999"}, {"txtBurnTime", "2"}}, "Total Impulse (N)"},
        {"cmdCalcCDA", {{"txtMajDia", "1"}, {"txtCD", "1e999"}}, "Drag Coefficient"},
    };
    for (const FailureCase& c : cases) {
        // Taken afresh for each case, before the dialog opens, so that any main window field
        // changed by Calculate or OK is caught.
        std::map<QString, QString> mainBefore;
        for (QLineEdit* edit : window.clientArea().findChildren<QLineEdit*>())
            mainBefore[edit->objectName()] = edit->text();
        ASSERT_TRUE(openAndRun(c.button, [&](QDialog& dialog) {
            for (const auto& [name, keys] : c.inputs) replace(dialog, name, keys);
            // A marker text in the result field shows whether a failed Calculate clears or
            // overwrites it; the initial blank could not reveal a clearing.
            box(dialog, dialog.objectName() == "frmAvgThrust" ? "txtAvgThrust" : "txtCDA")->setText("typed");
            test::NoticeSeen notice;
            test::OnModal failure(test::dismissNotice(notice), &dialog);
            click(dialog, "cmdCalc");
            EXPECT_TRUE(failure.ran()) << c.mentions;
            EXPECT_EQ(notice.owner, &dialog);
            EXPECT_TRUE(notice.text.contains(c.mentions)) << notice.text.toStdString();
            EXPECT_EQ(box(dialog, dialog.objectName() == "frmAvgThrust" ? "txtAvgThrust" : "txtCDA")->text(), "typed");
            click(dialog, "cmdOK");
        }));
        for (QLineEdit* edit : window.clientArea().findChildren<QLineEdit*>())
            EXPECT_EQ(edit->text(), mainBefore[edit->objectName()])
                << c.mentions << " " << edit->objectName().toStdString();
    }
}

TEST_F(DialogTest, ClientAreaAndControlsAtTheScreenResolutionAndAfterResize) {
    for (const char* button : {"cmdAvgThrust", "cmdCalcCDA"})
        ASSERT_TRUE(openAndRun(button, [&](QDialog& dialog) {
            const test::WindowPixels& expected =
                dialog.objectName() == "frmAvgThrust" ? test::kAverageThrustPixels : test::kCalcCdaPixels;
            EXPECT_EQ(dialog.size(), expected.client) << button;
            // The same rectangles are expected at the opening size, a larger one and a smaller
            // one, so controls must neither move nor stretch with the dialog.
            for (const QSize size : {dialog.size(), QSize(700, 500), QSize(150, 100)}) {
                dialog.resize(size);
                ASSERT_TRUE(test::WaitUntilIdle());
                for (const test::ControlPixels& control : expected.controls) {
                    QWidget* widget = child<QWidget>(dialog, control.name);
                    ASSERT_NE(widget, nullptr) << control.name;
                    // Mapped into the dialog's coordinates, because a widget's own position is
                    // relative to its parent, which need not be the dialog.
                    EXPECT_EQ(QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size()), control.rect)
                        << button << " " << control.name;
                }
            }
            dialog.close();
        }));
}

}  // namespace
}  // namespace rocket
