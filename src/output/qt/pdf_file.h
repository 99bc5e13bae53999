// A PDF document of pages leaving the program as a file: written through the one file
// writer as the results file is, so an existing file is replaced only by the complete
// document, or written where it stands (a pipe, a file another write already holds). The
// Print command saves its pages so where no printer is used; a window's Save PDF… does it
// directly.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "output/file_and_print_messages.h"
#include "output/qt/print_page.h"

namespace rocket {

// Why a PDF document is not the whole file it was written to.
struct PdfFailure {
    std::string cause;                // in file words: "the disk that holds the folder “/home/me” is full"
    bool touchedDestination = false;  // some of it reached the file, or the program reading it
};

// Writes `pdf` as the whole file at `path`, the windows answering meanwhile; nothing when
// the file was written.
std::optional<PdfFailure> WritePdfFile(const QString& path, const QByteArray& pdf);

// Save PDF…: asks for the file (replacing one is asked first), then draws `pages` on the
// paper Qt gives a PDF file, the sheets turned the way `what` stands, and writes them. A
// failure is told in plain words. True when the file holds the pages; false when the user
// cancelled or the file could not be written.
bool SavePagesAsPdf(const std::function<PrintPages()>& pages, PrintedPages what);

}  // namespace rocket
