#include "ui/dialogs/qt/reading_mark.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace rocket {
namespace {

constexpr int kGap = 3;  // pixels between the mark and the box's frame or text

}  // namespace

ReadingMark::ReadingMark(QLineEdit& box) : QObject(&box), box_(box) { box.installEventFilter(this); }

// Built the first time there is something to show: most boxes never need one, and a label
// with a style sheet of its own costs start-up time.
QLabel& ReadingMark::label() {
    if (label_ == nullptr) {
        label_ = new QLabel(&box_);
        label_->setObjectName(box_.objectName() + "ReadingMark");
        label_->setTextFormat(Qt::PlainText);
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        label_->setFocusPolicy(Qt::NoFocus);
        label_->setStyleSheet(QStringLiteral("QLabel { color: #6a5200; background: #fff1b8; padding: 0 2px; }"));
    }
    return *label_;
}

void ReadingMark::show(const ReadingNote& note) {
    notes_[0] = note;
    update();
}

void ReadingMark::showSecond(const FieldNote& note) {
    notes_[1] = note;
    update();
}

void ReadingMark::update() {
    QStringList marks;
    QStringList descriptions;
    for (const FieldNote& note : notes_) {
        if (!note.mark.empty()) marks << QString::fromUtf8(note.mark);
        if (!note.description.empty()) descriptions << QString::fromUtf8(note.description);
    }
    mark_ = marks.join(QStringLiteral("  "));
    description_ = descriptions.join(QLatin1Char('\n'));
    if (label_ != nullptr || !mark_.isEmpty()) label().setVisible(!mark_.isEmpty());
    place();
}

bool ReadingMark::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize) place();
    return false;
}

// At most half the box, so that the text being typed stays in view.
void ReadingMark::place() {
    if (mark_.isEmpty()) {
        box_.setTextMargins(0, 0, 0, 0);
        return;
    }
    QLabel& mark = label();
    const int widest = box_.width() / 2;
    mark.setText(mark.fontMetrics().elidedText(mark_, Qt::ElideRight, widest - 4));
    mark.adjustSize();
    const int width = std::min(mark.width(), widest);
    const int height = std::min(mark.height(), box_.height() - 2 * kGap);
    mark.setGeometry(box_.width() - width - kGap, (box_.height() - height) / 2, width, height);
    box_.setTextMargins(0, 0, width + kGap, 0);
}

void MarkReadingsAsTyped(std::initializer_list<QLineEdit*> boxes) {
    for (QLineEdit* box : boxes) {
        auto* mark = new ReadingMark(*box);
        QObject::connect(box, &QLineEdit::textChanged, mark, [box, mark](const QString& text) {
            mark->show(ReadingNoteFor(text.toStdString()));
            box->setToolTip(mark->description());
            box->setAccessibleDescription(mark->description());
        });
    }
}

}  // namespace rocket
