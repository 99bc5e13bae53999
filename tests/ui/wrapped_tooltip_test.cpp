// The program's tooltips as the toolkit shows them: rich text in lines of about 40
// characters that say the plain text word for word.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>

#include "qt_typing.h"
#include "ui/layouts/qt/wrapped_tooltip.h"
#include "ui/main/qt/main_window.h"
#include "ui/plain_tooltip.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

// The lines a tooltip shows, as the rich-text document lays them out.
QStringList shownLines(const QString& tooltip) {
    QTextDocument document;
    document.setHtml(tooltip);
    // Raw text keeps the document's own separators, U+2028 for a line break within a paragraph and
    // U+2029 between paragraphs, so the pattern splits on both as well as on a plain newline.
    return document.toRawText().split(QRegularExpression(QStringLiteral("[\\n\\x{2028}\\x{2029}]")));
}

TEST(WrappedTooltipTest, ShowsTheWholeTextInShortLines) {
    // The path has 77 characters and no space to break at, so the expected lines cut it into 40
    // and 37.
    const QString path = "/tmp/" + QString(60, 'r') + "/results.txt";
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"Calculated for the inputs shown", {"Calculated for the inputs shown"}},
        {"A burn time below zero is not a real engine: the coast time comes out negative.",
         {"A burn time below zero is not a real ", "engine: the coast time comes out ", "negative."}},
        {"From earlier inputs: press Calculate\nRead as 2: \"s\" after the number is ignored.",
         {"From earlier inputs: press Calculate", "Read as 2: \"s\" after the number is ", "ignored."}},
        {"Done! Open " + path, {"Done! Open ", path.left(40), path.mid(40)}},
        {"Read as 1: \"<b>x</b> & y\" after it", {"Read as 1: \"<b>x</b> & y\" after it"}},
    };
    for (const auto& [text, lines] : cases) {
        SCOPED_TRACE(text.toStdString());
        const QString tooltip = WrappedTooltip(text);
        EXPECT_TRUE(Qt::mightBeRichText(tooltip)) << "the toolkit wraps only rich text";
        EXPECT_EQ(shownLines(tooltip), lines);
        // A line broken at a space keeps that space at its end, as in "A burn time below zero is
        // not a real ", so it is trimmed before measuring.
        for (const QString& line : shownLines(tooltip)) EXPECT_LE(line.trimmed().size(), kTooltipLineLength);
        // Going back to plain text must drop the breaks added by wrapping, even inside the path,
        // yet keep the newline the text came with.
        EXPECT_EQ(test::PlainTooltip(tooltip), text);
    }
    EXPECT_EQ(WrappedTooltip(QString()), QString()) << "no tooltip at all";
}

// The windows' own tooltips are wrapped, and their accessible descriptions stay plain.
TEST(WrappedTooltipTest, TheWindowsShowTheirTooltipsWrapped) {
    test::RecordingResultsFile resultsFile;
    test::RecordingCharts charts;
    MainWindow window{charts, &resultsFile};
    window.show();
    ASSERT_TRUE(test::WaitUntilTakingKeys(window));
    auto* burn = test::child<QLineEdit>(window.clientArea(), "txtBurnTime");
    // The angle brackets would be taken for a tag if the tooltip did not escape them.
    test::TypeOver(*burn, "-1<s>");
    const QString words = QAccessible::queryAccessibleInterface(burn)->text(QAccessible::Description);
    EXPECT_TRUE(words.startsWith("Read as -1: \"<s>\" after the number is ignored.\n")) << words.toStdString();
    EXPECT_EQ(burn->toolTip(), WrappedTooltip(words));
    // The newline alone gives two lines; a third shows that wrapping took place, as the first
    // sentence has 46 characters.
    EXPECT_GT(shownLines(burn->toolTip()).size(), 2);
}

}  // namespace
}  // namespace rocket
