/*
 * Walks the text once from front to back and hands out one tag for each call of next(). Comments,
 * CDATA sections, processing instructions and document types are skipped there, and readTag parses
 * the rest while checking each end tag against the stack open_. The first failure is stored in
 * error_ with its line, and from then on next() gives nothing. Names on the stack are views into
 * the text, so the text must outlive the reader.
 */
#include "motor_files/xml_tags.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "core/quoted_item.h"

namespace rocket {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Bytes of 0x80 and up count as name characters, so a UTF-8 name passes whole without being
// decoded.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == ':' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

// Expects a code point already checked by appendEntity. The lead byte tells the length and each
// further byte carries six bits: 0xE9 becomes 0xC3 0xA9, and 0x20AC becomes 0xE2 0x82 0xAC.
void appendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A name from the file as a message shows it, with what it holds that cannot be shown.
std::string shownName(std::string_view name) { return QuoteFileText(name).shown; }
std::string nameRemark(std::string_view name) { return QuoteFileText(name).remark(); }

// The text of an entity between '&' and ';'; false for one XML does not define.
bool appendEntity(std::string& out, std::string_view entity) {
    if (entity == "lt") return out += '<', true;
    if (entity == "gt") return out += '>', true;
    if (entity == "amp") return out += '&', true;
    if (entity == "quot") return out += '"', true;
    if (entity == "apos") return out += '\'', true;
    if (entity.size() < 2 || entity.front() != '#') return false;
    entity.remove_prefix(1);
    int base = 10;
    // Only a lower-case x marks a hexadecimal reference, so both #65 and #x41 give the letter A.
    if (entity.front() == 'x') {
        base = 16;
        entity.remove_prefix(1);
    }
    unsigned long code = 0;
    const auto [end, error] = std::from_chars(entity.data(), entity.data() + entity.size(), code, base);
    // The digits must fill the whole entity: "#6z" stops early and "#x" has no digits, and both
    // are refused.
    if (entity.empty() || error != std::errc() || end != entity.data() + entity.size()) return false;
    // Zero, surrogates and values beyond 0x10FFFF are not characters that XML allows.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    appendUtf8(out, code);
    return true;
}

}  // namespace

// The pointer leads into this tag and is valid only as long as the tag is. Null means absent,
// which differs from an attribute with an empty value.
const std::string* XmlTag::attribute(std::string_view wanted) const {
    for (const XmlAttribute& a : attributes)
        if (a.name == wanted) return &a.value;
    return nullptr;
}

void XmlTagReader::advance() {
    // LF, CR LF and CR each end a line.
    const char c = text_[pos_++];
    // pos_ has already moved on, so peek() sees the character after c. In CR LF the CR is not
    // counted and the LF is, which makes one line of the pair.
    if (c == '\n' || (c == '\r' && peek() != '\n')) ++line_;
}

void XmlTagReader::skipBlanks() {
    while (!atEnd() && isBlank(peek())) advance();
}

bool XmlTagReader::fail(std::string what) {
    // Only the first failure is kept, with the line reached at that moment. The constant false
    // lets callers fail and return in one statement.
    if (!error_) error_ = XmlFailure{line_, std::move(what)};
    return false;
}

// Moves by advance() even over the end mark, so that line breaks in the skipped part are counted.
// Running out of text is a failure.
bool XmlTagReader::skipPast(std::string_view end, std::string_view what) {
    while (!atEnd()) {
        if (text_.substr(pos_, end.size()) == end) {
            for (std::size_t i = 0; i < end.size(); ++i) advance();
            return true;
        }
        advance();
    }
    return fail(std::string(what) + " is not closed");
}

bool XmlTagReader::readName(std::string_view& name) {
    const std::size_t start = pos_;
    while (!atEnd() && isNameChar(peek())) advance();
    name = text_.substr(start, pos_ - start);
    if (!name.empty()) return true;
    if (atEnd()) return fail("the text ends inside a tag");
    // At the end of the text there is no character to quote, which is why that case returns first.
    const QuotedItem found = QuoteFileText(nextCharacter());
    return fail("a name is expected where " + found.quoted() + " stands" + found.remark());
}

std::string_view XmlTagReader::nextCharacter() const {
    const auto lead = static_cast<unsigned char>(peek());
    // The lead byte gives the length of the UTF-8 character, so a message quotes it whole; a stray
    // continuation byte counts as one. substr cuts a sequence that the text's end interrupts.
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text_.substr(pos_, length);
}

// Only the opening kind of quote ends the value, so the other kind may stand inside it.
bool XmlTagReader::readValue(std::string& value) {
    const char quote = peek();
    if (quote != '"' && quote != '\'') return fail("an attribute value must be in quotes");
    advance();
    value.clear();
    while (!atEnd() && peek() != quote) {
        const char c = peek();
        if (c == '<') return fail("an attribute value holds \"<\"");
        if (c == '&') {
            // An entity ends within 12 characters of its '&', leading zeros of a reference
            // included.
            const std::size_t semicolon = text_.substr(pos_, 13).find(';');
            if (semicolon == std::string_view::npos || !appendEntity(value, text_.substr(pos_ + 1, semicolon - 1)))
                return fail("an attribute value holds an unknown entity");
            // The jump bypasses advance() and its line count, which is sound because no accepted
            // entity contains a line break.
            pos_ += semicolon + 1;
            continue;
        }
        value += c;
        advance();
    }
    if (atEnd()) return fail("an attribute value is not closed");
    advance();
    return true;
}

// Must be called with pos_ on '<'. Every failure returns nothing with error_ set.
std::optional<XmlTag> XmlTagReader::readTag() {
    XmlTag tag;
    // Taken before anything is read, so a tag spread over several lines reports the one it begins
    // on.
    tag.line = line_;
    advance();  // '<'
    std::string_view name;
    if (peek() == '/') {
        advance();
        tag.closing = true;
        if (!readName(name)) return std::nullopt;
        tag.name = std::string(name);
        skipBlanks();
        // At the end of the text peek() gives a null character, so a cut-off end tag fails here
        // too.
        if (peek() != '>')
            return fail("the end tag </" + shownName(name) + "> is not closed with \">\"" + nameRemark(name)),
                   std::nullopt;
        advance();
        if (open_.empty()) return fail("</" + shownName(name) + "> closes no element" + nameRemark(name)), std::nullopt;
        if (open_.back() != name) {
            // One remark serves both names: the found name's if it has one, otherwise that of the
            // name expected.
            const std::string remark = nameRemark(name).empty() ? nameRemark(open_.back()) : nameRemark(name);
            return fail("</" + shownName(name) + "> stands where </" + shownName(open_.back()) + "> belongs" + remark),
                   std::nullopt;
        }
        open_.pop_back();
        return tag;
    }
    if (!readName(name)) return std::nullopt;
    tag.name = std::string(name);
    std::vector<std::string_view> names;  // of the attributes, to find one given twice
    for (;;) {
        // Has to be noted before the blanks are skipped. The check comes after the test for the
        // tag's end, so a="1"> passes while a="1"b="2" is refused.
        const bool blank = !atEnd() && isBlank(peek());
        skipBlanks();
        if (atEnd())
            return fail("the text ends inside the tag <" + shownName(name) + ">" + nameRemark(name)), std::nullopt;
        if (peek() == '>' || peek() == '/') break;
        if (!blank)
            return fail("the attributes of <" + shownName(name) + "> need blanks between them" + nameRemark(name)),
                   std::nullopt;
        XmlAttribute attribute;
        std::string_view attributeName;
        if (!readName(attributeName)) return std::nullopt;
        attribute.name = std::string(attributeName);
        skipBlanks();
        if (peek() != '=')
            return fail("the attribute " + shownName(attributeName) + " has no \"=\"" + nameRemark(attributeName)),
                   std::nullopt;
        advance();
        skipBlanks();
        if (!readValue(attribute.value)) return std::nullopt;
        names.push_back(attributeName);
        tag.attributes.push_back(std::move(attribute));
    }
    // Sorted, so that a tag of many attributes costs no more than its text.
    std::sort(names.begin(), names.end());
    // Sorting has put equal names side by side, so comparing neighbours finds any repeat.
    if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end())
        return fail("the attribute " + shownName(*twice) + " is given twice" + nameRemark(*twice)), std::nullopt;
    if (peek() == '/') {
        advance();
        if (peek() != '>')
            return fail("\"/\" in the tag <" + shownName(name) + "> is not followed by \">\"" + nameRemark(name)),
                   std::nullopt;
        // An empty element is never put on open_: its end tag waits in pendingEnd_ and goes out
        // through next() without the matching in readTag. It carries the start tag's line.
        pendingEnd_ = XmlTag{true, tag.name, {}, tag.line};
    } else {
        // With 256 elements open, one more that is not empty is refused, which bounds the stack
        // whatever the text holds.
        if (open_.size() == kDeepestNesting)
            return fail("the elements are nested more than " + std::to_string(kDeepestNesting) + " deep"), std::nullopt;
        open_.push_back(name);
    }
    advance();  // '>'
    return tag;
}

// Passes over a document type, "<!...>", or one with declarations of its own, "<!...[...]>",
// in one scan forward.
bool XmlTagReader::skipDocumentType() {
    while (!atEnd()) {
        const char c = peek();
        if (c == '>') return advance(), true;
        // Once a bracket opens, a '>' inside the declarations no longer ends the document type;
        // only "]>" does.
        if (c == '[') return skipPast("]>", "the document type");
        advance();
    }
    return fail("the document type is not closed");
}

std::optional<XmlTag> XmlTagReader::next() {
    if (error_) return std::nullopt;
    if (pendingEnd_) {
        std::optional<XmlTag> end = std::move(pendingEnd_);
        // Moving from an optional leaves it holding a value, so without the reset the same end tag
        // would be returned forever.
        pendingEnd_.reset();
        return end;
    }
    while (!atEnd()) {
        if (peek() != '<') {
            advance();
            continue;
        }
        const std::string_view rest = text_.substr(pos_);
        // The longer openings are tested before "<!", which would otherwise take comments and
        // CDATA sections for document types.
        if (rest.starts_with("<!--")) {
            if (!skipPast("-->", "a comment")) return std::nullopt;
        } else if (rest.starts_with("<![CDATA[")) {
            if (!skipPast("]]>", "a CDATA section")) return std::nullopt;
        } else if (rest.starts_with("<?")) {
            if (!skipPast("?>", "a processing instruction")) return std::nullopt;
        } else if (rest.starts_with("<!")) {
            if (!skipDocumentType()) return std::nullopt;
        } else {
            return readTag();
        }
    }
    // Reaching the end with elements open is a failure, reported for the innermost one; with none
    // open, error_ stays empty and the caller sees a normal end.
    if (!open_.empty()) fail("the element <" + shownName(open_.back()) + "> is not closed" + nameRemark(open_.back()));
    return std::nullopt;
}

}  // namespace rocket
