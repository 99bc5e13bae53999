// The flight card's page drawn as a printer gets it, into a PDF document at 1200 dpi, and
// into images: every text of the card on one portrait page, whatever the paper and however
// full the card, nothing outside the printable area; and its thrust curve plot, on paper and
// on screen.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <optional>
#include <vector>

#include "output/print_test_support.h"
#include "output/qt/print_document.h"
#include "ui/card/card_test_cards.h"
#include "ui/card/qt/flight_card_page.h"
#include "ui/card/qt/thrust_curve_plot.h"

namespace rocket {
namespace {

using testing::CrowdedCard;
using testing::ExampleCard;
using testing::ExampleCurve;

const QString kDate = QStringLiteral("2027-05-14");

QPageLayout portrait(QPageSize::PageSizeId paper) {
    return QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(12.7, 12.7, 12.7, 12.7),
                       QPageLayout::Millimeter);
}

// The card's page as a print job draws it.
QByteArray cardPdf(const FlightCard& card, QPageSize::PageSizeId paper) {
    QObject window;
    auto* page = new FlightCardPage(&window);
    page->setCard(card, kDate);
    const PdfDocument document =
        DrawPdf({page}, PaperSettings{portrait(paper), 1200, "one-sided"}, OrientationOf(PrintedPages::FlightCard));
    EXPECT_FALSE(document.stop.has_value());
    return document.bytes;
}

// Without spaces, line breaks and hyphens: a text the page had to break is still found whole,
// though pdftotext joins a word broken after a hyphen without it.
QString squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("[\\s-]"))); }

// Every text of the card: the heading and date, each value's caption, text and note, the
// state, the delay table with its headings, the flags and the plot's titles.
QStringList textsOf(const FlightCard& card) {
    QStringList texts{QStringLiteral("Rocket Altitude Flight Card"),
                      kDate,
                      QString::fromStdString(card.delaysHeading),
                      QStringLiteral("Delay"),
                      QStringLiteral("From Apogee"),
                      QStringLiteral("Speed at Ejection"),
                      QStringLiteral("best"),
                      QStringLiteral("Thrust (N)"),
                      QStringLiteral("Time (s)"),
                      QStringLiteral("average 5.12 N")};
    if (!card.state.empty()) texts << QString::fromStdString(card.state);
    for (const CardValue& value : card.values) {
        texts << QString::fromStdString(value.caption) << QString::fromStdString(value.text);
        if (!value.note.empty()) texts << QString::fromStdString(value.note);
    }
    for (const CardDelay& delay : card.delays) {
        texts << QString::fromStdString(delay.delay) << QString::fromStdString(delay.fromApogee)
              << QString::fromStdString(delay.ejectionSpeed);
    }
    for (const std::string& flag : card.flags) texts << QString::fromStdString(flag);
    return texts;
}

struct PageCase {
    const char* name;
    FlightCard card;
    QPageSize::PageSizeId paper;
};

std::vector<PageCase> pageCases() {
    FlightCard stopped = ExampleCard();
    stopped.state = "Calculate stopped at the coast-time factor: a division by zero.";
    return {
        {"example card on A4", ExampleCard(), QPageSize::A4},
        {"example card on Letter, with a state line", stopped, QPageSize::Letter},
        {"12 delays and 4 flags on A4", CrowdedCard(), QPageSize::A4},
        {"12 delays and 4 flags on Letter", CrowdedCard(), QPageSize::Letter},
    };
}

TEST(FlightCardPage, EveryTextOfTheCardIsOnOnePortraitPage) {
    for (const PageCase& c : pageCases()) {
        SCOPED_TRACE(c.name);
        const QByteArray pdf = cardPdf(c.card, c.paper);
        const auto sizes = test::PageSizes(pdf);
        ASSERT_EQ(sizes.size(), 1u);
        const QSizeF paper = QPageSize(c.paper).size(QPageSize::Point);
        EXPECT_NEAR(sizes[0].first, paper.width(), 1.0);
        EXPECT_NEAR(sizes[0].second, paper.height(), 1.0);
        const QStringList pages = test::PageTexts(pdf);
        ASSERT_EQ(pages.size(), 1);
        const QString text = squeezed(pages[0]);
        for (const QString& expected : textsOf(c.card)) {
            EXPECT_TRUE(text.contains(squeezed(expected))) << "missing: " << expected.toStdString();
        }
    }
}

// The page drawn into an image of the paper at 100 dpi; `area` the printable area.
QImage pageImage(const FlightCard& card, QPageSize::PageSizeId paper, QRect& area) {
    constexpr int dpi = 100;
    const QPageLayout layout = portrait(paper);
    QImage image(layout.fullRectPixels(dpi).size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    area = layout.paintRectPixels(dpi);
    QPainter painter(&image);
    EXPECT_TRUE(PaintFlightCardPage(painter, area, card, kDate));
    return image;
}

// The smallest rectangle that holds every pixel that is not white.
QRect inkOf(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0xFFFFFF) != 0xFFFFFF) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

TEST(FlightCardPage, DrawsWithinThePrintableAreaWithTheCurveBelowTheRest) {
    for (const PageCase& c : pageCases()) {
        SCOPED_TRACE(c.name);
        QRect area;
        const QRect ink = inkOf(pageImage(c.card, c.paper, area));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(area.contains(ink)) << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                        << ink.height();
        // The curve takes some of the height the rest leaves, at least an eighth of the page.
        FlightCard withoutCurve = c.card;
        withoutCurve.curve.reset();
        QRect sameArea;
        const QRect rest = inkOf(pageImage(withoutCurve, c.paper, sameArea));
        EXPECT_GT(ink.bottom() - rest.bottom(), area.height() / 8);
        // The text uses most of the width: the type is not shrunk further than the page needs.
        EXPECT_GT(ink.width(), area.width() * 3 / 4);
    }
}

TEST(FlightCardPage, AnEmptyAreaDrawsNothing) {
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_FALSE(PaintFlightCardPage(painter, QRect(), ExampleCard(), kDate));
}

// ---- The plot

bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 160; }

// Rows of the image whose dark pixels cover at least a quarter of its width, run together.
struct Band {
    int top = 0;
    int bottom = 0;
    double middle() const { return (top + bottom) / 2.0; }
    int thickness() const { return bottom - top + 1; }
};

std::vector<Band> longLines(const QImage& image) {
    std::vector<Band> bands;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x) count += dark(image, x, y) ? 1 : 0;
        if (count * 4 >= image.width()) {
            if (!inBand) bands.push_back({y, y});
            bands.back().bottom = y;
            inBand = true;
        } else {
            inBand = false;
        }
    }
    return bands;
}

// The first and last column with a dark pixel in `band`, from column `from` on (past the
// labels left of the plot).
std::pair<int, int> spanOf(const QImage& image, const Band& band, int from) {
    int left = image.width();
    int right = -1;
    for (int y = band.top; y <= band.bottom; ++y) {
        for (int x = from; x < image.width(); ++x) {
            if (!dark(image, x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return {left, right};
}

// The plot in black on white, its type `pixels` high, in an image that grows with it.
QImage plotImage(const CardCurve& curve, int pixels) {
    QImage image(40 * pixels, 25 * pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(Qt::black);
    PaintThrustCurve(painter, QRectF(image.rect()), curve);
    return image;
}

// A motor of 5 N for one second. Its average line lies on the curve; an average of half
// the thrust over half the burn lies halfway down, over the first half of the curve. Lines
// are as much thicker as the type is larger, so they are as heavy at 1200 dpi as on screen.
TEST(ThrustCurvePlot, AFlatCurveDrawsItsAverageOnTheCurveAndLinesGrowWithTheType) {
    const std::vector<ThrustPoint> flat{{0.0, 5.0}, {1.0, 5.0}};
    std::optional<int> smallCurveThickness;
    for (const int pixels : {24, 48}) {
        SCOPED_TRACE(pixels);
        const QImage onCurveImage = plotImage({flat, 5.0, 1.0}, pixels);
        const std::vector<Band> onCurve = longLines(onCurveImage);
        ASSERT_EQ(onCurve.size(), 2u) << "the curve and the time axis";
        const Band& curveBand = onCurve[0];
        const Band& axis = onCurve[1];

        const QImage belowImage = plotImage({flat, 2.5, 0.5}, pixels);
        const std::vector<Band> below = longLines(belowImage);
        ASSERT_EQ(below.size(), 3u) << "the curve, the average and the time axis";
        EXPECT_NEAR(below[0].middle(), curveBand.middle(), 0.5);
        EXPECT_NEAR(below[2].middle(), axis.middle(), 0.5);
        EXPECT_NEAR(below[1].middle(), (curveBand.middle() + axis.middle()) / 2.0, pixels / 16.0);
        // The time axis starts where the plot does.
        const int plotLeft = spanOf(belowImage, below[2], 0).first;
        const auto [curveLeft, curveRight] = spanOf(belowImage, below[0], plotLeft);
        const auto [averageLeft, averageRight] = spanOf(belowImage, below[1], plotLeft);
        EXPECT_NEAR(averageLeft, curveLeft, pixels / 8.0);
        EXPECT_NEAR(averageRight, (curveLeft + curveRight) / 2.0, pixels / 8.0);

        if (smallCurveThickness) {
            EXPECT_GE(curveBand.thickness(), 2 * *smallCurveThickness - 1);
            EXPECT_LE(curveBand.thickness(), 2 * *smallCurveThickness + 1);
        } else {
            smallCurveThickness = curveBand.thickness();
            EXPECT_GE(*smallCurveThickness, 2);
        }
    }
}

// Filled with a colour the plot never paints, so that any pixel it paints shows.
QImage rendered(ThrustCurvePlot& plot, QColor background) {
    QImage image(plot.size(), QImage::Format_RGB32);
    image.fill(background);
    plot.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

bool paintedSomething(const QImage& image, QColor background) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background.rgb()) return true;
        }
    }
    return false;
}

TEST(ThrustCurvePlot, WithoutACurveNothingIsPainted) {
    ThrustCurvePlot plot;
    plot.resize(plot.minimumSizeHint());
    EXPECT_FALSE(paintedSomething(rendered(plot, Qt::magenta), Qt::magenta));
    plot.setCurve(ExampleCurve());
    EXPECT_TRUE(paintedSomething(rendered(plot, Qt::magenta), Qt::magenta));
    plot.setCurve(std::nullopt);
    EXPECT_FALSE(paintedSomething(rendered(plot, Qt::magenta), Qt::magenta));
    // A curve without points, or without a burn, has nothing to plot either.
    for (const CardCurve& empty :
         {CardCurve{{}, 5.0, 1.0}, CardCurve{{{0.0, 0.0}, {1.0, 0.0}}, 0.0, 1.0}, CardCurve{{{0.0, 4.0}}, 4.0, 0.0}}) {
        plot.setCurve(empty);
        EXPECT_FALSE(paintedSomething(rendered(plot, Qt::magenta), Qt::magenta));
    }
}

// On a dark desktop the plot is drawn in the palette's light text colour, nothing in black;
// a screen reader finds it by its name and hears the curve described.
TEST(ThrustCurvePlot, OnScreenItDrawsInThePalettesTextColourAndDescribesTheCurve) {
    ThrustCurvePlot plot;
    QPalette dark = plot.palette();
    dark.setColor(QPalette::WindowText, QColor(255, 200, 0));
    plot.setPalette(dark);
    plot.setCurve(ExampleCurve());
    plot.resize(plot.minimumSizeHint());
    const QImage image = rendered(plot, Qt::black);
    int full = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Every pixel is the text colour blended into the black background.
            ASSERT_EQ(colour.blue(), 0) << x << "," << y;
            ASSERT_NEAR(colour.green(), colour.red() * 200.0 / 255.0, 2.0) << x << "," << y;
            if (colour.red() >= 200) ++full;
        }
    }
    EXPECT_GT(full, 100);

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&plot);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Thrust Curve"));
    EXPECT_EQ(reader->text(QAccessible::Description),
              QStringLiteral("Thrust curve: peak 14.1 N at 0.08 s, average 5.12 N over 1.65 s"));
    plot.setCurve(std::nullopt);
    EXPECT_EQ(reader->text(QAccessible::Description), QString());
}

}  // namespace
}  // namespace rocket
