#include "ui/dialogs/qt/reading_mark.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>

#include "ui/layouts/qt/wrapped_tooltip.h"

namespace rocket {
namespace {

constexpr int kGap = 3;             // pixels between the mark and the box's frame or text
constexpr int kLineEditMargin = 2;  // a line edit's own room on each side of its text
constexpr int kCursorWidth = 1;

}  // namespace

ReadingMark::ReadingMark(QLineEdit& box) : QObject(&box), box_(box) {
    box.installEventFilter(this);
    // A longer text can leave the mark no room inside the box any more.
    connect(&box, &QLineEdit::textChanged, this, [this] {
        if (!mark_.isEmpty()) place();
    });
}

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

void ReadingMark::show(const FieldNote& note) {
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
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) place();
    return false;
}

// Inside the box, at its right end, when the mark takes at most half the box and leaves the
// text its room; otherwise beside, under or over the box where no other control stands, so
// that the mark always shows its whole number.
void ReadingMark::place() {
    if (mark_.isEmpty()) {
        box_.setTextMargins(0, 0, 0, 0);
        return;
    }
    QLabel& mark = label();
    mark.setText(mark_);
    mark.adjustSize();
    const QSize size = mark.size();
    if (fitsInside(size.width())) {
        putInside(size);
        return;
    }
    box_.setTextMargins(0, 0, 0, 0);
    QWidget* area = box_.parentWidget();
    const std::optional<QRect> outside = area ? freePlaceBeside(*area, size) : std::nullopt;
    if (!outside) {
        putInside(size);
        return;
    }
    if (mark.parentWidget() != area) {
        mark.setParent(area);
        mark.setVisible(true);
    }
    mark.setGeometry(*outside);
    mark.raise();
}

bool ReadingMark::fitsInside(int markWidth) const {
    if (markWidth > box_.width() / 2) return false;
    const int frame = box_.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box_);
    const int textRoom = box_.width() - 2 * (frame + kLineEditMargin) - markWidth - kGap;
    return box_.fontMetrics().horizontalAdvance(box_.text()) + kCursorWidth <= textRoom;
}

void ReadingMark::putInside(QSize size) {
    QLabel& mark = label();
    if (mark.parentWidget() != &box_) {
        mark.setParent(&box_);
        mark.setVisible(true);
    }
    const int width = std::min(size.width(), box_.width() - 2 * kGap);
    const int height = std::min(size.height(), box_.height() - 2 * kGap);
    mark.setGeometry(box_.width() - width - kGap, (box_.height() - height) / 2, width, height);
    box_.setTextMargins(0, 0, width + kGap, 0);
}

std::optional<QRect> ReadingMark::freePlaceBeside(const QWidget& area, QSize size) const {
    const QRect box = box_.geometry();
    const QRect candidates[] = {
        {QPoint(box.right() + 1 + kGap, box.top() + (box.height() - size.height()) / 2), size},
        {QPoint(box.left(), box.bottom() + 1 + kGap), size},
        {QPoint(box.right() + 1 - size.width(), box.bottom() + 1 + kGap), size},
        {QPoint(box.left(), box.top() - kGap - size.height()), size},
        {QPoint(box.right() + 1 - size.width(), box.top() - kGap - size.height()), size},
    };
    const auto isFree = [&](const QRect& place) {
        if (!area.rect().contains(place)) return false;
        for (const QObject* object : area.children()) {
            const auto* widget = qobject_cast<const QWidget*>(object);
            if (widget == nullptr || widget == label_ || widget->isWindow() || !widget->isVisibleTo(&area)) continue;
            if (widget->geometry().intersects(place)) return false;
        }
        return true;
    };
    for (const QRect& place : candidates)
        if (isFree(place)) return place;
    return std::nullopt;
}

void MarkReadingsAsTyped(std::initializer_list<QLineEdit*> boxes) {
    for (QLineEdit* box : boxes) {
        auto* mark = new ReadingMark(*box);
        QObject::connect(box, &QLineEdit::textChanged, mark, [box, mark](const QString& text) {
            mark->show(ReadingNoteFor(text.toStdString()));
            box->setToolTip(WrappedTooltip(mark->description()));
            box->setAccessibleDescription(mark->description());
        });
    }
}

}  // namespace rocket
