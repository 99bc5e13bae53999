#include "ui/charts/qt/chart_curve_readout.h"

#include <QBrush>
#include <QChartView>
#include <QEvent>
#include <QGraphicsEllipseItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QToolTip>
#include <QValueAxis>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ui/charts/chart_hover_text.h"
#include "ui/charts/chart_nearest_curve.h"
#include "ui/charts/qt/chart_content.h"

namespace rocket {

namespace {

constexpr double kMarkerRadius = 4.0;
// Above the curves and the legend.
constexpr double kMarkerZ = 1000.0;
// The note stays for as long as the pointer rests near the curve.
constexpr int kShownWhileResting = std::numeric_limits<int>::max();

// The marker draws nothing while the chart is drawn for paper or an image.
class ReadoutMarker final : public QGraphicsEllipseItem {
public:
    explicit ReadoutMarker(PlannedChart& chart)
        : QGraphicsEllipseItem(-kMarkerRadius, -kMarkerRadius, 2 * kMarkerRadius, 2 * kMarkerRadius, &chart),
          chart_(chart) {}

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override {
        if (!chart_.isOnPaper()) QGraphicsEllipseItem::paint(painter, option, widget);
    }

private:
    PlannedChart& chart_;
};

// The shown curves in the chart's coordinates, which are the view's pixels; a hidden curve
// has no points.
std::vector<PixelPolyline> shownPolylines(PlannedChart& chart) {
    std::vector<PixelPolyline> lines;
    for (QLineSeries* curve : chart.curves()) {
        PixelPolyline& line = lines.emplace_back();
        if (!curve->isVisible()) continue;
        for (const QPointF& value : curve->points()) {
            const QPointF at = chart.mapToPosition(value, curve);
            line.push_back({at.x(), at.y()});
        }
    }
    return lines;
}

}  // namespace

CurveReadout::CurveReadout(QChartView& view, PlannedChart& chart)
    : QObject(&view), view_(view), viewport_(view.viewport()), chart_(chart), marker_(new ReadoutMarker(chart)) {
    marker_->setZValue(kMarkerZ);
    marker_->setVisible(false);
    marker_->setAcceptedMouseButtons(Qt::NoButton);
    viewport_->setMouseTracking(true);
    viewport_->installEventFilter(this);
}

bool CurveReadout::eventFilter(QObject* watched, QEvent* event) {
    if (watched != viewport_) return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() == Qt::NoButton) follow(move->position().toPoint());
        break;
    }
    case QEvent::ToolTip:
        // Where the pointer rests the scene would show the tooltip of the item under it, and
        // with none, as no item of a chart has one, take the readout's note away.
        return marker_->isVisible();
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel: hide(); break;
    default: break;
    }
    return false;
}

void CurveReadout::follow(const QPoint& pointer) {
    const QPointF at = chart_.mapFromScene(view_.mapToScene(pointer));
    const std::optional<NearestPoint> nearest = NearestCurvePoint({at.x(), at.y()}, shownPolylines(chart_), kReach);
    if (!nearest) {
        hide();
        return;
    }
    QLineSeries& curve = *chart_.curves().at(nearest->curve);
    const QPointF onCurve(nearest->point.x, nearest->point.y);
    marker_->setPos(onCurve);
    marker_->setBrush(curve.pen().color());
    marker_->setPen(QPen(chart_.backgroundBrush().color(), 1.0));
    marker_->setVisible(true);
    const QPointF value = chart_.mapToValue(onCurve, &curve);
    const std::string text = CurveHoverText(curve.name().toStdString(), chart_.weightAxis()->titleText().toStdString(),
                                            value.x(), chart_.valueAxis()->titleText().toStdString(), value.y());
    QToolTip::showText(view_.viewport()->mapToGlobal(pointer), QString::fromStdString(text), view_.viewport(), QRect(),
                       kShownWhileResting);
}

void CurveReadout::hide() {
    if (!marker_->isVisible()) return;
    marker_->setVisible(false);
    QToolTip::hideText();
}

}  // namespace rocket
