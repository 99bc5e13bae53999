// The part of XML that engine files use, read without a toolkit: the start and end tags of
// elements with their attributes. Text, comments, processing instructions (<?xml ...?>), a
// document type and CDATA sections are passed over; attribute values may be quoted with '
// or " and hold the five named entities and character references. Reading is linear in the
// text's length, and names from the text are shown in messages as core/quoted_item.h does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rocket {

struct XmlAttribute {
    std::string name;
    std::string value;  // entities replaced
};

struct XmlTag {
    bool closing = false;  // </name>
    std::string name;
    std::vector<XmlAttribute> attributes;
    int line = 0;  // 1-based, where the tag begins

    const std::string* attribute(std::string_view wanted) const;
};

struct XmlFailure {
    int line = 0;
    std::string what;
};

class XmlTagReader {
public:
    explicit XmlTagReader(std::string_view text) : text_(text) {}

    // The next tag; an empty element (<x/>) comes as its start tag followed by its end tag.
    // Nothing at the end of the text or once the text is not well-formed (error() says why).
    std::optional<XmlTag> next();
    const std::optional<XmlFailure>& error() const { return error_; }

private:
    // Engine files nest four deep; a text nested deeper than this is not read.
    static constexpr std::size_t kDeepestNesting = 256;

    bool skipPast(std::string_view end, std::string_view what);
    bool skipDocumentType();
    std::optional<XmlTag> readTag();
    bool readName(std::string_view& name);
    std::string_view nextCharacter() const;
    bool readValue(std::string& value);
    void skipBlanks();
    bool fail(std::string what);
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool atEnd() const { return pos_ >= text_.size(); }
    void advance();

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::vector<std::string_view> open_;  // the names of the elements open, in the text
    std::optional<XmlTag> pendingEnd_;
    std::optional<XmlFailure> error_;
};

}  // namespace rocket
