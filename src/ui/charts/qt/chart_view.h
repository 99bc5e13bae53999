// The view of a chart window's chart: it asks for the window's context menu on the right
// mouse button, the Menu key and Shift+F10.
#pragma once

#include <QChartView>
#include <QPoint>

#include <functional>

namespace rocket {

class ChartView final : public QChartView {
public:
    // `openMenu` gets the point on the screen where the menu is to appear.
    ChartView(QChart* chart, QWidget* parent, std::function<void(const QPoint&)> openMenu);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPoint middle() const;  // on the screen

    std::function<void(const QPoint&)> openMenu_;
};

}  // namespace rocket
