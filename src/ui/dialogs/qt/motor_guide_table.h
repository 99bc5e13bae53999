// The motor guide's rows in a Qt table: one row per motor, the columns of the guide, a wrong
// motor dimmed (it cannot be selected) with its reason as its tooltip, numbers sorted as
// numbers, and typing letters jumping to a motor by its designation.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <vector>

#include "ui/dialogs/motor_guide.h"

namespace rocket {

class MotorGuideModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // What a cell gives for sorting: its number, or its text where it has none.
    static constexpr int kSortRole = Qt::UserRole;

    explicit MotorGuideModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void append(std::vector<GuideRow> rows);
    const std::vector<GuideRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<GuideRow> rows_;
};

// Numbers before blanks, then by number; texts without regard to case.
class MotorGuideSorting final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit MotorGuideSorting(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

class MotorGuideView final : public QTableView {
    Q_OBJECT
public:
    explicit MotorGuideView(QWidget* parent = nullptr) : QTableView(parent) {}

    // Letters typed search the Motor column, whichever cell is current.
    void keyboardSearch(const QString& search) override;

protected:
    // Motors are chosen whole rows at a time: Home and End go to the first and last motor.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

}  // namespace rocket
