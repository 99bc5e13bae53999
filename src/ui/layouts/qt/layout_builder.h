// Turns a window table (window_layouts.h) into Qt widgets on a given client widget.
//
// Twips become device-independent pixels at the screen's logical resolution (1440 twips to
// the inch, so 15 twips a pixel at 96 DPI). Labels are word-wrapped, top-left aligned and
// take no focus; text boxes are QLineEdits; buttons are WrappingButtons (never default);
// every control is named after its table row (objectName), gets an accessible name from its
// caption, keeps its rectangle when the window is resized, and the focus moves in tab-index
// order. A chart control is made by the caller's factory and then placed like the rest.
//
//     NameWindow(window, MainWindowLayout());
//     const BuiltControls controls = BuildWindowContents(MainWindowLayout(), *client, LogicalDpi());
//     QLineEdit& thrust = controls[Field::AvgThrust];
//     PlaceOnScreen(window, *client, MainWindowLayout());
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>

#include "ui/layouts/window_controls.h"
#include "ui/layouts/window_layouts.h"

class QAction;
class QMenuBar;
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

// The widget class each kind of control is made as.
template <ControlKind kind>
struct WidgetOfKind;
template <>
struct WidgetOfKind<ControlKind::Label> {
    using type = QLabel;
};
template <>
struct WidgetOfKind<ControlKind::TextBox> {
    using type = QLineEdit;
};
template <>
struct WidgetOfKind<ControlKind::PushButton> {
    using type = QPushButton;
};

// The controls made from a window's table, reached by their keys (window_controls.h): a
// text box's key gives a QLineEdit, a button's a QPushButton.
class BuiltControls {
public:
    template <class Key>
    typename WidgetOfKind<KindOf(Key{})>::type& operator[](Key key) const {
        return static_cast<typename WidgetOfKind<KindOf(Key{})>::type&>(made(ControlName(key), KindOf(key)));
    }

private:
    friend BuiltControls BuildWindowContents(const WindowLayout&, QWidget&, double, const ChartFactory&);
    // The keys name rows of the window's table, so a control not made is a programming
    // error: a std::logic_error that names the window, the kind and the name.
    QWidget& made(std::string_view name, ControlKind kind) const;

    std::string_view window_;
    std::vector<std::pair<const ControlLayout*, QWidget*>> made_;  // in table order
};

// Creates every control of `window` as a child of `client`, fixes the client's size to the
// window's client area and chains the controls that take the focus in tab order. Chart
// controls need `makeChart`.
BuiltControls BuildWindowContents(const WindowLayout& window, QWidget& client, double dpi,
                                  const ChartFactory& makeChart = {});

// The first control in tab order that takes the focus: where the focus goes on showing.
QWidget& FirstInTabOrder(const WindowLayout& window, const QWidget& client);

// The window's object name and caption from its table, and the font it is laid out in.
void NameWindow(QWidget& window, const WindowLayout& layout);

// The program's own font on a window of its own, whatever font a desktop's theme gives.
void KeepLayoutFont(QWidget& window);

// The menu-bar commands made from a window's table, reached by their keys.
class MenuCommands {
public:
    QAction& operator[](MenuKey key) const;

private:
    friend MenuCommands AddMenuCommands(QMenuBar& bar, const WindowLayout& layout);
    std::string_view window_;
    std::vector<std::pair<std::string_view, QAction*>> made_;
};

// The table's menu-bar commands, each an action named after its command.
MenuCommands AddMenuCommands(QMenuBar& bar, const WindowLayout& layout);

[[noreturn]] void ThrowMissingChild(const QObject& parent, std::string_view name, const char* className);

// The child of that class and name anywhere below `parent`. The tables fix every name the
// windows look up, so a missing one is a programming error: a std::logic_error that names
// the window, the class and the name.
template <class Child>
Child& ChildNamed(const QObject& parent, std::string_view name) {
    if (auto* child = parent.findChild<Child*>(QString::fromUtf8(name))) return *child;
    ThrowMissingChild(parent, name, Child::staticMetaObject.className());
}

// Opens a top-level window whose client area is `client` as its table says: sizes it so the
// client area keeps its size below the window's menu bar, if any, then centres the outer
// frame on the screen or puts the client's top-left corner at the table's screen point,
// moving and if need be shrinking the window and its frame into the screen's available
// area wherever they would not fit there (FitWithFrame in screen_fit.h). The window is placed again whenever
// the window manager's frame around it changes during the first second after each showing
// (the frame arrives only after the window is mapped, and shifts a window placed without
// it). Call it once the window's contents are built.
void PlaceOnScreen(QWidget& window, const QWidget& client, const WindowLayout& layout);

}  // namespace rocket
