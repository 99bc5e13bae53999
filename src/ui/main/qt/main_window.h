// frmVelomar, the main window: the Qt face of MainWindowModel. It mirrors the model's texts
// into its text boxes, forwards what the user types, runs the commands from its buttons and
// its Print menu command, and provides the model's ports that need a window: messages,
// the two calculator dialogs and closing itself.
#pragma once

#include <array>
#include <memory>

#include <QPointer>

#include <QMainWindow>

#include "ui/dialogs/qt/reading_mark.h"
#include "ui/layouts/qt/layout_builder.h"
#include "ui/main/main_window_model.h"
#include "ui/main/main_window_ports.h"
#include "ui/main/qt/qt_results_file_service.h"

class QLabel;
class QLineEdit;

namespace rocket {

class EngineLoading;
class FlightCardWindow;
class PrintCommand;
class PrintSystem;

class MainWindow final : public QMainWindow,
                         public MainWindowView,
                         public UserNotices,
                         public CalculatorDialogs,
                         public MainWindowCloser {
    Q_OBJECT
public:
    // The chart windows come from outside; the results file dialog (FileDialog1) and its
    // writing are the window's own unless `standIn` takes their place (tests, and
    // measurements that must not wait for a user). The window has loaded its initial texts
    // when the constructor returns, ready to be shown.
    explicit MainWindow(ChartService& charts, ResultsFileService* standIn = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    MainWindowModel& model() { return model_; }
    // The fixed-size area that holds the controls, below the menu bar.
    QWidget& clientArea() { return *client_; }
    // The Engine command: its menu command, drops and motor files read.
    EngineLoading& engineLoading() { return *engines_; }
    // The Flight Card, opened by its menu command (created on first use) and brought up to
    // date by every Calculate while it is open; null before it was first opened.
    void openFlightCard();
    FlightCardWindow* flightCard() const;
    // The card prints through `system` (which must outlive the window) instead of this
    // computer's print system.
    void printCardThrough(PrintSystem& system);

    // MainWindowView
    void fieldTextChanged(Field field, const std::string& text) override;
    void statusTextChanged(const std::string& text) override;
    void selectWholeText(Field field) override;
    void weightWarningChanged(const std::string& warning, std::optional<Field> about) override;
    void readingNoteChanged(Field field, const FieldNote& note) override;
    void flightNoteChanged(Field field, const FieldNote& note) override;
    void flightCalculated() override;
    // UserNotices
    void tellFailure(const std::string& title, const std::string& message) override;
    Answer ask(const std::string& title, const std::string& question, Answer preset) override;
    // CalculatorDialogs
    void runAverageThrust(MainFieldWriter& main) override;
    void runCalcCda(MainFieldWriter& main) override;
    // MainWindowCloser
    void closeMainWindow() override;

protected:
    // The card is the main window's: it goes with it, whatever the chart windows do.
    void closeEvent(QCloseEvent* event) override;

private:
    void createWidgets();
    void createConnections();
    QLineEdit* box(Field field) const { return boxes_[static_cast<std::size_t>(field)]; }
    // The box's tooltip and accessible description: its weight warning, then its notes.
    void describe(Field field);

    QWidget* client_ = nullptr;
    BuiltControls controls_;
    MenuCommands menu_;
    std::array<QLineEdit*, kAllFields.size()> boxes_{};
    std::array<ReadingMark*, kAllFields.size()> readingMarks_{};
    std::array<QString, kAllFields.size()> warnings_{};
    QLabel* status_ = nullptr;
    EngineLoading* engines_ = nullptr;
    QPointer<FlightCardWindow> card_;
    std::unique_ptr<PrintCommand> cardPrint_;
    // True while the window itself writes a text the model gave it, so that the write is
    // not handed back to the model as an edit.
    bool mirroring_ = false;
    QtResultsFileService ownResultsFile_{this};
    MainWindowModel model_;
};

}  // namespace rocket
