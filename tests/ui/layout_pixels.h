// Where every window's client area and controls are at 96 dots per inch, in pixels (the
// layout tables' twips divided by 15), written out so that the placing code is checked
// against numbers rather than against itself.
#pragma once

#include <optional>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>

namespace rocket::test {

// Holds the expected pixel geometry of five windows as constants, for tests to compare with what
// the layout builder produces. Each window's record joins the size of its client area, an optional
// screen position and a list of named rectangles measured from the client area's top left corner.
// The geometry test finds a widget by the name given here and also compares the number of entries
// with the number of widgets, so a list has to hold all of a window's controls.
struct ControlPixels {
    const char* name;
    QRect rect;
};

// The name labels test failures. An empty clientOrigin means that the window has no set opening
// point, not that it opens at 0, 0.
struct WindowPixels {
    const char* name;
    QSize client;
    std::optional<QPoint> clientOrigin;  // on the screen, where the window opens at a set point
    std::vector<ControlPixels> controls;
};

// Entries run from top to bottom for reading only, since tests look controls up by name. As an
// example, cmdCalcCDA at 120, 4560 twips, 1815 by 615, divided by 15 gives 8, 304, 121, 41.
inline const WindowPixels kMainWindowPixels{
    "frmVelomar",
    {551, 508},
    std::nullopt,
    {
        {"Label3", {80, 16, 353, 57}},      {"cmdAvgThrust", {8, 88, 121, 33}},   {"txtAvgThrust", {152, 88, 105, 25}},
        {"Label1", {304, 96, 145, 65}},     {"lblBurnTime", {8, 136, 113, 25}},   {"txtBurnTime", {152, 136, 105, 25}},
        {"lblWtProp", {8, 176, 113, 25}},   {"txtWtProp", {152, 176, 105, 25}},   {"cmdChart", {328, 176, 89, 25}},
        {"lblWtEng", {8, 216, 113, 25}},    {"txtWtEng", {152, 216, 105, 25}},    {"lblAlt", {272, 216, 249, 49}},
        {"lblWtRocket", {8, 272, 113, 17}}, {"txtWtRocket", {152, 272, 105, 25}}, {"Label2", {304, 296, 145, 65}},
        {"cmdCalcCDA", {8, 304, 121, 41}},  {"txtCDA", {152, 312, 105, 25}},      {"txtLiftoffWt", {152, 360, 105, 25}},
        {"lblLiftoffWt", {8, 368, 97, 17}}, {"cmdCalc", {328, 376, 89, 25}},      {"lblMaxAlt", {32, 408, 97, 25}},
        {"txtMaxAlt", {176, 408, 105, 25}}, {"lblCstTime", {32, 448, 97, 25}},    {"txtCstTime", {176, 448, 105, 25}},
        {"cmdExit", {328, 448, 89, 25}},
    }};

inline const WindowPixels kAverageThrustPixels{"frmAvgThrust",
                                               {312, 233},
                                               std::nullopt,
                                               {
                                                   {"lblTotImp", {8, 16, 113, 25}},
                                                   {"txtTotImp", {152, 16, 105, 25}},
                                                   {"lblBurnTime", {8, 64, 113, 25}},
                                                   {"txtBurnTime", {152, 64, 105, 25}},
                                                   {"cmdCalc", {152, 104, 89, 25}},
                                                   {"lblAvgThrust", {16, 152, 121, 25}},
                                                   {"txtAvgThrust", {160, 152, 105, 25}},
                                                   {"cmdOK", {120, 200, 65, 25}},
                                               }};

// Control names are unique only within one window: cmdCalc and cmdOK are in the average thrust
// table too, with other rectangles.
inline const WindowPixels kCalcCdaPixels{"frmCalcCDA",
                                         {312, 255},
                                         std::nullopt,
                                         {
                                             {"lblMajDia", {8, 16, 97, 33}},
                                             {"txtMajDia", {144, 16, 89, 25}},
                                             {"lblCD", {8, 72, 97, 33}},
                                             {"txtCD", {144, 72, 89, 25}},
                                             {"cmdCalc", {144, 120, 89, 25}},
                                             {"lblCDA", {8, 176, 97, 25}},
                                             {"txtCDA", {144, 176, 89, 25}},
                                             {"cmdOK", {112, 216, 65, 25}},
                                         }};

// The chart leaves 782 - 16 - 753 = 13 pixels free on the right and 576 - 8 - 561 = 7 below.
inline const WindowPixels kAltChartPixels{"frmAltChart", {782, 576}, QPoint(31, 69), {{"AltChart", {16, 8, 753, 561}}}};

// Four pixels taller than the altitude window, with a chart eight pixels taller, which leaves 3
// below it.
inline const WindowPixels kCstChartPixels{
    "frmCstChart", {782, 580}, QPoint(181, 150), {{"CstChart", {16, 8, 753, 569}}}};

}  // namespace rocket::test
