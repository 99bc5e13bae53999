#include "ui/layouts/qt/wrapped_tooltip.h"

#include <QStringList>

namespace rocket {
namespace {

// The lines of one paragraph; a break keeps the blank it follows at the end of its line.
QStringList linesOf(QString paragraph) {
    QStringList lines;
    while (paragraph.size() > kTooltipLineLength) {
        const qsizetype blank = paragraph.lastIndexOf(QLatin1Char(' '), kTooltipLineLength);
        const qsizetype cut = blank > 0 ? blank + 1 : kTooltipLineLength;
        lines << paragraph.left(cut);
        paragraph.remove(0, cut);
    }
    lines << paragraph;
    return lines;
}

}  // namespace

// "pre" keeps the rich text from wrapping again at a width of its own choosing.
QString WrappedTooltip(const QString& text) {
    if (text.isEmpty()) return {};
    QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (QString& paragraph : paragraphs) {
        QStringList lines = linesOf(paragraph);
        for (QString& line : lines) line = line.toHtmlEscaped();
        paragraph = lines.join(QStringLiteral("<br>"));
    }
    return QStringLiteral("<p style=\"white-space:pre\">") + paragraphs.join(QLatin1Char('\n')) +
           QStringLiteral("</p>");
}

}  // namespace rocket
