// The Engine command as a user meets it: Alt+E and the Open dialog, a motor file dropped on
// the window, the Choose Engine list driven with keys, the fields and then Calculate, and
// the bad files told in a message box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fstream>

#include "qt_typing.h"
#include "ui/main/qt/main_window.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

using test::child;

// Brings motor files into the main window through the Open dialog or a simulated drop, then
// compares the engine fields, the status label and any message with exact texts. The file is read
// while drop or pressAccessKey waits in the event loop, so whatever answers a modal must be set up
// before either is called, and a file made for the test must be written and closed by then. Tests
// of refused, cancelled or bad files take a snapshot with everything() first and expect the same
// snapshot afterwards.
QString motorFile(const char* name) { return QString::fromUtf8(ROCKET_MOTOR_FILES) + "/" + name; }

// Compared as displayed text and not as numbers, so "16.00" and "16" differ.
struct EngineFields {
    const char* avgThrust;
    const char* burnTime;
    const char* wtProp;
    const char* wtEng;
};

class EngineCommandTest : public testing::Test {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(test::WaitUntilTakingKeys(window));
    }

    QLineEdit* box(const char* name) { return child<QLineEdit>(window.clientArea(), name); }
    QString text(const char* name) { return box(name)->text(); }
    QString status() { return child<QLabel>(window.clientArea(), "lblAlt")->text(); }
    // The status line comes first, then the boxes in a fixed order, so two snapshots can be
    // compared directly to show that nothing changed.
    QStringList everything() {
        QStringList texts{status()};
        for (const char* name : {"txtAvgThrust", "txtBurnTime", "txtWtProp", "txtWtEng", "txtWtRocket", "txtLiftoffWt",
                                 "txtCDA", "txtMaxAlt", "txtCstTime"})
            texts << text(name);
        return texts;
    }
    void expectEngine(const EngineFields& e) {
        EXPECT_EQ(text("txtAvgThrust"), e.avgThrust);
        EXPECT_EQ(text("txtBurnTime"), e.burnTime);
        EXPECT_EQ(text("txtWtProp"), e.wtProp);
        EXPECT_EQ(text("txtWtEng"), e.wtEng);
    }

    // The window is activated again because a dialog may have had the keyboard in between. A
    // failed ASSERT here returns from this helper only, and the calling test goes on.
    void pressAccessKey(Qt::Key key) {
        window.activateWindow();
        ASSERT_TRUE(test::WaitUntilTakingKeys(window));
        QTest::keyClick(&window, key, Qt::AltModifier);
        QTest::qWait(250);
    }

    // Example A's rocket on the engine in the fields: Alt+A.
    void calculateExampleARocket() {
        test::TypeAll(window.clientArea(), {{"txtWtRocket", "2"}, {"txtCDA", "0.75"}});
        pressAccessKey(Qt::Key_A);
    }

    // Drops the file on `target` as a file manager does; false when the drag is refused.
    // The file is read from the event loop once the drop is over, within the wait.
    static bool drop(QWidget& target, const QString& path) {
        // Both events hold just a pointer to this data, so it has to outlive them.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // File managers offer the name as text too, which a text box would insert.
        data.setText(QUrl::fromLocalFile(path).toString());
        QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starting out as ignored means that isAccepted() turns true only when a handler takes the
        // drag; the same goes for the drop below.
        enter.ignore();
        QApplication::sendEvent(&target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        dropped.ignore();
        QApplication::sendEvent(&target, &dropped);
        // The loading, and any list or message box it opens, happens during this wait. The value
        // returned afterwards says only that the drop was taken, not that the file was good.
        QTest::qWait(300);
        return dropped.isAccepted();
    }

    test::RecordingResultsFile resultsFile;
    test::RecordingCharts charts;
    MainWindow window{charts, &resultsFile};
};

// What the Choose Engine list showed, answered with keys.
struct Chooser {
    QString title;
    QStringList labels;
    QString selectedAtStart;
};

// `keys` is captured by copy because the parameter is gone once this returns, while `seen` is
// captured by reference and must outlive the returned object.
test::OnModal answerChooser(Chooser& seen, std::vector<Qt::Key> keys) {
    return test::OnModal([&seen, keys](QWidget& modal) {
        seen.title = modal.windowTitle();
        if (auto* list = modal.findChild<QListWidget*>("lstEngines")) {
            // Labels are appended, not replaced, so a Chooser used for several drops collects them
            // all; compare them before the next drop.
            for (int i = 0; i < list->count(); ++i) seen.labels << list->item(i)->text();
            if (list->currentItem()) seen.selectedAtStart = list->currentItem()->text();
        }
        if (!test::WaitUntilTakingKeys(modal)) {
            ADD_FAILURE() << "the list never took the keyboard";
            return modal.close(), void();
        }
        for (Qt::Key key : keys) QTest::keyClick(QApplication::focusWidget(), key);
    });
}

// The same engine is expected from single.eng, from the second entry of several.eng and from
// single.rse, which is why those tests share one set of results for altitude and coast time.
const EngineFields kT16{"16.00", "0.8", "0.500", "1.000"};
const QStringList kSeveralEng{"Alpha Rockets A8, delays 3-5", "Testworks T16, delays 3-5-7", "Bravo B6, delays 0-4-6"};

TEST_F(EngineCommandTest, AltEOpensTheEngineFileDialogAndTheEngineGoesIntoTheFields) {
    const QString path = motorFile("single.eng");
    QString title;
    QStringList filters;
    test::OnModal answer([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        if (!dialog) return modal.close(), void();
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        ASSERT_TRUE(test::WaitUntilTakingKeys(*dialog));
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QTest::keyClicks(name, path);
        // Return goes first to the completion list where one came up.
        if (QWidget* list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Return);
        // The Return sent to the completion list may already have accepted the dialog, so a second
        // one is sent only if it is still open.
        if (dialog->isVisible()) QTest::keyClick(name, Qt::Key_Return);
    });
    pressAccessKey(Qt::Key_E);
    ASSERT_TRUE(answer.ran());
    EXPECT_EQ(title, "Open Engine File");
    EXPECT_EQ(filters, QStringList{"Engine files (*.eng *.rse)"});

    expectEngine(kT16);
    // The rocket weight is still 0 at this point, so 0 + 1.000 shows as "1"; with a rocket of 2 it
    // becomes "3" below.
    EXPECT_EQ(text("txtLiftoffWt"), "1") << "the liftoff weight follows the engine weight";
    EXPECT_EQ(status(), "Engine Testworks T16, delays 3-5-7 loaded from " + path);

    calculateExampleARocket();
    EXPECT_EQ(text("txtMaxAlt"), "224.58");
    EXPECT_EQ(text("txtCstTime"), "3.34");
    EXPECT_EQ(text("txtLiftoffWt"), "3");
}

TEST_F(EngineCommandTest, EveryAccessKeyOfTheWindowIsItsOwn) {
    QStringList keys;
    // Takes the character after the first '&', so "&Engine" gives E. A caption without one, or
    // with it at the very end, adds nothing. Upper case is used because Alt+E and Alt+e are the
    // same key.
    const auto keyOf = [&keys](const QString& caption) {
        const qsizetype amp = caption.indexOf('&');
        if (amp >= 0 && amp + 1 < caption.size()) keys << caption.mid(amp + 1, 1).toUpper();
    };
    for (QAction* action : window.menuBar()->actions()) keyOf(action->text());
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) keyOf(button->text());
    // Without this, a search that found no captions would pass the check for duplicates below.
    EXPECT_TRUE(keys.contains("E"));
    EXPECT_EQ(keys.removeDuplicates(), 0) << keys.join(' ').toStdString();
}

TEST_F(EngineCommandTest, SeveralMotorsAreChosenInTheListReturnTakesTheSelectedOne) {
    Chooser seen;
    {
        // The braces end each answer's life before the next is set up, so that one drop has one
        // set of keys waiting for it.
        auto answer = answerChooser(seen, {Qt::Key_Return});
        ASSERT_TRUE(drop(window, motorFile("several.eng")));
        ASSERT_TRUE(answer.ran());
    }
    EXPECT_EQ(seen.title, "Choose Engine");
    EXPECT_EQ(seen.labels, kSeveralEng);
    EXPECT_EQ(seen.selectedAtStart, kSeveralEng.front());
    expectEngine({"21.16", "0.73", "0.116", "0.571"});

    {
        // The list starts on its first entry each time, so two Downs reach the third, Bravo B6,
        // and a single Down in the next block reaches Testworks T16.
        auto answer = answerChooser(seen, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
        ASSERT_TRUE(drop(window, motorFile("several.eng")));
    }
    expectEngine({"13.19", "1.86", "0.219", "0.684"});
    EXPECT_EQ(status(), "Engine Bravo B6, delays 0-4-6 loaded from " + motorFile("several.eng"));

    {
        auto answer = answerChooser(seen, {Qt::Key_Down, Qt::Key_Return});
        ASSERT_TRUE(drop(window, motorFile("several.eng")));
    }
    expectEngine(kT16);
    calculateExampleARocket();
    EXPECT_EQ(text("txtMaxAlt"), "224.58");
    EXPECT_EQ(text("txtCstTime"), "3.34");
}

TEST_F(EngineCommandTest, EscapeInTheListTakesNoMotor) {
    const QStringList before = everything();
    Chooser seen;
    // Down comes first so that Escape is pressed with a newly moved selection, which must not
    // count as a choice.
    auto answer = answerChooser(seen, {Qt::Key_Down, Qt::Key_Escape});
    ASSERT_TRUE(drop(window, motorFile("several.rse")));
    ASSERT_TRUE(answer.ran());
    // The outer parentheses are needed because the preprocessor would otherwise split the braced
    // list at its comma into extra macro arguments.
    EXPECT_EQ(seen.labels, (QStringList{"Charlie & Sons C10, delays 4", "Delta D12, delays 0-3-5"}));
    EXPECT_EQ(everything(), before);
}

TEST_F(EngineCommandTest, RockSimFilesDroppedOnATextBoxFillTheEngineFields) {
    // A text box takes drops of text itself; a motor file goes to the window.
    ASSERT_TRUE(drop(*box("txtWtRocket"), motorFile("single.rse")));
    expectEngine(kT16);
    // The drop also offered the file's name as text; an unchanged "0" shows that the box did not
    // insert it.
    EXPECT_EQ(text("txtWtRocket"), "0");
    EXPECT_EQ(status(), "Engine R&D Motors T16, delays 3,5 loaded from " + motorFile("single.rse"));
    calculateExampleARocket();
    EXPECT_EQ(text("txtMaxAlt"), "224.58");
    EXPECT_EQ(text("txtCstTime"), "3.34");

    // The engine that states only its totals.
    Chooser seen;
    auto answer = answerChooser(seen, {Qt::Key_Down, Qt::Key_Return});
    ASSERT_TRUE(drop(*box("txtAvgThrust"), motorFile("several.rse")));
    expectEngine({"44.96", "1.6", "0.741", "1.556"});
    // The rocket weight of 2 from the calculation above is still in its box, so 2 + 1.556 = 3.556.
    EXPECT_EQ(text("txtLiftoffWt"), "3.556");
}

TEST_F(EngineCommandTest, OtherFilesAreNotTakenByADrop) {
    const QStringList before = everything();
    QTemporaryDir dir;
    const QString notes = dir.filePath("notes.txt");
    // The content is laid out like an engine file, so the refusal cannot be put down to unreadable
    // text. The temporary stream closes at the end of the statement, which puts the text on disk
    // before the drop.
    std::ofstream(notes.toStdString()) << "T16 18 70 3 0.01 0.02 M\n0.1 1\n0.2 0\n";
    EXPECT_FALSE(drop(window, notes));
    EXPECT_EQ(everything(), before);
}

// Each bad file leaves every field and the status line as the last good engine left them.
TEST_F(EngineCommandTest, BadFilesAreToldByTheWindowAndChangeNothing) {
    // A good engine is loaded first so that the snapshot holds real values, and a bad file that
    // reset the fields would be noticed.
    ASSERT_TRUE(drop(window, motorFile("single.eng")));
    const QStringList before = everything();
    QTemporaryDir dir;
    struct Bad {
        const char* file;
        const char* text;  // nullptr: the file is gone by the time it is read
        const char* mentions;
    };
    for (const Bad& bad : {Bad{"gone.eng", nullptr, "cannot be read"},
                           Bad{"number.eng", "T1 18 70 4 0.01 0.02 M\n0.1 x5\n0.2 0\n", "Line 2 (engine T1): \"x5\" is not a number"},
                           Bad{"zero.eng", "Z0 10 10 0 0.001 0.002 Nil\n0 0\n", "its burn time is 0"},
                           Bad{"thrust.rse",
                               "<engine code=\"E1\" mfg=\"M\" propWt=\"1\" initWt=\"2\"><data>\n"
                               "<eng-data t=\"0.1\" f=\"-5\"/></data></engine>",
                               "Line 2, element <eng-data> (engine E1): the thrust -5 N is below zero"}}) {
        const QString path = dir.filePath(bad.file);
        // Binary mode keeps each "\n" as one byte on every platform. For gone.eng nothing is
        // written, so its path names a file that does not exist.
        if (bad.text) std::ofstream(path.toStdString(), std::ios::binary) << bad.text;
        test::NoticeSeen notice;
        test::OnModal dismiss(test::dismissNotice(notice));
        ASSERT_TRUE(drop(window, path)) << bad.file;
        EXPECT_EQ(notice.title, "Cannot load engine") << bad.file;
        EXPECT_EQ(notice.owner, &window) << bad.file;
        EXPECT_TRUE(notice.text.contains(path)) << notice.text.toStdString();
        EXPECT_TRUE(notice.text.contains(QString::fromUtf8(bad.mentions))) << notice.text.toStdString();
        EXPECT_EQ(everything(), before) << bad.file;
    }
}

}  // namespace
}  // namespace rocket
