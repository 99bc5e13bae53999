// The Qt print target writing a real PDF file: landscape pages, one per window, the job
// name, and a file that cannot be written reported as a refused job.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "output/chart_print.h"
#include "output/chart_printer.h"
#include "output/chart_window.h"
#include "ui/layouts/window_layouts.h"

namespace rocket {
namespace {

// The document title as Qt writes it: UTF-16 big-endian after a byte-order mark.
QByteArray titleInPdf(const QString& title) {
    QByteArray utf16("\xFE\xFF");
    for (QChar ch : title) {
        utf16.append(static_cast<char>(ch.unicode() >> 8));
        utf16.append(static_cast<char>(ch.unicode() & 0xFF));
    }
    return "/Title (" + utf16 + ")";
}

class PdfTarget : public ::testing::Test {
protected:
    ~PdfTarget() override {
        delete altitude.data();
        delete coast.data();
    }
    QByteArray printed(const std::vector<QPointer<ChartWindow>>& pages) {
        const QString path = dir.filePath(QStringLiteral("charts.pdf"));
        PdfFileTarget target(path);
        EXPECT_FALSE(PrintWindowImages(target, pages));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir dir;
    QPointer<ChartWindow> altitude = new ChartWindow(AltChartLayout());
    QPointer<ChartWindow> coast = new ChartWindow(CstChartLayout());
};

TEST_F(PdfTarget, TwoLandscapePagesUnderTheJobName) {
    const QByteArray pdf = printed({altitude, coast});
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains("/Count 2"));
    const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    int pages = 0;
    for (auto match = mediaBox.globalMatch(QString::fromLatin1(pdf)); match.hasNext(); ++pages) {
        const auto box = match.next();
        EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble()) << "page " << pages + 1;
    }
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(pdf.contains(titleInPdf(QStringLiteral("Rocket Altitude"))));
}

TEST_F(PdfTarget, OneWindowIsOnePage) {
    EXPECT_TRUE(printed({coast}).contains("/Count 1"));
}

TEST_F(PdfTarget, AFileThatCannotBeWrittenIsARefusedJob) {
    PdfFileTarget target(dir.filePath(QStringLiteral("no such folder/charts.pdf")));
    const auto failure = PrintWindowImages(target, {altitude});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, PrintStep::FirstPage);
}

}  // namespace
}  // namespace rocket
