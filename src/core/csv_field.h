// A text field of comma-separated values (RFC 4180), as the chart numbers and the motor
// guide's table are saved.
#pragma once

#include <string>
#include <string_view>

namespace rocket {

// In double quotes, a double quote inside doubled.
inline std::string CsvQuoted(std::string_view text) {
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    field += '"';
    return field;
}

}  // namespace rocket
