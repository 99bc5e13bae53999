// The Engine command as a user meets it: Alt+E and the Open dialog (one file or several), motor
// files dropped on the window, the files read while the window keeps answering, the Choose
// Engine motor guide driven with keys and the mouse, the fields and then Calculate, and the
// bad files told in a message box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "plain_tooltip.h"
#include "qt_typing.h"
#include "qt_waits.h"
#include "ui/dialogs/motor_guide.h"
#include "ui/main/qt/engine_loading.h"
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

// A file of three motors with a wrong one between them: its second point goes back in time.
constexpr const char* kWithWrongMotor =
    "E9 24 70 4-6-8 0.025 0.057 Echo\n0.1 20\n0.5 10\n1.0 0\n"
    "W1 18 70 3 0.01 0.02 Whiskey\n0.2 5\n0.1 4\n0.3 0\n"
    "A3 18 70 2-4 0.003 0.016 Alpha\n0.05 8\n0.3 2\n0.4 0\n";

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

    void pressAccessKey(Qt::Key key) {
        window.activateWindow();
        ASSERT_TRUE(test::WaitUntilTakingKeys(window));
        QTest::keyClick(&window, key, Qt::AltModifier);
        ASSERT_TRUE(test::WaitUntilKeyPressShownOver(window));
    }

    // Example A's rocket on the engine in the fields: Alt+A.
    void calculateExampleARocket() {
        test::TypeAll(window.clientArea(), {{"txtWtRocket", "2"}, {"txtCDA", "0.75"}});
        pressAccessKey(Qt::Key_A);
    }

    // Waits until the files of `count` more commands have been read and dealt with.
    bool waitForEngineFiles(int count = 1) {
        return QTest::qWaitFor([&] { return handled.count() >= count; }, 30000);
    }

    // Drops the files on `target` as a file manager does; false when the drag is refused.
    // The files are read once the drop is over; the wait ends when they were dealt with.
    bool drop(QWidget& target, const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        // File managers offer the names as text too, which a text box would insert.
        data.setText(urls.front().toString());
        QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QApplication::sendEvent(&target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        dropped.ignore();
        QApplication::sendEvent(&target, &dropped);
        if (!dropped.isAccepted()) return false;
        const int before = static_cast<int>(handled.count());
        return waitForEngineFiles(before + 1);
    }
    bool drop(QWidget& target, const QString& path) { return drop(target, QStringList{path}); }

    test::RecordingResultsFile resultsFile;
    test::RecordingCharts charts;
    MainWindow window{charts, &resultsFile};
    QSignalSpy handled{&window.engineLoading(), &EngineLoading::engineFilesHandled};
};

// What the motor guide showed, answered with keys.
struct Guide {
    QString title;
    QStringList headers;
    QStringList motors;      // the Motor column, top to bottom
    QStringList selectable;  // whether each row can be chosen: "yes" or "no"
    QStringList notes;
    QString selectedAtStart;
    QStringList row(int r) const { return cells.value(r); }
    QList<QStringList> cells;
};

QTableView* tableOf(QWidget& modal) { return modal.findChild<QTableView*>("tblEngines"); }

void look(QTableView& table, Guide& seen) {
    const QAbstractItemModel& model = *table.model();
    seen.headers.clear();
    for (int c = 0; c < model.columnCount(); ++c) seen.headers << model.headerData(c, Qt::Horizontal).toString();
    seen.motors.clear(), seen.selectable.clear(), seen.notes.clear(), seen.cells.clear();
    for (int r = 0; r < model.rowCount(); ++r) {
        seen.motors << model.index(r, 0).data().toString();
        seen.selectable << ((model.index(r, 0).flags() & Qt::ItemIsSelectable) ? "yes" : "no");
        seen.notes << model.index(r, model.columnCount() - 1).data().toString();
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c) cells << model.index(r, c).data().toString();
        seen.cells << cells;
    }
    const QModelIndexList selected = table.selectionModel()->selectedRows();
    seen.selectedAtStart = selected.isEmpty() ? QString() : selected.front().data().toString();
}

// Answers the guide: `act` may sort, type or click first; then the keys go to the table.
test::OnModal answerGuide(Guide& seen, const std::vector<Qt::Key>& keys,
                          const std::function<void(QTableView&)>& act = {}) {
    return test::OnModal([&seen, keys, act](QWidget& modal) {
        seen.title = modal.windowTitle();
        QTableView* table = tableOf(modal);
        if (!table || !test::WaitUntilTakingKeys(modal)) {
            ADD_FAILURE() << "no motor table that takes the keyboard";
            return modal.close(), void();
        }
        look(*table, seen);
        if (act) act(*table);
        for (Qt::Key key : keys) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && modal.isAncestorOf(focus) ? focus : table, key);
        }
    });
}

int column(GuideColumn c) { return static_cast<int>(c); }

const EngineFields kT16{"16.00", "0.8", "0.500", "1.000"};

TEST_F(EngineCommandTest, AltEOpensTheEngineFileDialogAndTheEngineGoesIntoTheFields) {
    const QString path = motorFile("single.eng");
    QString title;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    test::OnModal answer([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        if (!dialog) return modal.close(), void();
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        mode = dialog->fileMode();
        ASSERT_TRUE(test::WaitUntilTakingKeys(*dialog));
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QTest::keyClicks(name, path);
        // Return goes first to the completion list where one came up.
        if (QWidget* list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Return);
        if (dialog->isVisible()) QTest::keyClick(name, Qt::Key_Return);
    });
    pressAccessKey(Qt::Key_E);
    ASSERT_TRUE(answer.ran());
    ASSERT_TRUE(waitForEngineFiles());
    EXPECT_EQ(title, "Open Engine File");
    EXPECT_EQ(filters, QStringList{"Engine files (*.eng *.rse)"});
    EXPECT_EQ(mode, QFileDialog::ExistingFiles) << "several files can be chosen at once";

    expectEngine(kT16);
    EXPECT_EQ(text("txtLiftoffWt"), "1") << "the liftoff weight follows the engine weight";
    EXPECT_EQ(status(), "Engine Testworks T16, delays 3-5-7 loaded from " + path);

    calculateExampleARocket();
    EXPECT_EQ(text("txtMaxAlt"), "224.58");
    EXPECT_EQ(text("txtCstTime"), "3.34");
    EXPECT_EQ(text("txtLiftoffWt"), "3");
}

// The dialog opens wide enough for the list's Size, Type and Date Modified to show whole.
TEST_F(EngineCommandTest, TheOpenDialogShowsItsListColumnsWhole) {
    QTemporaryDir dir;
    std::ofstream(dir.filePath("club motors 2026.eng").toStdString()) << std::string(480000, ';') << "\n";
    std::ofstream(dir.filePath("b.rse").toStdString()) << "<engine/>";
    QStringList cut;
    int rows = 0;
    test::OnModal answer([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        if (!dialog) return modal.close(), void();
        dialog->setDirectory(dir.path());
        auto* list = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 2; }, 10000));
        EXPECT_TRUE(test::WaitUntilIdle());  // the columns are sized once the rows are in
        rows = list->model()->rowCount(list->rootIndex());
        const QFontMetrics metrics(list->font());
        for (int row = 0; row < rows; ++row)
            for (int column = 1; column < list->header()->count(); ++column) {
                const QString text = list->model()->index(row, column, list->rootIndex()).data().toString();
                if (metrics.horizontalAdvance(text) > list->columnWidth(column)) cut << text;
            }
        dialog->reject();
    });
    pressAccessKey(Qt::Key_E);
    ASSERT_TRUE(answer.ran());
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
}

// The dialog is kept for the run: each opening after the first comes up in the folder where
// the last one was left, with the name last chosen, whatever was typed and cancelled since;
// it remembers this itself and stores nothing in the user's settings.
TEST_F(EngineCommandTest, TheOpenDialogReopensWhereItWasLeftAndStoresNothing) {
    QTemporaryDir motors, settings;
    ASSERT_TRUE(QFile::copy(motorFile("single.eng"), motors.filePath("club.eng")));
    // Settings kept where the test can see them, as a user's are.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    struct Opening {
        QFileDialog* dialog = nullptr;
        QString folder;
        QString name;
    };
    const auto open = [&](const std::function<void(QFileDialog&, QLineEdit&)>& answer) {
        Opening seen;
        test::OnModal watch([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            if (!dialog) return modal.close(), void();
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            seen = {dialog, QDir(dialog->directory()).canonicalPath(), name->text()};
            if (!test::WaitUntilTakingKeys(*dialog)) return dialog->reject();
            answer(*dialog, *name);
        });
        pressAccessKey(Qt::Key_E);
        EXPECT_TRUE(watch.ran());
        return seen;
    };
    const QString folder = QDir(motors.path()).canonicalPath();

    const Opening first = open([&](QFileDialog&, QLineEdit& name) {
        QTest::keyClicks(&name, motors.filePath("club.eng"));
        if (QWidget* list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Return);
        if (name.isVisible()) QTest::keyClick(&name, Qt::Key_Return);
    });
    ASSERT_TRUE(waitForEngineFiles());
    expectEngine(kT16);

    const Opening second = open([](QFileDialog& dialog, QLineEdit& name) {
        name.selectAll();
        QTest::keyClicks(&name, "cancelled.eng");
        dialog.reject();
    });
    const Opening third = open([](QFileDialog& dialog, QLineEdit&) { dialog.reject(); });

    EXPECT_EQ(second.dialog, first.dialog) << "the dialog is kept";
    EXPECT_EQ(third.dialog, first.dialog);
    for (const Opening& later : {second, third}) {
        EXPECT_EQ(later.folder, folder);
        EXPECT_EQ(later.name, "club.eng");
    }
    EXPECT_TRUE(QDir(settings.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << QDir(settings.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(", ").toStdString();
    // As the program has it at its end, when the kept dialog goes with the window.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

// The program's own window builds the dialog in the idle moments after its first paint, after
// the Save dialog, and the Engine command shows that dialog.
TEST(EngineFileDialogAhead, IsBuiltAfterTheFirstPaintAndShownByTheCommand) {
    test::RecordingCharts charts;
    MainWindow window{charts, nullptr};
    const auto ahead = [&] { return window.findChild<QFileDialog*>("EngineFileDialog"); };
    EXPECT_EQ(ahead(), nullptr) << "before the first paint";
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ahead() != nullptr; }, test::kPatienceMs));
    EXPECT_NE(window.findChild<QFileDialog*>("FileDialog1"), nullptr);
    EXPECT_FALSE(ahead()->isVisible());
    ASSERT_TRUE(test::WaitUntilTakingKeys(window));

    QWidget* shown = nullptr;
    test::OnModal answer([&](QWidget& modal) {
        shown = &modal;
        modal.close();
    });
    QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.ran(); }, test::kPatienceMs));
    EXPECT_EQ(shown, ahead());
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

TEST_F(EngineCommandTest, TheGuideListsEveryMotorInFileOrderAndReturnTakesTheSelectedOne) {
    Guide seen;
    // What a screen reader is told: a table whose column headers are the headers, and
    // cells whose text is the text shown.
    QStringList spokenHeaders, spokenFirstRow;
    {
        auto answer = answerGuide(seen, {Qt::Key_Return}, [&](QTableView& table) {
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&table);
            ASSERT_TRUE(spoken && spoken->tableInterface());
            EXPECT_EQ(spoken->role(), QAccessible::Table);
            QAccessibleTableInterface& cells = *spoken->tableInterface();
            for (int c = 0; c < cells.columnCount(); ++c) {
                spokenHeaders << cells.columnDescription(c);
                QAccessibleInterface* cell = cells.cellAt(0, c);
                spokenFirstRow << (cell ? cell->text(QAccessible::Name) : QString("(none)"));
            }
        });
        ASSERT_TRUE(drop(window, motorFile("several.eng")));
        ASSERT_TRUE(answer.ran());
    }
    EXPECT_EQ(spokenHeaders, seen.headers);
    EXPECT_EQ(spokenFirstRow, seen.row(0));
    EXPECT_EQ(seen.title, "Choose Engine");
    QStringList headers;
    for (const char* header : kGuideHeaders) headers << QString::fromUtf8(header);
    EXPECT_EQ(seen.headers, headers);
    EXPECT_EQ(seen.headers.at(3), QString::fromUtf8("Impulse (N\u00b7s)"));
    EXPECT_EQ(seen.motors, (QStringList{"A8", "T16", "B6"}));
    EXPECT_EQ(seen.selectedAtStart, "A8");
    expectEngine({"21.16", "0.73", "0.116", "0.571"});

    {
        auto answer = answerGuide(seen, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
        ASSERT_TRUE(drop(window, motorFile("several.eng")));
    }
    expectEngine({"13.19", "1.86", "0.219", "0.684"});
    EXPECT_EQ(status(), "Engine Bravo B6, delays 0-4-6 loaded from " + motorFile("several.eng"));

    // The row flies the rocket on the window: after choosing it, Calculate gives its altitude.
    test::TypeAll(window.clientArea(), {{"txtWtRocket", "2"}, {"txtCDA", "0.75"}});
    {
        auto answer = answerGuide(seen, {Qt::Key_Down, Qt::Key_Return});
        ASSERT_TRUE(drop(window, motorFile("several.eng")));
    }
    expectEngine(kT16);
    const QStringList t16 = seen.row(1);
    EXPECT_EQ(t16.at(column(GuideColumn::Liftoff)), "3");
    EXPECT_EQ(t16.at(column(GuideColumn::ThrustToWeight)), "5.33");
    EXPECT_EQ(t16.at(column(GuideColumn::MaxAltitude)), "224.58");
    EXPECT_EQ(t16.at(column(GuideColumn::Coast)), "3.18");
    EXPECT_EQ(t16.at(column(GuideColumn::BestDelay)), "3");
    pressAccessKey(Qt::Key_A);
    EXPECT_EQ(text("txtMaxAlt"), "224.58");
    EXPECT_EQ(text("txtCstTime"), "3.34");
}

TEST_F(EngineCommandTest, EscapeInTheGuideTakesNoMotor) {
    const QStringList before = everything();
    Guide seen;
    auto answer = answerGuide(seen, {Qt::Key_Down, Qt::Key_Escape});
    ASSERT_TRUE(drop(window, motorFile("several.rse")));
    ASSERT_TRUE(answer.ran());
    EXPECT_EQ(seen.motors, (QStringList{"C10", "D12"}));
    EXPECT_EQ(everything(), before);
}

// Several files at once; a wrong motor is listed, dimmed, with its reason, and cannot be
// chosen; a header click sorts numbers as numbers; a row chosen after sorting is the one
// shown, and Calculate then gives the row's altitude to the digit.
TEST_F(EngineCommandTest, SeveralFilesShareOneTableWrongMotorsDimmedAndSortingKeepsTheChoice) {
    QTemporaryDir dir;
    const QString mixed = dir.filePath("mixed.eng");
    std::ofstream(mixed.toStdString(), std::ios::binary) << kWithWrongMotor;
    test::TypeAll(window.clientArea(), {{"txtWtRocket", "1.5"}, {"txtCDA", "0.6"}});

    Guide seen, sorted;
    QString wrongTip;
    auto answer = answerGuide(seen, {Qt::Key_Home, Qt::Key_Return}, [&](QTableView& table) {
        wrongTip = table.model()->index(4, 0).data(Qt::ToolTipRole).toString();
        // Sorted by altitude, highest first: two clicks on the header.
        const int altitude = column(GuideColumn::MaxAltitude);
        const QHeaderView& header = *table.horizontalHeader();
        for (int click = 0; click < 2; ++click)
            QTest::mouseClick(table.horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(header.sectionViewportPosition(altitude) + header.sectionSize(altitude) / 2,
                                     header.height() / 2));
        look(table, sorted);
        table.setFocus();
    });
    ASSERT_TRUE(drop(window, {motorFile("several.eng"), mixed}));
    ASSERT_TRUE(answer.ran());

    EXPECT_EQ(seen.motors, (QStringList{"A8", "T16", "B6", "E9", "W1", "A3"}));
    EXPECT_EQ(seen.selectable, (QStringList{"yes", "yes", "yes", "yes", "no", "yes"}));
    EXPECT_TRUE(seen.notes.at(4).contains("Line 7")) << seen.notes.at(4).toStdString();
    EXPECT_TRUE(seen.notes.at(4).contains("goes backwards")) << seen.notes.at(4).toStdString();
    EXPECT_EQ(test::PlainTooltip(wrongTip), seen.notes.at(4));
    EXPECT_TRUE(wrongTip.startsWith("<p")) << "wrapped as every tooltip: " << wrongTip.toStdString();

    // Highest first, the wrong motor (no altitude) last.
    std::vector<double> altitudes;
    for (const QStringList& row : sorted.cells)
        if (!row.at(column(GuideColumn::MaxAltitude)).isEmpty())
            altitudes.push_back(row.at(column(GuideColumn::MaxAltitude)).toDouble());
    ASSERT_EQ(altitudes.size(), 5u);
    EXPECT_TRUE(std::is_sorted(altitudes.rbegin(), altitudes.rend())) << sorted.cells.front().join(' ').toStdString();
    EXPECT_EQ(sorted.motors.back(), "W1");

    // Home took the top row of the sorted table: the highest flight.
    const QStringList top = sorted.row(0);
    EXPECT_EQ(text("txtAvgThrust"), top.at(column(GuideColumn::AvgThrust)));
    EXPECT_EQ(text("txtBurnTime"), top.at(column(GuideColumn::Burn)));
    EXPECT_EQ(text("txtLiftoffWt"), top.at(column(GuideColumn::Liftoff)));
    pressAccessKey(Qt::Key_A);
    EXPECT_EQ(text("txtMaxAlt"), top.at(column(GuideColumn::MaxAltitude)));
}

TEST_F(EngineCommandTest, TypingJumpsToAMotorAndADoubleClickTakesIt) {
    Guide seen;
    QString afterTyping;
    auto answer = answerGuide(seen, {}, [&](QTableView& table) {
        QTest::keyClick(&table, Qt::Key_B);
        afterTyping = table.currentIndex().siblingAtColumn(0).data().toString();
        const QRect t16 = table.visualRect(table.model()->index(1, column(GuideColumn::Maker)));
        // A double click as the mouse gives it: a click, then the second press.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, t16.center());
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, t16.center());
    });
    ASSERT_TRUE(drop(window, motorFile("several.eng")));
    ASSERT_TRUE(answer.ran());
    EXPECT_EQ(afterTyping, "B6");
    expectEngine(kT16);
}

TEST_F(EngineCommandTest, SaveTableWritesTheRowsAsShownAsCsv) {
    QTemporaryDir dir;
    const QString csv = dir.filePath("motors.csv");
    Guide seen;
    QString savedTitle;
    auto answer = answerGuide(seen, {Qt::Key_Escape}, [&](QTableView& table) {
        auto* save = table.window()->findChild<QPushButton*>("cmdSaveTable");
        ASSERT_NE(save, nullptr);
        test::OnModal saveDialog(
            [&](QWidget& modal) {
                savedTitle = modal.windowTitle();
                auto* name = modal.findChild<QLineEdit*>("fileNameEdit");
                if (!name || !test::WaitUntilTakingKeys(modal)) return modal.close(), void();
                name->selectAll();
                QTest::keyClicks(name, csv);
                if (QWidget* list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Escape);
                QTest::keyClick(name, Qt::Key_Return);
            },
            table.window());
        // Alt+S, the button's access key, while the table has the keyboard.
        QTest::keyClick(&table, Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return saveDialog.ran() && QFile::exists(csv); }, 10000));
    });
    ASSERT_TRUE(drop(window, motorFile("several.eng")));
    ASSERT_TRUE(answer.ran());
    EXPECT_EQ(savedTitle, "Save Table");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << csv.toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    ASSERT_EQ(lines.size(), 5) << "the header, three motors and the end of the last line";
    EXPECT_TRUE(lines[0].startsWith("\"Motor\",\"Maker\",\"Class\"")) << lines[0].toStdString();
    EXPECT_TRUE(lines[2].startsWith("\"T16\",\"Testworks\"")) << lines[2].toStdString();
    EXPECT_TRUE(lines[4].isEmpty());
}

TEST_F(EngineCommandTest, OpenEngineFileInTheGuideAddsTheMotorsOfMoreFiles) {
    Guide seen, afterAdding;
    auto answer = answerGuide(seen, {Qt::Key_End, Qt::Key_Return}, [&](QTableView& table) {
        test::OnModal openDialog(
            [&](QWidget& modal) {
                auto* name = modal.findChild<QLineEdit*>("fileNameEdit");
                if (!name || !test::WaitUntilTakingKeys(modal)) return modal.close(), void();
                QTest::keyClicks(name, motorFile("several.rse"));
                if (QWidget* list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Escape);
                QTest::keyClick(name, Qt::Key_Return);
            },
            table.window());
        QTest::keyClick(&table, Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return table.model()->rowCount() == 5; }, 10000));
        look(table, afterAdding);
        table.setFocus();
    });
    ASSERT_TRUE(drop(window, motorFile("several.eng")));
    ASSERT_TRUE(answer.ran());
    EXPECT_EQ(afterAdding.motors, (QStringList{"A8", "T16", "B6", "C10", "D12"}));
    expectEngine({"44.96", "1.6", "0.741", "1.556"});
}

TEST_F(EngineCommandTest, RockSimFilesDroppedOnATextBoxFillTheEngineFields) {
    // A text box takes drops of text itself; a motor file goes to the window.
    ASSERT_TRUE(drop(*box("txtWtRocket"), motorFile("single.rse")));
    expectEngine(kT16);
    EXPECT_EQ(text("txtWtRocket"), "0");
    EXPECT_EQ(status(), "Engine R&D Motors T16, delays 3,5 loaded from " + motorFile("single.rse"));
    calculateExampleARocket();
    EXPECT_EQ(text("txtMaxAlt"), "224.58");
    EXPECT_EQ(text("txtCstTime"), "3.34");

    // The engine that states only its totals.
    Guide seen;
    auto answer = answerGuide(seen, {Qt::Key_Down, Qt::Key_Return});
    ASSERT_TRUE(drop(*box("txtAvgThrust"), motorFile("several.rse")));
    expectEngine({"44.96", "1.6", "0.741", "1.556"});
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
    ASSERT_TRUE(drop(window, motorFile("single.eng")));
    const QStringList before = everything();
    QTemporaryDir dir;
    ASSERT_EQ(mkfifo(dir.filePath("pipe.eng").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero-device.eng")));
    struct Bad {
        const char* file;
        const char* text;  // nullptr: no content written (gone, or made above)
        const char* mentions;
    };
    for (const Bad& bad :
         {Bad{"gone.eng", nullptr, "cannot be read"}, Bad{"pipe.eng", nullptr, "not a regular file"},
          Bad{"zero-device.eng", nullptr, "not a regular file"},
          Bad{"number.eng", "T1 18 70 4 0.01 0.02 M\n0.1 x5\n0.2 0\n", "Line 2 (engine T1): \"x5\" is not a number"},
          Bad{"zero.eng", "Z0 10 10 0 0.001 0.002 Nil\n0 0\n", "its burn time is 0"},
          Bad{"thrust.rse",
              "<engine code=\"E1\" mfg=\"M\" propWt=\"1\" initWt=\"2\"><data>\n"
              "<eng-data t=\"0.1\" f=\"-5\"/></data></engine>",
              "Line 2, element <eng-data> (engine E1): the thrust -5 N is below zero"}}) {
        const QString path = dir.filePath(bad.file);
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

// A reading that takes its time: the window answers meanwhile, the pointer shows it is busy,
// a progress window comes up that cancels it, and an Engine command given meanwhile waits
// for it and then runs.
TEST_F(EngineCommandTest, ASlowReadingKeepsTheWindowAnsweringAndCanBeCancelled) {
    std::atomic<bool> slowStarted{false};
    window.engineLoading().setReader([&](const std::string& path, const CancelFlag* cancel) {
        if (path.find("slow") == std::string::npos) return ReadMotorFile(path, cancel);
        slowStarted = true;
        // As a file on a stalled network share: nothing comes until the user gives up.
        for (int waited = 0; !*cancel && waited < 60000; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        MotorFileFailure problem;
        problem.fault = MotorFileFailureKind::Cancelled;
        MotorFileReading cancelled;
        cancelled.problem = problem;
        return cancelled;
    });
    const QStringList before = everything();
    window.engineLoading().load({"/nowhere/slow.eng"});
    window.engineLoading().load({motorFile("single.eng")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return slowStarted.load(); }, 10000));

    test::TypeOver(*box("txtCDA"), "0.6");
    EXPECT_EQ(text("txtCDA"), "0.6") << "typing goes on while the file is read";
    QProgressDialog* progress = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            progress = window.findChild<QProgressDialog*>("EngineFileProgress");
            return progress && progress->isVisible();
        },
        10000));
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    EXPECT_TRUE(progress->labelText().contains("slow.eng")) << progress->labelText().toStdString();
    EXPECT_EQ(handled.count(), 0) << "the second command waits for the first";

    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(waitForEngineFiles());
    EXPECT_EQ(handled.count(), 1) << "the cancelled reading is not handed over";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window.findChild<QProgressDialog*>("EngineFileProgress"), nullptr);
    QStringList expected = before;
    expected[7] = "0.6";
    expected[0] = "Engine Testworks T16, delays 3-5-7 loaded from " + motorFile("single.eng");
    expected[1] = "16.00", expected[2] = "0.8", expected[3] = "0.500", expected[4] = "1.000", expected[6] = "1";
    EXPECT_EQ(everything(), expected) << "then the waiting command ran";
}

// A slow file added from the guide: its progress window stands over the guide, which blocks
// the main window, so that it can still be cancelled there.
TEST_F(EngineCommandTest, ASlowFileAddedFromTheGuideCanBeCancelledThere) {
    QTemporaryDir dir;
    const QString slow = dir.filePath("slow.eng");
    std::ofstream(slow.toStdString()) << "S1 18 70 3 0.01 0.02 M\n0.1 5\n0.2 0\n";
    window.engineLoading().setReader([](const std::string& path, const CancelFlag* cancel) {
        if (path.find("slow") == std::string::npos) return ReadMotorFile(path, cancel);
        for (int waited = 0; !*cancel && waited < 60000; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return ReadMotorFile(path, cancel);
    });
    Guide seen;
    QWidget* progressOwner = nullptr;
    int rowsAfterCancel = -1;
    auto answer = answerGuide(seen, {Qt::Key_Escape}, [&](QTableView& table) {
        test::OnModal openDialog(
            [&](QWidget& modal) {
                auto* name = modal.findChild<QLineEdit*>("fileNameEdit");
                if (!name || !test::WaitUntilTakingKeys(modal)) return modal.close(), void();
                QTest::keyClicks(name, slow);
                if (QWidget* list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Escape);
                QTest::keyClick(name, Qt::Key_Return);
            },
            table.window());
        QTest::keyClick(&table, Qt::Key_O, Qt::AltModifier);
        QProgressDialog* progress = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* found = qobject_cast<QProgressDialog*>(top); found && found->isVisible())
                        progress = found;
                return progress != nullptr;
            },
            10000));
        progressOwner = progress->parentWidget();
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.engineLoading().reading(); }, 10000));
        rowsAfterCancel = table.model()->rowCount();
        table.setFocus();
    });
    ASSERT_TRUE(drop(window, motorFile("several.eng")));
    ASSERT_TRUE(answer.ran());
    EXPECT_EQ(progressOwner, answer.seen());
    EXPECT_EQ(rowsAfterCancel, 3) << "the cancelled file adds no row";
}

}  // namespace
}  // namespace rocket
