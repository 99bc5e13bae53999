// Typing into the main window as a user does, and the inputs that several tests and the
// scripted session type.
#pragma once

#include <vector>

#include <QLineEdit>
#include <QString>
#include <QTest>

#include "ui/layouts/qt/layout_builder.h"

namespace rocket::test {

// Replaces a box's text by typing: the box takes the focus, its text is selected and
// deleted, then the keys go in one by one.
inline void TypeOver(QLineEdit& box, const QString& keys) {
    box.setFocus();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClicks(&box, keys);
}

struct Typing {
    const char* box;
    const char* keys;
};

inline void TypeAll(const QWidget& window, const std::vector<Typing>& typing) {
    for (const Typing& t : typing) TypeOver(ChildNamed<QLineEdit>(window, t.box), QString::fromUtf8(t.keys));
}

// Example A: Calculate gives 224.58 ft and 3.34 s at a liftoff weight of 3 oz.
inline const std::vector<Typing> kExampleA{{"txtWtRocket", "2"},   {"txtWtEng", "1"},      {"txtWtProp", "0.5"},
                                           {"txtAvgThrust", "16"}, {"txtBurnTime", "0.8"}, {"txtCDA", "0.75"}};

// The engine the Chart command is tried with: 20 oz for 1.5 s, 0.5 oz of propellant in a
// 1 oz engine. Chart shows a liftoff weight of 17 oz.
inline const std::vector<Typing> kChartEngine{
    {"txtAvgThrust", "20"}, {"txtBurnTime", "1.5"}, {"txtWtProp", "0.5"}, {"txtWtEng", "1"}};

}  // namespace rocket::test
