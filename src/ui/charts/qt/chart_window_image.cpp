#include "ui/charts/qt/chart_window_image.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QPainter>

#include <algorithm>

#include "ui/charts/qt/chart_content.h"
#include "ui/charts/qt/chart_paper_look.h"
#include "ui/charts/qt/chart_window.h"

namespace rocket {

bool PaintWindowImage(ChartWindow& window, QPainter& painter, const QRect& area) {
    window.prepareImage();
    const QWidget& image = window.clientArea();
    const QSize imageSize = image.size();
    if (imageSize.isEmpty() || area.isEmpty()) return false;
    const double scale = std::min(static_cast<double>(area.width()) / imageSize.width(),
                                  static_cast<double>(area.height()) / imageSize.height());
    const QSizeF scaled(imageSize.width() * scale, imageSize.height() * scale);
    painter.save();
    painter.translate(area.left() + (area.width() - scaled.width()) / 2.0,
                      area.top() + (area.height() - scaled.height()) / 2.0);
    painter.scale(scale, scale);
    PlannedChart& chart = window.chart();
    const PaperLook paper(chart);
    painter.fillRect(QRect(QPoint(0, 0), imageSize), paper.pageColour(image.palette().color(QPalette::Window)));
    // Straight from the scene: the view of a window never shown has no viewport size yet.
    chart.scene()->render(&painter, QRectF(window.chartView().geometry()), chart.geometry(),
                          Qt::IgnoreAspectRatio);
    painter.restore();
    return true;
}

ChartWindowPage::ChartWindowPage(ChartWindow& window) : PrintPage(&window), window_(window) {}

bool ChartWindowPage::paint(QPainter& painter, const QRect& area) { return PaintWindowImage(window_, painter, area); }

}  // namespace rocket
