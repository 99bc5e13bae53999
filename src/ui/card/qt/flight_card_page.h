// The flight card on one portrait page, laid out at the resolution of the device it is drawn
// on: the heading and date, every value with its caption and note, the state line, the
// delay table with the best delay marked, the flags and the thrust curve. The type is sized
// to the page and made smaller until everything fits, so nothing is cut off, whatever the
// paper and however many delays and flags the card has.
#pragma once

#include <QString>

#include "output/qt/print_page.h"
#include "ui/card/flight_card.h"

class QPainter;
class QRect;

namespace rocket {

// Draws `card`, dated `date`, into `area` of the painter's device, in the painter's font
// family; false when the area is empty.
bool PaintFlightCardPage(QPainter& painter, const QRect& area, const FlightCard& card, const QString& date);

// The card as the page of a print job or a PDF file; a child of the card window.
class FlightCardPage final : public PrintPage {
public:
    explicit FlightCardPage(QObject* window);

    void setCard(FlightCard card, QString date);
    bool paint(QPainter& painter, const QRect& area) override;

private:
    FlightCard card_;
    QString date_;
};

}  // namespace rocket
