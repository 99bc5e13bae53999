// "Choose Engine", the motor guide: the motors of the files opened in one table, each row
// flown for the rocket on the main window. Return takes the selected motor (the first usable
// one when the window opens), a double click takes the one clicked, Escape takes none.
// "Save Table…" saves the rows as CSV; "Open Engine File…" adds the motors of more files.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDialog>

#include "ui/dialogs/motor_guide.h"

class QPushButton;

namespace rocket {

class MotorGuideModel;
class MotorGuideSorting;
class MotorGuideView;

class ChooseEngineDialog final : public QDialog {
    Q_OBJECT
public:
    // `openMoreFiles` runs for the window's "Open Engine File…"; it adds rows through addRows.
    ChooseEngineDialog(std::vector<GuideRow> rows, QWidget* owner, std::function<void()> openMoreFiles);
    ~ChooseEngineDialog() override;

    void addRows(std::vector<GuideRow> rows);

    // The row taken, in the order the rows were given, once the dialog was accepted.
    std::optional<std::size_t> chosenRow() const;
    const std::vector<GuideRow>& rows() const;

private:
    void rowChosenChanged();
    void saveTable();
    void fitToRows();

    MotorGuideModel* model_ = nullptr;
    MotorGuideSorting* sorting_ = nullptr;
    MotorGuideView* table_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace rocket
