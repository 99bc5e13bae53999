// The thrust curve of a motor read from a file: thrust in N against time in s, with the
// average thrust over the burn as a dashed line. Drawn in the painter's font and pen colour,
// so the same drawing serves the card on screen, in any palette, and its page on paper; its
// lines are sized by the font, so they keep their weight at any resolution.
#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

#include "ui/card/flight_card.h"

class QPainter;

namespace rocket {

// Draws `curve` with its axes, ticks and axis titles into `area`; draws nothing where the
// curve has no thrust or no burn time, or the area cannot hold a plot.
void PaintThrustCurve(QPainter& painter, const QRectF& area, const CardCurve& curve);

// The curve in words, for a screen reader: its peak and its average over the burn.
QString ThrustCurveSummary(const CardCurve& curve);

class ThrustCurvePlot final : public QWidget {
public:
    explicit ThrustCurvePlot(QWidget* parent = nullptr);

    // Shows `curve`; without one the plot draws nothing and works out nothing.
    void setCurve(std::optional<CardCurve> curve);
    const std::optional<CardCurve>& curve() const { return curve_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<CardCurve> curve_;
};

}  // namespace rocket
