/*
 * Builds the flight card's window once and then keeps its widgets up to date in place. The
 * constructor creates the page and the widgets, refreshes them and, with the texts known, sizes
 * and places the window. A refresh takes the flight from the source and the rod length from its
 * field and makes the card from them. It keeps that card in card_, shows it and hands a copy to
 * the page. Printing and the PDF draw from that page, while the copied text is written from card_,
 * so all of them carry the card last shown. Updates skip whatever has not changed, because layout
 * and painting follow from every change.
 */
#include "ui/card/qt/flight_card_window.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/failure_messages.h"
#include "output/qt/pdf_file.h"
#include "output/qt/print_command.h"
#include "ui/card/qt/flight_card_page.h"
#include "ui/card/qt/thrust_curve_plot.h"
#include "ui/dialogs/qt/reading_mark.h"
#include "ui/layouts/qt/immediate_access_key.h"
#include "ui/layouts/qt/layout_builder.h"
#include "ui/layouts/qt/warning_frame.h"
#include "ui/layouts/qt/wrapped_tooltip.h"

namespace rocket {
namespace {

// Read at each call as yyyy-MM-dd: the page gets the day of its refresh, the plain text the day it
// is made.
QString today() { return QDate::currentDate().toString(Qt::ISODate); }

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Starts hidden, so that an empty note takes no height in the grid until showCard has a text for
// it.
QLabel* noteLabel(QWidget* parent) {
    auto* note = new QLabel(parent);
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    note->hide();
    return note;
}

}  // namespace

// The order matters: refresh fills the widgets and the page, so both must exist by then, and
// placeBeside measures the texts that refresh has put in.
FlightCardWindow::FlightCardWindow(FlightSource flight, PrintCommand& print, QWidget* owner)
    : QWidget(owner, Qt::Window), flight_(std::move(flight)), print_(print) {
    setObjectName(QStringLiteral("frmFlightCard"));
    setWindowTitle(QStringLiteral("Flight Card"));
    KeepLayoutFont(*this);
    page_ = new FlightCardPage(this);
    createWidgets();
    refresh();
    placeBeside(owner);
}

// As large as the card wants within the screen, beside its owner where there is room for it
// and over the owner's middle otherwise.
void FlightCardWindow::placeBeside(const QWidget* owner) {
    // Without an owner the window goes to the primary screen; without a screen it keeps its
    // default size and place.
    const QScreen* shownOn = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (shownOn == nullptr) return;
    const QRect available = shownOn->availableGeometry();
    // The card's own size, its wrapped texts at the width they get.
    ensurePolished();
    // The texts set by refresh leave the layout waiting to be worked out. Activating it first
    // gives adjustSize the current hint, and the sizes read below are then what the card wants.
    contents_->layout()->activate();
    contents_->adjustSize();
    const QMargins margins = layout()->contentsMargins();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize wanted(contents_->width() + margins.left() + margins.right(),
                       contents_->height() + buttonsHeight_ + layout()->spacing() + margins.top() + margins.bottom());
    // The window frame takes some of the screen as well.
    const QSize room = available.size() - QSize(available.width() / 20, available.height() / 10);
    // Only a card larger than the screen scrolls: a scroll area paints all of itself again
    // whenever a text inside it changes.
    const bool fits = wanted.width() <= room.width() && wanted.height() <= room.height();
    // On an available area of 1920 by 1080 the room is 1824 by 972, so a card wanting 1000 pixels
    // of height gets the scroll area. It goes in at the top of the window's layout and the buttons
    // stay below it, always in reach. setWidget gives contents_ a new parent, which also takes it
    // out of the window's layout.
    if (!fits) {
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, scroll);
        scroll->setWidget(contents_);
    }
    // A scroll bar in one direction covers part of the other, so both directions get its width
    // added before the size is cut to the room.
    resize(fits ? wanted : (wanted + QSize(scrollBar, scrollBar)).boundedTo(room));
    QRect placed(QPoint(0, 0), size());
    if (owner != nullptr) {
        const QRect ownerFrame = owner->frameGeometry();
        // QRect::right() is the last column inside the rectangle, so one more is the first column
        // beside the owner.
        placed.moveTopLeft(QPoint(ownerFrame.right() + 1, ownerFrame.top()));
        if (!available.contains(placed)) placed.moveCenter(ownerFrame.center());
    } else {
        placed.moveCenter(available.center());
    }
    // Never past the screen's edges.
    placed.moveLeft(
        std::clamp(placed.left(), available.left(), std::max(available.left(), available.right() - placed.width())));
    // std::clamp needs a lower bound that is not above the upper one, and the inner max sees to
    // that. On a screen from 0 to 1079 a window 1000 high may start at 79 at the lowest; one 1080
    // high would give -1, which becomes 0.
    placed.moveTop(
        std::clamp(placed.top(), available.top(), std::max(available.top(), available.bottom() - placed.height())));
    move(placed.topLeft());
}

// Runs once, before the first refresh. The widgets made with `this` as parent move into contents_
// as their layouts are joined to its own.
void FlightCardWindow::createWidgets() {
    // The values on the left, the delays, flags and curve on the right.
    contents_ = new QWidget;
    auto* columns = new QHBoxLayout(contents_);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 2);
    columns->addLayout(right, 1);
    // The column being filled: the left one here, then the right one, then the window's own
    // layout. The name hides QWidget::layout() within this function.
    QVBoxLayout* layout = left;
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("lblState"));
    state_->setWordWrap(true);
    layout->addWidget(state_);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    for (std::size_t i = 0; i < kCardRowCount; ++i) {
        // Each card row takes two grid rows, the value above its note: card row 3 has its value in
        // grid row 6 and its note in 7.
        const int row = static_cast<int>(i) * 2;
        auto* caption = new QLabel(qt(std::string(CardCaption(static_cast<CardRow>(i)))), this);
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("lblCardValue%1").arg(i));
        // Each caption names its value for a screen reader.
        value->setAccessibleName(caption->text());
        values_[i] = value;
        notes_[i] = noteLabel(this);
        grid->addWidget(caption, row, 0, Qt::AlignLeft | Qt::AlignTop);
        // A figure has a fixed size, wide enough for the longest, so that a Calculate changing
        // the figures lays nothing out again; a long file name wraps rather than widen the card.
        const int figureWidth = value->fontMetrics().horizontalAdvance(QStringLiteral("00000.00 ft/s (0000.00 m/s)"));
        // The motor's text may need several lines, so it gets only a least width and is free to
        // grow in height.
        if (static_cast<CardRow>(i) == CardRow::Motor) {
            value->setWordWrap(true);
            value->setMinimumWidth(figureWidth);
        } else {
            value->setFixedSize(figureWidth, value->fontMetrics().height());
        }
        if (static_cast<CardRow>(i) == CardRow::RodLength) {
            // The text is given before textChanged is connected below, so it starts no refresh
            // while later widgets are still missing.
            rodLength_ = new QLineEdit(QString::fromLatin1(kDefaultRodLength), this);
            rodLength_->setObjectName(QStringLiteral("txtRodLength"));
            // Taken before the caption gets its ampersand, which would otherwise be part of the
            // accessible name.
            rodLength_->setAccessibleName(caption->text());
            rodLength_->setFixedWidth(rodLength_->fontMetrics().horizontalAdvance(QStringLiteral("0000.000")) +
                                      rodLength_->fontMetrics().height());
            caption->setText(QStringLiteral("&Rod Length"));
            value->setAccessibleName(QStringLiteral("Rod Length in metres"));
            // With the field as its buddy, the caption's access key R puts the focus into the
            // field.
            caption->setBuddy(rodLength_);
            rodMark_ = new ReadingMark(*rodLength_);
            auto* line = new QHBoxLayout;
            line->addWidget(rodLength_);
            line->addWidget(new QLabel(QStringLiteral("ft"), this));
            line->addSpacing(rodLength_->fontMetrics().horizontalAdvance(QLatin1Char('0')));
            line->addWidget(value);
            line->addStretch();
            grid->addLayout(line, row, 1);
            // Every edit works out the whole card again, so a half-typed length must be a valid
            // input to refresh as well.
            connect(rodLength_, &QLineEdit::textChanged, this, [this] { refresh(); });
        } else {
            grid->addWidget(value, row, 1);
        }
        grid->addWidget(notes_[i], row + 1, 1);
    }
    layout->addLayout(grid);
    layout->addStretch();
    layout = right;

    delaysHeading_ = new QLabel(this);
    layout->addWidget(delaysHeading_);
    // A plain listing: nothing in it can be edited, selected or focused. It has no scroll bars,
    // since its size policy makes it ask for the room its contents need.
    delays_ = new QTableWidget(0, 3, this);
    delays_->setObjectName(QStringLiteral("tblDelays"));
    delays_->setAccessibleName(QStringLiteral("Delays"));
    delays_->setHorizontalHeaderLabels(
        {QStringLiteral("Delay"), QStringLiteral("From Apogee"), QStringLiteral("Speed at Ejection")});
    delays_->verticalHeader()->hide();
    delays_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    delays_->setSelectionMode(QAbstractItemView::NoSelection);
    delays_->setFocusPolicy(Qt::NoFocus);
    delays_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    delays_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    delays_->horizontalHeader()->setStretchLastSection(true);
    delays_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    layout->addWidget(delays_);

    flags_ = new QLabel(this);
    flags_->setObjectName(QStringLiteral("lblFlags"));
    flags_->setAccessibleName(QStringLiteral("Flags"));
    flags_->setWordWrap(true);
    // A fixed width, and a height that changes only with the number of lines: new figures in
    // the same lines lay nothing out again.
    flags_->setFixedWidth(fontMetrics().averageCharWidth() * 52);
    layout->addWidget(flags_);

    curve_ = new ThrustCurvePlot(this);
    layout->addWidget(curve_);
    layout->addStretch();

    // Becomes the window's layout(); placeBeside casts it back to QVBoxLayout, so the type has to
    // stay the same in both places.
    auto* window = new QVBoxLayout(this);
    window->addWidget(contents_);
    layout = window;

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* printButton = new QPushButton(QStringLiteral("&Print"), this);
    printButton->setObjectName(QStringLiteral("cmdPrint"));
    auto* pdfButton = new QPushButton(QStringLiteral("&Save PDF\u2026"), this);
    pdfButton->setObjectName(QStringLiteral("cmdSavePdf"));
    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* button : {printButton, pdfButton, closeButton}) {
        button->setAutoDefault(false);
        ImmediateAccessKey::Install(*button);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // One button stands for the row, as all three share font and style. placeBeside adds this
    // height to that of the contents.
    buttonsHeight_ = printButton->sizeHint().height();
    connect(printButton, &QPushButton::clicked, this, &FlightCardWindow::print);
    connect(pdfButton, &QPushButton::clicked, this, &FlightCardWindow::savePdf);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

// Runs at construction, at every edit of the rod length, and whenever a caller has a new flight to
// show.
void FlightCardWindow::refresh() {
    // Has to be stored before showCard runs, because showRodLength and showDelays read card_ and
    // not the card passed along.
    card_ = MakeFlightCard(flight_(), rodLength_->text().toStdString());
    showCard(card_);
    page_->setCard(card_, today());
}

void FlightCardWindow::showCard(const FlightCard& card) {
    state_->setText(qt(card.state));
    state_->setVisible(!card.state.empty());
    for (std::size_t i = 0; i < kCardRowCount; ++i) {
        const CardValue& value = card.values[i];
        const bool rod = static_cast<CardRow>(i) == CardRow::RodLength;
        // The rod length in feet already stands in the field, so the label beside it shows the
        // metres.
        values_[i]->setText(qt(rod ? card.rodLengthMetres : value.text));
        values_[i]->setAccessibleDescription(qt(value.note));
        values_[i]->setToolTip(value.note.empty() ? QString() : WrappedTooltip(qt(value.note)));
        // The rod length's note is the field's own: why it cannot be used.
        notes_[i]->setText(qt(value.note));
        notes_[i]->setVisible(!value.note.empty() && !rod);
    }
    showRodLength();
    showDelays();
    QStringList flags;
    for (const std::string& flag : card.flags) flags << qt(flag);
    flags_->setText(flags.isEmpty() ? QStringLiteral("Flags: none.") : flags.join(QLatin1Char('\n')));
    const int flagsHeight = flags_->heightForWidth(flags_->width());
    // setFixedHeight sets the minimum height too, so the minimum tells which height was set last.
    // The same number of lines gives the same height and leaves the layout alone.
    if (flagsHeight != flags_->minimumHeight()) flags_->setFixedHeight(flagsHeight);
    curve_->setCurve(card.curve);
    curve_->setVisible(card.curve.has_value());
}

void FlightCardWindow::showRodLength() {
    const CardValue& rod = card_.value(CardRow::RodLength);
    // The mark follows the field's text; a Calculate leaves it as it stands.
    if (rodLength_->text() != rodMarkText_) {
        // The remembered text starts out empty, so a filled field gets its mark at the first
        // refresh. Later only an edit gets here.
        rodMarkText_ = rodLength_->text();
        rodMark_->show(ReadingNoteFor(rodMarkText_.toStdString()));
    }
    // Unlike the mark, the frame follows the card's note at every refresh, whether or not the text
    // was edited.
    ShowWarningFrame(*rodLength_, !rod.note.empty());
    // The card's note comes first and the mark's description after it, each on a line of its own.
    // The tooltip and the screen reader get the same text.
    QStringList description;
    if (!rod.note.empty()) description << qt(rod.note);
    if (!rodMark_->description().isEmpty()) description << rodMark_->description();
    const QString text = description.join(QLatin1Char('\n'));
    rodLength_->setToolTip(text.isEmpty() ? QString() : WrappedTooltip(text));
    rodLength_->setAccessibleDescription(text);
}

void FlightCardWindow::showDelays() {
    delaysHeading_->setText(qt(card_.delaysHeading));
    delaysHeading_->setVisible(!card_.delays.empty());
    delays_->setVisible(!card_.delays.empty());
    // Compared before setRowCount, after which the two counts would always be equal.
    const bool rowsChanged = delays_->rowCount() != static_cast<int>(card_.delays.size());
    // Rows that stay keep their items, rows beyond the new count lose theirs, and added rows start
    // without any. That is why the loop below has to expect a null item.
    delays_->setRowCount(static_cast<int>(card_.delays.size()));
    for (int row = 0; row < delays_->rowCount(); ++row) {
        const CardDelay& delay = card_.delays[static_cast<std::size_t>(row)];
        // The best delay is told by a word as well as by bold type, so the mark does not rest on
        // the font alone.
        const QString shown[] = {qt(delay.delay) + (delay.best ? QStringLiteral(" (best)") : QString()),
                                 qt(delay.fromApogee), qt(delay.ejectionSpeed)};
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem* item = delays_->item(row, column);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                // The table owns the item from here on and deletes it with its row.
                delays_->setItem(row, column, item);
            }
            // An item told the same text again would still have its table laid out anew.
            if (item->text() == shown[column] && item->font().bold() == delay.best) continue;
            // Reached when the text or the weight differs: a delay that becomes the best may keep
            // its other two texts and change only to bold.
            item->setText(shown[column]);
            QFont font = item->font();
            font.setBold(delay.best);
            item->setFont(font);
        }
    }
    // Columns only widen: a Calculate that shortens a text leaves the card where it stands
    // rather than lay out and paint it all again.
    const QAbstractItemView& view = *delays_;
    for (int column = 0; column < 3; ++column) {
        // Asked through the base class, where sizeHintForColumn is public; QTableView makes it
        // protected. A column 80 wide that needs 95 becomes 95, and stays so when a later text
        // needs only 70.
        const int needed =
            std::max(view.sizeHintForColumn(column), delays_->horizontalHeader()->sectionSizeHint(column));
        if (needed > delays_->columnWidth(column)) delays_->setColumnWidth(column, needed);
    }
    // Texts changing within the same rows leave the row heights as they are.
    if (rowsChanged) delays_->resizeRowsToContents();
}

// Written from the card last shown, without asking for the flight again. The last line ends with a
// line break too.
QString FlightCardWindow::plainText() const {
    QStringList lines;
    for (const std::string& line : FlightCardLines(card_, today().toStdString())) lines << qt(line);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void FlightCardWindow::print() {
    // The page is passed as a function, called when the pages are wanted, and then draws the card
    // of the latest refresh.
    print_.run([this] { return PrintPages{page_}; }, PrintedPages::FlightCard);
}

void FlightCardWindow::savePdf() {
    SavePagesAsPdf([this] { return PrintPages{page_}; }, PrintedPages::FlightCard);
}

void FlightCardWindow::copyText() const { QApplication::clipboard()->setText(plainText()); }

void FlightCardWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Copy Text"), this, &FlightCardWindow::copyText);
    // exec returns only once the menu is closed, so a menu on the stack lives long enough.
    menu.exec(event->globalPos());
}

void FlightCardWindow::keyPressEvent(QKeyEvent* event) {
    // Only a plain Escape closes the window; with a modifier it goes to the base class like other
    // keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace rocket
