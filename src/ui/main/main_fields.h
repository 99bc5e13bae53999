// The nine text fields of the main window, and the one operation the calculator dialogs
// use on them: replacing a field's text, which runs the field's change reaction.
#pragma once

#include <array>
#include <string>

#include "ui/layouts/window_controls.h"

namespace rocket {

// In the order startup selects their texts.
inline constexpr std::array<Field, 9> kAllFields{Field::LiftoffWt, Field::WtRocket,  Field::WtEng,
                                                 Field::WtProp,    Field::AvgThrust, Field::BurnTime,
                                                 Field::CDA,       Field::MaxAlt,    Field::CstTime};

// The calculators reach the main window through this alone, so they can change no more than
// its field texts.
class MainFieldWriter {
public:
    virtual ~MainFieldWriter() = default;
    // Replaces the text exactly as typing would, change reaction included.
    virtual void setText(Field field, const std::string& text) = 0;
    virtual const std::string& text(Field field) const = 0;
};

}  // namespace rocket
