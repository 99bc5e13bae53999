#include "ui/charts/qt/chart_view_activation.h"

#include <QChartView>
#include <QEvent>
#include <QObject>

namespace rocket {
namespace {

class ActivationFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
    }
};

}  // namespace

void KeepOutOfWindowActivation(QChartView& view) {
    // The view hands its viewport's events to the scene: filtered there, before it.
    view.viewport()->installEventFilter(new ActivationFilter(&view));
}

}  // namespace rocket
