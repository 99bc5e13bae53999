#include "output/qt/pdf_file.h"

#include "output/qt/print_dialogs.h"
#include "output/qt/print_document.h"
#include "output/qt/responsive_wait.h"

namespace rocket {

std::optional<PdfFailure> WritePdfFile(const QString& path, const QByteArray& pdf) {
    const std::optional<FileWriteFailure> notWritten = WriteFileResponsively(path, BytesOf(pdf));
    if (!notWritten) return std::nullopt;
    // A write not committed leaves an existing file as it was, unless the pages went
    // straight to a pipe or the file was already being written where it stands.
    return PdfFailure{FileFailureText(notWritten->fault, Written::Pages), notWritten->touchedDestination};
}

bool SavePagesAsPdf(const std::function<PrintPages()>& pages, PrintedPages what) {
    const std::optional<QString> path = ChoosePdfPath(what);
    if (!path) return false;
    const PdfDocument document = DrawPdf(pages(), PaperOfPdfFile(), OrientationOf(what));
    // Nothing of a document that could not be drawn reaches the file.
    const std::optional<PdfFailure> notWritten =
        document.stop ? PdfFailure{PagesNotDrawnText(document.stop->step), false} : WritePdfFile(*path, document.bytes);
    if (!notWritten) return true;
    TellSaveFailure(QString::fromStdString(
        SavedPdfFailureText(what, path->toStdString(), notWritten->cause, notWritten->touchedDestination)));
    return false;
}

}  // namespace rocket
