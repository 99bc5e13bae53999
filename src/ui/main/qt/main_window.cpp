#include "ui/main/qt/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include "core/flight_model.h"
#include "output/qt/file_dialog_icons.h"
#include "output/qt/print_command.h"
#include "ui/card/qt/flight_card_window.h"
#include "ui/dialogs/qt/average_thrust_dialog.h"
#include "ui/dialogs/qt/calc_cda_dialog.h"
#include "ui/layouts/qt/layout_builder.h"
#include "ui/layouts/qt/warning_frame.h"
#include "ui/layouts/qt/wrapped_tooltip.h"
#include "ui/layouts/window_layouts.h"
#include "ui/main/qt/built_ahead.h"
#include "ui/main/qt/engine_loading.h"

namespace rocket {

MainWindow::MainWindow(ChartService& charts, ResultsFileService* standIn, QWidget* parent)
    : QMainWindow(parent), model_(MainWindowPorts{*this, *this, standIn ? *standIn : ownResultsFile_, charts, *this}) {
    const WindowLayout& layout = MainWindowLayout();
    NameWindow(*this, layout);
    createWidgets();
    createConnections();
    engines_ = new EngineLoading(*this, model_, *this, {boxes_.begin(), boxes_.end()});
    // After the Engine command, with an access key of its own: C is Chart's.
    connect(menuBar()->addAction(QStringLiteral("&Flight Card\u2026")), &QAction::triggered, this,
            &MainWindow::openFlightCard);

    model_.attachView(this);
    model_.load();

    // The file dialogs' icons, the window's own Save dialog and the Open dialog are made in
    // the idle moments after the window is on screen, a short step at a time, not at the
    // first Chart or Engine command. A window with a stand-in results file (a test's) makes
    // its dialogs when they are first used.
    if (!standIn) {
        AheadSteps steps = FileDialogIconSteps();
        for (auto& step : ownResultsFile_.stepsAhead()) steps.push_back(std::move(step));
        for (auto& step : engines_->stepsAhead()) steps.push_back(std::move(step));
        RunAfterFirstPaint(*this, std::move(steps));
    }

    FirstInTabOrder(layout, *client_).setFocus();
    PlaceOnScreen(*this, *client_, layout);
}

MainWindow::~MainWindow() {
    // The card prints through cardPrint_, which goes before the child windows do.
    delete card_.data();
}

void MainWindow::createWidgets() {
    const WindowLayout& layout = MainWindowLayout();
    menu_ = AddMenuCommands(*menuBar(), layout);

    // The client area keeps its size and its controls their places whatever the window's
    // size; the central widget around it only fills the rest.
    auto* central = new QWidget(this);
    setCentralWidget(central);
    client_ = new QWidget(central);
    client_->setObjectName("clientArea");
    controls_ = BuildWindowContents(layout, *client_, LogicalDpi(this));

    for (Field field : kAllFields) boxes_[static_cast<std::size_t>(field)] = &controls_[field];
    for (Field field : kAllFields) readingMarks_[static_cast<std::size_t>(field)] = new ReadingMark(*box(field));
    status_ = &controls_[MainLabel::Status];
}

void MainWindow::createConnections() {
    for (Field field : kAllFields)
        connect(box(field), &QLineEdit::textChanged, this, [this, field](const QString& text) {
            if (!mirroring_) model_.setText(field, text.toStdString());
        });

    const auto onClick = [this](MainButton button, void (MainWindowModel::*command)()) {
        connect(&controls_[button], &QPushButton::clicked, this, [this, command] { (model_.*command)(); });
    };
    onClick(MainButton::Calculate, &MainWindowModel::calculate);
    onClick(MainButton::Chart, &MainWindowModel::chart);
    onClick(MainButton::AverageThrust, &MainWindowModel::openAverageThrust);
    onClick(MainButton::CalcCda, &MainWindowModel::openCalcCda);
    onClick(MainButton::Exit, &MainWindowModel::exit);
    connect(&menu_[MenuKey::Print], &QAction::triggered, this, [this] { model_.print(); });
}

void MainWindow::fieldTextChanged(Field field, const std::string& text) {
    QLineEdit* edit = box(field);
    const QString shown = QString::fromUtf8(text);
    // Rewriting the text being typed would move the cursor to the end.
    if (edit->text() == shown) return;
    // setText emits textChanged before it returns, so the flag need only be up around this one
    // call.
    mirroring_ = true;
    edit->setText(shown);
    mirroring_ = false;
}

// The label cuts a long completion line ("Done! Open <path> ..."); the whole of it stays
// readable as the tooltip and to a screen reader.
void MainWindow::statusTextChanged(const std::string& text) {
    const QString shown = QString::fromUtf8(text);
    status_->setText(shown);
    status_->setToolTip(shown.trimmed().isEmpty() ? QString() : WrappedTooltip(shown));
    status_->setAccessibleDescription(shown);
}

void MainWindow::selectWholeText(Field field) {
    QLineEdit* edit = box(field);
    edit->setSelection(0, static_cast<int>(edit->text().size()));
}

void MainWindow::weightWarningChanged(const std::string& warning, std::optional<Field> about) {
    const QString text = QString::fromUtf8(warning);
    // A warning without a field is about the sum, and so about both weights.
    for (Field field : {Field::WtRocket, Field::WtEng}) {
        const bool concerned = !warning.empty() && (!about || *about == field);
        ShowWarningFrame(*box(field), concerned);
        warnings_[static_cast<std::size_t>(field)] = concerned ? text : QString();
        describe(field);
    }
    warnings_[static_cast<std::size_t>(Field::LiftoffWt)] = text;
    describe(Field::LiftoffWt);
}

void MainWindow::readingNoteChanged(Field field, const FieldNote& note) {
    if (ReadingMark* mark = readingMarks_[static_cast<std::size_t>(field)]) mark->show(note);
    describe(field);
}

// The flight note has a place of its own in the mark, so setting it does not replace the reading
// note.
void MainWindow::flightNoteChanged(Field field, const FieldNote& note) {
    readingMarks_[static_cast<std::size_t>(field)]->showSecond(note);
    describe(field);
}

void MainWindow::describe(Field field) {
    QStringList parts;
    if (const QString& warning = warnings_[static_cast<std::size_t>(field)]; !warning.isEmpty()) parts << warning;
    if (const ReadingMark* mark = readingMarks_[static_cast<std::size_t>(field)];
        mark && !mark->description().isEmpty())
        parts << mark->description();
    const QString description = parts.join(QLatin1Char('\n'));
    box(field)->setToolTip(WrappedTooltip(description));
    box(field)->setAccessibleDescription(description);
}

void MainWindow::openFlightCard() {
    if (card_.isNull()) {
        if (!cardPrint_) cardPrint_ = std::make_unique<PrintCommand>();
        card_ = new FlightCardWindow([this]() -> const std::optional<CardFlight>& { return model_.lastCalculated(); },
                                     *cardPrint_, this);
    } else {
        card_->refresh();
    }
    card_->show();
    card_->raise();
    card_->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!card_.isNull()) card_->close();
    QMainWindow::closeEvent(event);
}

FlightCardWindow* MainWindow::flightCard() const { return card_.data(); }

void MainWindow::printCardThrough(PrintSystem& system) {
    delete card_.data();
    cardPrint_ = std::make_unique<PrintCommand>(system);
}

void MainWindow::flightCalculated() {
    if (!card_.isNull() && card_->isVisible()) card_->refresh();
}

void MainWindow::tellFailure(const std::string& title, const std::string& message) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(title), QString::fromUtf8(message), QMessageBox::Ok, this);
    box.exec();
}

Answer MainWindow::ask(const std::string& title, const std::string& question, Answer preset) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(title), QString::fromUtf8(question),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(preset == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void MainWindow::runAverageThrust(MainFieldWriter& main) {
    // The dialog writes to the main fields through `main`; exec returns only once it is closed, as
    // the port requires, so it can live on the stack.
    AverageThrustDialog dialog(main, this);
    dialog.exec();
}

void MainWindow::runCalcCda(MainFieldWriter& main) {
    CalcCdaDialog dialog(main, this);
    dialog.exec();
}

void MainWindow::closeMainWindow() { close(); }

}  // namespace rocket
