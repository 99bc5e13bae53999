// The marks of the main window and the calculators with the longest numbers they show, run at
// scales 1 and 2 (see CMakeLists.txt): each mark shows its whole text and stands clear of the
// box's text and of every other control.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "qt_typing.h"
#include "ui/main/qt/main_window.h"
#include "ui/mark_placement.h"
#include "ui/plain_tooltip.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

using test::child;

// Puts the longest numbers into the main window and a calculator and checks that each mark shows
// its whole text and covers nothing. Tests type into fields and press buttons through the helpers,
// then hand a box and its expected mark to expectWhole, which measures the label as drawn. The
// recorders are declared before the window because it is built with them.
class MarkFitTest : public testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(test::WaitUntilTakingKeys(window));
    }

    QLineEdit* box(const char* name) { return child<QLineEdit>(window.clientArea(), name); }
    void type(const char* name, const QString& keys) { test::TypeOver(*box(name), keys); }
    void press(const char* button) {
        QTest::mouseClick(child<QPushButton>(window.clientArea(), button), Qt::LeftButton);
        ASSERT_TRUE(test::WaitUntilIdle());
    }

    void expectWhole(QLineEdit& box, const QString& mark) {
        const std::string name = box.objectName().toStdString();
        const QLabel* label = test::ReadingMarkOf(box);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), mark) << name;
        // A label narrower than its text cuts it without any error, and its text() still returns
        // the whole string, so the drawn width is compared with the room inside the label.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(mark), label->contentsRect().width())
            << name << " cuts its mark";
        EXPECT_TRUE(test::MarkStandsClear(box)) << name;
    }

    test::RecordingResultsFile resultsFile;
    test::RecordingCharts charts;
    MainWindow window{charts, &resultsFile};
};

// Chart with a typed rocket weight shows its heaviest liftoff weight; Calculate then flies
// the typed one, which the liftoff weight and the results mark.
TEST_F(MarkFitTest, ALiftoffWeightCalculateDidNotFlyShowsWhole) {
    for (const char* rocket : {"0.9074", "0.123456789012345", "123.456789012345"}) {
        SCOPED_TRACE(rocket);
        test::TypeAll(window.clientArea(), test::kChartEngine);
        type("txtAvgThrust", "2000");
        type("txtWtRocket", rocket);
        // Taken before Chart overwrites the field. For a rocket of 0.9074 oz with the 1 oz engine
        // it is 1.9074, so the marks must read "used 1.9074" and "for 1.9074 oz".
        const QString liftoff = box("txtLiftoffWt")->text();
        press("cmdChart");
        ASSERT_NE(box("txtLiftoffWt")->text(), liftoff) << "Chart wrote its heaviest liftoff weight";
        type("txtCDA", "0.75");
        press("cmdCalc");
        expectWhole(*box("txtLiftoffWt"), "used " + liftoff);
        for (const char* result : {"txtMaxAlt", "txtCstTime"}) expectWhole(*box(result), "for " + liftoff + " oz");
        EXPECT_TRUE(test::PlainTooltip(box("txtLiftoffWt")->toolTip()).contains(liftoff + " oz"));
    }
}

TEST_F(MarkFitTest, AReadingMarkShowsWholeBesideAnyText) {
    const std::pair<const char*, const char*> typed[] = {
        {"-0.123456789012345s", "= -0.123456789012345  not real"},
        {"20 16", "= 2016"},
        {"-1.23456789012345e+300 x", "= -1.23456789012345e+300  not real"},
    };
    for (const char* name : {"txtBurnTime", "txtWtEng", "txtWtRocket", "txtCDA", "txtAvgThrust"})
        for (const auto& [text, mark] : typed) {
            SCOPED_TRACE(std::string(name) + " " + text);
            type(name, text);
            // CDA and average thrust show only the number read, without a verdict on its sign.
            const bool signedInput = std::string(name) != "txtCDA" && std::string(name) != "txtAvgThrust";
            QString shown = mark;
            // Cuts at the two spaces, so "= -0.123456789012345  not real" becomes "=
            // -0.123456789012345".
            if (!signedInput || !shown.endsWith("not real")) shown = shown.section("  ", 0, 0);
            expectWhole(*box(name), shown);
        }
}

TEST_F(MarkFitTest, ACalculatorsReadingMarkShowsWhole) {
    bool ran = false;
    // Set up before the button is pressed, because the press does not return while the modal
    // dialog is open.
    test::OnModal onDialog([&](QWidget& modal) {
        auto* dialog = qobject_cast<QDialog*>(&modal);
        ran = dialog != nullptr && test::WaitUntilTakingKeys(*dialog);
        if (ran)
            for (const char* name : {"txtTotImp", "txtBurnTime"}) {
                auto* edit = child<QLineEdit>(*dialog, name);
                test::TypeOver(*edit, "-1.23456789012345e+300 x");
                expectWhole(*edit, "= -1.23456789012345e+300");
            }
        // Closed whatever was found, even if it was no dialog; otherwise the press below would
        // never return.
        modal.close();
    });
    press("cmdAvgThrust");
    // Without this the test would pass when no dialog opened and nothing was checked.
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace rocket
