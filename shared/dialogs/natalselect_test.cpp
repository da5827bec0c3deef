// The selection dialog driven as a user drives it, over a temporary
// program folder: the hand-over file, the histories and what is never
// handed over.
#include "natalselect.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "dialogs_test_support.h"
#include "foldertree_test_support.h"
#include "natalmente.h"
#include "platform/canvas.h"
#include "platform/filesystem.h"
#include "platform/listbox.h"
#include "platform/testsupport/layout_checks.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/sjis.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"
#include "shared/astro/settings.h"

using namespace dialogs;
using namespace platform::test;
namespace C1 = dialogs::KEB32tavocommC1;
namespace fs = std::filesystem;
using dialogs::test_support::baseSettings;
using dialogs::test_support::bytesOf;
using dialogs::test_support::clickRow;
using dialogs::test_support::driveFolderTree;
using dialogs::test_support::makeProgramFolder;
using dialogs::test_support::natFileBytes;
using dialogs::test_support::startFolder;
using dialogs::test_support::writeBytes;
using dialogs::test_support::writeInstalledLook;

namespace {

// NAT record lines as the files and the hand-over file hold them (universal time).
const std::string lineA = "19800115 033000  139.767  035.683 \"東京\",\"A\",\"\",0";
const std::string lineB = "19991231 143000  135.500  034.700 \"大阪\",\"B\",\"x\",1";
const std::string lineC = "-05000301 120000 -000.100  051.500 \"London\",\"C\",\"\",2";

// Gives the position of a file name in C1::viewfilename, which the tests use as its row in
// ListBox1, so the file list is expected to keep the order of that vector.
int fileRow(const std::string& name) { return dialogs::test_support::indexOf(C1::viewfilename, name); }

// Each test builds a fresh program folder with a settings file and one NAT file, then opens the
// real dialog through CoisNatalData while a modal driver plays the user's part.
class Selection : public ::testing::Test {
protected:
    // The C1 values are globals shared by every dialog call in the process, so they are set back
    // here; otherwise a sort order or view type left by one test would change the rows another
    // test clicks.
    void SetUp() override {
        makeProgramFolder(dir);
        astro::UtavoBaseSettei s = baseSettings(dir);
        s.NATALMEMR = "0";
        astro::writeBasicSettings(s, dir / "TavoKEB32.dat");
        C1::sorttype = 0;
        C1::NatalDataViewType = 0;
        C1::NatalFileViewType = 0;
        C1::ColumnToSortA = 0;
        // These texts are the ones the scripted message boxes match on below: index 96 is the
        // warning for a choice that is no record, and index 98 is the error for a failed
        // hand-over.
        C1::LanguageDataStr[94] = "データなし";
        C1::LanguageDataStr[95] = "読めません";
        C1::LanguageDataStr[96] = "選ばれていません";
        C1::LanguageDataStr[98] = "受け渡し失敗";
        // Under sort order 0 the records keep file order, so ListBox2 rows 0, 1 and 2 are A, B and
        // C, which the tests rely on.
        writeBytes(nat("a.nat"), natFileBytes({lineA, lineB, lineC}));
    }
    // Clears the program folder so no later test resolves its files into this test's temporary
    // folder.
    void TearDown() override { platform::setProgramFolder(""); }

    std::string nat(const std::string& name) const { return dir / ("nat/" + name); }
    std::string prog(const std::string& name) const { return dir / name; }

    // Registers the action for the window named Form94, and the driver runs it once the dialog is
    // shown. The action must close the window with Esc, Button3 or Button4, because the driver
    // fails a window left open.
    NatalDataRecord run(bool multi, const std::function<void(TForm94&)>& action) {
        windows.expect("Form94", [&](platform::Form& f) { action(static_cast<TForm94&>(f)); });
        return CoisNatalData(multi);
    }

    runtime::testing::TempDir dir;
    ScriptedDialogs dialogs;
    ModalDriver windows;
};

// With several rows selected, the hand-over file holds one line per selected record, in list order
// (rows 0 and 2 give A then C). No record history file is written for such a confirm.
TEST_F(Selection, SeveralConfirmedRecordsGiveOneHandOverLineEach) {
    NatalDataRecord r = run(true, [&](TForm94& f) {
        clickRow(f.ListBox1, fileRow("a.nat"));
        ASSERT_EQ(f.ListBox2->Count(), 3);
        f.ListBox2->SetSelected(0, true);
        f.ListBox2->SetSelected(2, true);
        clickButton(&f, "Button4");
    });
    EXPECT_TRUE(r.Dcan);
    EXPECT_EQ(runtime::readTextLines(prog("NatDTemp.tmp")), (std::vector<std::string>{lineA, lineC}));
    EXPECT_FALSE(fs::exists(prog("NatDmen.tmp")));
}

// Esc cancels the selection as 中止 does, from the lists as from the window.
TEST_F(Selection, EscapeCancelsTheSelection) {
    NatalDataRecord r = run(false, [&](TForm94& f) {
        clickRow(f.ListBox1, fileRow("a.nat"));
        clickRow(f.ListBox2, 1);
        f.ListBox2->setFocus();
        QTest::keyClick(f.ListBox2, Qt::Key_Escape);  // the driver fails a window left open
    });
    EXPECT_FALSE(r.Dcan);
    EXPECT_FALSE(fs::exists(prog("NatDTemp.tmp")));
}

// The record history starts as A, B, C. Confirming B gives B, A, C followed by empty lines, so the
// chosen line moves to the top without appearing twice, and the file is padded to twelve lines.
TEST_F(Selection, ASingleConfirmMovesItsLineToTheTopOfTheRecordHistoryAndIsRemembered) {
    runtime::writeTextLines(prog("NatCmen.tmp"), {nat("old.nat")});
    runtime::writeTextLines(prog("NatDmen.tmp"), {lineA, lineB, lineC});
    NatalDataRecord r = run(false, [&](TForm94& f) {
        clickRow(f.ListBox1, fileRow("a.nat"));
        clickRow(f.ListBox2, 1);
        clickButton(&f, "Button4");
    });
    ASSERT_TRUE(r.Dcan);
    EXPECT_EQ(r.Dnam, "B");
    EXPECT_EQ(r.Dymd, 19991231);  // 14:30 universal is 23:30 nine hours east
    EXPECT_EQ(r.Dhms, 233000);
    EXPECT_EQ(runtime::readTextLines(prog("NatDTemp.tmp")), std::vector<std::string>{lineB});
    std::vector<std::string> history = runtime::readTextLines(prog("NatDmen.tmp"));
    ASSERT_EQ(history.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(history.begin(), history.begin() + 4),
              (std::vector<std::string>{lineB, lineA, lineC, ""}));
    // The remembered choice is three lines: the folder, the file name and the record index (row
    // 1).
    EXPECT_EQ(runtime::readTextLines(prog("NatCTemp.tmp")),
              (std::vector<std::string>{dir.path().string() + "/nat", "a.nat", "1"}));
    std::vector<std::string> files = runtime::readTextLines(prog("NatCmen.tmp"));
    EXPECT_EQ(files[0], nat("a.nat"));
    EXPECT_EQ(files[1], nat("old.nat"));

    // Reopening shows the remembered file and record.
    run(false, [&](TForm94& f) {
        EXPECT_EQ(f.ListBox1->ItemIndex(), fileRow("a.nat"));
        EXPECT_EQ(f.ListBox2->ItemIndex(), 1);
        // Item 0 is followed by the twelve history lines, so the newest file is item 1.
        EXPECT_EQ(f.ComboBox1->count(), 13);
        EXPECT_EQ(f.ComboBox1->itemText(1).toStdString(), nat("a.nat"));
        clickButton(&f, "Button3");
    });
}

// A hand-over file holding "before" shows whether anything was written: a choice that is no record
// must leave it untouched and bring the warning.
TEST_F(Selection, PlaceholderAndStaleRecordsAreNeverHandedOver) {
    writeBytes(nat("empty.nat"), "0\r\n");
    writeBytes(nat("gone.nat"), natFileBytes({lineB}));
    struct Case {
        const char* name;
        std::function<void(TForm94&)> choose;
    };
    const Case cases[] = {
        {"the placeholder row of an empty file",
         [](TForm94& f) {
             // A file holding only a zero count still lists one row, and that row is a
             // placeholder.
             clickRow(f.ListBox1, fileRow("empty.nat"));
             ASSERT_EQ(f.ListBox2->Count(), 1);
             clickRow(f.ListBox2, 0);
         }},
        {"records of a file shown before the chosen one failed its check",
         [&](TForm94& f) {
             clickRow(f.ListBox1, fileRow("a.nat"));
             fs::remove(nat("gone.nat"));
             clickRow(f.ListBox1, fileRow("gone.nat"));
             f.ListBox2->SetSelected(0, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(prog("NatDTemp.tmp"), "before");
        // Each run consumes one expected warning, so it is registered anew for each case.
        dialogs.expect(DialogKind::Warning, "選ばれていません");
        NatalDataRecord r = run(true, [&](TForm94& f) {
            c.choose(f);
            clickButton(&f, "Button4");
        });
        EXPECT_FALSE(r.Dcan);
        EXPECT_EQ(bytesOf(prog("NatDTemp.tmp")), "before");
    }
}

// A folder at the hand-over path makes the write fail. The user gets the error, the result is not
// confirmed and no choice is remembered, so NatCTemp.tmp is never created.
TEST_F(Selection, AHandOverThatCannotBeWrittenIsReportedAndNotConfirmed) {
    fs::create_directories(prog("NatDTemp.tmp"));  // a folder stands in the way
    dialogs.expect(DialogKind::Error, "受け渡し失敗");
    NatalDataRecord r = run(false, [&](TForm94& f) {
        clickRow(f.ListBox1, fileRow("a.nat"));
        clickRow(f.ListBox2, 0);
        clickButton(&f, "Button4");
    });
    EXPECT_FALSE(r.Dcan);
    EXPECT_FALSE(fs::exists(prog("NatCTemp.tmp")));
}

TEST_F(Selection, TheRecordHistoryHandsOverItsLineAsStored) {
    runtime::writeTextLines(prog("NatCmen.tmp"), {nat("a.nat")});
    runtime::writeTextLines(prog("NatDmen.tmp"), {lineA, lineC});
    NatalDataRecord r = run(false, [&](TForm94& f) {
        // History item 2 is the second stored line, lineC, because item 0 is not a history line.
        pickItem(&f, "ComboBox2", 2);
        clickButton(&f, "Button4");
    });
    EXPECT_TRUE(r.Dcan);
    EXPECT_EQ(r.Dnam, "C");
    EXPECT_EQ(r.Dymd, -5000301);  // a negative year stays negative
    EXPECT_EQ(runtime::readTextLines(prog("NatDTemp.tmp")), std::vector<std::string>{lineC});
    EXPECT_EQ(runtime::readTextLines(prog("NatDmen.tmp"))[0], lineC);
    // The record came from the history and not from a file, so no file and index are remembered.
    EXPECT_FALSE(fs::exists(prog("NatCTemp.tmp")));
}

// The lines of a file as the history readers split them, as raw bytes.
std::vector<std::string> rawLines(const std::string& path) { return runtime::splitLines(bytesOf(path)); }

// A history file's twelve lines: these, then empty ones.
std::vector<std::string> history(std::vector<std::string> lines) {
    // resize pads with empty strings up to twelve lines, matching the files the dialog writes.
    lines.resize(historyLength);
    return lines;
}

// Each bad line sits between two good ones in both histories. Both files are rewritten before each
// run because the opening rewrites them without that line.
TEST_F(Selection, AHistoryLineThatIsNotShiftJisIsLeftOutAndNeverStopsTheHistoriesFromGrowing) {
    struct Case {
        const char* name;
        std::string bytes;  // a line of a file edited elsewhere
    };
    const Case cases[] = {
        {"a byte no character starts with", "\x80 broken"},
        {"a lead byte without its second byte", "broken \x82"},
        {"a lead byte before a blank", "\x81 broken"},
        {"a lead byte before a byte no second byte is", "\x81\x7f broken"},
        {"a byte beyond the code page", "\xfd"},
    };
    const std::string a = nat("a.nat"), old = nat("old.nat");
    // The histories are stored in Shift-JIS, while the combo boxes show UTF-8. That is why the
    // list checks compare with lineA but the file checks compare with sjisA.
    const std::string sjisA = runtime::utf8ToSjis(lineA), sjisC = runtime::utf8ToSjis(lineC);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto writeHistories = [&] {
            writeBytes(prog("NatCmen.tmp"), a + "\r\n" + c.bytes + "\r\n" + old + "\r\n");
            writeBytes(prog("NatDmen.tmp"), sjisA + "\r\n" + c.bytes + "\r\n" + sjisC + "\r\n");
            // The confirm in the previous case leaves a remembered choice, and it is removed so
            // every case opens the same way.
            fs::remove(prog("NatCTemp.tmp"));
        };
        // Opening leaves the line out of the list and the file.
        writeHistories();
        run(false, [&](TForm94& f) {
            EXPECT_EQ(f.ComboBox1->itemText(1).toStdString(), a);
            EXPECT_EQ(f.ComboBox1->itemText(2).toStdString(), old);
            EXPECT_EQ(f.ComboBox2->itemText(1).toStdString(), lineA);
            EXPECT_EQ(f.ComboBox2->itemText(2).toStdString(), lineC);
            EXPECT_EQ(f.ComboBox2->itemText(3).toStdString(), "");
            clickButton(&f, "Button3");
        });
        EXPECT_EQ(rawLines(prog("NatCmen.tmp")), history({a, old}));
        EXPECT_EQ(rawLines(prog("NatDmen.tmp")), history({sjisA, sjisC}));

        // A later choice enters both histories.
        writeHistories();
        NatalDataRecord r = run(false, [&](TForm94& f) {
            clickRow(f.ListBox1, fileRow("a.nat"));
            clickRow(f.ListBox2, 1);
            clickButton(&f, "Button4");
        });
        EXPECT_TRUE(r.Dcan);
        // B's line enters the record history on top, as Shift-JIS bytes. a.nat is already the
        // newest file, so the file history keeps a then old, and the bad line stays gone from
        // both.
        EXPECT_EQ(rawLines(prog("NatDmen.tmp")), history({runtime::utf8ToSjis(lineB), sjisA, sjisC}));
        EXPECT_EQ(rawLines(prog("NatCmen.tmp")), history({a, old}));
    }
}

// At the opening a remembered choice puts B under the record list's cursor. Picking an unreadable
// history line and confirming must not fall back to B: nothing is handed over, the history keeps
// its exact bytes, and the window stays open for another choice.
TEST_F(Selection, AHistoryRecordThatCannotBeReadIsNeitherHandedOverNorConfirmedAndTheUserIsTold) {
    const std::string cases[] = {
        "garbage",
        "19800115 033000  139.767",                          // cut after the longitude
        "19800115 033000  139.767  035.683 \"東京\",\"A\"",  // cut in the texts
    };
    // The record under the list's cursor at the opening is B.
    runtime::writeTextLines(prog("NatCTemp.tmp"), {dir.path().string() + "/nat", "a.nat", "1"});
    for (const std::string& line : cases) {
        SCOPED_TRACE(line);
        runtime::writeTextLines(prog("NatCmen.tmp"), {nat("a.nat")});
        runtime::writeTextLines(prog("NatDmen.tmp"), {lineA, line});
        writeBytes(prog("NatDTemp.tmp"), "before");
        const std::string historyBefore = bytesOf(prog("NatDmen.tmp"));
        dialogs.expect(DialogKind::Warning, "記録の履歴（" + prog("NatDmen.tmp") +
                                                "）で選んだ記録は出生データとして読めないため、渡しません。"
                                                "別の記録を選んでください。");
        NatalDataRecord r = run(false, [&](TForm94& f) {
            EXPECT_EQ(f.ListBox2->ItemIndex(), 1);
            pickItem(&f, "ComboBox2", 2);
            clickButton(&f, "Button4");
            EXPECT_TRUE(f.isVisible());  // another record can be chosen
            if (f.isVisible()) clickButton(&f, "Button3");
        });
        EXPECT_FALSE(r.Dcan);
        EXPECT_EQ(bytesOf(prog("NatDTemp.tmp")), "before");
        EXPECT_EQ(bytesOf(prog("NatDmen.tmp")), historyBefore);
    }
}

// The folder is removed after the file list was filled, so the click reads a file that no longer
// exists. The error names the folder and leaves the dialog open.
TEST_F(Selection, AFileClickedAfterItsFolderVanishedIsReportedAndTheDialogStaysOpen) {
    dialogs.expect(DialogKind::Error);
    NatalDataRecord r = run(false, [&](TForm94& f) {
        fs::remove_all(dir / "nat");
        clickRow(f.ListBox1, fileRow("a.nat"));
        EXPECT_TRUE(f.isVisible());
        clickButton(&f, "Button3");
    });
    EXPECT_FALSE(r.Dcan);
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_NE(dialogs.records()[0].text.find("nat"), std::string::npos) << dialogs.records()[0].text;
}

// A CSV file whose second record has no place, in universal time, and its
// message: the file by its whole path, the record by its line and name.
const std::string damagedCsv =
    "19800115,033000,139.767,35.683,\"東京\",\"A\",\"\",0\r\n"
    "19991231,143000,500,34.7,\"大阪\",\"B\",\"x\",1\r\n";
std::string damagedCsvMessage(const std::string& path) {
    return path +
           " の次の記録は場所が壊れているため読み込みません。\n2 行目「B」：経度「500」は -180 から 180 "
           "までの数ではありません。";
}

// A damaged file is told about once for each content it has. The re-reads below, in this dialog
// and in the maintenance window, add no message while the bytes stay the same, so the count stays
// at 1 until the file is rewritten.
TEST_F(Selection, ADamagedFileIsToldWhenChosenAndNotAgainOnEachReadOfTheUnchangedFile) {
    writeBytes(nat("b.csv"), runtime::utf8ToSjis(damagedCsv));
    dialogs.expect(DialogKind::Plain, damagedCsvMessage(nat("b.csv"))).answer(platform::mrOk);
    run(false, [&](TForm94& f) {
        clickRow(f.ListBox1, fileRow("b.csv"));
        ASSERT_EQ(f.ListBox2->Count(), 1);
        // Read again: another file and back, the view switch, the sort.
        clickRow(f.ListBox1, fileRow("a.nat"));
        clickRow(f.ListBox1, fileRow("b.csv"));
        clickButton(&f, "Button2");
        clickButton(&f, "Button8");
        // The maintenance opened from the dialog, which reads the file at its
        // opening, on a click and after a command, and the return from it.
        windows.expect("Form95", [](platform::Form& m) {
            auto& form = static_cast<TForm95&>(m);
            // The maintenance window keeps its own file list in KEB32tavocommC2, so its row is
            // looked up there.
            clickRow(form.ListBox3, dialogs::test_support::indexOf(KEB32tavocommC2::viewfilename, "b.csv"));
            clickRow(form.ListBox4, 0);
            clickButton(&m, "Button3");
            clickButton(&m, "Button4");
        });
        clickButton(&f, "Button5");
        EXPECT_EQ(dialogs.records().size(), 1u);
        // Saved again by another program, with one more record: told again.
        writeBytes(nat("b.csv"),
                   runtime::utf8ToSjis(damagedCsv + "20000101,000000,139.767,35.683,\"東京\",\"C\",\"\",0\r\n"));
        dialogs.expect(DialogKind::Plain, damagedCsvMessage(nat("b.csv"))).answer(platform::mrOk);
        clickRow(f.ListBox1, fileRow("b.csv"));
        EXPECT_EQ(f.ListBox2->Count(), 2);
        clickButton(&f, "Button3");
    });
    // The next opening tells it again when it reads the file.
    dialogs.expect(DialogKind::Plain, damagedCsvMessage(nat("b.csv"))).answer(platform::mrOk);
    run(false, [&](TForm94& f) {
        clickRow(f.ListBox1, fileRow("b.csv"));
        clickButton(&f, "Button3");
    });
    // There are three messages in all: the first read, the read of the changed file, and the read
    // in the new opening.
    EXPECT_EQ(dialogs.records().size(), 3u);
}

TEST_F(Selection, TheFolderTreeOpensAFolderOnADoubleClickOrEnterAndAClickOnlySelectsIt) {
    run(false, [&](TForm94& f) {
        driveFolderTree(f.DirectoryListBox1, dir.path().string(), "a.nat", [&] {
            std::vector<std::string> rows;
            for (int i = 0; i < f.ListBox1->Count(); ++i) rows.push_back(f.ListBox1->Item(i));
            return rows;
        });
        // After the folder tree is driven, the dialog's current folder is the nat folder under the
        // temporary program folder.
        EXPECT_EQ(C1::n.DDirectory, dir.path().string() + "/nat");
        // The file listed after opening its folder gives its records.
        clickRow(f.ListBox1, fileRow("a.nat"));
        EXPECT_EQ(f.ListBox2->Count(), 3);
        clickButton(&f, "Button3");
    });
}

// The first six lines of the stored geometry hold the largest 32-bit integer, so a position plus a
// size overflows. The window must still land inside the screen's available area and fit within it.
TEST_F(Selection, AStoredGeometryBeyondTheScreenIsKeptOnTheScreen) {
    const std::string most = "2147483647";
    runtime::writeTextLines(dir / "sys/KEB32nataldataopperation1.ikt", {most, most, most, most, most, most, "0"});
    run(false, [&](TForm94& f) {
        const QRect area = f.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(f.frameGeometry().topLeft()));
        EXPECT_LE(f.width(), area.width());
        EXPECT_LE(f.height(), area.height());
        clickButton(&f, "Button3");
    });
}

TEST_F(Selection, RendersTheWindow) {
    // The captions and colours of a real installation.
    writeInstalledLook(dir);
    run(true, [&](TForm94& f) {
        clickRow(f.ListBox1, fileRow("a.nat"));
        // A fixed size makes the grabbed picture's size known before the colour check.
        f.resize(800, 500);
        const QImage picture = f.grab().toImage();
        EXPECT_EQ(picture.size(), QSize(800, 500));
        // The rows of a male record on the installed male colour (0xFFF0E0, red in the low byte).
        EXPECT_TRUE(dialogs::test_support::hasColour(picture, QColor(0xE0, 0xF0, 0xFF)));
        EXPECT_TRUE(
            picture.save(QString::fromStdString(dialogs::test_support::picturePathBesideTests("natalselect.png"))));
        clickButton(&f, "Button3");
    });
}

// With both history lists filled with long paths and lines, at the window's
// smallest size, every button and label shows its whole caption.
TEST_F(Selection, EveryCaptionReadsWholeAtTheSmallestSizeWithFilledHistories) {
    writeInstalledLook(dir);
    std::vector<std::string> files, records;
    for (int i = 0; i < 12; ++i) {
        files.push_back(nat("とても長いフォルダー名の下の出生データ" + std::to_string(i) + ".nat"));
        records.push_back(lineB);
    }
    runtime::writeTextLines(prog("NatCmen.tmp"), files);
    runtime::writeTextLines(prog("NatDmen.tmp"), records);
    run(false, [&](TForm94& f) {
        ASSERT_EQ(f.ComboBox1->count(), 13);
        f.resize(725, 400);
        QApplication::processEvents();
        // Checks that the window really took 725 by 400, so its smallest size is not larger than
        // that.
        ASSERT_EQ(f.size(), QSize(725, 400));
        EXPECT_TRUE(f.grab().save(
            QString::fromStdString(dialogs::test_support::picturePathBesideTests("natalselect_smallest.png"))));
        // The three combo boxes are left out of the check because their long paths and lines are
        // expected to be cut.
        EXPECT_EQ(platform::test::clippedTexts(&f, {"DriveComboBox1", "ComboBox1", "ComboBox2"}),
                  std::vector<std::string>{});
        clickButton(&f, "Button3");
    });
}

// A name longer than the record list is wide: the detailed rows scroll
// sideways far enough to show their last column.
TEST_F(Selection, DetailedRowsWiderThanTheListScrollSideways) {
    writeInstalledLook(dir);
    const std::string longLine =
        "19800115 033000  139.767  035.683 "
        "\"東京\",\"寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末食う寝る処に住む処\",\"\",0";
    writeBytes(nat("long.nat"), natFileBytes({longLine, lineB}));
    // View type 1 gives the detailed rows. It is a shared global, so it is set back to 0 at the
    // end of the test.
    C1::NatalDataViewType = 1;
    run(false, [&](TForm94& f) {
        f.resize(725, 400);
        clickRow(f.ListBox1, fileRow("long.nat"));
        QApplication::processEvents();
        // The long name makes the widest detailed row longer than the list, and this checks that
        // its last column can be scrolled into view.
        dialogs::test_support::expectWidestRowReachable(f.ListBox2);
        EXPECT_TRUE(f.grab().save(
            QString::fromStdString(dialogs::test_support::picturePathBesideTests("natalselect_longname.png"))));
        clickButton(&f, "Button3");
    });
    C1::NatalDataViewType = 0;
}

}  // namespace
