#include "ui/dialogs/qt/choose_engine_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "output/file_and_print_messages.h"
#include "output/qt/responsive_wait.h"
#include "output/qt/save_file_dialog.h"
#include "ui/dialogs/qt/motor_guide_table.h"
#include "ui/layouts/qt/immediate_access_key.h"
#include "ui/layouts/qt/layout_builder.h"

namespace rocket {
namespace {

// A column is as wide as its header and the texts of its first rows and of rows spread over
// the rest: the texts of one column are much alike, measuring every motor of a compilation
// would keep the window from opening at once, and a cut note is whole in its tooltip.
constexpr int kRowsMeasured = 64;

// The rows whose texts a column's width is fitted to.
std::vector<int> measuredRows(int rowCount) {
    std::vector<int> rows;
    rows.reserve(std::size_t{2} * kRowsMeasured);
    for (int row = 0; row < std::min(rowCount, kRowsMeasured); ++row) rows.push_back(row);
    if (rowCount > kRowsMeasured)
        for (int i = 1; i <= kRowsMeasured; ++i)
            rows.push_back(kRowsMeasured - 1 + (rowCount - kRowsMeasured) * i / kRowsMeasured);
    return rows;
}

// The folder the table was last saved in during this run; nothing of it is kept between runs.
QString& lastFolder() {
    static QString folder;
    return folder;
}

}  // namespace

ChooseEngineDialog::ChooseEngineDialog(std::vector<GuideRow> rows, QWidget* owner, std::function<void()> openMoreFiles)
    : QDialog(owner) {
    setObjectName(QStringLiteral("frmChooseEngine"));
    setWindowTitle(QStringLiteral("Choose Engine"));
    KeepLayoutFont(*this);
    setSizeGripEnabled(true);

    model_ = new MotorGuideModel(this);
    sorting_ = new MotorGuideSorting(this);
    sorting_->setSourceModel(model_);
    table_ = new MotorGuideView(this);
    table_->setObjectName(QStringLiteral("tblEngines"));
    table_->setAccessibleName(QStringLiteral("Engines"));
    table_->setModel(sorting_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // One line of text a row, as a list of motors reads best.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->horizontalHeader()->setHighlightSections(false);
    // The table opens in file order; a click on a header sorts by that column.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);

    // Plain buttons in a row of the window's own, as on the program's other windows: a
    // desktop's theme gives a button box its own order, widths and icons.
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* save = new QPushButton(QStringLiteral("&Save Table\u2026"), this);
    save->setObjectName(QStringLiteral("cmdSaveTable"));
    auto* open = new QPushButton(QStringLiteral("&Open Engine File\u2026"), this);
    open->setObjectName(QStringLiteral("cmdOpenEngineFile"));
    // Return in the table takes the selected motor; Escape is the dialog's own cancel.
    for (QPushButton* button : {cancel, save, open}) button->setAutoDefault(false);
    for (QPushButton* button : {save, open}) ImmediateAccessKey::Install(*button);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &ChooseEngineDialog::saveTable);
    connect(open, &QPushButton::clicked, this, [openMoreFiles = std::move(openMoreFiles)] {
        if (openMoreFiles) openMoreFiles();
    });
    connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.flags() & Qt::ItemIsSelectable) accept();
    });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ChooseEngineDialog::rowChosenChanged);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(open);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);

    addRows(std::move(rows));
    for (int row = 0; row < sorting_->rowCount(); ++row)
        if (sorting_->index(row, 0).flags() & Qt::ItemIsSelectable) {
            table_->setCurrentIndex(sorting_->index(row, 0));
            break;
        }
    rowChosenChanged();
    table_->setFocus();
}

ChooseEngineDialog::~ChooseEngineDialog() = default;

void ChooseEngineDialog::addRows(std::vector<GuideRow> rows) {
    model_->append(std::move(rows));
    fitToRows();
}

const std::vector<GuideRow>& ChooseEngineDialog::rows() const { return model_->rows(); }

std::optional<std::size_t> ChooseEngineDialog::chosenRow() const {
    if (result() != QDialog::Accepted) return std::nullopt;
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    if (selected.isEmpty()) return std::nullopt;
    const QModelIndex source = sorting_->mapToSource(selected.front());
    if (!source.isValid() || !model_->rows()[static_cast<std::size_t>(source.row())].usable) return std::nullopt;
    return static_cast<std::size_t>(source.row());
}

void ChooseEngineDialog::rowChosenChanged() { ok_->setEnabled(!table_->selectionModel()->selectedRows().isEmpty()); }

// Every column as wide as its contents, and the window as wide as the table where the
// screen has room for it.
void ChooseEngineDialog::fitToRows() {
    const QFontMetrics metrics(table_->font());
    // The margins a cell's text keeps on each side, as the style lays out an item.
    const int margins = 2 * (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) + 2;
    const std::vector<int> rows = measuredRows(model_->rowCount());
    int width = table_->frameWidth() * 2 + table_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < model_->columnCount(); ++column) {
        int columnWidth = table_->horizontalHeader()->sectionSizeHint(column);
        for (int row : rows)
            columnWidth = std::max(columnWidth,
                                   metrics.horizontalAdvance(model_->index(row, column).data().toString()) + margins);
        table_->setColumnWidth(column, columnWidth);
        width += columnWidth;
    }
    const int rowsShown = std::min(sorting_->rowCount(), 16);
    const int height = table_->horizontalHeader()->sizeHint().height() +
                       rowsShown * table_->verticalHeader()->defaultSectionSize() + table_->frameWidth() * 2 +
                       table_->horizontalScrollBar()->sizeHint().height();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() * 9 / 10 : QSize(1200, 800);
    table_->setMinimumSize(std::min({width, 1200, room.width() - 40}),
                           std::min(std::max(height, 120), room.height() - 120));
    adjustSize();
}

void ChooseEngineDialog::saveTable() {
    static const std::vector<SaveFileType> types{{QStringLiteral("CSV file (*.csv)"), QStringLiteral("csv")}};
    const QString name = QStringLiteral("Engines.csv");
    const QString suggested = lastFolder().isEmpty() ? name : QDir(lastFolder()).filePath(name);
    const std::optional<ChosenFile> chosen = ChooseFileToSave(this, QStringLiteral("Save Table"), types, suggested);
    if (!chosen) return;
    lastFolder() = QFileInfo(chosen->path).absolutePath();
    // The rows in the order the table shows them.
    std::vector<GuideRow> shown;
    for (int row = 0; row < sorting_->rowCount(); ++row)
        shown.push_back(model_->rows()[static_cast<std::size_t>(sorting_->mapToSource(sorting_->index(row, 0)).row())]);
    const std::optional<FileWriteFailure> notWritten = WriteFileResponsively(chosen->path, MotorGuideCsv(shown));
    if (!notWritten) return;
    QMessageBox::warning(this, QStringLiteral("Cannot save"),
                         QString::fromStdString(MotorTableFailureText(
                             chosen->path.toStdString(), FileFailureText(notWritten->fault, Written::Pages),
                             notWritten->touchedDestination)));
}

}  // namespace rocket
