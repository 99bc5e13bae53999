#include "ui/layouts/qt/layout_builder.h"

#include <limits>
#include <map>
#include <stdexcept>

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "ui/layouts/qt/wrapping_button.h"
#include "ui/layouts/screen_fit.h"

namespace rocket {
namespace {

// Sans-serif families close to the classic 8-point dialog font, in order of preference.
const QStringList kSansFallbacks{"Liberation Sans", "Arimo", "DejaVu Sans", "Nimbus Sans"};

// Null means that no widget was made, as for a chart without a factory; BuildWindowContents then
// leaves the row out of its result.
QWidget* createControl(const ControlLayout& control, QWidget& client, const ChartFactory& makeChart) {
    switch (control.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(QString::fromUtf8(control.text), &client);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFocusPolicy(Qt::NoFocus);
        label->setMargin(0);
        label->setIndent(0);
        return label;
    }
    case ControlKind::TextBox: {
        auto* box = new QLineEdit(QString::fromUtf8(control.text), &client);
        box->setMaxLength(std::numeric_limits<int>::max());  // a long paste is kept whole
        box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        box->setFocusPolicy(Qt::StrongFocus);
        return box;
    }
    case ControlKind::PushButton: {
        auto* button = new WrappingButton(QString::fromUtf8(control.text), &client);
        button->setFocusPolicy(Qt::StrongFocus);
        return button;
    }
    case ControlKind::Chart: {
        if (!makeChart) return nullptr;
        QWidget* chart = makeChart(control, client);
        if (chart) {
            // Whatever parent the factory chose, the client becomes the chart's owner, and the
            // chart's rectangle is then relative to the client.
            chart->setParent(&client);
            chart->setFocusPolicy(Qt::StrongFocus);
        }
        return chart;
    }
    }
    return nullptr;
}

// The frame's thickness on each side, all zero while no frame is known. Right and bottom are
// subtracted the other way round to stay positive. QRect::right() is left + width - 1, but the -1
// cancels: inner 104 with width 400 ends at 503, outer 100 with width 408 ends at 507, so left and
// right are both 4.
QMargins frameMargins(const QWidget& window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void placeWindow(QWidget& window, const QWidget& client, const WindowLayout& layout, double dpi) {
    // The window is positioned by its client area (setGeometry), not by its frame (move):
    // QWidget::move adds the frame a second time once the frame is known.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QMargins frame = frameMargins(window);
    QPoint windowTopLeft;
    if (layout.placement == Placement::ClientOrigin) {
        const QPoint target(TwipsToPixels(layout.originLeft, dpi), TwipsToPixels(layout.originTop, dpi));
        windowTopLeft = target - client.mapTo(&window, QPoint(0, 0));
    } else {
        const QRect area = screen->geometry();
        const QSize outer = window.size().grownBy(frame);
        windowTopLeft = QPoint(area.left() + (area.width() - outer.width()) / 2 + frame.left(),
                               area.top() + (area.height() - outer.height()) / 2 + frame.top());
    }
    // Where that would reach beyond the screen (a large scale, a small screen, a panel), the
    // window and its frame are moved, and if need be shrunk, into the part of the screen
    // windows may use.
    const QRect available = screen->availableGeometry();
    const PixelBox fitted =
        FitWithFrame({windowTopLeft.x(), windowTopLeft.y(), window.width(), window.height()},
                     {frame.left(), frame.top(), frame.right(), frame.bottom()},
                     {available.x(), available.y(), available.width(), available.height()}, window.devicePixelRatioF());
    window.setGeometry(fitted.left, fitted.top, fitted.width, fitted.height);
}

// Places a window again once the window manager has put its frame around it. The frame
// arrives a moment after the window is mapped, with no event to say so; the window is
// looked at for a short while after each showing, then left where the user puts it.
class FramePlacement final : public QObject {
public:
    // The window is the QObject parent and deletes this helper with itself. The client and the
    // layout are held by reference, so neither may be a temporary or go away before the window.
    FramePlacement(QWidget& window, const QWidget& client, const WindowLayout& layout)
        : QObject(&window), window_(window), client_(client), layout_(layout) {
        window.installEventFilter(this);
        timer_.setInterval(kLookMilliseconds);
        connect(&timer_, &QTimer::timeout, this, [this] { lookAtFrame(); });
    }

    // Every Show event starts the count afresh, so a window hidden and shown again is watched
    // again. Returning false lets the event go on to the window.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            looks_ = 0;
            timer_.start();
        }
        return false;
    }

private:
    void lookAtFrame() {
        // The count is checked before the look is taken, so the last look can still place the
        // window.
        if (++looks_ >= kLooks) timer_.stop();
        const QMargins margins = frameMargins(window_);
        // Without this return every look would pull the window back to its starting place while
        // the user is already moving it.
        if (margins == placedWith_) return;
        placedWith_ = margins;
        // The resolution is asked for again, since the window may be on another screen than when
        // it was first placed.
        placeWindow(window_, client_, layout_, LogicalDpi(&window_));
    }

    // 40 looks, 25 milliseconds apart, make about one second of watching.
    static constexpr int kLookMilliseconds = 25;
    static constexpr int kLooks = 40;
    QWidget& window_;
    const QWidget& client_;
    const WindowLayout& layout_;
    QTimer timer_;
    int looks_ = 0;
    QMargins placedWith_;  // no frame: how the window was placed before it was shown
};

}  // namespace

double LogicalDpi(const QWidget* widget) {
    const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

QRect PixelRect(const TwipsRect& rect, double dpi) {
    return {TwipsToPixels(rect.left, dpi), TwipsToPixels(rect.top, dpi), TwipsToPixels(rect.width, dpi),
            TwipsToPixels(rect.height, dpi)};
}

QSize ClientPixelSize(const WindowLayout& window, double dpi) {
    return {TwipsToPixels(window.clientWidth, dpi), TwipsToPixels(window.clientHeight, dpi)};
}

QFont DefaultUiFont() {
    // At 96 DPI this is 10 pixels; at 8 points (11 pixels) "Total Engine Weight (oz)" and
    // two other captions no longer fit their one-line rectangles.
    QFont font(kSansFallbacks);
    // setPointSize takes whole points only, hence the floating-point setter.
    font.setPointSizeF(7.5);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont TableFont(const FontSpec& spec) {
    // The table's family comes first, as Qt tries the families in list order.
    QStringList families{QString::fromUtf8(spec.family)};
    families += kSansFallbacks;
    QFont font(families);
    font.setPointSize(spec.pointSize);
    // A plain cast: the table's weight has to be on QFont's scale, 400 for normal and 700 for
    // bold.
    font.setWeight(static_cast<QFont::Weight>(spec.weight));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

BuiltControls BuildWindowContents(const WindowLayout& window, QWidget& client, double dpi,
                                  const ChartFactory& makeChart) {
    client.setFixedSize(ClientPixelSize(window, dpi));
    BuiltControls built;
    built.window_ = window.name;
    // Keyed by the row's address, not its name, so rows that share a name stay apart. It serves
    // only the tab chaining below.
    std::map<const ControlLayout*, QWidget*> created;
    for (const ControlLayout& control : window.controls) {
        QWidget* widget = createControl(control, client, makeChart);
        if (!widget) continue;
        widget->setObjectName(QString::fromUtf8(control.name));
        widget->setAccessibleName(QString::fromUtf8(AccessibleName(window, control)));
        widget->setGeometry(PixelRect(control.rect, dpi));
        if (control.font) widget->setFont(TableFont(*control.font));
        created[&control] = widget;
        built.made_.emplace_back(&control, widget);
    }
    QWidget* previous = nullptr;
    for (const ControlLayout* control : FocusOrder(window)) {
        const auto widget = created.find(control);
        // A row without a widget leaves `previous` as it was, so the chain bridges the gap: A, a
        // missing B, then C links A to C.
        if (widget == created.end()) continue;
        if (previous) QWidget::setTabOrder(previous, widget->second);
        previous = widget->second;
    }
    return built;
}

// Name and kind must both match. The kind check is what makes the static_cast in
// BuiltControls::operator[] valid, since createControl makes one widget class for each of the
// kinds that have a key type.
QWidget& BuiltControls::made(std::string_view name, ControlKind kind) const {
    for (const auto& [row, widget] : made_)
        if (row->name == name && row->kind == kind) return *widget;
    // Indexed by the value of ControlKind, so the order here has to follow the enumeration, and a
    // new kind needs an entry.
    static const char* const kKinds[] = {"label", "text box", "button", "chart"};
    throw std::logic_error(std::string(window_) + " has no " + kKinds[static_cast<int>(kind)] + " named " +
                           std::string(name));
}

QWidget& FirstInTabOrder(const WindowLayout& window, const QWidget& client) {
    const std::vector<const ControlLayout*> order = FocusOrder(window);
    if (order.empty()) throw std::logic_error(std::string(window.name) + " has no control that takes the focus");
    // Only the first row is tried: if no widget was made for it, ChildNamed throws and does not go
    // on to the next row.
    return ChildNamed<QWidget>(client, order.front()->name);
}

void NameWindow(QWidget& window, const WindowLayout& layout) {
    window.setObjectName(QString::fromUtf8(layout.name));
    window.setWindowTitle(QString::fromUtf8(layout.caption));
    KeepLayoutFont(window);
}

void KeepLayoutFont(QWidget& window) {
    // Set on the window itself, its controls and menu bar inherit it: a desktop's platform
    // theme replaces the application's font, and the fonts of classes such as QMenuBar, with
    // its own, in which the captions laid out in twips no longer fit.
    window.setFont(DefaultUiFont());
}

// The menu bar owns the actions; the result holds plain pointers to them and is usable only while
// the bar exists.
MenuCommands AddMenuCommands(QMenuBar& bar, const WindowLayout& layout) {
    MenuCommands commands;
    commands.window_ = layout.name;
    for (const MenuCommand& command : layout.menu) {
        QAction* action = bar.addAction(QString::fromUtf8(command.caption));
        action->setObjectName(QString::fromUtf8(command.name));
        commands.made_.emplace_back(command.name, action);
    }
    return commands;
}

QAction& MenuCommands::operator[](MenuKey key) const {
    for (const auto& [name, action] : made_)
        if (name == ControlName(key)) return *action;
    throw std::logic_error(std::string(window_) + " has no menu command named " + std::string(ControlName(key)));
}

void ThrowMissingChild(const QObject& parent, std::string_view name, const char* className) {
    const auto* widget = qobject_cast<const QWidget*>(&parent);
    // For a widget the message names its top-level window, which says more than an inner container
    // would; other objects are named themselves.
    const QString owner = (widget ? widget->window() : &parent)->objectName();
    throw std::logic_error(owner.toStdString() + " has no " + className + " named " + std::string(name));
}

void PlaceOnScreen(QWidget& window, const QWidget& client, const WindowLayout& layout) {
    // The window's own parts above the client area (a menu bar) come on top of its height.
    const auto* main = qobject_cast<const QMainWindow*>(&window);
    // A menu bar can wrap onto more lines in a narrow window, so its height is asked for at the
    // client's width. A client of 600 by 400 under a 22-pixel bar needs a window of 600 by 422.
    const int above = main && main->menuWidget() ? main->menuWidget()->heightForWidth(client.width()) : 0;
    window.resize(client.width(), client.height() + above);
    // Lays the window out now instead of when the event loop next runs; placeWindow needs the
    // client's real offset inside the window.
    if (QLayout* frame = window.layout()) frame->activate();
    placeWindow(window, client, layout, LogicalDpi(&window));
    // Owned by the window, so nothing here deletes it. Each call adds another watcher, so call
    // this once per window.
    new FramePlacement(window, client, layout);
}

}  // namespace rocket
