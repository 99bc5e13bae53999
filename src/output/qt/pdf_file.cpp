#include "output/qt/pdf_file.h"

#include "output/qt/print_dialogs.h"
#include "output/qt/print_document.h"
#include "output/qt/windows_keep_answering.h"

namespace rocket {

std::optional<PdfNotWritten> WritePdfFile(const QString& path, const QByteArray& pdf) {
    const std::optional<FileNotWritten> notWritten = WriteFileAnswering(path, BytesOf(pdf));
    if (!notWritten) return std::nullopt;
    // A write not committed leaves an existing file as it was, unless the pages went
    // straight to a pipe or the file was already being written where it stands.
    return PdfNotWritten{FileFaultText(notWritten->fault, Written::Pages), notWritten->touchedDestination};
}

bool SavePagesAsPdf(const std::function<PrintPages()>& pages, PrintedPages what) {
    const std::optional<QString> path = ChoosePdfPath(what);
    if (!path) return false;
    const PdfDocument document = DrawPdf(pages(), PaperOfPdfFile(), OrientationOf(what));
    // Nothing of a document that could not be drawn reaches the file.
    const std::optional<PdfNotWritten> notWritten = document.stop
                                                        ? PdfNotWritten{PagesNotDrawnText(document.stop->step), false}
                                                        : WritePdfFile(*path, document.bytes);
    if (!notWritten) return true;
    TellSaveFailure(QString::fromStdString(
        SavedPdfStopText(what, path->toStdString(), notWritten->cause, notWritten->touchedDestination)));
    return false;
}

}  // namespace rocket
