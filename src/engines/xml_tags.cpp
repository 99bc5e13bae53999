/*
 * Reads XML as a stream of start and end tags, passing over the text between them, comments, CDATA
 * sections, processing instructions and the document type. next() finds the next "<" and leaves
 * real tags to readTag, which collects the attributes and checks nesting against the stack open_.
 * A self-closing tag is returned as a start, with its end held in pendingEnd_ for the following
 * call. The first error is kept and ends the stream for good.
 */
#include "engines/xml_tags.h"

#include <charconv>

namespace rocket {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isNameChar(char c) {
    // Bytes from 0x80 up are parts of multi-byte UTF-8 characters, so names with such letters stay
    // whole.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == ':' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

// Splits the code into groups of six bits behind a lead byte: 0x20AC takes the three-byte branch
// and gives E2 82 AC. The range is not checked here; appendEntity does that first.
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

// The text of an entity between '&' and ';'; false for one XML does not define.
bool appendEntity(std::string& out, std::string_view entity) {
    // The comma operator appends the character, then returns true.
    if (entity == "lt") return out += '<', true;
    if (entity == "gt") return out += '>', true;
    if (entity == "amp") return out += '&', true;
    if (entity == "quot") return out += '"', true;
    if (entity == "apos") return out += '\'', true;
    if (entity.size() < 2 || entity.front() != '#') return false;
    entity.remove_prefix(1);
    int base = 10;
    if (entity.front() == 'x') {
        base = 16;
        entity.remove_prefix(1);
    }
    unsigned long code = 0;
    const auto [end, error] = std::from_chars(entity.data(), entity.data() + entity.size(), code, base);
    // Rejects "&#x;", where nothing is left after the x, and forms such as "&#12z;", where the
    // parse stops early.
    if (entity.empty() || error != std::errc() || end != entity.data() + entity.size()) return false;
    // Zero, surrogates and values past the last Unicode code point are not characters XML can
    // hold.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    appendUtf8(out, code);
    return true;
}

}  // namespace

// The pointer leads into this tag's own list, so it lasts only while the tag and its attributes
// stay unchanged.
const std::string* XmlTag::attribute(std::string_view wanted) const {
    for (const XmlAttribute& a : attributes)
        if (a.name == wanted) return &a.value;
    return nullptr;
}

// Moving one character at a time through here keeps line_ right for error messages. The position
// must not be at the end of the text.
void XmlTagReader::advance() {
    if (text_[pos_] == '\n') ++line_;
    ++pos_;
}

void XmlTagReader::skipBlanks() {
    while (!atEnd() && isBlank(peek())) advance();
}

// Keeps only the first error. The false result lets bool callers return the call directly, while
// readTag and next follow it with nullopt.
bool XmlTagReader::fail(std::string what) {
    if (!error_) error_ = XmlError{line_, std::move(what)};
    return false;
}

bool XmlTagReader::skipPast(std::string_view end, std::string_view what) {
    while (!atEnd()) {
        // Near the end substr gives a shorter piece, which cannot match, so the loop runs out and
        // reports the construct as not closed.
        if (text_.substr(pos_, end.size()) == end) {
            for (std::size_t i = 0; i < end.size(); ++i) advance();
            return true;
        }
        advance();
    }
    return fail(std::string(what) + " is not closed");
}

bool XmlTagReader::readName(std::string& name) {
    const std::size_t start = pos_;
    while (!atEnd() && isNameChar(peek())) advance();
    name = std::string(text_.substr(start, pos_ - start));
    if (name.empty()) return fail(atEnd() ? "the text ends inside a tag" : "a name is expected where \"" +
                                                                              std::string(1, peek()) + "\" stands");
    return true;
}

bool XmlTagReader::readValue(std::string& value) {
    const char quote = peek();
    if (quote != '"' && quote != '\'') return fail("an attribute value must be in quotes");
    advance();
    value.clear();
    while (!atEnd() && peek() != quote) {
        const char c = peek();
        if (c == '<') return fail("an attribute value holds \"<\"");
        if (c == '&') {
            const std::size_t semicolon = text_.find(';', pos_);
            // The limit keeps a stray "&" from pairing with a distant semicolon. The semicolon of
            // "&#x10FFFF;" stands 9 after the "&", well within it.
            if (semicolon == std::string_view::npos || semicolon - pos_ > 12 ||
                !appendEntity(value, text_.substr(pos_ + 1, semicolon - pos_ - 1)))
                return fail("an attribute value holds an unknown entity");
            while (pos_ <= semicolon) advance();
            continue;
        }
        value += c;
        advance();
    }
    if (atEnd()) return fail("an attribute value is not closed");
    advance();
    return true;
}

std::optional<XmlTag> XmlTagReader::readTag() {
    XmlTag tag;
    // Taken at the "<", so a tag spread over several lines is reported where it begins.
    tag.line = line_;
    advance();  // '<'
    if (peek() == '/') {
        advance();
        tag.closing = true;
        if (!readName(tag.name)) return std::nullopt;
        skipBlanks();
        if (peek() != '>') return fail("the end tag </" + tag.name + "> is not closed with \">\""), std::nullopt;
        advance();
        // An end tag must match the innermost open element, so "<a><b></a>" fails here.
        if (open_.empty() || open_.back() != tag.name)
            return fail(open_.empty() ? "</" + tag.name + "> closes no element"
                                      : "</" + tag.name + "> stands where </" + open_.back() + "> belongs"),
                   std::nullopt;
        open_.pop_back();
        return tag;
    }
    if (!readName(tag.name)) return std::nullopt;
    for (;;) {
        // Noted before the blanks are skipped: a="1"b="2" is refused, while a="1"> needs no blank
        // because the end of the tag is tested first.
        const bool blank = !atEnd() && isBlank(peek());
        skipBlanks();
        if (atEnd()) return fail("the text ends inside the tag <" + tag.name + ">"), std::nullopt;
        if (peek() == '>' || peek() == '/') break;
        if (!blank) return fail("the attributes of <" + tag.name + "> need blanks between them"), std::nullopt;
        XmlAttribute attribute;
        if (!readName(attribute.name)) return std::nullopt;
        skipBlanks();
        if (peek() != '=') return fail("the attribute " + attribute.name + " has no \"=\""), std::nullopt;
        advance();
        skipBlanks();
        if (!readValue(attribute.value)) return std::nullopt;
        // Looked up before the new attribute is added, or it would find itself.
        if (tag.attribute(attribute.name)) return fail("the attribute " + attribute.name + " is given twice"), std::nullopt;
        tag.attributes.push_back(std::move(attribute));
    }
    if (peek() == '/') {
        advance();
        if (peek() != '>') return fail("\"/\" in the tag <" + tag.name + "> is not followed by \">\""), std::nullopt;
        // The name does not go on open_, since no end tag in the text will take it off again.
        pendingEnd_ = XmlTag{true, tag.name, {}, tag.line};
    } else {
        open_.push_back(tag.name);
    }
    advance();  // '>'
    return tag;
}

std::optional<XmlTag> XmlTagReader::next() {
    if (error_) return std::nullopt;
    if (pendingEnd_) {
        std::optional<XmlTag> end = std::move(pendingEnd_);
        // A moved-from optional still counts as holding a value, so without the reset the same end
        // tag would be returned again.
        pendingEnd_.reset();
        return end;
    }
    while (!atEnd()) {
        if (peek() != '<') {
            advance();
            continue;
        }
        const std::string_view rest = text_.substr(pos_);
        // Comments and CDATA sections also begin with "<!", so they must be tested before the
        // document type.
        if (rest.starts_with("<!--")) {
            if (!skipPast("-->", "a comment")) return std::nullopt;
        } else if (rest.starts_with("<![CDATA[")) {
            if (!skipPast("]]>", "a CDATA section")) return std::nullopt;
        } else if (rest.starts_with("<?")) {
            if (!skipPast("?>", "a processing instruction")) return std::nullopt;
        } else if (rest.starts_with("<!")) {
            // A document type; one with declarations of its own ends in "]>".
            const std::size_t close = rest.find('>');
            const std::size_t bracket = rest.find('[');
            // With no bracket, find gives npos, which is not below close, and the plain ">" is
            // used. In "<!DOCTYPE a [<!ELEMENT a ANY>]>" the bracket comes first, so the inner ">"
            // does not end the skip.
            if (!skipPast(bracket < close ? "]>" : ">", "the document type")) return std::nullopt;
        } else {
            return readTag();
        }
    }
    // Reaching the end with elements still open is an error, though the result is empty as at a
    // proper end.
    if (!open_.empty()) fail("the element <" + open_.back() + "> is not closed");
    return std::nullopt;
}

}  // namespace rocket
