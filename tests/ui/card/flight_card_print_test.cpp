// The flight card's Print and Save PDF… through the program's print path, with a print
// system that keeps what it is handed and real files: one portrait page whichever way it
// leaves, what the user is asked and told in the card's words, and the PDF file written by
// the one file writer. The dialogs are answered as at the keyboard.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

#include "output/print_test_support.h"
#include "output/print_user.h"
#include "output/qt/pdf_file.h"
#include "output/qt/print_command.h"
#include "qt_waits.h"
#include "ui/card/card_test_cards.h"
#include "ui/card/qt/flight_card_page.h"

namespace rocket {
namespace {

using test::PageSizes;
using test::PageTexts;
using test::PrintUser;
using test::RecordingPrintSystem;

// A file that cannot be opened gives a text without the PDF signature, so the page check below
// fails on it and the cause shows in the output.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot be read>");
}

// One page, higher than wide, showing the card.
void expectOnePortraitCardPage(const QByteArray& pdf) {
    // A failed ASSERT here leaves only this helper, not the test that called it; it also keeps the
    // indexing below from reading a missing page.
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const auto sizes = PageSizes(pdf);
    ASSERT_EQ(sizes.size(), 1u);
    // Each size is width first, then height, so an A4 page of about 595 by 842 points passes and
    // the same page turned on its side fails.
    EXPECT_LT(sizes[0].first, sizes[0].second);
    const QStringList pages = PageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].startsWith(QStringLiteral("Rocket Altitude Flight Card"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Listed delays (from burnout)")));
}

// Both ways out of the program, printing and saving, draw the same page through pages() and share
// one scripted user, so the tests compare what reached `system`, the disk and `user`. Members are
// built in the order they are declared: `window` has to come before the page it owns, and `system`
// before the command that is given it.
class CardOutput : public ::testing::Test {
protected:
    CardOutput() { page->setCard(testing::ExampleCard(), QStringLiteral("2027-05-14")); }
    // The page is looked up when the callback runs, not when it is made, so a page deleted in
    // between is handed over as null. The count shows whether the code under test asked for pages
    // at all.
    std::function<PrintPages()> pages() {
        return [this] {
            ++pagesAsked;
            return PrintPages{page.data()};
        };
    }
    void print() {
        command.run(pages(), PrintedPages::FlightCard);
        ASSERT_TRUE(test::WaitUntilIdle());  // a message box shown last is answered
    }

    QTemporaryDir dir;
    QWidget window;
    // The window owns the page. The QPointer turns null when the page is deleted, which the last
    // case below relies on.
    QPointer<FlightCardPage> page = new FlightCardPage(&window);
    RecordingPrintSystem system;
    PrintCommand command{system};
    PrintUser user;
    int pagesAsked = 0;
};

using CardPrint = CardOutput;

TEST_F(CardPrint, TheDefaultPrinterGetsOneJobOfOnePortraitPage) {
    print();
    ASSERT_EQ(system.documents.size(), 1u);
    expectOnePortraitCardPage(system.documents[0]);
    EXPECT_EQ(system.printer, "Office");
    EXPECT_EQ(system.title, "Rocket Altitude");
    // The printer is told the paper the page was drawn on, and nothing turns it.
    const auto [width, height] = PageSizes(system.documents[0]).front();
    // The size read back from the PDF is turned into a paper key, for example 595 by 842 points
    // into "A4", so the option is checked against the drawn page and not against a fixed paper.
    EXPECT_EQ(system.option("media"), QPageSize(QSize(qRound(width), qRound(height))).key().toStdString());
    EXPECT_EQ(system.option("landscape"), std::nullopt);
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_TRUE(user.failures.isEmpty());
}

TEST_F(CardPrint, AJobTheSchedulerStopsIsToldAsTheFlightCards) {
    system.progress = {{JobState::Waiting, {}}, {JobState::Stopped, "Filter failed"}};
    print();
    // Following the job goes on after print() has returned, so the test first waits for it to end
    // and only then for the message that reports it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !command.followingJobs(); }, test::kPatienceMs));
    ASSERT_TRUE(test::WaitUntilIdle());  // the message is answered
    // Comparing the whole list also proves that the user was told exactly once.
    EXPECT_EQ(
        user.failures,
        QStringList{"The print system stopped the job on the printer \u201COffice\u201D (\u201CFilter failed\u201D): "
                    "the flight card has not been printed, or not completely. The job waits in the printer's "
                    "queue until it is restarted or cancelled there."});
}

TEST_F(CardPrint, AnUnusablePrinterIsExplainedAndThePageSavedAsAPdfFileInstead) {
    system.status = {PrinterCondition::Stopped, "Office", "/run/cups/cups.sock", {}};
    user.acceptPdf = true;
    user.pdfPath = dir.filePath(QStringLiteral("card"));  // the extension is added
    print();
    EXPECT_EQ(user.questions, QStringList{"The printer \u201COffice\u201D is stopped: the flight card would wait in "
                                          "its queue instead of being printed.\n\nSave the flight card as a PDF file "
                                          "instead?"});
    EXPECT_EQ(user.fileDialogTitles, QStringList{"Save Flight Card as PDF"});
    EXPECT_EQ(user.suggestedNames, QStringList{"flight-card.pdf"});
    // Nothing may reach the print system once the page goes to a file instead.
    EXPECT_TRUE(system.documents.empty());
    expectOnePortraitCardPage(contentOf(dir.filePath(QStringLiteral("card.pdf"))));
    EXPECT_TRUE(user.failures.isEmpty());
}

using CardSavePdf = CardOutput;

TEST_F(CardSavePdf, WritesOnePortraitPageWhereTheUserChoseReplacingAFileWhenAllowed) {
    const QString path = dir.filePath(QStringLiteral("club card.pdf"));
    {
        // The inner scope closes the file, so "OLD" is on disk before the save begins.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("OLD");
    }
    // Without its extension the name still leads to the stored "club card.pdf", so the question
    // about replacing has to come for the completed name.
    user.pdfPath = dir.filePath(QStringLiteral("club card"));
    EXPECT_TRUE(SavePagesAsPdf(pages(), PrintedPages::FlightCard));
    EXPECT_EQ(user.fileDialogTitles, QStringList{"Save Flight Card as PDF"});
    EXPECT_EQ(user.suggestedNames, QStringList{"flight-card.pdf"});
    ASSERT_EQ(user.questions.size(), 1);
    EXPECT_TRUE(user.questions[0].contains(QStringLiteral("replace")));
    // "OLD" left in place would fail the check for the PDF signature.
    expectOnePortraitCardPage(contentOf(path));
    EXPECT_TRUE(user.failures.isEmpty());
    EXPECT_TRUE(system.documents.empty());
}

// As an ordinary user when the test runs as root (who may write anywhere).
TEST_F(CardSavePdf, ACancelledDialogWritesNothingAndAFailureIsToldInFileWords) {
    user.pdfPath.clear();
    EXPECT_FALSE(SavePagesAsPdf(pages(), PrintedPages::FlightCard));
    EXPECT_EQ(user.fileDialogs, 1);
    // The pages are asked for only after a file has been chosen.
    EXPECT_EQ(pagesAsked, 0);
    EXPECT_TRUE(user.failures.isEmpty());

    // QTemporaryDir makes its folder for the owner alone; the ordinary user used below must be
    // able to pass through it, or every case would fail for lack of permission.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    // Mode 0555 lets everyone list and enter the folder but lets no ordinary user create a file in
    // it.
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0555), 0);
    const QString full = dir.filePath(QStringLiteral("full.pdf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), full));
    struct Case {
        QString path;
        QString cause;
    };
    // For the link to /dev/full the expected folder is the one holding the link, not /dev.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("gone/card.pdf")),
         QStringLiteral("the folder \u201C%1\u201D does not exist").arg(dir.filePath(QStringLiteral("gone")))},
        {locked + QStringLiteral("/card.pdf"),
         QStringLiteral("you do not have permission to write in the folder \u201C%1\u201D").arg(locked)},
        // Every write to /dev/full fails as on a disk with no room left.
        {full, QStringLiteral("the disk that holds the folder \u201C%1\u201D is full").arg(dir.path())},
    };
    const bool root = geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        user.pdfPath = c.path;
        user.failures.clear();
        // Only the effective user changes, so the process can become root again afterwards.
        if (root) {
            ASSERT_EQ(seteuid(65534), 0) << "cannot act as an ordinary user";
        }
        // The result is kept and checked later: an ASSERT that left the test here would leave the
        // process running as the other user.
        const bool saved = SavePagesAsPdf(pages(), PrintedPages::FlightCard);
        EXPECT_TRUE(test::WaitUntilIdle());
        if (root) {
            ASSERT_EQ(seteuid(0), 0) << "cannot become root again";
        }
        EXPECT_FALSE(saved);
        // Joining the list makes a second message show up as a difference. The two-argument arg()
        // fills both places in one pass, so a percent sign in the path is not taken for a place
        // marker.
        EXPECT_EQ(user.failures.join(QLatin1Char('\n')).toStdString(),
                  QStringLiteral("Could not save the flight card in the PDF file \u201C%1\u201D: %2. Nothing was "
                                 "saved. Choose Save PDF\u2026 again once that is put right, or choose another place "
                                 "for the file.")
                      .arg(c.path, c.cause)
                      .toStdString());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gone"))));
    // No partly written or temporary file may stay behind either.
    EXPECT_TRUE(QDir(locked).isEmpty());
    // Saving through the link must neither delete the device nor put an ordinary file in its
    // place.
    struct stat device {};
    EXPECT_TRUE(stat("/dev/full", &device) == 0 && S_ISCHR(device.st_mode));

    // A page whose window went away while the file was chosen leaves no file.
    user.pdfPath = dir.filePath(QStringLiteral("lost.pdf"));
    user.failures.clear();
    // Deleting the page inside the callback stands for a window closed during the dialog: the
    // QPointer is null by the next line, and the save receives a null page. This case comes last
    // because the fixture has no page afterwards.
    EXPECT_FALSE(SavePagesAsPdf(
        [this] {
            delete page.data();
            return PrintPages{page.data()};
        },
        PrintedPages::FlightCard));
    EXPECT_EQ(user.failures, QStringList{"Could not save the flight card in the PDF file \u201C" + user.pdfPath +
                                         "\u201D: a window was closed before its page was drawn. Nothing was saved. "
                                         "Choose Save PDF\u2026 again once that is put right, or choose another "
                                         "place for the file."});
    EXPECT_FALSE(QFile::exists(user.pdfPath));
}

}  // namespace
}  // namespace rocket
