/*
 * Builds the sentences the user reads when writing a file or printing goes wrong. The functions
 * keep no state: each text follows from the arguments and fixed wording. Some return a clause
 * without a capital or full stop, such as FileFailureText or RefusedJobText; others, such as
 * PrintFailureText or SavedPdfFailureText, set a clause like that after a colon and add what
 * became of the output and what to do next. An empty result means there is nothing to tell, so
 * callers can test for it.
 */
#include "output/file_and_print_messages.h"

#include <initializer_list>
#include <string_view>

#include "output/cups_library.h"

namespace rocket {
namespace {

// The pieces appended one by one: GCC 12 at -O3 warns falsely (-Wrestrict) about the copies
// that a sum beginning with a literal makes.
std::string joined(std::initializer_list<std::string_view> pieces) {
    // The pieces are only views, often of temporary strings made in the call itself. Those live
    // until the calling expression ends, and by then their characters have been copied into the
    // result.
    std::string text;
    for (std::string_view piece : pieces) text.append(piece);
    return text;
}

std::string quoted(std::string_view text) { return joined({"\u201C", text, "\u201D"}); }

// How the messages name the pages of a job, with the verbs that agree with the name.
struct PagesWords {
    // The views refer to string literals, so a PagesWords can be copied and returned freely. A new
    // field needs a value in both sets of words in wordsFor, in the same position.
    std::string_view them;  // what could not be printed
    std::string_view are;
    std::string_view have;
    std::string_view asFile;  // what a PDF file instead would hold
    std::string_view window;  // the window whose page went away
};

PagesWords wordsFor(PrintedPages pages) {
    // Charts leaves the switch and gets the words after it, so those also serve a value that is
    // not listed.
    switch (pages) {
    case PrintedPages::Charts: break;
    case PrintedPages::FlightCard: return {"the flight card", "is", "has", "the flight card", "The flight card"};
    }
    return {"the charts", "are", "have", "the chart pages", "A chart window"};
}

// The printer's own state message, where its operator or the scheduler left one.
std::string because(const std::string& detail) {
    // Brings its own leading space, so it can follow a word directly and vanish when there is no
    // detail: "Paper jam" turns "is stopped" into "is stopped (“Paper jam”)".
    return detail.empty() ? std::string() : joined({" (", quoted(detail), ")"});
}

// The results file message names the file as typed and tells a part written in the same
// sentence; the PDF message quotes the names, and its own sentence tells what the file holds.
std::string resultsFileFailure(const FileFailure& fault) {
    const std::string& file = fault.file;
    const std::string& folder = fault.folder;
    std::string text;
    switch (fault.kind) {
    // Returns at once, so that the remark about a partial file below cannot turn "no failure" into
    // a message.
    case FileFailureKind::None: return {};
    case FileFailureKind::FolderMissing: text = joined({"the folder ", folder, " does not exist"}); break;
    case FileFailureKind::NotAFolder: text = joined({folder, " is a file, not a folder"}); break;
    case FileFailureKind::FolderLocked:
        text = joined({"you do not have permission to write in the folder ", folder});
        break;
    case FileFailureKind::FileLocked: text = joined({"you do not have permission to change the file ", file}); break;
    case FileFailureKind::NoPermission: text = joined({"you do not have permission to write to ", file}); break;
    case FileFailureKind::ReadOnlyDisk:
        text = joined({"the folder ", folder, " is on a disk that can only be read"});
        break;
    case FileFailureKind::ReadOnlyFile: text = joined({file, " is on a disk that can only be read"}); break;
    case FileFailureKind::DiskFull: text = "the disk is full"; break;
    case FileFailureKind::TooLarge: text = "the file would be larger than this system allows"; break;
    case FileFailureKind::IsFolder: text = joined({file, " is a folder, not a file"}); break;
    case FileFailureKind::Missing: text = joined({file, " does not exist"}); break;
    case FileFailureKind::NoReader: text = joined({"no program is reading from ", file}); break;
    case FileFailureKind::ReaderStopped: text = joined({"the program reading from ", file, " stopped reading"}); break;
    // The wait named in the message comes from kStalledReaderSeconds, so the text follows when
    // that constant is changed.
    case FileFailureKind::ReaderStalled:
        text = joined({"the program reading from ", file, " has stopped reading: it took nothing for ",
                       std::to_string(kStalledReaderSeconds), " seconds"});
        break;
    case FileFailureKind::DeviceFault: text = joined({"the device behind ", file, " reported a fault"}); break;
    case FileFailureKind::BeingWritten:
        text = "another program is writing that file; try again once it has finished";
        break;
    case FileFailureKind::Other: text = joined({"the system reported: ", fault.systemText}); break;
    }
    // Added to whichever clause was chosen above, after a semicolon, because the whole must stay
    // one clause. A full disk with part of the results written gives "the disk is full; the file
    // now holds only part of the results".
    if (fault.partial) text += "; the file now holds only part of the results";
    return text;
}

// Unlike the results wording, this one leaves out fault.partial: SavedPdfFailureText, which takes
// such a clause as its cause, states the outcome in a sentence of its own. Adding it here would
// say it twice.
std::string pagesFileFailure(const FileFailure& fault) {
    const std::string file = quoted(fault.file);
    const std::string folder = quoted(fault.folder);
    switch (fault.kind) {
    case FileFailureKind::None: break;
    // Three kinds share one sentence, which names the folder and not the file.
    case FileFailureKind::FolderMissing:
    case FileFailureKind::NotAFolder:
    case FileFailureKind::Missing: return joined({"the folder ", folder, " does not exist"});
    case FileFailureKind::FolderLocked: return joined({"you do not have permission to write in the folder ", folder});
    case FileFailureKind::FileLocked: return joined({"you do not have permission to change the file ", file});
    case FileFailureKind::NoPermission: return joined({"you do not have permission to write to ", file});
    case FileFailureKind::ReadOnlyDisk:
    case FileFailureKind::ReadOnlyFile: return joined({"the folder ", folder, " is on a disk that can only be read"});
    case FileFailureKind::DiskFull: return joined({"the disk that holds the folder ", folder, " is full"});
    case FileFailureKind::IsFolder: return joined({file, " is a folder"});
    case FileFailureKind::NoReader: return joined({"no program is reading from ", file});
    case FileFailureKind::ReaderStopped: return joined({"the program reading from ", file, " stopped reading"});
    case FileFailureKind::ReaderStalled:
        return joined({"the program reading from ", file, " has stopped reading: it took nothing for ",
                       std::to_string(kStalledReaderSeconds), " seconds"});
    case FileFailureKind::BeingWritten: return "another program is writing that file";
    // These kinds have no wording of their own for pages; the system's text is quoted as it came.
    case FileFailureKind::TooLarge:
    case FileFailureKind::DeviceFault:
    case FileFailureKind::Other: return joined({"the system reported ", quoted(fault.systemText)});
    }
    return {};
}

// A stop the target gave a reason for: what went wrong and where, then what became of it.
std::string explainedStopText(const PrintPlace& place, const PrintFailure& stop, const PagesWords& words) {
    const std::string where = PrintPlaceText(place);
    if (place.pdfFile) {
        // For a PDF file the outcome depends on whether the job could be withdrawn: if not, pages
        // already written are still in the file and the user must know that it is incomplete.
        const char* outcome = stop.jobWithdrawn ? "Nothing was saved." : "The file now holds only part of the pages.";
        return joined({"Could not save ", words.them, " in ", where, ": ", stop.cause, ". ", outcome,
                       " Choose Print again once that is put right, or choose another place for the file."});
    }
    // Nothing reaches a printer before the whole document is drawn, so a stop prints nothing.
    return joined({"Could not print on ", where, ": ", stop.cause,
                   ". Nothing was printed. Choose Print again when the printer is ready."});
}

}  // namespace

std::string FileFailureText(const FileFailure& fault, Written written) {
    // The one place that picks between the two wordings; a value of Written other than Results
    // gets the one for pages.
    return written == Written::Results ? resultsFileFailure(fault) : pagesFileFailure(fault);
}

std::string ResultsFileFailureText(ResultsFileFailure stop, const std::string& file, const std::string& cause) {
    // The arguments matter only in some cases: NotChosen uses neither, NameTooShort and
    // KeptAsItWas use the file, and NotWritten alone uses the cause.
    switch (stop) {
    case ResultsFileFailure::NotChosen:
        return "No file was chosen, so no results file was written. The charts are shown all the same.";
    case ResultsFileFailure::NameTooShort:
        return joined({"The file name \"", file,
                       "\" is too short: a results file name needs at least four characters. No results file "
                       "was written."});
    case ResultsFileFailure::KeptAsItWas:
        return joined({"The file ", file,
                       " was kept as it was, so no results file was written. The charts are shown all the same."});
    case ResultsFileFailure::NotWritten: return joined({"The results file ", file, " could not be written: ", cause});
    }
    return {};
}

std::string ResultsFileWrittenText(const std::string& file) { return joined({"Done! Open ", file, " to see results"}); }

std::string ChartFileFailureText(ChartFile what, const std::string& file, const std::string& cause, bool touched) {
    const bool image = what == ChartFile::Image;
    // An untouched file is judged first, whatever was to be saved. With touched true, an image
    // gives "only part of the image" and the data file "only part of the numbers".
    const char* outcome = !touched ? "Nothing was saved."
                          : image  ? "The file now holds only part of the image."
                                   : "The file now holds only part of the numbers.";
    // The cause is set between a colon and a full stop, so it must come as a clause without
    // either. The command named at the end has to match the thing that was being saved.
    return joined({"Could not save the chart\u2019s ", image ? "image" : "numbers", " in ", quoted(file), ": ", cause,
                   ". ", outcome, " Choose ", image ? "Save Image\u2026" : "Save Data\u2026",
                   " again once that is put right, or choose another place for the file."});
}

// The cause follows the same rule as for charts: a clause with no capital and no full stop.
// Passing touched as true for a file that was not opened would wrongly tell the user that its old
// contents are gone.
std::string MotorTableFailureText(const std::string& file, const std::string& cause, bool touched) {
    return joined({"Could not save the table of engines in ", quoted(file), ": ", cause, ". ",
                   touched ? "The file now holds only part of the table." : "Nothing was saved.",
                   " Choose Save Table\u2026 again once that is put right, or choose another place for the file."});
}

// A clause in the form that the cause arguments of the functions here expect.
std::string ImageNotDrawnText() { return "there is not enough memory for a picture of the chart at that size"; }

std::string PrintPlaceText(const PrintPlace& place) {
    // Begins in lower case because it is placed inside sentences: "the printer “Office”" or "the
    // PDF file “charts.pdf”".
    return joined({place.pdfFile ? "the PDF file " : "the printer ", quoted(place.name)});
}

std::string PrintFailureText(const PrintPlace& place, const PrintFailure& stop, PrintedPages printed) {
    const PagesWords words = wordsFor(printed);
    // Tested before the cause: a closed window is not the printer's or the file's fault, so this
    // text names neither, even when the stop carries a cause.
    if (stop.step == PrintStep::LostWindow) {
        return joined({words.window,
                       " was closed before its page was printed, so the job was cancelled and nothing "
                       "was printed. Choose Print again."});
    }
    // A stated cause gives a more exact message than the step alone, so the sentences below serve
    // only stops without one.
    if (!stop.cause.empty()) return explainedStopText(place, stop, words);
    const std::string where = PrintPlaceText(place);
    // Shared by the three steps at which a job had already begun. FirstPage does without it, since
    // no job was taken that could be cancelled.
    const char* cancelled =
        "The unfinished job was cancelled, so nothing was printed. Choose Print again when it is ready.";
    // Page 3 of 5 at NewPage reads "Printing on the printer “Office” stopped before page 3 of 5.",
    // followed by the sentence on the cancelled job.
    const std::string page = std::to_string(stop.page);
    const std::string pages = std::to_string(stop.pageCount);
    switch (stop.step) {
    case PrintStep::FirstPage:
        return joined({"Could not start printing on ", where,
                       ", so nothing was printed. Check that it is ready, then choose Print again."});
    case PrintStep::NewPage:
        return joined({"Printing on ", where, " stopped before page ", page, " of ", pages, ". ", cancelled});
    case PrintStep::LaterPage:
        return joined({"Page ", page, " of ", pages, " could not be printed on ", where, ". ", cancelled});
    case PrintStep::EndJob: return joined({"The finished pages could not be handed over to ", where, ". ", cancelled});
    // Already answered above; listed so that the switch names each step.
    case PrintStep::LostWindow: break;
    }
    return {};
}

std::string PrinterStatusText(const PrinterStatus& status, PrintedPages pages) {
    const PagesWords words = wordsFor(pages);
    // The common ending, with its own comma and full stop, so the sentences that use it must stop
    // without punctuation. For the flight card it reads ", so the flight card cannot be printed."
    const std::string cannot = joined({", so ", words.them, " cannot be printed."});
    const std::string printer = quoted(status.printer);
    // Ready gives an empty text. A rejecting printer "Office" with the detail "Paper jam" gives
    // "The printer “Office” is not accepting jobs (“Paper jam”), so the charts cannot be printed."
    switch (status.condition) {
    case PrinterCondition::Ready: break;
    case PrinterCondition::NoPrinter: return joined({"No printer is set up on this computer", cannot});
    case PrinterCondition::NoDefault:
        return joined({"No printer is chosen as the default printer on this computer", cannot});
    case PrinterCondition::Unreachable:
        return joined(
            {"The print system cannot be reached: no print scheduler answers at ", quoted(status.server), cannot});
    case PrinterCondition::NoLibrary:
        // The detail is quoted directly and not through because: it is the loader's own
        // explanation, which is present whenever CupsPrintSystem reports this condition.
        return joined({"The print system's library ", quoted(kCupsLibrary), " could not be loaded (",
                       quoted(status.detail), ")", cannot});
    case PrinterCondition::Rejecting:
        return joined({"The printer ", printer, " is not accepting jobs", because(status.detail), cannot});
    case PrinterCondition::Stopped:
        // A stopped printer may still accept jobs, so the common ending is not used: the pages
        // would sit in the queue, not be refused.
        return joined({"The printer ", printer, " is stopped", because(status.detail), ": ", words.them,
                       " would wait in its queue instead of being printed."});
    case PrinterCondition::StoppedJob:
        // The verb must agree with the pages: "the charts are not sent", "the flight card is not
        // sent".
        return joined({"The printer ", printer, " has stopped a job that still waits in its queue",
                       because(status.detail), ", so ", words.them, " ", words.are,
                       " not sent to it until that job is restarted or cancelled."});
    }
    return {};
}

std::string PdfInsteadQuestion(const std::string& reason, PrintedPages pages) {
    // The reason is expected to be a full sentence, such as one from PrinterStatusText; the blank
    // line sets the question apart. The charts are called "the chart pages" here, since the file
    // would hold pages.
    return joined({reason, "\n\nSave ", wordsFor(pages).asFile, " as a PDF file instead?"});
}

std::string RefusedJobText(const JobAnswer& answer) {
    // Comes before the detail, because for a missing printer the library's own words, "No such
    // file or directory", would mislead the user.
    if (answer.printerGone) return "the printer no longer exists in the print system";
    // When there was no connection, submitPdf sets noAnswer and leaves the detail unset, so a
    // fixed phrase stands in its place.
    const std::string detail = answer.noAnswer ? std::string("the print system no longer answers") : answer.detail;
    return joined({"the print system refused the job (", quoted(detail), ")"});
}

std::string JobProgressText(const PrintPlace& place, const JobProgress& progress, PrintedPages pages) {
    const std::string where = PrintPlaceText(place);
    const std::string why = because(progress.detail);
    const PagesWords words = wordsFor(pages);
    // Worded carefully because some pages may have come out before the job ended. It starts in
    // lower case as it follows a colon: "the flight card has not been printed, or not completely."
    const std::string outcome = joined({words.them, " ", words.have, " not been printed, or not completely."});
    // Waiting, Completed and Unknown give an empty text; an unanswered question about the job is
    // thus not reported as a failure.
    switch (progress.state) {
    case JobState::Waiting:
    case JobState::Completed:
    case JobState::Unknown: break;
    case JobState::Stopped:
        // Only a stopped job can still print later, so this case alone adds that it stays in the
        // queue; aborted and cancelled jobs are over.
        return joined({"The print system stopped the job on ", where, why, ": ", outcome,
                       " The job waits in the printer's queue until it is restarted or cancelled there."});
    case JobState::Aborted: return joined({"The print system gave up the job on ", where, why, ": ", outcome});
    case JobState::Cancelled: return joined({"The job on ", where, " was cancelled", why, ": ", outcome});
    }
    return {};
}

std::string SavedPdfFailureText(PrintedPages pages, const std::string& file, const std::string& cause, bool touched) {
    const PagesWords words = wordsFor(pages);
    // Both branches must be of one type, hence the explicit std::string around the literal.
    const std::string outcome =
        touched ? joined({"The file now holds only part of ", words.them, "."}) : std::string("Nothing was saved.");
    return joined({"Could not save ", words.them, " in the PDF file ", quoted(file), ": ", cause, ". ", outcome,
                   " Choose Save PDF\u2026 again once that is put right, or choose another place for the file."});
}

std::string PagesNotDrawnText(PrintStep step) {
    // A clause for use as a cause. LostWindow is told apart because the user closed something; the
    // other steps share one wording, as the step says no more about a page that failed to draw.
    return step == PrintStep::LostWindow ? "a window was closed before its page was drawn"
                                         : "a page could not be drawn";
}

}  // namespace rocket
