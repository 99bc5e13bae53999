// Turns a window table (window_layouts.h) into Qt widgets on a given client widget.
//
// Twips become device-independent pixels at the screen's logical resolution (1440 twips to
// the inch, so 15 twips a pixel at 96 DPI). Labels are word-wrapped, top-left aligned and
// take no focus; text boxes are QLineEdits; buttons are WrappingButtons (never default);
// every control is named after its table row (objectName), gets an accessible name from its
// caption, keeps its rectangle when the window is resized, and the focus moves in tab-index
// order. A chart control is made by the caller's factory and then placed like the rest.
//
//     QWidget* client = new QWidget;
//     BuildWindowContents(AltChartLayout(), *client, LogicalDpi(), makeChartView);
//     client->findChild<QWidget*>("AltChart");
#pragma once

#include <functional>
#include <vector>

#include <QFont>
#include <QRect>
#include <QSize>

#include "ui/layouts/window_layouts.h"

class QScreen;
class QWidget;

namespace rocket {

// The logical dots per inch of the screen `widget` is on (the primary screen when null).
double LogicalDpi(const QWidget* widget = nullptr);

QRect PixelRect(const TwipsRect& rect, double dpi);
QSize ClientPixelSize(const WindowLayout& window, double dpi);

// The font every control uses unless its table row names another: a 7.5-point sans-serif
// in which every caption fits its rectangle. Set it as the application font at start.
QFont DefaultUiFont();
// A table font, with a comparable sans-serif of the same size and weight where the named
// family is not installed.
QFont TableFont(const FontSpec& spec);

using ChartFactory = std::function<QWidget*(const ControlLayout& control, QWidget& parent)>;

// Creates every control of `window` as a child of `client` and fixes the client's size to
// the window's client area. Returns the created widgets in tab order (those that take the
// focus) followed by the labels. Chart controls need `makeChart`.
std::vector<QWidget*> BuildWindowContents(const WindowLayout& window, QWidget& client, double dpi,
                                          const ChartFactory& makeChart = {});

// The first control in tab order that takes the focus: where the focus goes on showing.
QWidget* FirstInTabOrder(const WindowLayout& window, QWidget& client);

// Start-up placement of a top-level window whose client area is `client`: centres the outer
// frame on the screen, or puts the client's top-left corner at the table's screen point;
// then moves, and if need be shrinks, the frame into the screen's available area wherever it
// would not fit there (FitIntoArea in screen_fit.h). Call it once the window is laid out; calling it again after the window is shown corrects
// for a frame the window manager added.
void PlaceWindow(QWidget& window, const QWidget& client, const WindowLayout& layout, double dpi);

// PlaceWindow now, and again whenever the window manager's frame around the window changes
// during the first seconds after it is shown (the frame arrives only after the window is
// mapped, and shifts a window placed without it).
void PlaceAndKeepPlaced(QWidget& window, const QWidget& client, const WindowLayout& layout);

}  // namespace rocket
