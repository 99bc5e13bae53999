// The commands of a chart window's context menu: the chart as the window shows it put on the
// clipboard or saved as a PNG or SVG image, and its numbers saved as CSV. The files are
// written as the results file is (output/file_writer.h), so a write that fails leaves an
// old file as it was, and a failure is told in a message box over the window.
#pragma once

namespace rocket {

class ChartWindow;

// The chart at the view's size and the screen's device pixel ratio, on the clipboard.
void CopyChartImage(ChartWindow& window);

// Asks for a file in a dialog titled "Save Image" and saves the chart there: as SVG where the
// name ends in ".svg", or the SVG type is chosen without a name ending in ".png"; as PNG at
// the screen's device pixel ratio otherwise.
void SaveChartImage(ChartWindow& window);

// Asks for a file in a dialog titled "Save Data" and saves the numbers of the plan shown
// there; nothing before the window shows a plan.
void SaveChartData(ChartWindow& window);

}  // namespace rocket
