// The shape of a window as data: its caption, client size, start-up placement, menu-bar
// commands and every control with its rectangle, tab index and font. Toolkit-free; a
// builder (layout_builder.h) turns one of these into widgets.
//
// All lengths are in twips, 1440 to the inch, measured from the top-left corner of the
// window's client area (below title bar and menu bar). Layouts are absolute: no control
// moves or resizes when its window is resized.
#pragma once

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace rocket {

inline constexpr int kTwipsPerInch = 1440;

// Twips to pixels at a given logical resolution (dots per inch); 15 twips a pixel at 96 DPI.
inline int TwipsToPixels(int twips, double dotsPerInch) {
    return static_cast<int>(std::lround(twips * dotsPerInch / kTwipsPerInch));
}

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class ControlKind {
    Label,       // static text, left-aligned, word-wrapped, never takes the focus
    TextBox,     // single-line, editable, bordered, no length limit
    PushButton,  // caption centred and word-wrapped; never a default or cancel button
    Chart,       // the chart component of a chart window
};

// A font that differs from the window's default user-interface font.
struct FontSpec {
    std::string_view family;
    int pointSize = 8;
    int weight = 400;  // 700 is bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

struct ControlLayout {
    std::string_view name;
    ControlKind kind = ControlKind::Label;
    // The caption of a label or button ("&" marks an access key), the initial text of a
    // text box.
    std::string_view text;
    TwipsRect rect;
    int tabIndex = 0;
    std::optional<FontSpec> font;
    // For a text box: the label or button beside it whose caption names it.
    std::string_view captionedBy;
};

struct MenuCommand {
    std::string_view name;
    std::string_view caption;
};

enum class Placement {
    Centred,       // the outer frame centred on the screen
    ClientOrigin,  // the client area's top-left corner at `origin`, in twips from the screen's
};

struct WindowLayout {
    std::string_view name;
    std::string_view caption;
    int clientWidth = 0;   // twips
    int clientHeight = 0;  // twips
    Placement placement = Placement::Centred;
    int originLeft = 0;  // twips; only for Placement::ClientOrigin
    int originTop = 0;
    std::vector<MenuCommand> menu;
    std::vector<ControlLayout> controls;  // top to bottom, as the window reads
};

}  // namespace rocket
