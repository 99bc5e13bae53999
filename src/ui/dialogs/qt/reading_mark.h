// A quiet mark inside a text box, at its right end, with the number the box's text is read
// as when the reading ignored part of it ("= 2016" for "20 16"), and beside it a second
// note of the same kind where one is given (results that are no real flight). Where the
// whole mark and the box's text do not both fit in the box, the mark stands outside it in
// free space of the box's parent. It never takes the focus or a click, and typing goes on
// underneath it.
#pragma once

#include <optional>

#include <QObject>
#include <QRect>
#include <QString>

#include "core/failure_messages.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace rocket {

class ReadingMark final : public QObject {
public:
    explicit ReadingMark(QLineEdit& box);

    // Shows the reading note, or takes it away when the note is empty.
    void show(const FieldNote& note);
    // Shows the second note beside the reading note, or takes it away when it is empty.
    void showSecond(const FieldNote& note);
    // What the marks say in words, for the box's tooltip and accessible description.
    const QString& description() const { return description_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel& label();
    void update();
    void place();
    bool fitsInside(int markWidth) const;
    void putInside(QSize size);
    // The first place beside, under or over the box that lies in `area` clear of its other
    // controls.
    std::optional<QRect> freePlaceBeside(const QWidget& area, QSize size) const;

    QLineEdit& box_;
    QLabel* label_ = nullptr;
    FieldNote notes_[2];
    QString mark_;
    QString description_;
};

// Marks each of the boxes' readings as their texts change; the note is the box's tooltip
// and accessible description while it is shown.
void MarkReadingsAsTyped(std::initializer_list<QLineEdit*> boxes);

}  // namespace rocket
