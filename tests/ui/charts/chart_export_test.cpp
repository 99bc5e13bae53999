// What leaves a chart window through its context menu, as a user gets it: the menu opened by
// the mouse and the keyboard, the clipboard, the real Save dialogs answered by typing, and
// the files they leave behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include "file_contents.h"
#include "output/file_and_print_messages.h"
#include "output/print_test_support.h"
#include "qt_modal_watch.h"
#include "qt_patience.h"
#include "ui/charts/chart_csv.h"
#include "ui/charts/chart_curve_style.h"
#include "ui/charts/chart_test_plans.h"
#include "ui/charts/qt/chart_content.h"
#include "ui/charts/qt/chart_windows.h"
#include "ui/layouts/window_layouts.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

using testing::kWorkedExampleEngine;
using testing::PlansForEngine;

// What the chart view shows on the screen, in device pixels.
QImage screenOf(ChartWindow& window) {
    QCoreApplication::processEvents();
    return window.chartView().grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// Whether `image` is the screen's picture of the chart view pixel for pixel. Where the view
// ends inside a device pixel (an odd size at a ratio of 1.5), the screen and an image each
// cover that last column and row their own way, so those are left out.
bool sameAsScreen(const QImage& image, ChartWindow& window) {
    const QImage screen = screenOf(window);
    if (argb(image).size() != screen.size()) return false;
    const QSizeF device = QSizeF(window.chartView().size()) * window.devicePixelRatioF();
    const QRect whole(0, 0, static_cast<int>(std::floor(device.width())),
                      static_cast<int>(std::floor(device.height())));
    return argb(image).copy(whole) == screen.copy(whole);
}

// The share of the pixels of `drawn` that differ from every pixel of `screen` within one
// device pixel of the same place by more than a quarter of the colour range in a channel.
double shareUnmatched(const QImage& drawn, const QImage& screen) {
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 64 && std::abs(qGreen(a) - qGreen(b)) <= 64 &&
               std::abs(qBlue(a) - qBlue(b)) <= 64 && std::abs(qAlpha(a) - qAlpha(b)) <= 64;
    };
    long unmatched = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    matched = screen.rect().contains(p) && near(drawn.pixel(x, y), screen.pixel(p));
                }
            }
            unmatched += matched ? 0 : 1;
        }
    }
    return static_cast<double>(unmatched) / (static_cast<double>(drawn.width()) * drawn.height());
}

// Right-clicks the middle of the chart, as the window system delivers it.
void rightClickChart(ChartWindow& window) {
    const QPoint inWindow = window.chartView().mapTo(&window, window.chartView().rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, inWindow);
}

// Opens the context menu with a right click and clicks `command` in it.
void chooseFromMenu(ChartWindow& window, QAction& command) {
    rightClickChart(window);
    QMenu& menu = window.contextMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &menu; }, test::kPatienceMs));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&command).center());
}

// How a user answers the Save dialog and what the dialogs showed meanwhile.
struct SaveAnswer {
    QString folder{};          // where the user goes in the dialog
    QString typed{};           // the name typed into the name box
    int fileTypeDownKeys = 0;  // Down presses on the file type box before typing
    Qt::Key replaceKey = Qt::Key_N;

    QString title{};
    QStringList filters{};
    QString question{};              // the question before a file is replaced, when asked
    bool openAfterQuestion = false;  // the dialog still open after the name was chosen
    QStringList notices{};           // other message boxes, as "title: text"
    QWidget* noticeOwner = nullptr;
};

// Answers every modal window `command` opens as `answer` says.
void saveWith(SaveAnswer& answer, const std::function<void()>& command) {
    test::ModalWatch watch([&](QWidget& modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
            answer.title = dialog->windowTitle();
            answer.filters = dialog->nameFilters();
            dialog->setDirectory(answer.folder);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, test::kPatienceMs));
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; i < answer.fileTypeDownKeys && types; ++i) QTest::keyClick(types, Qt::Key_Down);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setFocus();
            name->selectAll();
            QTest::keyClick(name, Qt::Key_Delete);
            QTest::keyClicks(name, answer.typed);
            // The dialog asks before it replaces a file, inside the Return that chose it.
            test::ModalWatch question(
                [&](QWidget& box) {
                    answer.question = static_cast<QMessageBox&>(box).text();
                    EXPECT_TRUE(
                        QTest::qWaitFor([&] { return QApplication::activeWindow() == &box; }, test::kPatienceMs));
                    QTest::keyClick(&box, answer.replaceKey);
                },
                dialog);
            // Return goes first to the completion list where one came up.
            if (QWidget* list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Return);
            if (dialog->isVisible()) QTest::keyClick(name, Qt::Key_Return);
            answer.openAfterQuestion = dialog->isVisible();
            if (dialog->isVisible()) dialog->reject();
        } else if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            answer.notices << box->windowTitle() + QStringLiteral(": ") + box->text();
            answer.noticeOwner = box->parentWidget();
            box->accept();
        }
    });
    command();
    EXPECT_TRUE(test::WaitUntilIdle());
}

class ChartExportTest : public ::testing::Test {
protected:
    ChartExportTest() {
        windows.present(plans);
        EXPECT_TRUE(QTest::qWaitForWindowActive(windows.altitudeWindow(), test::kPatienceMs));
        // A picture to compare with the screen is taken once the windows stand where they are
        // placed for their frames.
        EXPECT_TRUE(test::WaitUntilPlacedForItsFrame());
        EXPECT_TRUE(dir.isValid());
    }
    ~ChartExportTest() override {
        windows.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ChartWindow& altitude() { return *windows.altitudeWindow(); }
    QString at(const QString& name) const { return dir.filePath(name); }
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Chooses `command` in the context menu of `window` and answers its dialogs with `answer`.
    void save(ChartWindow& window, QAction& command, SaveAnswer& answer) {
        answer.folder = dir.path();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, test::kPatienceMs));
        saveWith(answer, [&] { chooseFromMenu(window, command); });
    }

    test::RecordingPrintSystem printSystem;
    ChartWindows windows{printSystem};
    const ChartPlans plans = PlansForEngine(kWorkedExampleEngine);
    QTemporaryDir dir;
};

TEST_F(ChartExportTest, TheContextMenuOpensByRightClickMenuKeyAndShiftF10) {
    ChartWindow unplanned(AltChartLayout());
    EXPECT_FALSE(unplanned.saveDataAction().isEnabled()) << "a chart without curves has no numbers";

    struct Way {
        const char* name;
        std::function<void(ChartWindow&)> open;
    };
    const Way ways[] = {
        {"right mouse button", rightClickChart},
        {"Menu key", [](ChartWindow& w) { QTest::keyClick(w.windowHandle(), Qt::Key_Menu); }},
        {"Shift+F10", [](ChartWindow& w) { QTest::keyClick(w.windowHandle(), Qt::Key_F10, Qt::ShiftModifier); }},
    };
    for (ChartWindow* window : {windows.altitudeWindow(), windows.coastTimeWindow()}) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::kPatienceMs));
        for (const Way& way : ways) {
            const std::string what = window->objectName().toStdString() + ", " + way.name;
            way.open(*window);
            QMenu& menu = window->contextMenu();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &menu; }, test::kPatienceMs))
                << what;
            QStringList shown;
            for (QAction* command : menu.actions()) {
                if (command->isVisible()) shown << command->text().remove(QLatin1Char('&'));
            }
            EXPECT_EQ(shown, (QStringList{"Copy Image", "Save Image\u2026", "Save Data\u2026"})) << what;
            EXPECT_EQ(menu.actions().front()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C)) << what;
            EXPECT_TRUE(window->saveDataAction().isEnabled()) << what;
            // The menu comes up where the chart was clicked, or in its middle for a key.
            const QPoint middle = window->chartView().mapToGlobal(window->chartView().rect().center());
            EXPECT_EQ(menu.geometry().topLeft(), middle) << what;
            QTest::keyClick(&menu, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !menu.isVisible(); }, test::kPatienceMs)) << what;
        }
    }
}

TEST_F(ChartExportTest, CtrlCCopiesTheChartAsTheWindowShowsIt) {
    for (ChartWindow* window : {windows.coastTimeWindow(), windows.altitudeWindow()}) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::kPatienceMs));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(window->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        EXPECT_EQ(copied.size(), window->chartView().size() * window->devicePixelRatioF());
        EXPECT_EQ(copied.devicePixelRatio(), window->devicePixelRatioF());
        EXPECT_TRUE(sameAsScreen(copied, *window)) << window->objectName().toStdString();
        // Ctrl+C is the window's own: the menu bar still holds Print alone.
        EXPECT_EQ(window->menuBar()->actions().size(), 1);
    }
}

TEST_F(ChartExportTest, ASavedPngIsTheChartTheWindowShows) {
    SaveAnswer answer{.typed = QStringLiteral("flight")};
    save(altitude(), altitude().saveImageAction(), answer);
    EXPECT_EQ(answer.title, QStringLiteral("Save Image"));
    EXPECT_EQ(answer.filters, (QStringList{"PNG image (*.png)", "SVG image (*.svg)"}));
    EXPECT_EQ(entries(), QStringList{"flight.png"}) << "the extension of the file type chosen";
    const QImage saved(at(QStringLiteral("flight.png")), "PNG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), altitude().chartView().size() * altitude().devicePixelRatioF());
    EXPECT_TRUE(sameAsScreen(saved, altitude()));
    EXPECT_TRUE(answer.notices.isEmpty()) << answer.notices.join('\n').toStdString();
}

// The SVG holds vectors and text, no picture of pixels. Drawn by Qt's SVG renderer at the
// chart's size it gives the window's picture, but for the edges of lines and letters, which
// a renderer places and smooths its own way: a pixel matches where the screen has one of
// its colour (within a quarter of the range in each channel) within one device pixel. At
// most 0.05 % of the pixels match nothing at a whole device pixel ratio, 0.5 % at a
// fractional one (measured: 0.002 % at 1, 0.03 % at 2, 0.3 % at 1.5); a curve left out
// would be 0.15 % or more.
TEST_F(ChartExportTest, AnSvgDrawsTheSamePictureAsVectors) {
    SaveAnswer answer{.typed = QStringLiteral("flight"), .fileTypeDownKeys = 1};
    save(altitude(), altitude().saveImageAction(), answer);
    ASSERT_EQ(entries(), QStringList{"flight.svg"}) << "the extension of the file type chosen";
    const std::string text = test::readAll(at(QStringLiteral("flight.svg")));
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_EQ(text.find("<image"), std::string::npos);
    EXPECT_NE(text.find("Altitude vs. Lift-off Weight"), std::string::npos);

    const QImage screen = screenOf(altitude());
    QSvgRenderer renderer(at(QStringLiteral("flight.svg")));
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), altitude().chartView().size()));
    QImage drawn(screen.size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    const double ratio = altitude().devicePixelRatioF();
    EXPECT_LT(shareUnmatched(drawn, screen), ratio == std::floor(ratio) ? 0.0005 : 0.005);
}

// A typed extension of either image type decides the format; no extension takes the type's.
TEST_F(ChartExportTest, TheNameTypedDecidesTheFileAndItsFormat) {
    struct Case {
        const char* typed;
        int fileTypeDownKeys;
        const char* file;
        bool svg;
    };
    const Case cases[] = {
        {"a", 0, "a.png", false},
        {"b", 1, "b.svg", true},
        {"c.svg", 0, "c.svg", true},
        {"d.PNG", 1, "d.PNG", false},
    };
    for (const Case& c : cases) {
        SaveAnswer answer{.typed = QString::fromLatin1(c.typed), .fileTypeDownKeys = c.fileTypeDownKeys};
        save(altitude(), altitude().saveImageAction(), answer);
        const std::string bytes = test::readAll(at(QString::fromLatin1(c.file)));
        if (c.svg)
            EXPECT_NE(bytes.find("<svg"), std::string::npos) << c.typed;
        else
            EXPECT_EQ(bytes.substr(0, 4), "\x89PNG") << c.typed;
    }
    EXPECT_EQ(entries().size(), std::size(cases));
}

TEST_F(ChartExportTest, SavedDataAreTheNumbersOfTheChartShown) {
    for (const auto& [window, plan] : {std::pair{windows.altitudeWindow(), &plans.altitude},
                                       std::pair{windows.coastTimeWindow(), &plans.coastTime}}) {
        const QString typed = window->objectName();
        SaveAnswer answer{.typed = typed};
        save(*window, window->saveDataAction(), answer);
        EXPECT_EQ(answer.title, QStringLiteral("Save Data"));
        EXPECT_EQ(answer.filters, QStringList{"CSV file (*.csv)"});
        EXPECT_EQ(test::readAll(at(typed + QStringLiteral(".csv"))), ChartCsv(*plan)) << typed.toStdString();
    }
}

TEST_F(ChartExportTest, ReplacingAFileAsksFirstAndNoKeepsItByteForByte) {
    const std::string old("OLD\0\r\nbytes", 11);
    for (const auto& [command, file] : {std::pair{&altitude().saveImageAction(), "flight.png"},
                                        std::pair{&altitude().saveDataAction(), "flight.csv"}}) {
        ASSERT_TRUE(test::writeFile(at(QString::fromLatin1(file)), old));
        SaveAnswer no{.typed = QStringLiteral("flight"), .replaceKey = Qt::Key_N};
        save(altitude(), *command, no);
        EXPECT_EQ(no.question,
                  QString::fromLatin1(file) + QStringLiteral(" already exists.\nDo you want to replace it?"));
        EXPECT_TRUE(no.openAfterQuestion) << file;
        EXPECT_EQ(test::readAll(at(QString::fromLatin1(file))), old) << file;

        SaveAnswer yes{.typed = QStringLiteral("flight"), .replaceKey = Qt::Key_Y};
        save(altitude(), *command, yes);
        EXPECT_FALSE(yes.question.isEmpty()) << file;
        const std::string replaced = test::readAll(at(QString::fromLatin1(file)));
        EXPECT_TRUE(replaced.rfind("\x89PNG", 0) == 0 || replaced.rfind("\"Liftoff Weight (oz)\"", 0) == 0) << file;
    }
    EXPECT_EQ(entries(), (QStringList{"flight.csv", "flight.png"}));
}

// A file size limit stands in for a full disk, root or not: the new content cannot be
// written, the user is told why in file words, and the old file stays as it was.
TEST_F(ChartExportTest, AFileThatCannotBeWrittenIsToldAndTheOldOneKept) {
    const std::string old = "the old file\n";
    const QString cause = QStringLiteral("the system reported \u201C%1\u201D").arg(std::strerror(EFBIG));
    for (const auto& [command, file, what, again] :
         {std::tuple{&altitude().saveImageAction(), "flight.png", "image", "Save Image\u2026"},
          std::tuple{&altitude().saveDataAction(), "flight.csv", "numbers", "Save Data\u2026"}}) {
        const QString path = at(QString::fromLatin1(file));
        ASSERT_TRUE(test::writeFile(path, old));
        const QStringList before = entries();
        SaveAnswer answer{.typed = QString::fromLatin1(file), .replaceKey = Qt::Key_Y};
        {
            test::FileSizeLimit limit(200);
            ASSERT_TRUE(limit.ok());
            save(altitude(), *command, answer);
        }
        EXPECT_EQ(answer.notices,
                  QStringList{QStringLiteral("Cannot save: Could not save the chart\u2019s %1 in \u201C%2\u201D: %3. "
                                             "Nothing was saved. Choose %4 again once that is put right, or choose "
                                             "another place for the file.")
                                  .arg(QString::fromLatin1(what), path, cause, QString::fromUtf8(again))});
        EXPECT_EQ(answer.noticeOwner, &altitude());
        EXPECT_EQ(test::readAll(path), old) << file;
        EXPECT_EQ(entries(), before) << file;
    }
}

// How many of the places a curve runs through, away from every other curve of its colour,
// show a pixel of that colour in `image`, which holds the chart's scene from `origin` at
// `scale` device pixels per scene pixel; out of how many.
std::pair<int, int> curveSeen(const QImage& image, PlannedChart& chart, int curve, QPointF origin, double scale) {
    const CurveStyle style = CurveStyleFor(static_cast<std::size_t>(curve));
    const auto inImage = [&](QLineSeries& series, const QPointF& value) {
        return (chart.mapToScene(chart.mapToPosition(value, &series)) + origin) * scale;
    };
    QLineSeries& twin = *chart.curves().at((curve + 11) % kCdaCount);
    const QList<QPointF> twinPoints = twin.points();
    const QList<QPointF> points = chart.curves().at(curve)->points();
    int seen = 0;
    int places = 0;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const QPointF place =
            (inImage(*chart.curves().at(curve), points[i]) + inImage(*chart.curves().at(curve), points[i + 1])) / 2.0;
        const bool nearTwin = std::any_of(twinPoints.begin(), twinPoints.end(), [&](const QPointF& p) {
            const QPointF d = inImage(twin, p) - place;
            return std::hypot(d.x(), d.y()) < 12.0 * scale;
        });
        if (nearTwin) continue;
        ++places;
        bool found = false;
        for (int dy = -2; dy <= 2 && !found; ++dy) {
            for (int dx = -2; dx <= 2 && !found; ++dx) {
                const QPoint p = place.toPoint() + QPoint(dx, dy);
                if (!image.rect().contains(p)) continue;
                const QRgb c = image.pixel(p);
                found = std::abs(qRed(c) - style.red) < 24 && std::abs(qGreen(c) - style.green) < 24 &&
                        std::abs(qBlue(c) - style.blue) < 24;
            }
        }
        seen += found ? 1 : 0;
    }
    return {seen, places};
}

// The printed page of the window, drawn at the client area's size.
QImage pageOf(ChartWindow& window) {
    QImage page(window.clientArea().size(), QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    EXPECT_TRUE(window.printPage().paint(painter, page.rect()));
    return page;
}

TEST_F(ChartExportTest, AHiddenCurveIsMissingFromTheSavedImageAndThePrintedPage) {
    ChartWindow& window = altitude();
    PlannedChart& chart = window.chart();
    const QPointF chartOrigin = -chart.geometry().topLeft();
    const QPointF pageOrigin = QPointF(window.chartView().geometry().topLeft()) + chartOrigin;
    const double ratio = window.devicePixelRatioF();
    const auto [shownOnPage, pagePlaces] = curveSeen(pageOf(window), chart, 0, pageOrigin, 1.0);
    ASSERT_GE(pagePlaces, 10);
    EXPECT_GT(shownOnPage, pagePlaces * 3 / 4) << "the curve drawn while shown";

    window.chart().curves().front()->setVisible(false);
    SaveAnswer answer{.typed = QStringLiteral("hidden")};
    save(window, window.saveImageAction(), answer);
    const QImage saved(at(QStringLiteral("hidden.png")), "PNG");
    ASSERT_FALSE(saved.isNull());
    const auto [inImage, imagePlaces] = curveSeen(saved, chart, 0, chartOrigin, ratio);
    const auto [onPage, placesAgain] = curveSeen(pageOf(window), chart, 0, pageOrigin, 1.0);
    ASSERT_GE(imagePlaces, 10);
    EXPECT_EQ(inImage, 0) << "of " << imagePlaces;
    EXPECT_EQ(onPage, 0) << "of " << placesAgain;
    // The curves still shown are in both.
    EXPECT_GE(curveSeen(saved, chart, 1, chartOrigin, ratio).first, 10);
    EXPECT_GE(curveSeen(pageOf(window), chart, 1, pageOrigin, 1.0).first, 10);
}

}  // namespace
}  // namespace rocket
