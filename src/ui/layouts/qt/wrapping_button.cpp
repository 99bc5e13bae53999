#include "ui/layouts/qt/wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/layouts/qt/immediate_access_key.h"

namespace rocket {

WrappingButton::WrappingButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
    setDefault(false);
    ImmediateAccessKey::Install(*this);
}

QRect WrappingButton::captionRect() const {
    // Room for the bevel's frame and a pixel of air; the buttons are only 25 pixels high
    // at 96 DPI, so the style's full button margin would leave no room for a line.
    return rect().adjusted(3, 2, -3, -2);
}

int WrappingButton::captionFlags() { return Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic; }

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    int flags = captionFlags();
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags = (flags & ~Qt::TextShowMnemonic) | Qt::TextHideMnemonic;
    painter.drawItemText(captionRect(), flags, option.palette, isEnabled(), caption, QPalette::ButtonText);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace rocket
