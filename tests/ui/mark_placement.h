// Where a box's reading mark stands: inside the box or beside it, and clear of what the
// user reads.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace rocket::test {

// The box's mark, wherever it stands; none before the box first needs one.
inline QLabel* ReadingMarkOf(const QLineEdit& box) {
    return box.parentWidget()->findChild<QLabel*>(box.objectName() + "ReadingMark");
}

// The shown mark leaves the box's whole text its room when inside the box, and otherwise
// stands in the box's parent clear of the box and of every other control.
inline testing::AssertionResult MarkStandsClear(const QLineEdit& box) {
    const QLabel* mark = ReadingMarkOf(box);
    if (mark == nullptr || !mark->isVisible()) return testing::AssertionFailure() << "no mark shown";
    QWidget& area = *box.parentWidget();
    const QRect place(mark->mapTo(&area, QPoint(0, 0)), mark->size());
    if (!area.rect().contains(place)) return testing::AssertionFailure() << "the mark leaves the window";
    if (mark->parentWidget() == &box) {
        const int frame = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
        const int textEnd = frame + 2 + box.fontMetrics().horizontalAdvance(box.text());
        if (textEnd > mark->x())
            return testing::AssertionFailure() << "the mark covers the text, which ends at " << textEnd;
        return testing::AssertionSuccess();
    }
    for (const QObject* object : area.children()) {
        const auto* control = qobject_cast<const QWidget*>(object);
        if (control == nullptr || control == mark || control->isWindow() || !control->isVisible()) continue;
        if (control->geometry().intersects(place))
            return testing::AssertionFailure() << "the mark overlaps " << control->objectName().toStdString();
    }
    return testing::AssertionSuccess();
}

}  // namespace rocket::test
