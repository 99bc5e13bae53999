/*
 * Puts a proxy over Fusion that answers repeated icon requests from memory. ReadMenuBarIconAhead
 * loads both overflow icons and installs the proxy, which hands those two out directly. Other
 * icons come from the base style once and then from kept_, which keptLock_ guards.
 */
#include "app/kept_icons_style.h"

#include <QApplication>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

#include "app/png_image.h"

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

KeptIconsStyle::KeptIconsStyle(QStyle* base, QIcon leftToRight, QIcon rightToLeft)
    : QProxyStyle(base), leftToRight_(std::move(leftToRight)), rightToLeft_(std::move(rightToLeft)) {}

QIcon KeptIconsStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const {
    // The direction as Qt's common style reads it.
    const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    if (pixmap == SP_ToolBarHorizontalExtensionButton) return rightToLeft ? rightToLeft_ : leftToRight_;
    // Option and widget are not in the key, so the first answer for an icon and direction serves
    // later callers whatever they pass.
    const std::pair key{pixmap, rightToLeft};
    {
        const std::lock_guard lock(keptLock_);
        if (const auto kept = kept_.find(key); kept != kept_.end()) return kept->second;
    }
    // Asked without the lock, so a slow look-up blocks no other thread. If two threads miss
    // together, emplace keeps the first icon and both return it.
    QIcon icon = QProxyStyle::standardIcon(pixmap, option, widget);
    const std::lock_guard lock(keptLock_);
    return kept_.emplace(key, std::move(icon)).first->second;
}

void ReadMenuBarIconAhead() {
    if (QApplication::style()->name() != QLatin1String("fusion")) return;
    QIcon leftToRight = ReadOverflowIcon({});
    QIcon rightToLeft = ReadOverflowIcon(QStringLiteral("rtl-"));
    if (leftToRight.isNull() || rightToLeft.isNull()) return;
    // Wraps a fresh Fusion instance because setStyle deletes the application's current style. The
    // proxy owns its base, and the application owns the proxy.
    QApplication::setStyle(
        new KeptIconsStyle(QStyleFactory::create(QStringLiteral("fusion")), std::move(leftToRight), std::move(rightToLeft)));
}

}  // namespace rocket
