/*
 * Draws a motor's thrust over its burning time, with round ticks on both axes, a grid, the average
 * as a dashed line and a key for it. PaintThrustCurve works on whatever painter it is given and
 * measures everything in line heights of that painter's font, so one drawing suits screen and
 * paper. Its colour comes from the painter's pen, which the caller sets first. The widget keeps
 * one curve, ignores an equal one, and otherwise renews its spoken description and asks for a
 * repaint.
 */
#include "ui/card/qt/thrust_curve_plot.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/numbers.h"

namespace rocket {
namespace {

QString textOf(const std::string& text) { return QString::fromStdString(text); }

// Round ticks from 0: steps of 1, 2 or 5 times a power of ten, about five of them, the last
// at or above the highest value.
struct RoundScale {
    double step = 1.0;
    int ticks = 1;     // after the 0
    int decimals = 0;  // what the step's labels need
    double top() const { return step * ticks; }
    QString label(int tick) const { return textOf(FixedText(step * tick, decimals)); }
};

// Needs a finite value above 0, since it takes logarithms. For 27 the rough step is 5.4, which
// rounds up to 10: three ticks, up to 30. For 1.8 it is 0.36, which becomes 0.5: four ticks, up to
// 2.0, labelled with one decimal.
RoundScale roundScale(double highest) {
    const double rough = highest / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double fraction = rough / power;
    const double step = (fraction <= 1.0 ? 1.0 : fraction <= 2.0 ? 2.0 : fraction <= 5.0 ? 5.0 : 10.0) * power;
    // The tolerance keeps a value that is a whole number of steps from getting one more.
    const int ticks = std::max(1, static_cast<int>(std::ceil(highest / step - 1e-9)));
    // A step of 0.5 has a logarithm of about -0.3, whose floor of -1 gives one decimal; steps of 1
    // and more give none. The tolerance guards steps such as 0.1, whose logarithm may come out
    // just below a whole number.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    return {step, ticks, decimals};
}

struct Peak {
    double thrust = 0.0;
    double time = 0.0;
};

// The first of several equal peaks counts. Without a thrust above 0 the result is 0 at time 0.
Peak peakOf(const CardCurve& curve) {
    Peak peak;
    for (const ThrustPoint& point : curve.points) {
        if (point.thrust > peak.thrust) peak = {point.thrust, point.time};
    }
    return peak;
}

QString averageLabel(const CardCurve& curve) {
    return QStringLiteral("average %1 N").arg(textOf(FixedText(curve.averageThrust, 2)));
}

// Scales the colour's own alpha instead of replacing it, so ink that is already translucent gets
// fainter still.
QColor faded(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(colour.alphaF() * alpha));
    return colour;
}

}  // namespace

void PaintThrustCurve(QPainter& painter, const QRectF& area, const CardCurve& curve) {
    // The axis has to hold both the burn time, where the average line ends, and the last point,
    // which may lie beyond it.
    double lastTime = curve.burnTime;
    for (const ThrustPoint& point : curve.points) lastTime = std::max(lastTime, point.time);
    const double highest = std::max(peakOf(curve).thrust, curve.averageThrust);
    // Nothing is drawn without points or a positive scale. The comparisons are negated so that a
    // NaN, which fails every comparison, ends here as well.
    if (curve.points.empty() || !(highest > 0.0) || !(curve.burnTime > 0.0) || !std::isfinite(highest) ||
        !std::isfinite(lastTime)) {
        return;
    }
    // Some room above the highest thrust, so that a flat curve does not run along the top.
    const RoundScale thrust = roundScale(highest * 1.08);
    const RoundScale time = roundScale(lastTime);

    const QFontMetricsF metrics(painter.font(), painter.device());
    const double line = metrics.height();
    const double tick = 0.3 * line;
    double thrustLabels = 0.0;
    for (int i = 0; i <= thrust.ticks; ++i) {
        thrustLabels = std::max(thrustLabels, metrics.horizontalAdvance(thrust.label(i)));
    }
    // The last label is centred on the plot's right edge, so half of it needs room beyond.
    const double lastTimeLabel = metrics.horizontalAdvance(time.label(time.ticks));
    // Left of the plot the axis title turned upright, then the tick labels; below it the tick
    // labels, then the title; above it one line for the average's key.
    const QRectF plot(
        QPointF(area.left() + 1.5 * line + thrustLabels + tick, area.top() + 1.5 * line),
        QPointF(area.right() - std::max(lastTimeLabel / 2.0, 0.5 * line), area.bottom() - (tick + 2.4 * line)));
    // Too little room for a readable plot leaves the area blank. This return, like the one above,
    // comes before the painter is saved or changed.
    if (plot.width() < 4.0 * line || plot.height() < 2.5 * line) return;
    const auto x = [&](double seconds) { return plot.left() + seconds / time.top() * plot.width(); };
    // Device coordinates grow downwards, so thrust is taken off the bottom edge: 15 N on a scale
    // up to 30 lies at half the height.
    const auto y = [&](double newtons) { return plot.bottom() - newtons / thrust.top() * plot.height(); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Read before the pens below replace the caller's.
    const QColor ink = painter.pen().color();

    painter.setPen(QPen(faded(ink, 0.18), line / 24.0));
    for (int i = 1; i <= thrust.ticks; ++i) {
        painter.drawLine(QPointF(plot.left(), y(thrust.step * i)), QPointF(plot.right(), y(thrust.step * i)));
    }
    for (int i = 1; i <= time.ticks; ++i) {
        painter.drawLine(QPointF(x(time.step * i), plot.top()), QPointF(x(time.step * i), plot.bottom()));
    }

    QPolygonF trace;
    // A curve whose first point comes after ignition is drawn up from the origin.
    if (curve.points.front().time > 0.0) trace << QPointF(x(0.0), y(0.0));
    for (const ThrustPoint& point : curve.points) trace << QPointF(x(point.time), y(point.thrust));
    QPolygonF underTrace = trace;
    // Two corners on the time axis close the trace into an area. It is filled before the axes and
    // the trace, which then lie on top of it.
    underTrace << QPointF(trace.back().x(), plot.bottom()) << QPointF(trace.front().x(), plot.bottom());
    painter.setPen(Qt::NoPen);
    painter.setBrush(faded(ink, 0.1));
    painter.drawPolygon(underTrace);
    painter.setBrush(Qt::NoBrush);

    const QPen axisPen(ink, line / 18.0, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(axisPen);
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    for (int i = 0; i <= thrust.ticks; ++i) {
        const double at = y(thrust.step * i);
        painter.drawLine(QPointF(plot.left() - tick, at), QPointF(plot.left(), at));
        const QRectF label(area.left(), at - line / 2.0, plot.left() - tick - 0.25 * line - area.left(), line);
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, thrust.label(i));
    }
    for (int i = 0; i <= time.ticks; ++i) {
        const double at = x(time.step * i);
        painter.drawLine(QPointF(at, plot.bottom()), QPointF(at, plot.bottom() + tick));
        const QRectF label(at - 4.0 * line, plot.bottom() + tick + 0.15 * line, 8.0 * line, line);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, time.label(i));
    }
    painter.drawText(QRectF(plot.left(), area.bottom() - line, plot.width(), line),
                     Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip, QStringLiteral("Time (s)"));
    painter.save();
    // Centred on the axis, and running past its ends where the plot is low.
    painter.translate(area.left(), plot.center().y());
    // After the turn x runs up the page and y to the right, so a box from 0 to one line height is
    // the strip along the area's left edge.
    painter.rotate(-90.0);
    painter.drawText(QRectF(-area.height() / 2.0, 0.0, area.height(), line),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, QStringLiteral("Thrust (N)"));
    painter.restore();

    QPen tracePen(ink, line / 9.0);
    // Round joins keep a sharp thrust spike from growing a long mitred tip above its real value.
    tracePen.setJoinStyle(Qt::RoundJoin);
    tracePen.setCapStyle(Qt::RoundCap);
    painter.setPen(tracePen);
    painter.drawPolyline(trace);

    // The average over the burn, and its key above the plot's right end, where no curve runs.
    painter.setPen(QPen(ink, line / 14.0, Qt::DashLine, Qt::FlatCap));
    if (curve.averageThrust > 0.0) {
        const double at = y(curve.averageThrust);
        painter.drawLine(QPointF(x(0.0), at), QPointF(x(curve.burnTime), at));
    }
    const QString key = averageLabel(curve);
    const double keyWidth = metrics.horizontalAdvance(key);
    // The key is a dash of 1.5 lines, a gap of half a line and the text. With lines of 16 and a
    // text 120 wide it starts 152 left of the plot's right end, but never left of the plot.
    const double keyLeft = std::max(plot.left(), plot.right() - keyWidth - 2.0 * line);
    const double keyMiddle = area.top() + 0.5 * line;
    painter.drawLine(QPointF(keyLeft, keyMiddle), QPointF(keyLeft + 1.5 * line, keyMiddle));
    painter.setPen(ink);
    painter.drawText(QRectF(keyLeft + 2.0 * line, area.top(), keyWidth + line, line),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, key);
    painter.restore();
}

QString ThrustCurveSummary(const CardCurve& curve) {
    const Peak peak = peakOf(curve);
    return QStringLiteral("Thrust curve: peak %1 N at %2 s, average %3 N over %4 s")
        .arg(textOf(FixedText(peak.thrust, 1)), textOf(FixedText(peak.time, 2)),
             textOf(FixedText(curve.averageThrust, 2)), textOf(GeneralText(curve.burnTime)));
}

ThrustCurvePlot::ThrustCurvePlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ThrustCurvePlot"));
    setAccessibleName(QStringLiteral("Thrust Curve"));
}

namespace {

// Exact comparison is enough, since the question is whether the same numbers came again. The sizes
// are compared before the loop, which keeps the index within both lists.
bool sameCurve(const std::optional<CardCurve>& a, const std::optional<CardCurve>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->averageThrust != b->averageThrust || a->burnTime != b->burnTime || a->points.size() != b->points.size())
        return false;
    for (std::size_t i = 0; i < a->points.size(); ++i)
        if (a->points[i].time != b->points[i].time || a->points[i].thrust != b->points[i].thrust) return false;
    return true;
}

}  // namespace

void ThrustCurvePlot::setCurve(std::optional<CardCurve> curve) {
    // Every Calculate hands the card its motor's curve again; a plot of the same curve stands.
    if (sameCurve(curve_, curve)) return;
    // Moved in before the description is made, which is read from curve_; without a curve the
    // description is cleared.
    curve_ = std::move(curve);
    setAccessibleDescription(curve_ ? ThrustCurveSummary(*curve_) : QString());
    update();
}

// With lines of 16 this is 288 by 128. Less the margins and the room for labels, the plot is about
// 53 high, above the 40 that PaintThrustCurve asks for.
QSize ThrustCurvePlot::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {18 * line, 8 * line};
}

QSize ThrustCurvePlot::sizeHint() const {
    const int line = fontMetrics().height();
    return {24 * line, 11 * line};
}

void ThrustCurvePlot::paintEvent(QPaintEvent* /*event*/) {
    if (!curve_) return;
    QPainter painter(this);
    // The pen's colour becomes the ink of the whole plot, so it follows the window's text colour.
    painter.setPen(palette().color(QPalette::WindowText));
    const double margin = fontMetrics().height() / 4.0;
    PaintThrustCurve(painter, QRectF(rect()).adjusted(margin, margin, -margin, -margin), *curve_);
}

}  // namespace rocket
