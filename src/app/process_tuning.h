// Where the program tunes the C library and Qt for start-up time, quick answers and resident
// memory. Nothing here changes what a user sees; bench/README.md says what each one is
// measured to save. (The chart views' own setting, that they are not drawn again when their
// window is activated, is the chart window's: ui/charts/qt/chart_view_activation.h.)
#pragma once

#include <QIcon>
#include <QImage>
#include <QProxyStyle>
#include <QString>

#include <map>
#include <mutex>
#include <utility>

class QAbstractButton;
class QObject;

namespace rocket {

// The allocator and Qt's regular expressions; first thing in main(), before the
// QApplication and any thread it starts.
void TuneProcess();

// The style's icons kept and the menu bar's overflow icon read ahead (ReadMenuBarIconAhead);
// once the QApplication exists and before any window.
void TuneApplication();

// Once the event loop next turns (the command's windows shown, its dialogs gone), gives the
// system back the whole pages of the heap that are free: glibc keeps freed small blocks
// resident inside its heap, where over an evening of Charts they add up although the heap
// in use hardly grows. `context` ends the wait when it is destroyed first. Elsewhere than
// glibc, nothing.
void ReleaseFreedHeapSoon(QObject& context);

// The same after each click of `command` (a click by its access key included).
void ReleaseFreedHeapAfterEachClick(QAbstractButton& command);

// A PNG image of the program's resources read by Qt's own PNG reader alone: a reader that
// may detect the format loads every image format plugin to ask each whether it reads PNG.
// A null image where it cannot be read.
QImage ReadPngImage(const QString& path);

// The application's style with its standard icons kept for the run. Qt's style asks the
// desktop's icon theme for a standard icon (go-up, folder, dialog-cancel, ...) each time one
// is wanted, and does not remember an icon the theme lacks: where the theme's icon cache
// cannot be used, each such question tries every folder of the theme for a PNG and an SVG
// file, and a file dialog wants many of them. Each icon is asked for once and kept, whatever
// the answer.
class KeptIconsStyle final : public QProxyStyle {
public:
    // Takes `base`; `leftToRight` and `rightToLeft` are the menu bar's overflow icons.
    KeptIconsStyle(QStyle* base, QIcon leftToRight, QIcon rightToLeft);

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const override;

private:
    QIcon leftToRight_;
    QIcon rightToLeft_;
    mutable std::mutex keptLock_;  // a file dialog's folder reader may ask from its thread
    mutable std::map<std::pair<StandardPixmap, bool>, QIcon> kept_;  // by icon and right-to-left
};

// Where the application's style is Fusion, whose menu bar overflow icon is Qt's own set of
// PNG images, makes it the application's style with those images read by the PNG reader
// alone and its standard icons kept; any other style stays as it is. Qt's menu bar fetches
// that icon in its constructor, even for a menu bar that never shows the button. Before the
// first widget.
void ReadMenuBarIconAhead();

}  // namespace rocket
