/*
 * Holds the motors in a list that is only added to, and shows them sorted without moving them: the
 * sorting proxy reorders what the view sees, so a row's source index stays its place in the order
 * given. For sorting, the model hands out a cell's number or else its text, and the proxy tells
 * the two apart by the variant's type. The view adapts keyboard search and cursor movement to
 * whole-row use.
 */
#include "ui/dialogs/qt/motor_guide_table.h"

#include "ui/layouts/qt/wrapped_tooltip.h"

namespace rocket {

void MotorGuideModel::append(std::vector<GuideRow> rows) {
    if (rows.empty()) return;
    const int first = static_cast<int>(rows_.size());
    // The last row announced is inclusive: with 5 rows held and 3 added it is 5 to 7. An empty
    // batch would give a last row before the first, hence the early return.
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    for (GuideRow& row : rows) rows_.push_back(std::move(row));
    endInsertRows();
}

int MotorGuideModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MotorGuideModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kGuideColumnCount);
}

QVariant MotorGuideModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const GuideRow& row = rows_[static_cast<std::size_t>(index.row())];
    const GuideCell& cell = row.cells[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return QString::fromStdString(cell.text);
    case Qt::ToolTipRole: {
        // A wrong motor says why; a usable one gives its delays with the speed at ejection.
        const std::string& tip = row.usable ? row.delaysTip : row.cell(GuideColumn::Note).text;
        return tip.empty() ? QVariant() : QVariant(WrappedTooltip(QString::fromStdString(tip)));
    }
    // The Class column stays left-aligned even where its cells carry a number, which then serves
    // only for sorting.
    case Qt::TextAlignmentRole:
        return cell.number && index.column() != static_cast<int>(GuideColumn::Class)
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case kSortRole: return cell.number ? QVariant(*cell.number) : QVariant(QString::fromStdString(cell.text));
    default: return {};
    }
}

QVariant MotorGuideModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromUtf8(kGuideHeaders[static_cast<std::size_t>(section)]);
    return {};
}

Qt::ItemFlags MotorGuideModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rowCount()) return Qt::NoItemFlags;
    // A wrong motor stays in the list, dimmed, and cannot be chosen.
    return rows_[static_cast<std::size_t>(index.row())].usable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                                               : Qt::NoItemFlags;
}

MotorGuideSorting::MotorGuideSorting(QObject* parent) : QSortFilterProxyModel(parent) {
    // On the display text, "10" would sort before "9".
    setSortRole(MotorGuideModel::kSortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

bool MotorGuideSorting::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    // Only a double counts as a number here; a value of another type is compared as text.
    const bool aNumber = a.typeId() == QMetaType::Double;
    const bool bNumber = b.typeId() == QMetaType::Double;
    if (aNumber && bNumber) return a.toDouble() < b.toDouble();
    // Blanks (a figure that cannot be formed, a wrong motor) come last in either order; the
    // view reverses this comparison when it sorts from the highest down.
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    // Ascending, a number is less than a blank. Descending, the blank is called the lesser, and
    // the reversal puts it last again.
    if (aNumber != bNumber) return ascending ? aNumber : bNumber;
    const QString aText = a.toString(), bText = b.toString();
    if (aText.isEmpty() != bText.isEmpty()) return ascending ? !aText.isEmpty() : aText.isEmpty();
    return aText.compare(bText, Qt::CaseInsensitive) < 0;
}

void MotorGuideView::keyboardSearch(const QString& search) {
    const QModelIndex current = currentIndex();
    // The base search looks in the current cell's column, so the current cell moves to column 0
    // first; NoUpdate leaves the selection as it was.
    if (current.isValid() && current.column() != 0)
        selectionModel()->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
    QTableView::keyboardSearch(search);
}

QModelIndex MotorGuideView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Without Control, QTableView moves Home and End within the current row.
    if (action == MoveHome || action == MoveEnd) modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

}  // namespace rocket
