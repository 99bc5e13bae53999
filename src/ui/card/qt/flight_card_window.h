// frmFlightCard, the Flight Card: the flight of the main window's last Calculate as a club
// flyer writes it down, in both units, with the delay table, the flags and the motor's
// thrust curve. Its one input, the rod length, lives and dies with the window. It prints
// one portrait page, saves the same page as PDF and copies itself as plain text.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

#include "ui/card/flight_card.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace rocket {

class FlightCardPage;
class PrintCommand;
class ReadingMark;
class ThrustCurvePlot;

class FlightCardWindow final : public QWidget {
    Q_OBJECT
public:
    using FlightSource = std::function<const std::optional<CardFlight>&()>;

    // `flight` gives the main window's last Calculate whenever the card is brought up to
    // date; `print` prints its page. Both outlive the window.
    FlightCardWindow(FlightSource flight, PrintCommand& print, QWidget* owner);

    // Works the card out again from the last Calculate and the rod length field.
    void refresh();

    const FlightCard& card() const { return card_; }
    // The card as plain text lines for a club log, dated today.
    QString plainText() const;

    void print();
    void savePdf();
    void copyText() const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createWidgets();
    void placeBeside(const QWidget* owner);
    void showCard(const FlightCard& card);
    void showRodLength();
    void showDelays();

    FlightSource flight_;
    PrintCommand& print_;
    FlightCard card_;
    QWidget* contents_ = nullptr;
    int buttonsHeight_ = 0;
    QLabel* state_ = nullptr;
    std::array<QLabel*, kCardRowCount> values_{};
    std::array<QLabel*, kCardRowCount> notes_{};
    QLineEdit* rodLength_ = nullptr;
    ReadingMark* rodMark_ = nullptr;
    QString rodMarkText_;  // the rod length text the mark was last given
    QLabel* delaysHeading_ = nullptr;
    QTableWidget* delays_ = nullptr;
    QLabel* flags_ = nullptr;
    ThrustCurvePlot* curve_ = nullptr;
    FlightCardPage* page_ = nullptr;
};

}  // namespace rocket
