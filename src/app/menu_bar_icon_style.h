// The application's style with one icon read ahead: Qt's menu bar fetches its overflow
// button's icon in its constructor, through a reader that asks every image format plugin
// whether it reads PNG, so the plugins and libjpeg were loaded before the first window
// although a one-command menu bar never shows that button.
#pragma once

#include <QIcon>
#include <QProxyStyle>

namespace rocket {

class MenuBarIconStyle final : public QProxyStyle {
public:
    // Takes `base`; `leftToRight` and `rightToLeft` are the overflow button's icons.
    MenuBarIconStyle(QStyle* base, QIcon leftToRight, QIcon rightToLeft);

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const override;

private:
    QIcon leftToRight_;
    QIcon rightToLeft_;
};

// Where the application's style is Fusion, whose overflow icon is Qt's own set of PNG
// images, makes it the application's style with those images read by Qt's PNG reader
// alone; any other style stays as it is. Before the first widget.
void ReadMenuBarIconAhead();

}  // namespace rocket
