/*
 * Holds the window tables as constant data and answers questions about them: which row has a name,
 * in what order the focus moves, and what a control is called without its access-key marks. Each
 * table is built on the first call of its function and shared by reference from then on. Rows
 * refer to one another by name, so renaming a row means changing the text boxes captioned by it
 * and the matching key name as well.
 */
#include "ui/layouts/window_layouts.h"

#include <algorithm>
#include <stdexcept>

#include "core/field_captions.h"

namespace rocket {
namespace {

// Labels carry a tab index too, but FocusOrder leaves them out, so theirs never decides where the
// focus goes.
ControlLayout label(std::string_view name, std::string_view caption, TwipsRect rect, int tabIndex) {
    return {name, ControlKind::Label, caption, rect, tabIndex, std::nullopt, {}};
}

// `captionedBy` must name a row of the same window: AccessibleName looks it up with ControlNamed,
// which throws when there is none.
ControlLayout textBox(std::string_view name, std::string_view text, TwipsRect rect, int tabIndex,
                      std::string_view captionedBy) {
    return {name, ControlKind::TextBox, text, rect, tabIndex, std::nullopt, captionedBy};
}

ControlLayout button(std::string_view name, std::string_view caption, TwipsRect rect, int tabIndex) {
    return {name, ControlKind::PushButton, caption, rect, tabIndex, std::nullopt, {}};
}

// The row has no text of its own, so AccessibleName uses the window's caption instead. Tab index 0
// is enough where the chart is the window's only control.
ControlLayout chart(std::string_view name, TwipsRect rect) {
    return {name, ControlKind::Chart, {}, rect, 0, std::nullopt, {}};
}

// The main window's heading.
const FontSpec kTitleFont{"MS Sans Serif", 18, 700, false, false, false};

}  // namespace

// At 96 DPI the client area of 8265 x 7620 twips is 551 x 508 pixels. Rows stand in reading order
// while the tab indexes set the focus order: "cmdAvgThrust" is the second row, but with index 19
// it takes the focus only after "cmdChart" (17).
const WindowLayout& MainWindowLayout() {
    static const WindowLayout layout = [] {
        WindowLayout w{
            "frmVelomar", "Rocket Altitude", 8265, 7620, Placement::Centred, 0, 0, {{"Print", "&Print"}}, {}};
        // Built apart from the other rows because label() sets no font. The list below copies it,
        // so the font has to be set before that.
        ControlLayout title =
            label("Label3", "Rocket Altitude Calculator (Based on Centuri TIR-100)", {1200, 240, 5295, 855}, 22);
        title.font = kTitleFont;
        w.controls = {
            title,
            button("cmdAvgThrust", kAvgThrustButtonCaption, {120, 1320, 1815, 495}, 19),
            textBox("txtAvgThrust", " ", {2280, 1320, 1575, 375}, 0, "cmdAvgThrust"),
            label("Label1",
                  "Press \"Chart\" to calculate altitudes and coast times for various liftoff "
                  "weights and CDA values.",
                  {4560, 1440, 2175, 975}, 20),
            label("lblBurnTime", kBurnTimeCaption, {120, 2040, 1695, 375}, 13),
            textBox("txtBurnTime", "", {2280, 2040, 1575, 375}, 1, "lblBurnTime"),
            label("lblWtProp", kWtPropCaption, {120, 2640, 1695, 375}, 16),
            textBox("txtWtProp", " ", {2280, 2640, 1575, 375}, 2, "lblWtProp"),
            button("cmdChart", "&Chart", {4920, 2640, 1335, 375}, 17),
            label("lblWtEng", kWtEngCaption, {120, 3240, 1695, 375}, 15),
            textBox("txtWtEng", " ", {2280, 3240, 1575, 375}, 3, "lblWtEng"),
            label("lblAlt", " ", {4080, 3240, 3735, 735}, 18),
            label("lblWtRocket", kWtRocketCaption, {120, 4080, 1695, 255}, 14),
            textBox("txtWtRocket", " ", {2280, 4080, 1575, 375}, 4, "lblWtRocket"),
            label("Label2",
                  "OR, Enter Rocket Weight and CDA, then press \"Calculate\" to Calculate Maximum "
                  "Altitude and Coast Time",
                  {4560, 4440, 2175, 975}, 21),
            button("cmdCalcCDA", kCdaButtonCaption, {120, 4560, 1815, 615}, 23),
            textBox("txtCDA", " .75", {2280, 4680, 1575, 375}, 5, "cmdCalcCDA"),
            textBox("txtLiftoffWt", "", {2280, 5400, 1575, 375}, 11, "lblLiftoffWt"),
            label("lblLiftoffWt", "Liftoff Weight (oz)", {120, 5520, 1455, 255}, 12),
            button("cmdCalc", "C&alculate", {4920, 5640, 1335, 375}, 6),
            label("lblMaxAlt", "Maximum Altitude (ft)", {480, 6120, 1455, 375}, 7),
            textBox("txtMaxAlt", "0", {2640, 6120, 1575, 375}, 9, "lblMaxAlt"),
            label("lblCstTime", "Coast Time (sec)", {480, 6720, 1455, 375}, 8),
            textBox("txtCstTime", "0", {2640, 6720, 1575, 375}, 10, "lblCstTime"),
            button("cmdExit", "E&xit", {4920, 6720, 1335, 375}, 24),
        };
        return w;
    }();
    return layout;
}

// The focus runs through both inputs (0, 1), "cmdCalc" (3) and "cmdOK" (4) before it reaches the
// result box (7).
const WindowLayout& AverageThrustLayout() {
    static const WindowLayout layout{"frmAvgThrust",
                                     "Average Thrust Calculation",
                                     4680,
                                     3495,
                                     Placement::Centred,
                                     0,
                                     0,
                                     {},
                                     {
                                         label("lblTotImp", kTotalImpulseCaption, {120, 240, 1695, 375}, 2),
                                         textBox("txtTotImp", " ", {2280, 240, 1575, 375}, 0, "lblTotImp"),
                                         label("lblBurnTime", kCalculatorBurnTimeCaption, {120, 960, 1695, 375}, 5),
                                         textBox("txtBurnTime", "", {2280, 960, 1575, 375}, 1, "lblBurnTime"),
                                         button("cmdCalc", "Calculate", {2280, 1560, 1335, 375}, 3),
                                         label("lblAvgThrust", "Average Thrust (oz)", {240, 2280, 1815, 375}, 6),
                                         textBox("txtAvgThrust", " ", {2400, 2280, 1575, 375}, 7, "lblAvgThrust"),
                                         button("cmdOK", "OK", {1800, 3000, 975, 375}, 4),
                                     }};
    return layout;
}

// Index 0 belongs to a label, so the focus starts at "txtMajDia" with index 1. The result box, at
// 7, comes after both buttons.
const WindowLayout& CalcCdaLayout() {
    static const WindowLayout layout{"frmCalcCDA",
                                     "Calculate CDA",
                                     4680,
                                     3825,
                                     Placement::Centred,
                                     0,
                                     0,
                                     {},
                                     {
                                         label("lblMajDia", kBodyDiameterCaption, {120, 240, 1455, 495}, 0),
                                         textBox("txtMajDia", "", {2160, 240, 1335, 375}, 1, "lblMajDia"),
                                         label("lblCD", kDragCoefficientCaption, {120, 1080, 1455, 495}, 2),
                                         textBox("txtCD", "", {2160, 1080, 1335, 375}, 3, "lblCD"),
                                         button("cmdCalc", "Calculate", {2160, 1800, 1335, 375}, 4),
                                         label("lblCDA", "CDA", {120, 2640, 1455, 375}, 6),
                                         textBox("txtCDA", "", {2160, 2640, 1335, 375}, 7, "lblCDA"),
                                         button("cmdOK", "OK", {1680, 3240, 975, 375}, 5),
                                     }};
    return layout;
}

// The origin of 465 x 1035 twips puts the client area 31 pixels from the left and 69 from the top
// at 96 DPI. The chart ends at 240 + 11295 = 11535 of 11730 twips across and 120 + 8415 = 8535 of
// 8640 down, so a change to the client size needs a matching change to this rectangle.
const WindowLayout& AltChartLayout() {
    static const WindowLayout layout{
        "frmAltChart", "Altitude Chart",        11730,
        8640,          Placement::ClientOrigin, 465,
        1035,          {{"Print", "&Print"}},   {chart("AltChart", {240, 120, 11295, 8415})}};
    return layout;
}

// As wide as the altitude chart but 60 twips taller, with a chart 120 twips taller, which leaves
// 8700 - 8655 = 45 twips below it. The origin is 181 x 150 pixels at 96 DPI.
const WindowLayout& CstChartLayout() {
    static const WindowLayout layout{"frmCstChart",
                                     "Coast Time",
                                     11730,
                                     8700,
                                     Placement::ClientOrigin,
                                     2715,
                                     2250,
                                     {{"Print", "&Print"}},
                                     {chart("CstChart", {240, 120, 11295, 8535})}};
    return layout;
}

// Compares names exactly, case included, and returns the first match, so a second row of the same
// name would never be found. The reference points into `window` and is good only as long as that
// table is.
const ControlLayout& ControlNamed(const WindowLayout& window, std::string_view name) {
    for (const ControlLayout& control : window.controls)
        if (control.name == name) return control;
    throw std::out_of_range(std::string(window.name) + " has no control " + std::string(name));
}

// The pointers lead into `window.controls`, so the table must outlive the result and its rows must
// not be added to or removed meanwhile.
std::vector<const ControlLayout*> FocusOrder(const WindowLayout& window) {
    std::vector<const ControlLayout*> order;
    for (const ControlLayout& control : window.controls)
        if (control.kind == ControlKind::TextBox || control.kind == ControlKind::PushButton ||
            control.kind == ControlKind::Chart)
            order.push_back(&control);
    // Only the order of the indexes counts, so the gaps that labels leave do no harm. The stable
    // sort keeps rows with equal indexes in table order.
    std::stable_sort(order.begin(), order.end(),
                     [](const ControlLayout* a, const ControlLayout* b) { return a->tabIndex < b->tabIndex; });
    return order;
}

// Drops each "&" that marks an access key and turns a doubled one into a single character: "E&xit"
// gives "Exit", "A && B" gives "A & B". A lone "&" at the end is dropped too.
std::string PlainCaption(std::string_view caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // The extra step of `i` passes over the second "&", which would otherwise be read as a
            // mark of its own.
            if (i + 1 < caption.size() && caption[i + 1] == '&') plain += '&', ++i;  // a literal "&"
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

// A text box's own text is just its initial content, such as "0" in "txtMaxAlt", so its name comes
// from the row that captions it. Labels and buttons are named by their own text.
std::string AccessibleName(const WindowLayout& window, const ControlLayout& control) {
    switch (control.kind) {
    case ControlKind::TextBox:
        // The string from PlainCaption lives until the end of this statement, so the result has to
        // be copied into a std::string here, not kept as a view of it.
        return std::string(WithoutPressHint(PlainCaption(ControlNamed(window, control.captionedBy).text)));
    case ControlKind::Chart: return std::string(window.caption);
    default: return PlainCaption(control.text);
    }
}

}  // namespace rocket
