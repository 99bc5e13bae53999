/*
 * Checks the sentences that tell a user why a file or a print job failed, by handing hand-built
 * failure values to the wording functions and comparing the text they return. No file is opened
 * and no printer is asked: the paths and printer names are plain text. The messages are built in
 * two layers: FileFailureText and RefusedJobText give a bare cause with no closing full stop, and
 * causes of that form are then set into the longer sentences that name the file or printer and say
 * what became of it. Because whole sentences are compared, a change to a single word, quote mark
 * or full stop in the wording has to be made here too.
 */
#include <gtest/gtest.h>

#include <string>

#include "output/file_and_print_messages.h"

namespace rocket {
namespace {

// Derived from the last enumerator so that the loop below reaches each kind. This holds only while
// Other stays last and the values run on from 0 without gaps; a kind added after Other would go
// untested.
constexpr int kFileFailureKinds = static_cast<int>(FileFailureKind::Other) + 1;

// Takes the kind as a number so that a loop can walk the enum. Path, folder and system message
// stay the same for each kind, so two texts differ only through the kind, the partial flag and
// what was written.
FileFailure faultOf(int kind, bool partial) {
    return {static_cast<FileFailureKind>(kind), "/home/me/out.txt", "/home/me", "File too large", partial};
}

// Each fault is worded for both files: the results file names it as typed and tells a part
// written in the same words, the PDF file quotes the names and leaves the part written to
// the message about its pages.
TEST(FileFailureWords, EveryFaultHasWordsForBothFiles) {
    // Value 0 gives an empty text for both files, which is why the loop starts at 1.
    EXPECT_EQ(FileFailureText(faultOf(0, false), Written::Results), "");
    EXPECT_EQ(FileFailureText(faultOf(0, false), Written::Pages), "");
    for (int kind = 1; kind < kFileFailureKinds; ++kind) {
        const std::string results = FileFailureText(faultOf(kind, false), Written::Results);
        const std::string pages = FileFailureText(faultOf(kind, false), Written::Pages);
        // A kind without words of its own would come back empty or nearly so. ASSERT ends the test
        // there, since the comparisons that follow would pass or fail for no useful reason.
        ASSERT_GT(results.size(), 10u) << kind;
        ASSERT_GT(pages.size(), 10u) << kind;
        // The opening curly quote is enough to search for: the results wording gives names bare.
        EXPECT_EQ(results.find("\u201C"), std::string::npos) << results;
        // Some page wordings name no path, so the quote is required only where one appears. The
        // folder is also the start of the file's path, so this one search finds either.
        if (pages.find("/home/me") != std::string::npos) {
            EXPECT_NE(pages.find("\u201C/home/me"), std::string::npos) << pages;
        }
        // The partial text must be the plain text plus this ending, so the flag may add to the
        // cause but never reword it.
        EXPECT_EQ(FileFailureText(faultOf(kind, true), Written::Results),
                  results + "; the file now holds only part of the results");
        // The flag changes nothing here, because PrintFailureText says what the PDF file holds
        // from a flag of its own.
        EXPECT_EQ(FileFailureText(faultOf(kind, true), Written::Pages), pages);
    }
}

// Where the two messages word the same fault differently, both are kept, chosen by what
// was written.
TEST(FileFailureWords, TheSameFaultWordedForTheResultsAndForThePages) {
    struct Case {
        FileFailureKind kind;
        const char* results;
        const char* pages;
    };
    // Missing shows the difference best: the results text names the file, while the pages text
    // names the folder it should lie in. TooLarge has no page wording of its own and passes on the
    // system's message. BeingWritten drops the advice to try again for the pages, whose full
    // message ends with its own.
    const Case cases[] = {
        {FileFailureKind::DiskFull, "the disk is full", "the disk that holds the folder \u201C/home/me\u201D is full"},
        {FileFailureKind::Missing, "/home/me/out.txt does not exist", "the folder \u201C/home/me\u201D does not exist"},
        {FileFailureKind::IsFolder, "/home/me/out.txt is a folder, not a file",
         "\u201C/home/me/out.txt\u201D is a folder"},
        {FileFailureKind::TooLarge, "the file would be larger than this system allows",
         "the system reported \u201CFile too large\u201D"},
        {FileFailureKind::BeingWritten, "another program is writing that file; try again once it has finished",
         "another program is writing that file"},
    };
    for (const Case& c : cases) {
        // The partial flag is false, so the expected results texts carry no ending about a part
        // written.
        const FileFailure fault{c.kind, "/home/me/out.txt", "/home/me", "File too large", false};
        EXPECT_EQ(FileFailureText(fault, Written::Results), c.results);
        EXPECT_EQ(FileFailureText(fault, Written::Pages), c.pages);
    }
}

// A name that is too short needs no cause, so that call passes none. "/ab" has three characters,
// one fewer than the four the message asks for.
TEST(ResultsFileWords, EachStopNamesTheFile) {
    EXPECT_EQ(ResultsFileFailureText(ResultsFileFailure::NotWritten, "/tmp/r.txt", "the disk is full"),
              "The results file /tmp/r.txt could not be written: the disk is full");
    EXPECT_EQ(ResultsFileFailureText(ResultsFileFailure::NameTooShort, "/ab"),
              "The file name \"/ab\" is too short: a results file name needs at least four characters. "
              "No results file was written.");
    EXPECT_EQ(ResultsFileWrittenText("/tmp/r.txt"), "Done! Open /tmp/r.txt to see results");
}

// A chart's image or numbers that could not be saved: the file, the cause, what became of
// the file and the command to choose again.
TEST(ChartFileWords, EachStopNamesTheFileWhatBecameOfItAndItsCommand) {
    struct Case {
        ChartFile what;
        // Chooses between "Nothing was saved" and "The file now holds only part of".
        bool touched;
        const char* text;
    };
    const Case cases[] = {
        {ChartFile::Image, false,
         "Could not save the chart\u2019s image in \u201C/tmp/a.png\u201D: the disk is full. Nothing was saved. Choose "
         "Save Image\u2026 again once that is put right, or choose another place for the file."},
        {ChartFile::Numbers, true,
         "Could not save the chart\u2019s numbers in \u201C/tmp/a.png\u201D: the disk is full. The file now holds only "
         "part of the numbers. Choose Save Data\u2026 again once that is put right, or choose another place for the "
         "file."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartFileFailureText(c.what, "/tmp/a.png", "the disk is full", c.touched), c.text);
    // The rows above pair the image with an untouched file and the numbers with a touched one.
    // This crosses them, to show that the noun follows the kind of file and not the flag.
    EXPECT_NE(ChartFileFailureText(ChartFile::Image, "/x", "c", true).find("only part of the image."),
              std::string::npos);
}

// A print system that does not answer a finished job is told as a refusal with that reason.
TEST(PrintWords, AJobTheSchedulerNeverAnsweredIsRefusedInItsWords) {
    // Only the flag is set and the reason stays empty, so the quoted words must come from
    // RefusedJobText itself.
    JobAnswer answer;
    answer.noAnswer = true;
    EXPECT_EQ(RefusedJobText(answer),
              "the print system refused the job (\u201Cthe print system no longer answers\u201D)");
    // A printer name holding a placeholder sign is named as it is.
    const PrintFailure stop{PrintStep::LaterPage, 2, 2, {}, true};
    // If the name were put in first and the page numbers after it, the "%2" in the name could
    // itself be replaced and the user would read of a printer "Office 2". The table in the next
    // test has no LaterPage row, so this also covers that step's wording.
    EXPECT_EQ(PrintFailureText({false, "Office %2"}, stop),
              "Page 2 of 2 could not be printed on the printer \u201COffice %2\u201D. The unfinished job was "
              "cancelled, so nothing was printed. Choose Print again when it is ready.");
}

TEST(PrintWords, AStopNamesThePlaceThePageAndTheCause) {
    // The first member tells a PDF file (true) from a printer (false), and with it which set of
    // sentences is used.
    const PrintPlace printer{false, "Office"};
    const PrintPlace file{true, "/home/me/charts.pdf"};
    struct Case {
        PrintPlace place;
        // In order: the step, the page, the number of pages, the cause, and whether nothing was
        // left behind. For a file, true ends in "Nothing was saved" and false in "only part of the
        // pages".
        PrintFailure stop;
        const char* text;
    };
    // Page numbers are shown only where they help: {NewPage, 2, 2} on a printer gives "before page
    // 2 of 2", but the same step on a file leaves them out. A lost window names neither page nor
    // printer.
    const Case cases[] = {
        {printer,
         {PrintStep::FirstPage, 1, 2, {}, true},
         "Could not start printing on the printer \u201COffice\u201D, so nothing was printed. Check "
         "that it is ready, then choose Print again."},
        {printer,
         {PrintStep::NewPage, 2, 2, {}, true},
         "Printing on the printer \u201COffice\u201D stopped before page 2 of 2. The unfinished job was "
         "cancelled, so nothing was printed. Choose Print again when it is ready."},
        {printer,
         {PrintStep::EndJob, 2, 2, "the print system refused the job (\u201CToo many active jobs.\u201D)", true},
         "Could not print on the printer \u201COffice\u201D: the print system refused the job "
         "(\u201CToo many active jobs.\u201D). Nothing was printed. Choose Print again when the "
         "printer is ready."},
        {printer,
         {PrintStep::LostWindow, 2, 2, {}, true},
         "A chart window was closed before its page was printed, so the job was cancelled and nothing "
         "was printed. Choose Print again."},
        // A file's fault is told in file words, whichever step met it, with what the file holds.
        {file,
         {PrintStep::NewPage, 2, 2, "the disk that holds the folder \u201C/home/me\u201D is full", true},
         "Could not save the charts in the PDF file \u201C/home/me/charts.pdf\u201D: the disk that "
         "holds the folder \u201C/home/me\u201D is full. Nothing was saved. Choose Print again once "
         "that is put right, or choose another place for the file."},
        {file,
         {PrintStep::EndJob, 2, 2, "the system reported \u201CInput/output error\u201D", false},
         "Could not save the charts in the PDF file \u201C/home/me/charts.pdf\u201D: the system reported "
         "\u201CInput/output error\u201D. The file now holds only part of the pages. Choose Print again once "
         "that is put right, or choose another place for the file."},
    };
    for (const Case& c : cases) EXPECT_EQ(PrintFailureText(c.place, c.stop), c.text);
}

TEST(PrintWords, AnUnusablePrinterIsNamedWithWhatIsWrongWithIt) {
    struct Case {
        // In order: the condition, the printer, the scheduler's address and a message. Of the rows
        // below, only Unreachable shows the address.
        PrinterStatus status;
        const char* text;
    };
    // The message appears in quotes and brackets when there is one, as for Rejecting; Stopped has
    // none, and its sentence closes up without empty brackets.
    const Case cases[] = {
        {{PrinterCondition::NoPrinter, {}, "/run/cups/cups.sock", {}},
         "No printer is set up on this computer, so the charts cannot be printed."},
        {{PrinterCondition::NoDefault, {}, "/run/cups/cups.sock", {}},
         "No printer is chosen as the default printer on this computer, so the charts cannot be printed."},
        {{PrinterCondition::Unreachable, {}, "/run/cups/cups.sock", {}},
         "The print system cannot be reached: no print scheduler answers at \u201C/run/cups/cups.sock\u201D, "
         "so the charts cannot be printed."},
        {{PrinterCondition::NoLibrary, {}, {}, "libcups.so.2: cannot open shared object file"},
         "The print system's library \u201Clibcups.so.2\u201D could not be loaded (\u201Clibcups.so.2: cannot "
         "open shared object file\u201D), so the charts cannot be printed."},
        {{PrinterCondition::Rejecting, "Office", "/run/cups/cups.sock", "Paper tray is being refilled"},
         "The printer \u201COffice\u201D is not accepting jobs (\u201CPaper tray is being refilled\u201D), "
         "so the charts cannot be printed."},
        {{PrinterCondition::Stopped, "Office", "/run/cups/cups.sock", {}},
         "The printer \u201COffice\u201D is stopped: the charts would wait in its queue instead of "
         "being printed."},
        {{PrinterCondition::StoppedJob, "Office", "/run/cups/cups.sock", "Filter failed"},
         "The printer \u201COffice\u201D has stopped a job that still waits in its queue (\u201CFilter "
         "failed\u201D), so the charts are not sent to it until that job is restarted or cancelled."},
    };
    // No kind of pages is passed, and the default speaks of the charts.
    for (const Case& c : cases) EXPECT_EQ(PrinterStatusText(c.status), c.text);
}

// The flight card's job is named as one thing, with the verbs to match; Save PDF… names its
// own command to choose again.
TEST(PrintWords, TheFlightCardIsNamedAsTheOnePageItIs) {
    const PrintPlace printer{false, "Office"};
    const PrintPlace file{true, "/home/me/card.pdf"};
    const std::string full = "the disk that holds the folder \u201C/home/me\u201D is full";
    struct Case {
        // Holds the finished text, not the input, because the rows call different functions.
        std::string told;
        const char* text;
    };
    // The last flag of SavedPdfFailureText runs opposite to the one in PrintFailure: here true
    // means a part was written, there true means nothing was. The final row returns to the charts
    // to show that both the noun and the plural follow the argument.
    const Case cases[] = {
        {PrinterStatusText({PrinterCondition::NoPrinter, {}, {}, {}}, PrintedPages::FlightCard),
         "No printer is set up on this computer, so the flight card cannot be printed."},
        {PrinterStatusText({PrinterCondition::StoppedJob, "Office", {}, {}}, PrintedPages::FlightCard),
         "The printer \u201COffice\u201D has stopped a job that still waits in its queue, so the flight card is "
         "not sent to it until that job is restarted or cancelled."},
        {PdfInsteadQuestion("No printer is set up.", PrintedPages::FlightCard),
         "No printer is set up.\n\nSave the flight card as a PDF file instead?"},
        {PrintFailureText(printer, {PrintStep::LostWindow, 1, 1, {}, true}, PrintedPages::FlightCard),
         "The flight card was closed before its page was printed, so the job was cancelled and nothing was "
         "printed. Choose Print again."},
        {PrintFailureText(file, {PrintStep::EndJob, 1, 1, full, true}, PrintedPages::FlightCard),
         "Could not save the flight card in the PDF file \u201C/home/me/card.pdf\u201D: the disk that holds the "
         "folder \u201C/home/me\u201D is full. Nothing was saved. Choose Print again once that is put right, or "
         "choose another place for the file."},
        {JobProgressText(printer, {JobState::Aborted, "Filter failed"}, PrintedPages::FlightCard),
         "The print system gave up the job on the printer \u201COffice\u201D (\u201CFilter failed\u201D): the "
         "flight card has not been printed, or not completely."},
        {SavedPdfFailureText(PrintedPages::FlightCard, "/home/me/card.pdf", full, false),
         "Could not save the flight card in the PDF file \u201C/home/me/card.pdf\u201D: the disk that holds the "
         "folder \u201C/home/me\u201D is full. Nothing was saved. Choose Save PDF\u2026 again once that is put "
         "right, or choose another place for the file."},
        {SavedPdfFailureText(PrintedPages::Charts, "/home/me/charts.pdf", "a page could not be drawn", true),
         "Could not save the charts in the PDF file \u201C/home/me/charts.pdf\u201D: a page could not be drawn. "
         "The file now holds only part of the charts. Choose Save PDF\u2026 again once that is put right, or "
         "choose another place for the file."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.told, c.text);
}

}  // namespace
}  // namespace rocket
