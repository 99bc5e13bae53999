// A page of a print job, as the window that shows it draws it. Printing knows pages only by
// this interface, so it needs nothing of the windows. A page is a child object of its
// window: a job holding it by QPointer sees when the window has gone away.
#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QPainter;
class QRect;

namespace rocket {

class PrintPage : public QObject {
public:
    using QObject::QObject;

    // Draws the page to fit `area` of the painter's device, at the device's resolution;
    // false when it has no size to draw.
    virtual bool paint(QPainter& painter, const QRect& area) = 0;
};

// The pages of one job, in order; a page whose window went away is null.
using PrintPages = std::vector<QPointer<PrintPage>>;

}  // namespace rocket
