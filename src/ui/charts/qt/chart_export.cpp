#include "ui/charts/qt/chart_export.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

#include <string>
#include <string_view>

#include "output/file_and_print_messages.h"
#include "output/qt/responsive_wait.h"
#include "output/qt/save_file_dialog.h"
#include "ui/charts/chart_csv.h"
#include "ui/charts/qt/chart_window.h"
#include "ui/charts/qt/chart_window_image.h"

namespace rocket {
namespace {

enum ImageType : std::size_t { Png, Svg };

const std::vector<SaveFileType>& imageTypes() {
    static const std::vector<SaveFileType> types{{QStringLiteral("PNG image (*.png)"), QStringLiteral("png")},
                                                 {QStringLiteral("SVG image (*.svg)"), QStringLiteral("svg")}};
    return types;
}

// The folder the last image or numbers were saved in during this run, where the next Save
// dialog opens; nothing of it is kept from one run to the next.
QString& lastFolder() {
    static QString folder;
    return folder;
}

std::optional<ChosenFile> chooseFile(ChartWindow& window, const QString& title, const std::vector<SaveFileType>& types,
                                     const QString& extension) {
    const QString name = window.windowTitle() + QLatin1Char('.') + extension;
    const QString suggested = lastFolder().isEmpty() ? name : QDir(lastFolder()).filePath(name);
    std::optional<ChosenFile> chosen = ChooseFileToSave(&window, title, types, suggested);
    if (chosen) lastFolder() = QFileInfo(chosen->path).absolutePath();
    return chosen;
}

void tellNotSaved(ChartWindow& window, ChartFile what, const QString& path, const std::string& cause, bool touched) {
    QMessageBox::warning(&window, QStringLiteral("Cannot save"),
                         QString::fromStdString(ChartFileFailureText(what, path.toStdString(), cause, touched)));
}

// Writes `bytes` as the whole file at `path`, or tells the user why it could not.
void save(ChartWindow& window, const QString& path, std::string_view bytes, ChartFile what) {
    const std::optional<FileWriteFailure> notWritten = WriteFileResponsively(path, bytes);
    if (!notWritten) return;
    tellNotSaved(window, what, path, FileFailureText(notWritten->fault, Written::Pages),
                 notWritten->touchedDestination);
}

// SVG where the name says so, or where the SVG type was chosen and the name does not say
// PNG: the name a user typed wins over the type left chosen in the dialog.
bool savesSvg(const ChosenFile& chosen) {
    const QString extension = QFileInfo(chosen.path).suffix().toLower();
    if (extension == QLatin1String("svg")) return true;
    if (extension == QLatin1String("png")) return false;
    return chosen.type == Svg;
}

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG")) return {};
    return bytes;
}

}  // namespace

void CopyChartImage(ChartWindow& window) {
    const QImage image = ChartImage(window, window.devicePixelRatioF());
    if (!image.isNull()) QGuiApplication::clipboard()->setImage(image);
}

void SaveChartImage(ChartWindow& window) {
    const std::optional<ChosenFile> chosen =
        chooseFile(window, QStringLiteral("Save Image"), imageTypes(), imageTypes()[Png].extension);
    if (!chosen) return;
    const QByteArray bytes =
        savesSvg(*chosen) ? ChartSvg(window) : pngOf(ChartImage(window, window.devicePixelRatioF()));
    if (bytes.isEmpty()) {
        tellNotSaved(window, ChartFile::Image, chosen->path, ImageNotDrawnText(), false);
        return;
    }
    save(window, chosen->path, BytesOf(bytes), ChartFile::Image);
}

void SaveChartData(ChartWindow& window) {
    const ChartPlan* plan = window.plan();
    if (plan == nullptr) return;
    static const std::vector<SaveFileType> types{{QStringLiteral("CSV file (*.csv)"), QStringLiteral("csv")}};
    const std::optional<ChosenFile> chosen = chooseFile(window, QStringLiteral("Save Data"), types, types[0].extension);
    if (!chosen) return;
    save(window, chosen->path, ChartCsv(*plan), ChartFile::Numbers);
}

}  // namespace rocket
