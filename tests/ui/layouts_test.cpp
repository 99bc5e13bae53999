// The window tables and what the builder makes of them: tab order, pixel geometry at the
// screen's resolution, captions that fit their rectangles, fonts and accessible names, and
// how a window fits its screen.
#include <gtest/gtest.h>

#include <cmath>

#include <limits>
#include <stdexcept>

#include <QAccessible>
#include <QAction>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QWidget>

#include "ui/layout_pixels.h"
#include "ui/layouts/qt/layout_builder.h"
#include "ui/layouts/qt/wrapping_button.h"
#include "ui/layouts/screen_fit.h"
#include "ui/layouts/window_layouts.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

// Checks the window layout tables, the widgets built from them and the arithmetic that fits
// windows to a screen. The widget tests take a layout, build its client area without showing it,
// find the controls by object name or typed key, and compare them with the table or with pixel
// constants written out by hand. The screen tests need no widgets: they pass boxes to the fitting
// functions and compare the boxes that come back. The list here keeps pointers to the layouts, so
// the layout functions must return references to objects that outlive it.
const std::vector<const WindowLayout*>& allWindows() {
    static const std::vector<const WindowLayout*> windows{&MainWindowLayout(), &AverageThrustLayout(), &CalcCdaLayout(),
                                                          &AltChartLayout(), &CstChartLayout()};
    return windows;
}

// Builds a window's client area the way the windows do, with a plain widget for a chart.
std::unique_ptr<QWidget> build(const WindowLayout& layout, double dpi) {
    // The client owns its controls as Qt children, so a pointer to a control is good only while
    // the returned pointer lives.
    auto client = std::make_unique<QWidget>();
    BuildWindowContents(layout, *client, dpi,
                        [](const ControlLayout&, QWidget& parent) { return new QWidget(&parent); });
    return client;
}

// A twip is 1/1440 inch, so pixels are twips times the resolution divided by 1440. At 120 dots,
// 8265 twips are 688.75 pixels, which round to 689.
TEST(TwipsToPixels, FollowsTheResolution) {
    EXPECT_EQ(TwipsToPixels(1440, 96), 96);
    EXPECT_EQ(TwipsToPixels(8265, 96), 551);
    EXPECT_EQ(TwipsToPixels(7620, 96), 508);
    EXPECT_EQ(TwipsToPixels(1440, 144), 144);
    EXPECT_EQ(TwipsToPixels(375, 144), 38);  // 37.5 rounds up
    EXPECT_EQ(TwipsToPixels(8265, 120), 689);
    // At 96 dots the left, top, width and height are each divided by 15. The last two stay a width
    // and a height and do not become a right and bottom edge.
    EXPECT_EQ(PixelRect({120, 4560, 1815, 615}, 96), QRect(8, 304, 121, 41));
}

// The window is held as a function, so its layout is fetched when the case runs.
struct FocusCase {
    const WindowLayout& (*window)();
    std::vector<const char*> order;
};

TEST(FocusOrder, TabIndicesGiveTheOrderOfEachWindow) {
    const std::vector<FocusCase> cases{
        {MainWindowLayout, test::kMainWindowTabOrder},
        {AverageThrustLayout, test::kAverageThrustTabOrder},
        {CalcCdaLayout, test::kCalcCdaTabOrder},
        {AltChartLayout, {"AltChart"}},
        {CstChartLayout, {"CstChart"}},
    };
    for (const FocusCase& c : cases) {
        // Collected as string views because they compare by their characters; comparing the const
        // char* values themselves would compare addresses.
        std::vector<std::string_view> got;
        for (const ControlLayout* control : FocusOrder(c.window())) got.push_back(control->name);
        EXPECT_EQ(got, std::vector<std::string_view>(c.order.begin(), c.order.end())) << c.window().name;
    }
}

TEST(Geometry, ClientAreaAndEveryControlAtNinetySixDots) {
    const std::vector<std::pair<const WindowLayout*, const test::WindowPixels*>> windows{
        {&MainWindowLayout(), &test::kMainWindowPixels},
        {&AverageThrustLayout(), &test::kAverageThrustPixels},
        {&CalcCdaLayout(), &test::kCalcCdaPixels},
        {&AltChartLayout(), &test::kAltChartPixels},
        {&CstChartLayout(), &test::kCstChartPixels}};
    for (const auto& [layout, expected] : windows) {
        auto client = build(*layout, 96);
        EXPECT_EQ(client->size(), expected->client) << expected->name;
        // The lookups below find missing or misplaced controls, and this count finds extra ones.
        // Only direct children are counted, so a widget that a control creates inside itself does
        // not change the result.
        EXPECT_EQ(client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
                  static_cast<qsizetype>(expected->controls.size()))
            << expected->name;
        for (const test::ControlPixels& control : expected->controls) {
            auto* widget = test::child<QWidget>(*client, control.name);
            // Stops the test here, because the next line dereferences the pointer.
            ASSERT_NE(widget, nullptr) << expected->name << " " << control.name;
            // A child's geometry is relative to its parent, so these rectangles start at the
            // client area's corner and not at the screen's.
            EXPECT_EQ(widget->geometry(), control.rect) << expected->name << " " << control.name;
        }
    }
}

TEST(ChildNamed, AMissingControlIsAnErrorThatNamesIt) {
    QWidget window;
    // The name is given to the outer window, while the failing search below starts from the client
    // area inside it. The message must still begin with this name.
    window.setObjectName("frmCalcCDA");
    auto* client = new QWidget(&window);
    BuildWindowContents(CalcCdaLayout(), *client, 96);
    // Starts from the window, so the search has to go below its direct children to reach the text
    // box in the client area.
    EXPECT_EQ(ChildNamed<QLineEdit>(window, "txtCDA").objectName(), "txtCDA");
    try {
        // The name exists in this window but belongs to a label. A match needs both the name and
        // the requested type.
        ChildNamed<QLineEdit>(*client, "lblCDA");  // a label, not a text box
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "frmCalcCDA has no QLineEdit named lblCDA");
    }
}

// Every key of a window reaches the control its table row makes, of the key's kind; a key
// whose row a table lacks is an error that names the window and the control.
TEST(BuiltControls, EveryKeyReachesItsControl) {
    // All keys of one call must have the same enum type, because they are gathered in a braced
    // list whose element type is deduced from them. This is why the main window's fields, label
    // and buttons are passed in separate calls.
    const auto expectReached = [](const WindowLayout& layout, auto... keys) {
        auto client = std::make_unique<QWidget>();
        const BuiltControls controls = BuildWindowContents(layout, *client, 96);
        for (const auto key : {keys...}) {
            // Indexing yields a reference and throws when the control is absent, so there is no
            // null to test for.
            QWidget& widget = controls[key];
            EXPECT_EQ(widget.objectName().toStdString(), ControlName(key)) << layout.name;
            EXPECT_EQ(widget.parentWidget(), client.get()) << layout.name;
            // Looks the row up in the table again, so the key's own idea of its kind is compared
            // with the table's and not only with the widget.
            EXPECT_EQ(ControlNamed(layout, ControlName(key)).kind, KindOf(key)) << ControlName(key);
        }
    };
    expectReached(MainWindowLayout(), Field::LiftoffWt, Field::WtRocket, Field::WtEng, Field::WtProp, Field::AvgThrust,
                  Field::BurnTime, Field::CDA, Field::MaxAlt, Field::CstTime);
    expectReached(MainWindowLayout(), MainLabel::Status);
    expectReached(MainWindowLayout(), MainButton::Calculate, MainButton::Chart, MainButton::AverageThrust,
                  MainButton::CalcCda, MainButton::Exit);
    expectReached(AverageThrustLayout(), AverageThrustBox::TotalImpulse, AverageThrustBox::BurnTime,
                  AverageThrustBox::AverageThrust);
    expectReached(CalcCdaLayout(), CalcCdaBox::MajorDiameter, CalcCdaBox::DragCoefficient, CalcCdaBox::Cda);
    // Both calculator windows share one set of button keys, so the same two keys must work on
    // either layout.
    for (const WindowLayout* calculator : {&AverageThrustLayout(), &CalcCdaLayout()})
        expectReached(*calculator, CalculatorButton::Calculate, CalculatorButton::OK);

    for (const WindowLayout* layout : {&MainWindowLayout(), &AltChartLayout(), &CstChartLayout()}) {
        QMenuBar bar;
        // The object returned by AddMenuCommands is gone after this statement, while the action is
        // used further down. The reference must therefore not depend on that object's lifetime.
        QAction& print = AddMenuCommands(bar, *layout)[MenuKey::Print];
        EXPECT_EQ(print.objectName(), "Print") << layout->name;
        // The ampersand is part of the action's text and marks P as the mnemonic.
        EXPECT_EQ(print.text(), "&Print") << layout->name;
        EXPECT_TRUE(bar.actions().contains(&print)) << layout->name;
    }

    // A copy, so that removing the row leaves the shared table as it is for other tests.
    WindowLayout withoutOk = CalcCdaLayout();
    std::erase_if(withoutOk.controls, [](const ControlLayout& control) { return control.name == "cmdOK"; });
    QWidget client;
    // Building from the shortened table succeeds. The error comes only when the missing key is
    // asked for, and the keys whose rows remain still work.
    const BuiltControls controls = BuildWindowContents(withoutOk, client, 96);
    EXPECT_EQ(controls[CalculatorButton::Calculate].objectName(), "cmdCalc");
    try {
        // Reaching the next line means that nothing was thrown, which counts as a failure.
        controls[CalculatorButton::OK];
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "frmCalcCDA has no button named cmdOK");
    }
}

TEST(Controls, EachKindBehavesAsItsTableSays) {
    for (const WindowLayout* layout : allWindows()) {
        auto client = build(*layout, LogicalDpi());
        for (const ControlLayout& control : layout->controls) {
            // A missing control gives null here, and qobject_cast passes null through, so the
            // assertion in each checked case covers both a missing widget and one of the wrong
            // class.
            QWidget* widget = client->findChild<QWidget*>(QString::fromUtf8(control.name));
            const std::string where = std::string(layout->name) + " " + std::string(control.name);
            switch (control.kind) {
            case ControlKind::Label: {
                auto* label = qobject_cast<QLabel*>(widget);
                ASSERT_NE(label, nullptr) << where;
                EXPECT_EQ(label->text(), QString::fromUtf8(control.text)) << where;
                EXPECT_TRUE(label->wordWrap()) << where;
                // QLabel centres its text vertically unless told otherwise, so top alignment has
                // to be set by the builder.
                EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop) << where;
                EXPECT_EQ(label->focusPolicy(), Qt::NoFocus) << where;
                break;
            }
            case ControlKind::TextBox: {
                auto* box = qobject_cast<QLineEdit*>(widget);
                ASSERT_NE(box, nullptr) << where;
                EXPECT_EQ(box->text(), QString::fromUtf8(control.text)) << where;
                EXPECT_FALSE(box->isReadOnly()) << where;
                EXPECT_TRUE(box->hasFrame()) << where;
                // QLineEdit stops at 32767 characters by default, so having no limit takes an
                // explicit setting.
                EXPECT_EQ(box->maxLength(), std::numeric_limits<int>::max()) << where << ": no length limit";
                break;
            }
            case ControlKind::PushButton: {
                // The cast asks for WrappingButton because a plain QPushButton does not wrap its
                // caption.
                auto* button = qobject_cast<WrappingButton*>(widget);
                ASSERT_NE(button, nullptr) << where;
                EXPECT_EQ(button->text(), QString::fromUtf8(control.text)) << where;
                // In a dialog, Enter presses a default button, or an auto-default one that has the
                // focus. Neither property may be on.
                EXPECT_FALSE(button->autoDefault()) << where;
                EXPECT_FALSE(button->isDefault()) << where;
                break;
            }
            // Charts land here: build puts a plain QWidget in their place, which has no properties
            // of its own to compare.
            default: break;
            }
        }
    }
}

// Every caption of labels and buttons fits its rectangle, word-wrapped, in the font in use.
TEST(Captions, FitTheirRectanglesAtNinetySixDots) {
    for (const WindowLayout* layout : {&MainWindowLayout(), &AverageThrustLayout(), &CalcCdaLayout()}) {
        auto client = build(*layout, 96);
        for (const ControlLayout& control : layout->controls) {
            QWidget* widget = client->findChild<QWidget*>(QString::fromUtf8(control.name));
            QRect room;
            // The flags have to match the way each control lays out its caption, or the measured
            // size would differ from the painted one.
            int flags = 0;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                room = label->contentsRect();
                flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
            } else if (auto* button = qobject_cast<WrappingButton*>(widget)) {
                room = button->captionRect();
                flags = WrappingButton::captionFlags();
            } else {
                // Text boxes have no caption to measure.
                continue;
            }
            // The text is wrapped at the width of the room, but the result may be larger than the
            // room. A single word that is too long makes it wider, and too many lines make it
            // taller, so both are checked.
            const QRect needed =
                QFontMetrics(widget->font()).boundingRect(room, flags, QString::fromUtf8(control.text));
            EXPECT_LE(needed.width(), room.width()) << layout->name << " " << control.name;
            // The font family is part of the message because the result depends on the fonts
            // installed where the test runs.
            EXPECT_LE(needed.height(), room.height())
                << layout->name << " " << control.name << " in " << QFontInfo(widget->font()).family().toStdString();
        }
    }
}

TEST(Captions, LongCaptionsWrapOntoSeveralLines) {
    auto client = build(MainWindowLayout(), 96);
    for (const char* name : {"Label1", "Label2", "Label3", "cmdAvgThrust", "cmdCalcCDA"}) {
        QWidget* widget = client->findChild<QWidget*>(name);
        const QFontMetrics metrics(widget->font());
        // The captions belong to two classes with no common text() in QWidget, so the cast decides
        // which one is read.
        const QString text = qobject_cast<QLabel*>(widget) ? qobject_cast<QLabel*>(widget)->text()
                                                           : qobject_cast<WrappingButton*>(widget)->text();
        // One line is at most the font's height plus its leading, so anything taller has wrapped.
        // The mnemonic flag keeps an ampersand in a button's caption from being measured as a
        // character.
        EXPECT_GT(metrics.boundingRect(widget->rect(), Qt::TextWordWrap | Qt::TextShowMnemonic, text).height(),
                  metrics.height() + metrics.leading())
            << name;
    }
}

TEST(Fonts, TitleIsEighteenPointBoldSansSerif) {
    auto client = build(MainWindowLayout(), LogicalDpi());
    // QFontInfo describes the font that was actually matched, whereas QFont would only repeat what
    // was requested.
    const QFontInfo title(client->findChild<QWidget*>("Label3")->font());
    EXPECT_EQ(title.pointSize(), 18);
    EXPECT_TRUE(title.bold());
    EXPECT_FALSE(title.italic());
    EXPECT_FALSE(title.underline());
    EXPECT_FALSE(title.strikeOut());
    EXPECT_EQ(title.styleHint(), QFont::SansSerif) << title.family().toStdString();
    // Everything else keeps the default font.
    const QFontInfo other(client->findChild<QWidget*>("Label1")->font());
    // Compared as a fraction, since a default font may have a size such as 10.5 points that
    // pointSize() would not show exactly.
    EXPECT_EQ(other.pointSizeF(), DefaultUiFont().pointSizeF());
    EXPECT_FALSE(other.bold());
}

// The window is part of the case because one control name can have different accessible names:
// txtCDA is "Drag Form Factor CDA" in the main window and "CDA" in the calculator.
struct NameCase {
    const WindowLayout& (*window)();
    const char* control;
    const char* accessibleName;
};

TEST(ScreenFit, WindowsMoveAndShrinkOnlyWhereTheyWouldNotFit) {
    struct Case {
        const char* name;
        // Boxes are left, top, width and height. The available area need not start at 0, 0, as the
        // cases with a panel and a second screen show.
        PixelBox frame, available, expected;
    };
    const PixelBox screen{0, 0, 1280, 1024};
    // A box that sticks out is moved first and keeps its size if it can. In the third case 179 +
    // 786 = 965 passes 853, so left becomes 853 - 786 = 67, and top becomes 683 - 602 = 81. Only a
    // side longer than the area is cut, as 1050 is to 1024.
    const Case cases[] = {
        {"fits: unchanged", {29, 45, 786, 602}, screen, {29, 45, 786, 602}},
        {"touches both edges: unchanged", {0, 0, 1280, 1024}, screen, {0, 0, 1280, 1024}},
        {"beyond the right edge: moved left", {179, 126, 786, 602}, {0, 0, 853, 683}, {67, 81, 786, 602}},
        {"above the top: moved down", {89, -25, 1102, 1050}, {0, 0, 1280, 1024}, {89, 0, 1102, 1024}},
        {"wider and taller: shrunk to the area", {29, 45, 1564, 1186}, {0, 0, 640, 512}, {0, 0, 640, 512}},
        {"a panel at the top", {100, 0, 400, 300}, {0, 30, 1024, 738}, {100, 30, 400, 300}},
        {"a second screen to the right", {1200, 100, 400, 300}, {1280, 0, 1024, 768}, {1280, 100, 400, 300}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitIntoArea(c.frame, c.available), c.expected) << c.name;
}

// The box passed in and the box returned are the window without its frame. The margins, in the
// order left, top, right and bottom, are kept free around it.
TEST(ScreenFit, AWindowAndItsFrameFitOnEverySide) {
    struct Case {
        const char* name;
        PixelBox window;
        FrameMargins frame;
        PixelBox available;
        double scale;
        PixelBox expected;
    };
    const FrameMargins openbox{1, 20, 1, 5};  // a title bar and a bottom handle
    const PixelBox screen{0, 0, 1280, 1024};
    // At scale 1 the margins count exactly: 1024 - 5 - 600 = 419 is the lowest top for a window
    // 600 high. At the larger scales shown, two more pixels are kept on each side: at 1.5 the
    // largest left is 853 - 1 - 2 - 782 = 68, and at 2 the width is cut to 640 - 1 - 1 - 4 = 634.
    const Case cases[] = {
        {"fits with its frame: unchanged", {181, 150, 782, 600}, openbox, screen, 1, {181, 150, 782, 600}},
        {"the bottom border counted", {181, 420, 782, 600}, openbox, screen, 1, {181, 419, 782, 600}},
        {"the title bar counted", {181, 5, 782, 600}, openbox, screen, 1, {181, 20, 782, 600}},
        {"the side borders counted", {-10, 150, 400, 300}, {4, 20, 6, 4}, {0, 0, 640, 512}, 1, {4, 150, 400, 300}},
        {"the right border counted", {500, 150, 400, 300}, {4, 20, 6, 4}, {0, 0, 640, 512}, 1, {234, 150, 400, 300}},
        {"too tall with its frame: shrunk by the frame", {10, 10, 500, 1100}, openbox, screen, 1, {10, 20, 500, 999}},
        {"at 1.5 two pixels more on each side",
         {181, 150, 782, 600},
         {1, 13, 1, 3},
         {0, 0, 853, 683},
         1.5,
         {68, 78, 782, 600}},
        {"at 1.5 far from the edges: unchanged",
         {30, 30, 400, 300},
         {1, 13, 1, 3},
         {0, 0, 853, 683},
         1.5,
         {30, 30, 400, 300}},
        {"at 2 shrunk to the area less frame and allowance",
         {181, 150, 782, 600},
         {1, 10, 1, 3},
         {0, 0, 640, 512},
         2,
         {3, 12, 634, 495}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitWithFrame(c.window, c.frame, c.available, c.scale), c.expected) << c.name;
}

// What the toolkit does at a scale: it reports the borders and the screen in whole
// device-independent pixels, rounded, and puts a window at its place and size times the
// scale, rounded to device pixels. Wherever the fitted window lands, its frame in device
// pixels is inside the screen.
TEST(ScreenFit, AFittedFrameIsInsideTheScreenInDevicePixels) {
    // Rounding can hide part of a border or enlarge the screen. At 1.5 a title bar of 20 device
    // pixels is reported as 13, which is 19.5, and a height of 1024 is reported as 683, which is
    // 1024.5.
    const auto reported = [](int devicePixels, double scale) {
        return static_cast<int>(std::lround(devicePixels / scale));
    };
    const auto device = [](int pixels, double scale) { return static_cast<int>(std::lround(pixels * scale)); };
    // These are true sizes in device pixels, including a window with no frame. The fitting
    // function sees only their rounded form, and the result is judged against these.
    const FrameMargins deviceFrames[] = {{1, 20, 1, 5}, {0, 0, 0, 0}, {3, 31, 3, 3}, {5, 29, 5, 7}};
    const std::pair<int, int> deviceScreens[] = {{1280, 1024}, {1024, 768}, {1366, 767}, {1920, 1080}};
    int checked = 0;
    for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
        for (const FrameMargins& f : deviceFrames)
            for (const auto& [width, height] : deviceScreens) {
                const FrameMargins frame{reported(f.left, scale), reported(f.top, scale), reported(f.right, scale),
                                         reported(f.bottom, scale)};
                const PixelBox area{0, 0, reported(width, scale), reported(height, scale)};
                // Windows of every size placed from beyond the top left to beyond the bottom right.
                for (int size = 100; size <= 1400; size += 13)
                    for (int at = -40; at <= 1400; at += 17) {
                        // For a window 600 high at scale 1.5 with the first frame and screen, the
                        // lowest top is 683 - 3 - 2 - 600 = 78, and its frame ends at 117 + 900 +
                        // 5 = 1022. Without the allowance of 2 the top would be 80 and the frame
                        // would end at 1025, off the 1024 screen.
                        const PixelBox w = FitWithFrame({at, at, size, size * 3 / 4}, frame, area, scale);
                        const int left = device(w.left, scale) - f.left;
                        const int top = device(w.top, scale) - f.top;
                        // Position and size are rounded separately and then added, as the window
                        // is placed. Rounding their sum instead could give an edge one pixel away.
                        const int right = device(w.left, scale) + device(w.width, scale) + f.right;
                        const int bottom = device(w.top, scale) + device(w.height, scale) + f.bottom;
                        // An assertion and not an expectation, so that the first failure ends the
                        // test instead of printing one message for each of very many combinations.
                        ASSERT_TRUE(left >= 0 && top >= 0 && right <= width && bottom <= height)
                            << "scale " << scale << ", screen " << width << "x" << height << ", window " << size
                            << " at " << at << ": frame " << left << "," << top << " to " << right << "," << bottom;
                        ++checked;
                    }
            }
    // Guards against loops that run too little and pass without testing much. The present ranges
    // give 7 scales, 4 frames, 4 screens, 101 sizes and 85 positions, which is 961,520 checks.
    EXPECT_GT(checked, 100000);
}

TEST(ScreenFit, AControlKeepsItsMarginsInProportion) {
    // The altitude chart at 96 DPI: 16, 8 from the corner, 13 and 7 to spare on the far sides.
    const PixelBox chart{16, 8, 753, 561};
    struct Case {
        const char* name;
        int width, height;
        PixelBox expected;
    };
    // At half the size the far margins of 13 and 7 would be 6.5 and 3.5. The expected box leaves 7
    // and 4, so the chart is 391 - 8 - 7 = 376 wide and 288 - 4 - 4 = 280 high. An empty client
    // area must give an empty box, with no negative size.
    const Case cases[] = {
        {"at the opening size, to the pixel", 782, 576, chart},
        {"half the size", 391, 288, {8, 4, 376, 280}},
        {"twice the size", 1564, 1152, {32, 16, 1506, 1122}},
        {"no room at all", 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(FollowingBox(chart, 782, 576, c.width, c.height), c.expected) << c.name;
}

TEST(AccessibleNames, FromTheCaptionOfTheControlOrItsNeighbour) {
    const std::vector<NameCase> cases{
        {MainWindowLayout, "txtWtRocket", "Rocket Weight (oz)"},
        {MainWindowLayout, "txtAvgThrust", "Average Thrust (oz)"},
        {MainWindowLayout, "txtCDA", "Drag Form Factor CDA"},
        {MainWindowLayout, "txtBurnTime", "Engine Burn Time (sec)"},
        {MainWindowLayout, "txtLiftoffWt", "Liftoff Weight (oz)"},
        {MainWindowLayout, "txtMaxAlt", "Maximum Altitude (ft)"},
        {MainWindowLayout, "txtCstTime", "Coast Time (sec)"},
        {MainWindowLayout, "cmdCalc", "Calculate"},
        {MainWindowLayout, "cmdExit", "Exit"},
        {MainWindowLayout, "cmdChart", "Chart"},
        {MainWindowLayout, "cmdAvgThrust", "Average Thrust (oz)  (Press to Calculate)"},
        {MainWindowLayout, "lblWtProp", "Propellant Weight (oz)"},
        {AverageThrustLayout, "txtTotImp", "Total Impulse (N)"},
        {AverageThrustLayout, "txtAvgThrust", "Average Thrust (oz)"},
        {CalcCdaLayout, "txtMajDia", "Major Rocket Body Dia (in)"},
        {CalcCdaLayout, "txtCDA", "CDA"},
        {CalcCdaLayout, "cmdOK", "OK"},
        {AltChartLayout, "AltChart", "Altitude Chart"},
    };
    // One client per layout, keyed by the layout's address and built when its first case comes up.
    // The clients stay alive to the end, so the widgets outlast the accessible interfaces queried
    // for them.
    std::map<const WindowLayout*, std::unique_ptr<QWidget>> clients;
    for (const NameCase& c : cases) {
        auto& client = clients[&c.window()];
        if (!client) client = build(c.window(), LogicalDpi());
        QWidget* widget = client->findChild<QWidget*>(c.control);
        ASSERT_NE(widget, nullptr) << c.control;
        // Qt keeps and deletes this interface itself, so the test must not delete it.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr) << c.control;
        // Asks for the name as a screen reader receives it, so a name set explicitly and one that
        // Qt derives from a caption are checked in the same way.
        EXPECT_EQ(accessible->text(QAccessible::Name), c.accessibleName) << c.window().name << " " << c.control;
    }
}

}  // namespace
}  // namespace rocket
