#include "ui/card/qt/flight_card_page.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <utility>

#include "ui/card/qt/thrust_curve_plot.h"

namespace rocket {
namespace {

QString textOf(const std::string& text) { return QString::fromStdString(text); }

// The largest body text is a 64th of the page's height: 12 pt on A4, smaller on less paper.
constexpr double kLinesOnAPage = 64.0;
// Each try shrinks the type by what the last one overran, and a little more.
constexpr int kFittingTries = 24;

// The page's type, every size a fraction of the body text's, in pixels of the device.
struct PageFonts {
    QFont body;
    QFont bold;
    QFont note;
    QFont state;
    QFont heading;
    QFont section;
};

QFont sized(const QFont& family, double pixels, const QPaintDevice& device, bool bold = false, bool italic = false) {
    QFont font = family;
    font.setPointSizeF(pixels * 72.0 / device.logicalDpiY());
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

PageFonts fontsAt(const QFont& family, double pixels, const QPaintDevice& device) {
    return {sized(family, pixels, device),
            sized(family, pixels, device, true),
            sized(family, 0.85 * pixels, device, false, true),
            sized(family, pixels, device, false, true),
            sized(family, 1.6 * pixels, device, true),
            sized(family, 1.1 * pixels, device, true)};
}

// A text broken into lines no wider than `width`: between words where it can, inside a word
// that alone is wider.
class WrappedText {
public:
    WrappedText(const QString& text, const QFont& font, QPaintDevice* device, double width)
        : layout_(text, font, device) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout_.setTextOption(option);
        layout_.beginLayout();
        for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0.0, height_));
            height_ += line.height();
        }
        layout_.endLayout();
    }
    double height() const { return height_; }
    void draw(QPainter& painter, const QPointF& topLeft) const { layout_.draw(&painter, topLeft); }

private:
    QTextLayout layout_;
    double height_ = 0.0;
};

struct Extent {
    double height = 0.0;
    double width = 0.0;  // the narrowest the page can be at this size
};

// The columns of the delay table; the last holds the mark of the best delay.
constexpr int kDelayColumns = 4;

QString delayCell(const CardDelay& delay, int column) {
    switch (column) {
    case 0: return textOf(delay.delay);
    case 1: return textOf(delay.fromApogee);
    case 2: return textOf(delay.ejectionSpeed);
    default: return delay.best ? QStringLiteral("best") : QString();
    }
}

const QString kDelayHeaders[kDelayColumns] = {QStringLiteral("Delay"), QStringLiteral("From Apogee"),
                                              QStringLiteral("Speed at Ejection"), QString()};

// The card laid out top down with body text `pixels` high, measured, and drawn as well
// where `draw` is set. The thrust curve takes the room left below the rest, within limits.
class PageFlow {
public:
    PageFlow(QPainter& painter, const QRectF& area, const QFont& family, double pixels, bool draw)
        : painter_(painter),
          device_(*painter.device()),
          area_(area),
          fonts_(fontsAt(family, pixels, device_)),
          line_(QFontMetricsF(fonts_.body, &device_).lineSpacing()),
          draw_(draw),
          y_(area.top()) {}

    Extent layOut(const FlightCard& card, const QString& date) {
        put(QStringLiteral("Rocket Altitude Flight Card"), fonts_.heading);
        put(date, fonts_.body);
        y_ += 0.4 * line_;
        rule();
        y_ += 0.6 * line_;
        if (!card.state.empty()) {
            put(textOf(card.state), fonts_.state);
            y_ += 0.5 * line_;
        }
        values(card.values);
        if (!card.delays.empty()) {
            y_ += 0.8 * line_;
            put(textOf(card.delaysHeading), fonts_.section);
            y_ += 0.2 * line_;
            delays(card.delays);
        }
        // The flags, or in a card for a flight that was flown, that there are none.
        if (!card.flags.empty() || card.state.empty()) {
            y_ += 0.8 * line_;
            put(QStringLiteral("Flags"), fonts_.section);
            y_ += 0.2 * line_;
            if (card.flags.empty()) put(QStringLiteral("None."), fonts_.body);
            for (const std::string& flag : card.flags) {
                put(textOf(flag), fonts_.body);
                y_ += 0.1 * line_;
            }
        }
        if (card.curve) {
            y_ += 0.8 * line_;
            put(QStringLiteral("Thrust Curve"), fonts_.section);
            y_ += 0.3 * line_;
            curve(*card.curve);
        }
        return {y_ - area_.top(), widest_};
    }

private:
    // A block of text at `left`, `width` wide, at the current height; its height.
    double block(const QString& text, const QFont& font, double left, double top, double width) {
        const WrappedText wrapped(text, font, &device_, width);
        if (draw_) wrapped.draw(painter_, QPointF(left, top));
        return wrapped.height();
    }
    void put(const QString& text, const QFont& font) { y_ += block(text, font, area_.left(), y_, area_.width()); }
    double advance(const QString& text, const QFont& font) const {
        // A little over the text's own width, so that its block never breaks it.
        return QFontMetricsF(font, &device_).horizontalAdvance(text) + 0.05 * line_;
    }
    void rule() {
        if (draw_) {
            painter_.setPen(QPen(painter_.pen().color(), line_ / 20.0, Qt::SolidLine, Qt::FlatCap));
            painter_.drawLine(QPointF(area_.left(), y_), QPointF(area_.right(), y_));
        }
    }

    // Each caption in one column, its text and note beside it in the other.
    void values(const std::vector<CardValue>& values) {
        double captions = 0.0;
        for (const CardValue& value : values) {
            captions = std::max(captions, advance(textOf(value.caption), fonts_.bold));
        }
        const double gap = 1.2 * line_;
        const double textLeft = area_.left() + captions + gap;
        const double textWidth = area_.right() - textLeft;
        // The texts need room for a dozen words a line.
        widest_ = std::max(widest_, captions + gap + 16.0 * line_);
        for (const CardValue& value : values) {
            const double caption = block(textOf(value.caption), fonts_.bold, area_.left(), y_, captions);
            double text = block(textOf(value.text), fonts_.body, textLeft, y_, textWidth);
            if (!value.note.empty()) text += block(textOf(value.note), fonts_.note, textLeft, y_ + text, textWidth);
            y_ += std::max(caption, text) + 0.2 * line_;
        }
    }

    void delays(const std::vector<CardDelay>& delays) {
        double widths[kDelayColumns] = {};
        for (int column = 0; column < kDelayColumns; ++column) {
            widths[column] = advance(kDelayHeaders[column], fonts_.bold);
            for (const CardDelay& delay : delays) {
                widths[column] = std::max(widths[column], advance(delayCell(delay, column), fonts_.bold));
            }
        }
        const double gap = 1.5 * line_;
        double lefts[kDelayColumns] = {area_.left()};
        for (int column = 1; column < kDelayColumns; ++column) {
            lefts[column] = lefts[column - 1] + widths[column - 1] + gap;
        }
        widest_ = std::max(widest_, lefts[kDelayColumns - 1] + widths[kDelayColumns - 1] - area_.left());

        const auto row = [&](const QFont& font, const auto& cell) {
            double height = 0.0;
            for (int column = 0; column < kDelayColumns; ++column) {
                height = std::max(height, block(cell(column), font, lefts[column], y_, widths[column]));
            }
            y_ += height;
        };
        row(fonts_.bold, [](int column) { return kDelayHeaders[column]; });
        y_ += 0.15 * line_;
        rule();
        y_ += 0.15 * line_;
        for (const CardDelay& delay : delays) {
            row(delay.best ? fonts_.bold : fonts_.body, [&delay](int column) { return delayCell(delay, column); });
            y_ += 0.1 * line_;
        }
    }

    // At least a dozen lines high and as wide as the page; higher where the page has room.
    void curve(const CardCurve& curve) {
        const double lowest = 12.0 * line_;
        const double height = draw_ ? std::clamp(area_.bottom() - y_, lowest, 22.0 * line_) : lowest;
        widest_ = std::max(widest_, 24.0 * line_);
        if (draw_) {
            painter_.save();
            painter_.setFont(fonts_.body);
            PaintThrustCurve(painter_, QRectF(area_.left(), y_, area_.width(), height), curve);
            painter_.restore();
        }
        y_ += height;
    }

    QPainter& painter_;
    QPaintDevice& device_;
    QRectF area_;
    PageFonts fonts_;
    double line_;
    bool draw_;
    double y_;
    double widest_ = 0.0;
};

}  // namespace

bool PaintFlightCardPage(QPainter& painter, const QRect& area, const FlightCard& card, const QString& date) {
    if (area.isEmpty() || painter.device() == nullptr) return false;
    const QRectF page(area);
    const QFont family = painter.font();
    double pixels = page.height() / kLinesOnAPage;
    for (int tries = 0; tries < kFittingTries; ++tries) {
        const Extent needed = PageFlow(painter, page, family, pixels, false).layOut(card, date);
        if (needed.height <= page.height() && needed.width <= page.width()) break;
        const double room = std::min(page.height() / needed.height, page.width() / needed.width);
        pixels *= std::min(0.97, 0.995 * room);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Paper is white: the page is printed in black, whatever the window's colours.
    painter.setPen(QColor(Qt::black));
    PageFlow(painter, page, family, pixels, true).layOut(card, date);
    painter.restore();
    return true;
}

FlightCardPage::FlightCardPage(QObject* window) : PrintPage(window) {}

void FlightCardPage::setCard(FlightCard card, QString date) {
    card_ = std::move(card);
    date_ = std::move(date);
}

bool FlightCardPage::paint(QPainter& painter, const QRect& area) {
    return PaintFlightCardPage(painter, area, card_, date_);
}

}  // namespace rocket
