// The legend of a chart as it is drawn: every label's text and where it lies, read from the
// legend's own graphics items, so that a test sees what a person sees.
#pragma once

#include <gtest/gtest.h>

#include <QChartView>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QStringList>

#include <string>
#include <vector>

#include "ui/charts/qt/chart_content.h"

namespace rocket::test {

// The heading and the 22 CDA labels, top to bottom and column by column.
inline const QStringList kLegendLabels{"CDA",  "0.05", "0.1", "0.15", "0.2", "0.25", "0.3",  "0.4",
                                       "0.5",  "0.6",  "0.7", "0.8",  "0.9", "1",    "1.25", "1.5",
                                       "1.75", "2",    "2.5", "3",    "5",   "7.5",  "10"};

struct DrawnLabel {
    QString text;
    QRectF rect;  // in the chart's scene
};

inline void collectLabels(const QGraphicsItem& item, std::vector<DrawnLabel>& labels) {
    for (const QGraphicsItem* child : item.childItems()) {
        if (!child->isVisible()) continue;
        if (const auto* text = qgraphicsitem_cast<const QGraphicsTextItem*>(child)) {
            labels.push_back({text->toPlainText(), text->sceneBoundingRect()});
        }
        collectLabels(*child, labels);
    }
}

inline std::vector<DrawnLabel> drawnLegendLabels(const PlannedChart& chart) {
    std::vector<DrawnLabel> labels;
    collectLabels(*chart.legend(), labels);
    return labels;
}

// Where `label` is drawn, in the view's pixels; empty when it is not drawn.
inline QRect labelInView(const QChartView& view, const QString& label) {
    const auto* chart = static_cast<const PlannedChart*>(view.chart());
    for (const DrawnLabel& drawn : drawnLegendLabels(*chart)) {
        if (drawn.text == label) return view.mapFromScene(drawn.rect).boundingRect();
    }
    return {};
}

// What of the chart the view shows, in the chart's scene.
inline QRectF visibleChart(const QChartView& view) {
    return view.mapToScene(view.viewport()->rect()).boundingRect() & view.chart()->geometry();
}

// Every one of kLegendLabels is drawn once and in full: the whole label inside the legend
// (which clips what crosses its edge) and inside what the view shows, no two overlap, and
// the heading stands alone on the top row.
inline void expectWholeLegend(const QChartView& view, const std::string& where) {
    const auto* chart = static_cast<const PlannedChart*>(view.chart());
    const std::vector<DrawnLabel> labels = drawnLegendLabels(*chart);
    QStringList seen;
    for (const DrawnLabel& label : labels) seen << label.text;
    EXPECT_EQ(seen, kLegendLabels) << where;
    const QRectF legend = chart->legend()->sceneBoundingRect();
    const QRectF visible = visibleChart(view);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const DrawnLabel& label = labels[i];
        const std::string what = where + ", label " + label.text.toStdString();
        EXPECT_TRUE(legend.contains(label.rect)) << what << " is cut by the legend's edge";
        EXPECT_TRUE(visible.contains(label.rect)) << what << " lies outside what the window shows";
        EXPECT_FALSE(label.rect.intersects(chart->plotArea())) << what << " lies on the plot";
        if (i > 0) {
            EXPECT_GE(label.rect.top(), labels.front().rect.bottom()) << what << " is on the heading's row";
        }
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(label.rect.intersects(labels[j].rect)) << what << " overlaps " << labels[j].text.toStdString();
        }
    }
}

}  // namespace rocket::test
