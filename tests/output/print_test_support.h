// A print system that keeps what it is handed, and what the printed pages hold.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "output/print_system.h"

namespace rocket::test {

// Keeps every document it is handed, and accepts or refuses it; a job it took goes through
// `progress`, one entry for each question, staying at the last, and `asked` runs at each.
class RecordingPrintSystem final : public PrintSystem {
public:
    PrinterStatus status{PrinterCondition::Ready, "Office", "/run/cups/cups.sock", {}};
    JobAnswer answer{true, 7, {}};
    std::vector<JobProgress> progress{{JobState::Completed, {}}};
    int progressAsked = 0;
    std::string printer;
    std::vector<QByteArray> documents;
    std::string title;
    std::vector<JobOption> options;
    std::function<void()> asked;

    PrinterStatus defaultPrinter() override { return status; }
    JobAnswer submitPdf(const std::string& to, std::string_view pdf, const std::string& name,
                        const std::vector<JobOption>& jobOptions) override {
        printer = to;
        documents.emplace_back(pdf.data(), static_cast<qsizetype>(pdf.size()));
        title = name;
        options = jobOptions;
        return answer;
    }
    JobProgress jobProgress(const std::string& of, int jobId) override {
        EXPECT_EQ(of, printer);
        EXPECT_EQ(jobId, answer.jobId);
        if (asked) asked();
        const std::size_t at = std::min(static_cast<std::size_t>(progressAsked++), progress.size() - 1);
        return progress[at];
    }
    std::optional<std::string> option(const std::string& name) const {
        for (const JobOption& o : options) {
            if (o.name == name) return o.value;
        }
        return std::nullopt;
    }
};

// The width and height of every page's media box.
inline std::vector<std::pair<double, double>> PageSizes(const QByteArray& pdf) {
    const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    std::vector<std::pair<double, double>> sizes;
    for (auto match = mediaBox.globalMatch(QString::fromLatin1(pdf)); match.hasNext();) {
        const auto box = match.next();
        sizes.emplace_back(box.captured(1).toDouble(), box.captured(2).toDouble());
    }
    return sizes;
}

// The text of each page as poppler's pdftotext (a dependency of the project's tests) reads it.
inline QStringList PageTexts(const QByteArray& pdf) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")});
    if (!reader.waitForStarted()) {
        ADD_FAILURE() << "pdftotext cannot be started (package poppler-utils)";
        return {};
    }
    reader.write(pdf);
    reader.closeWriteChannel();
    reader.waitForFinished();
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The first line of each page: the chart's title.
inline QStringList PageTitles(const QByteArray& pdf) {
    QStringList titles;
    for (const QString& page : PageTexts(pdf)) titles << page.section(QLatin1Char('\n'), 0, 0).trimmed();
    return titles;
}

}  // namespace rocket::test
