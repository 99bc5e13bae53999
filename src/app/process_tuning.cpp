#include "app/process_tuning.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QAbstractButton>
#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>

namespace rocket {
namespace {

// Qt's own overflow icon at its three sizes, or a null icon where an image is missing.
QIcon ReadOverflowIcon(const QString& variant) {
    QIcon icon;
    for (const int size : {8, 16, 32}) {
        const QImage image = ReadPngImage(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1%2.png").arg(variant).arg(size));
        if (image.isNull()) return {};
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace

void TuneProcess() {
#ifdef __GLIBC__
    // Large buffers get a mapping of their own, handed back to the system when freed. Left
    // to itself, glibc raises that threshold each time such a buffer is freed, and later
    // large buffers then come from the heap, where what is freed stays resident and a long
    // session's memory creeps up although the heap in use does not.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // The program's few regular expressions (the axis label format, the file dialog's
    // filters) run a handful of times per command: compiling them to machine code would load
    // the regular expression compiler for no time a user could notice. A user's own choice
    // of the setting stands.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT")) qputenv("QT_ENABLE_REGEXP_JIT", "0");
}

void TuneApplication() { ReadMenuBarIconAhead(); }

void ReleaseFreedHeapSoon(QObject& context) {
#ifdef __GLIBC__
    QTimer::singleShot(0, &context, [] { malloc_trim(0); });
#else
    (void)context;
#endif
}

void ReleaseFreedHeapAfterEachClick(QAbstractButton& command) {
    QObject::connect(&command, &QAbstractButton::clicked, &command, [&command] { ReleaseFreedHeapSoon(command); });
}

QImage ReadPngImage(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

KeptIconsStyle::KeptIconsStyle(QStyle* base, QIcon leftToRight, QIcon rightToLeft)
    : QProxyStyle(base), leftToRight_(std::move(leftToRight)), rightToLeft_(std::move(rightToLeft)) {}

QIcon KeptIconsStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const {
    // The direction as Qt's common style reads it.
    const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    if (pixmap == SP_ToolBarHorizontalExtensionButton) return rightToLeft ? rightToLeft_ : leftToRight_;
    const std::pair key{pixmap, rightToLeft};
    {
        const std::lock_guard lock(keptLock_);
        if (const auto kept = kept_.find(key); kept != kept_.end()) return kept->second;
    }
    QIcon icon = QProxyStyle::standardIcon(pixmap, option, widget);
    const std::lock_guard lock(keptLock_);
    return kept_.emplace(key, std::move(icon)).first->second;
}

void ReadMenuBarIconAhead() {
    if (QApplication::style()->name() != QLatin1String("fusion")) return;
    QIcon leftToRight = ReadOverflowIcon({});
    QIcon rightToLeft = ReadOverflowIcon(QStringLiteral("rtl-"));
    if (leftToRight.isNull() || rightToLeft.isNull()) return;
    QApplication::setStyle(new KeptIconsStyle(QStyleFactory::create(QStringLiteral("fusion")), std::move(leftToRight),
                                              std::move(rightToLeft)));
}

}  // namespace rocket
