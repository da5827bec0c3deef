// The shared dialogs opened one inside another with their real event loops,
// driven by timers as a user's clicks would come: selection, maintenance,
// entry, place list and map, and back out again with every window still
// answering.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs_test_support.h"
#include "natalentry.h"
#include "natalmente.h"
#include "natalselect.h"
#include "places.h"
#include "platform/listbox.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/sjis.h"
#include "runtime/testdir.h"
#include "shared/astro/settings.h"

using namespace dialogs;
using namespace platform::test;
namespace C1 = dialogs::KEB32tavocommC1;
namespace C2 = dialogs::KEB32tavocommC2;
namespace fs = std::filesystem;
using dialogs::test_support::baseSettings;
using dialogs::test_support::builtSystemFolder;
using dialogs::test_support::clickRow;
using dialogs::test_support::indexOf;
using dialogs::test_support::makeProgramFolder;
using dialogs::test_support::writeBytes;

namespace {

// The one record of a.nat, written after a count line of 1; its quoted "A" is the record's name,
// which the confirming test expects back and the file-list test replaces with "B" for b.nat.
const std::string lineA = "19800115 033000  139.767  035.683 \"東京\",\"A\",\"\",0";

// Each test gets a fresh program folder holding the caption, place-list and map-0 files the nested
// windows read, a settings file and one natal file, and the selection and maintenance globals are
// set back to their starting values, since those globals outlive a single test.
class NestedLoops : public ::testing::Test {
protected:
    void SetUp() override {
        makeProgramFolder(dir);
        const fs::path sys = dir.path() / "sys";
        for (const char* part : {"langu", "p"})
            fs::copy(builtSystemFolder() / part, sys / part, fs::copy_options::recursive);
        fs::create_directories(sys / "g");
        // Only map 0 is copied: the map window loads it when it opens, and these tests never pick
        // another map.
        for (const char* file : {"KTSM000.BMP", "KTSM000.g2"})
            fs::copy_file(builtSystemFolder() / "g" / file, sys / "g" / file);
        // The root place list under its language-suffixed name, the name placeFileName tries
        // first.
        fs::copy_file(builtSystemFolder() / "NATALPO.jpn", sys / "NATALPO.jpn");
        astro::UtavoBaseSettei s = baseSettings(dir);
        s.NATALMEMR = "0";
        astro::writeBasicSettings(s, dir / "TavoKEB32.dat");
        // Natal files are Shift JIS with CRLF line ends, so the UTF-8 text is converted before
        // writing.
        writeBytes(dir / "nat/a.nat", runtime::utf8ToSjis("1\r\n" + lineA + "\r\n"));
        // The C1 and C2 globals persist between tests, so the current file and record, view types,
        // sort columns and TempNumber are cleared here and no test starts from where the last one
        // left off.
        C1::n = NatCois{"", "", -1};
        C1::NatalDataViewType = C1::NatalFileViewType = 0;
        C1::ColumnToSortA = C1::ColumnToSortB = 0;
        C2::NatalDataViewType = 0;
        C2::TempNumber = 0;
    }
    void TearDown() override {
        // A nested loop that never ended would leave its window modal; this is checked after every
        // test.
        platform::setProgramFolder("");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a window is left modal";
    }

    runtime::testing::TempDir dir;
    // Answers message and input boxes in the order a test scripts them, for the whole test.
    ScriptedDialogs dialogs;
};

// Selection → maintenance → entry → place list → map and back, closing the
// maintenance window with 終了 or 中止: the selection window comes back,
// still in its own run, and closes as asked.
TEST_F(NestedLoops, SelectionWindowComesBackAfterMaintenanceWithItsRunAlive) {
    // Both maintenance closing buttons must return control the same way, so the whole nesting runs
    // once per button.
    for (const char* closeMaintenance : {"Button4", "Button15"}) {
        SCOPED_TRACE(closeMaintenance);
        // Real loops: each ShowModal runs its own event loop inside the caller's, and the
        // expectations are met in the order the windows show.
        ModalDriver windows(ModalDriver::Loops::Real);
        windows.expect("Form94", [](platform::Form& f) { clickButton(&f, "Button5"); });
        windows.expect("Form95", [](platform::Form& f) {
            auto& m = static_cast<TForm95&>(f);
            const int row = indexOf(C2::viewfilename, "a.nat");
            ASSERT_GE(row, 0);
            clickRow(m.ListBox3, row);
            clickRow(m.ListBox4, 0);
            clickButton(&f, "Button1");  // add a record: the entry window
        });
        windows.expect("Form96", [](platform::Form& f) {
            typeInto(&f, "Edit5", "B");
            clickButton(&f, "Button3");  // the place list
        });
        windows.expect("Form97", [](platform::Form& f) { clickButton(&f, "Button3"); });  // the map
        // Closing the map by its close box leaves MapR.Dcan false, so the place list's
        // Button3Click returns without closing and the place list shows again.
        windows.expect("Form98", [](platform::Form& f) { closeBox(static_cast<platform::Form&>(f)); });
        windows.expect("Form97", [](platform::Form& f) {
            EXPECT_TRUE(f.isVisible());
            // Button2 clears NatdataTemp.Dcan and closes the place list, returning to the entry
            // window's loop.
            clickButton(&f, "Button2");
        });
        windows.expect("Form96", [](platform::Form& f) { clickButton(&f, "Button1"); });
        windows.expect("Form95", [closeMaintenance](platform::Form& f) { clickButton(&f, closeMaintenance); });
        windows.expect("Form94", [](platform::Form& f) {
            EXPECT_TRUE(f.isVisible());
            clickButton(&f, "Button3");
        });
        const NatalDataRecord r = CoisNatalData(false);
        EXPECT_FALSE(r.Dcan);
        // opened() lists every showing, so a window's second entry shows that its loop resumed
        // after the inner one ended.
        EXPECT_EQ(windows.opened(), (std::vector<std::string>{"Form94", "Form95", "Form96", "Form97", "Form98",
                                                              "Form97", "Form96", "Form95", "Form94"}));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The selection window confirms a record after maintenance as it does
// without it.
TEST_F(NestedLoops, SelectionConfirmsARecordAfterMaintenance) {
    ModalDriver windows(ModalDriver::Loops::Real);
    windows.expect("Form94", [](platform::Form& f) { clickButton(&f, "Button5"); });
    // Maintenance is opened and closed at once; the selection must still accept a record
    // afterwards.
    windows.expect("Form95", [](platform::Form& f) { clickButton(&f, "Button4"); });
    windows.expect("Form94", [](platform::Form& f) {
        auto& s = static_cast<TForm94&>(f);
        const int row = indexOf(C1::viewfilename, "a.nat");
        ASSERT_GE(row, 0);
        clickRow(s.ListBox1, row);
        clickRow(s.ListBox2, 0);
        // Button4 confirms the record chosen, so Dcan comes back true with the name "A" from
        // lineA.
        clickButton(&f, "Button4");
    });
    const NatalDataRecord r = CoisNatalData(false);
    EXPECT_TRUE(r.Dcan);
    EXPECT_EQ(r.Dnam, "A");
}

// After maintenance has opened or created another file, the selection
// window's file list holds that file and has it as its current row, the
// row whose records the record list shows.
TEST_F(NestedLoops, TheFileListFollowsTheFileMaintenanceLeftOpen) {
    std::string lineB = lineA;
    lineB.replace(lineB.find("\"A\""), 3, "\"B\"");
    writeBytes(dir / "nat/b.nat", runtime::utf8ToSjis("1\r\n" + lineB + "\r\n"));
    for (const bool create : {false, true}) {
        SCOPED_TRACE(create ? "created" : "opened");
        // C1::n is reset on each pass because the first pass leaves b.nat as the current file.
        C1::n = NatCois{"", "", -1};
        const std::string other = create ? "new.nat" : "b.nat";
        // Scripted before any window opens: the input box that maintenance's Button6 raises gets
        // new.nat typed into it.
        if (create) dialogs.expect(DialogKind::Input).typeText(other);
        ModalDriver windows(ModalDriver::Loops::Real);
        windows.expect("Form94", [](platform::Form& f) {
            auto& s = static_cast<TForm94&>(f);
            // a.nat is made current first, so the later checks show that the list moved off it.
            clickRow(s.ListBox1, indexOf(C1::viewfilename, "a.nat"));
            clickButton(&f, "Button5");
        });
        windows.expect("Form95", [&](platform::Form& f) {
            auto& m = static_cast<TForm95&>(f);
            if (create) {
                clickButton(&f, "Button6");
            } else {
                clickRow(m.ListBox3, indexOf(C2::viewfilename, other));
            }
            clickButton(&f, "Button4");
        });
        windows.expect("Form94", [&](platform::Form& f) {
            auto& s = static_cast<TForm94&>(f);
            const int row = indexOf(C1::viewfilename, other);
            ASSERT_GE(row, 0) << "the file is not listed";
            EXPECT_EQ(s.ListBox1->ItemIndex(), row);
            EXPECT_EQ(s.ListBox1->Item(row), other);
            // b.nat has one record; the new file has none.
            EXPECT_EQ(C1::maxnatnumber, create ? 0 : 1);
            if (!create) {
                EXPECT_EQ(s.ListBox2->Item(0), "B");
            }
            EXPECT_EQ(C1::n.DFileName, other);
            f.grab().save(QString::fromStdString(
                dialogs::test_support::picturePathBesideTests("natalselect-after-maintenance-" + other + ".png")));
            clickButton(&f, "Button3");
        });
        CoisNatalData(false);
        // Three showings mean no other window was opened on the way.
        EXPECT_EQ(windows.opened().size(), 3u);
    }
}

}  // namespace
