// A quiet mark inside a text box, at its right end, with the number the box's text is read
// as when the reading ignored part of it ("= 2016" for "20 16"). It never takes the focus
// or a click, and typing goes on underneath it.
#pragma once

#include <QObject>
#include <QString>

#include "core/failure_text.h"

class QLabel;
class QLineEdit;

namespace rocket {

class ReadingMark final : public QObject {
public:
    explicit ReadingMark(QLineEdit& box);

    // Shows the note, or takes the mark away when the note is empty.
    void show(const ReadingNote& note);
    // What the mark says in words, for the box's tooltip and accessible description.
    const QString& description() const { return description_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel& label();
    void place();

    QLineEdit& box_;
    QLabel* label_ = nullptr;
    QString mark_;
    QString description_;
};

// Marks each of the boxes' readings as their texts change; the note is the box's tooltip
// and accessible description while it is shown.
void MarkReadingsAsTyped(std::initializer_list<QLineEdit*> boxes);

}  // namespace rocket
