/*
 * Turns a window's table rows into child widgets at fixed pixel rectangles and then positions the
 * finished window. BuildWindowContents makes and names the widgets first, then finds them again by
 * object name to chain the tab order, and FirstInTabOrder repeats that lookup later. The names
 * therefore have to be set before the chaining and be distinct within a client. Lengths in twips
 * are converted with the dpi the caller passes, so building and placing need the same value.
 */
#include "ui/layouts/layout_builder.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include "ui/layouts/wrapping_button.h"

namespace rocket {
namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Sans-serif families close to the classic 8-point dialog font, in order of preference.
const QStringList kSansFallbacks{"Liberation Sans", "Arimo", "DejaVu Sans", "Nimbus Sans"};

// Null means the row gets no widget; BuildWindowContents skips such rows.
QWidget* createControl(const ControlLayout& control, QWidget& client, const ChartFactory& makeChart) {
    switch (control.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(qt(control.text), &client);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFocusPolicy(Qt::NoFocus);
        label->setMargin(0);
        label->setIndent(0);
        return label;
    }
    case ControlKind::TextBox: {
        auto* box = new QLineEdit(qt(control.text), &client);
        box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        box->setFocusPolicy(Qt::StrongFocus);
        return box;
    }
    case ControlKind::PushButton: {
        auto* button = new WrappingButton(qt(control.text), &client);
        button->setFocusPolicy(Qt::StrongFocus);
        return button;
    }
    case ControlKind::Chart: {
        // Calling an empty std::function would throw std::bad_function_call.
        if (!makeChart) return nullptr;
        QWidget* chart = makeChart(control, client);
        if (chart) {
            // The factory may have used another parent or none; as a direct child the chart
            // belongs to the client and is found by the direct-children lookups.
            chart->setParent(&client);
            chart->setFocusPolicy(Qt::StrongFocus);
        }
        return chart;
    }
    case ControlKind::FileDialog: return nullptr;
    }
    return nullptr;
}

}  // namespace

double LogicalDpi(const QWidget* widget) {
    const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

// At 96 DPI a rectangle 1500 by 300 twips in size becomes 100 by 20 pixels.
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
    // The fractional size needs setPointSizeF, as setPointSize takes whole points: 7.5 * 96 / 72 =
    // 10 pixels.
    font.setPointSizeF(7.5);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont TableFont(const FontSpec& spec) {
    QStringList families{qt(spec.family)};
    families += kSansFallbacks;
    QFont font(families);
    font.setPointSize(spec.pointSize);
    // The number is cast, not converted, so the table must use QFont's own scale, where 400 is
    // normal and 700 is bold.
    font.setWeight(static_cast<QFont::Weight>(spec.weight));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

std::vector<QWidget*> BuildWindowContents(const WindowLayout& window, QWidget& client, double dpi,
                                          const ChartFactory& makeChart) {
    client.setFixedSize(ClientPixelSize(window, dpi));
    std::vector<QWidget*> labels;
    for (const ControlLayout& control : window.controls) {
        QWidget* widget = createControl(control, client, makeChart);
        if (!widget) continue;
        widget->setObjectName(qt(control.name));
        widget->setAccessibleName(QString::fromStdString(AccessibleName(window, control)));
        widget->setGeometry(PixelRect(control.rect, dpi));
        if (control.font) widget->setFont(TableFont(*control.font));
        if (control.kind == ControlKind::Label) labels.push_back(widget);
    }

    std::vector<QWidget*> created;
    // A row without a widget is not found and drops out, so its neighbours are chained to each
    // other.
    for (const ControlLayout* control : FocusOrder(window))
        if (auto* widget = client.findChild<QWidget*>(qt(control->name), Qt::FindDirectChildrenOnly))
            created.push_back(widget);
    // setTabOrder puts the second widget right after the first, so the pairs run front to back:
    // (A, B), then (B, C).
    for (std::size_t i = 1; i < created.size(); ++i) QWidget::setTabOrder(created[i - 1], created[i]);
    created.insert(created.end(), labels.begin(), labels.end());
    return created;
}

QWidget* FirstInTabOrder(const WindowLayout& window, QWidget& client) {
    for (const ControlLayout* control : FocusOrder(window))
        if (auto* widget = client.findChild<QWidget*>(qt(control->name), Qt::FindDirectChildrenOnly))
            return widget;
    return nullptr;
}

void PlaceWindow(QWidget& window, const QWidget& client, const WindowLayout& layout, double dpi) {
    if (layout.placement == Placement::ClientOrigin) {
        const QPoint target(TwipsToPixels(layout.originLeft, dpi), TwipsToPixels(layout.originTop, dpi));
        // move() takes the frame's corner, so the client's offset in the window and the frame's
        // thickness both come off the target: (100, 80) with the client 20 down and a frame of 4
        // left and 30 top gives (96, 30).
        const QPoint clientInWindow = client.mapTo(&window, QPoint(0, 0));
        const QPoint frameOffset = window.geometry().topLeft() - window.frameGeometry().topLeft();
        window.move(target - clientInWindow - frameOffset);
        return;
    }
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // A second monitor's area need not start at 0: from 1920, 1920 wide, an 800-pixel frame goes
    // to 1920 + 560 = 2480.
    const QRect area = screen->geometry();
    const QSize frame = window.frameGeometry().size();
    window.move(area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2);
}

}  // namespace rocket
