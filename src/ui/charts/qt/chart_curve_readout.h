// The readout of the curve nearest the pointer: while the pointer is within a few pixels of
// a shown curve, a small marker stands on that curve's nearest point and a note beside the
// pointer names the curve's CDA, the liftoff weight and the value there. It follows the
// pointer along the curve, stays while the pointer rests, and goes when the pointer leaves
// every curve or the chart.
#pragma once

#include <QObject>
#include <QPoint>

class QChartView;
class QEvent;
class QGraphicsEllipseItem;

namespace rocket {

class PlannedChart;

class CurveReadout final : public QObject {
public:
    // How far from a curve, in pixels, the pointer still reads it.
    static constexpr double kReach = 6.0;

    // Follows the pointer over `view`, which shows `chart`; a child of the view.
    CurveReadout(QChartView& view, PlannedChart& chart);

    // The marker on the curve read; hidden while nothing is read. Never drawn on paper.
    const QGraphicsEllipseItem& marker() const { return *marker_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(const QPoint& pointer);  // in the view's viewport
    void hide();

    QChartView& view_;
    // Kept from the start: while the view is destroyed its viewport still has events, and the
    // view can no longer be asked for it.
    QWidget* viewport_;
    PlannedChart& chart_;
    QGraphicsEllipseItem* marker_ = nullptr;
};

}  // namespace rocket
