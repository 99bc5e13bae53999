#include "ui/charts/qt/chart_window_image.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>

#include "ui/charts/qt/chart_content.h"
#include "ui/charts/qt/chart_paper_look.h"
#include "ui/charts/qt/chart_window.h"

namespace rocket {
namespace {

// The colour around the chart in the window, which its rounded corners let through.
QColor marginColour(const ChartWindow& window) { return window.clientArea().palette().color(QPalette::Window); }

// The chart into `target` of the painter's device, in the colours of the paper look around
// it, straight from the scene: the view of a
// window never shown has no viewport size yet.
void renderChart(ChartWindow& window, QPainter& painter, const QRectF& target) {
    QChart& chart = window.chart();
    chart.scene()->render(&painter, target, chart.geometry(), Qt::IgnoreAspectRatio);
}

// The chart alone, filling a device of the chart view's size, drawn as the view draws it.
void paintChartAlone(ChartWindow& window, QPainter& painter) {
    const QRectF whole(QPointF(0, 0), QSizeF(window.chartView().size()));
    painter.setRenderHints(window.chartView().renderHints());
    const PaperLook paper(window.chart());
    painter.fillRect(whole, paper.pageColour(marginColour(window)));
    renderChart(window, painter, whole);
}

}  // namespace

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
    const PaperLook paper(window.chart());
    painter.fillRect(QRect(QPoint(0, 0), imageSize), paper.pageColour(marginColour(window)));
    renderChart(window, painter, QRectF(window.chartView().geometry()));
    painter.restore();
    return true;
}

QImage ChartImage(ChartWindow& window, double pixelRatio) {
    window.prepareImage();
    const QSize size = window.chartView().size();
    if (size.isEmpty()) return {};
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.setDevicePixelRatio(pixelRatio);
    QPainter painter(&image);
    paintChartAlone(window, painter);
    return image;
}

QByteArray ChartSvg(ChartWindow& window) {
    window.prepareImage();
    const QSize size = window.chartView().size();
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&document);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // The screen's resolution: the chart's fonts, sized in points, come out as on screen.
    svg.setResolution(window.logicalDpiY());
    svg.setTitle(window.chart().title());
    QPainter painter(&svg);
    paintChartAlone(window, painter);
    painter.end();
    return document.data();
}

ChartWindowPage::ChartWindowPage(ChartWindow& window) : PrintPage(&window), window_(window) {}

bool ChartWindowPage::paint(QPainter& painter, const QRect& area) { return PaintWindowImage(window_, painter, area); }

}  // namespace rocket
