// The application's style with its standard icons kept for the run.
//
// Qt's style asks the desktop's icon theme for each standard icon (go-up, folder,
// dialog-cancel, ...) every time one is wanted, and an icon the theme lacks is not
// remembered: where the theme's icon cache cannot be used, each such question tries every
// folder of the theme, hicolor's some 650, for a PNG and an SVG file. A file dialog wants
// about fifteen of them, so building one made tens of thousands of failed file look-ups.
// Each icon is now asked for once and kept, whatever the answer.
//
// The menu bar's overflow icon is read ahead besides: Qt's menu bar fetches it in its
// constructor, through a reader that asks every image format plugin whether it reads PNG, so
// the plugins and libjpeg were loaded before the first window although a one-command menu
// bar never shows that button.
#pragma once

#include <QIcon>
#include <QProxyStyle>

#include <map>
#include <mutex>
#include <utility>

namespace rocket {

class KeptIconsStyle final : public QProxyStyle {
public:
    // Takes `base`; `leftToRight` and `rightToLeft` are the overflow button's icons.
    KeptIconsStyle(QStyle* base, QIcon leftToRight, QIcon rightToLeft);

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const override;

private:
    QIcon leftToRight_;
    QIcon rightToLeft_;
    mutable std::mutex keptLock_;  // a file dialog's folder reader may ask from its thread
    mutable std::map<std::pair<StandardPixmap, bool>, QIcon> kept_;  // by icon and right-to-left
};

// Where the application's style is Fusion, whose overflow icon is Qt's own set of PNG
// images, makes it the application's style with those images read by Qt's PNG reader
// alone and its standard icons kept; any other style stays as it is. Before the first
// widget.
void ReadMenuBarIconAhead();

}  // namespace rocket
