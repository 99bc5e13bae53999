// "Choose Engine": the motors of a file in a list; Return takes the selected one (the first
// when the dialog opens), Escape none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QDialog>

class QListWidget;

namespace rocket {

class ChooseEngineDialog final : public QDialog {
    Q_OBJECT
public:
    ChooseEngineDialog(const std::vector<std::string>& labels, QWidget* owner);

    // The row taken, once the dialog was accepted.
    std::optional<std::size_t> chosenRow() const;

private:
    QListWidget* list_ = nullptr;
};

}  // namespace rocket
