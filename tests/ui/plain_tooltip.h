// The plain text a wrapped tooltip shows, for comparing tooltips with their words.
#pragma once

#include <QString>

namespace rocket::test {

// Undoes the wrapping: the rich-text paragraph and its line breaks go, the escapes read back.
// A text that is not wrapped comes back as it is.
inline QString PlainTooltip(const QString& tooltip) {
    const QString open = QStringLiteral("<p style=\"white-space:pre\">");
    const QString close = QStringLiteral("</p>");
    if (!tooltip.startsWith(open) || !tooltip.endsWith(close)) return tooltip;
    QString text = tooltip.mid(open.size(), tooltip.size() - open.size() - close.size());
    text.remove(QStringLiteral("<br>"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

}  // namespace rocket::test
