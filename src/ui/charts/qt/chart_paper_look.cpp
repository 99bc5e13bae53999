/*
 * Switches a chart to paper colours for the length of a scope.
 */
#include "ui/charts/qt/chart_paper_look.h"

#include "ui/charts/qt/chart_content.h"

namespace rocket {

PaperLook::PaperLook(PlannedChart& chart) : chart_(chart), wasOnPaper_(chart.isOnPaper()) { chart_.setOnPaper(true); }

// An inner look saved true, so its end keeps the outer look's colours.
PaperLook::~PaperLook() { chart_.setOnPaper(wasOnPaper_); }

QColor PaperLook::pageColour(const QColor& margin) const {
    return chart_.isDarkOnScreen() ? QColor(Qt::white) : margin;
}

}  // namespace rocket
