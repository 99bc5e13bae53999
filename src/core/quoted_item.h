// A piece of a file's text as a message quotes it: cut to a readable length, and with
// whatever a message box cannot show as written (a NUL byte, another control character, a
// byte that is not UTF-8) put in brackets and named in words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rocket {

// The characters of a file's text that a message shows; the rest is cut off with "…".
inline constexpr std::size_t kQuotedCharacters = 60;

struct QuotedItem {
    // The text as shown: "0.1[NUL]010", "[0x1B]", "[U+202E]", "caf[0xE9]", cut with "…".
    std::string shown;
    // The first bracketed one in words: "a NUL byte", "a control character (0x1B)", "a byte
    // 0xE9 that is not UTF-8"; empty when the text is shown as written.
    std::string holds;

    // "\"0.1[NUL]010\"".
    std::string quoted() const;
    // " (it holds a NUL byte)", to stand before the sentence's full stop; empty when the
    // text is shown as written.
    std::string remark() const;
};

QuotedItem QuoteFileText(std::string_view text);

}  // namespace rocket
