#include "core/quoted_item.h"

#include <cstdint>

namespace rocket {
namespace {

std::string hexByte(unsigned char byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

std::string codePoint(std::uint32_t code) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    for (int shift = code > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) digits += kDigits[(code >> shift) & 0xF];
    return "U+" + digits;
}

// The length of the UTF-8 sequence at the start of `text` and the character it encodes; 0
// where the first byte begins no well-formed sequence (overlong forms and surrogates
// included).
std::size_t decode(std::string_view text, std::uint32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return code = lead, 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    return length;
}

// C0 and C1 controls, DEL, and the characters that turn or break the text around them.
bool isControl(std::uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x200E || code == 0x200F ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about the copy that
// "\"" + std::string(...) makes.
std::string QuotedItem::quoted() const {
    std::string text;
    text.reserve(shown.size() + 2);
    text.append(1, '"').append(shown).append(1, '"');
    return text;
}

std::string QuotedItem::remark() const { return holds.empty() ? std::string() : " (it holds " + holds + ")"; }

QuotedItem QuoteFileText(std::string_view text) {
    QuotedItem item;
    const auto bracketed = [&item](const std::string& mark, std::string words) {
        item.shown += "[" + mark + "]";
        if (item.holds.empty()) item.holds = std::move(words);
    };
    std::size_t characters = 0;
    while (!text.empty()) {
        if (characters == kQuotedCharacters) {
            item.shown += "\xE2\x80\xA6";  // …
            break;
        }
        ++characters;
        std::uint32_t code = 0;
        const std::size_t length = decode(text, code);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(text.front());
            bracketed(hexByte(byte), "a byte " + hexByte(byte) + " that is not UTF-8");
            text.remove_prefix(1);
            continue;
        }
        if (code == 0) {
            bracketed("NUL", "a NUL byte");
        } else if (isControl(code)) {
            const std::string mark = code < 0x80 ? hexByte(static_cast<unsigned char>(code)) : codePoint(code);
            bracketed(mark, "a control character (" + mark + ")");
        } else {
            item.shown.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return item;
}

}  // namespace rocket
