// A push button whose caption is centred and wrapped at word boundaries within the button,
// as the long calculator captions of the main window need. The "&" access key keeps
// working and runs the command at once (immediate_access_key.h): the caption stays the
// button's text, only its painting differs.
#pragma once

#include <QPushButton>

namespace rocket {

class WrappingButton final : public QPushButton {
    Q_OBJECT
public:
    explicit WrappingButton(const QString& caption, QWidget* parent = nullptr);

    // Where the caption is drawn, inside the button's bevel.
    QRect captionRect() const;
    // The text flags the caption is drawn with (centred, word-wrapped, access key).
    static int captionFlags();

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace rocket
