/*
 * Swaps the Fusion style for a proxy that answers one icon request from images already in memory
 * and passes the rest to its base. Both writing directions are read up front; if either set is
 * incomplete, the style in use stays.
 */
#include "app/menu_bar_icon_style.h"

#include <QApplication>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

#include <utility>

#include "app/png_image.h"

namespace rocket {
namespace {

// Qt's own overflow icon at its three sizes, or a null icon where an image is missing.
QIcon ReadOverflowIcon(const QString& variant) {
    QIcon icon;
    for (const int size : {8, 16, 32}) {
        const QImage image = ReadPngImage(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1%2.png").arg(variant).arg(size));
        // One missing size rejects the whole set, so the caller never installs a partly filled
        // icon.
        if (image.isNull()) return {};
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace

MenuBarIconStyle::MenuBarIconStyle(QStyle* base, QIcon leftToRight, QIcon rightToLeft)
    : QProxyStyle(base), leftToRight_(std::move(leftToRight)), rightToLeft_(std::move(rightToLeft)) {}

QIcon MenuBarIconStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const {
    if (pixmap != SP_ToolBarHorizontalExtensionButton) return QProxyStyle::standardIcon(pixmap, option, widget);
    // The direction as Qt's common style reads it.
    const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    return rightToLeft ? rightToLeft_ : leftToRight_;
}

void ReadMenuBarIconAhead() {
    if (QApplication::style()->name() != QLatin1String("fusion")) return;
    QIcon leftToRight = ReadOverflowIcon({});
    QIcon rightToLeft = ReadOverflowIcon(QStringLiteral("rtl-"));
    if (leftToRight.isNull() || rightToLeft.isNull()) return;
    // The base is a new Fusion, not the current style: the proxy takes ownership of its base, and
    // setStyle deletes the style it replaces.
    QApplication::setStyle(
        new MenuBarIconStyle(QStyleFactory::create(QStringLiteral("fusion")), std::move(leftToRight), std::move(rightToLeft)));
}

}  // namespace rocket
