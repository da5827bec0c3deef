// The maintenance dialog driven as a user drives it, over a temporary
// program folder: file commands, record commands, cancel and end.
#include "natalmente.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>

#include <filesystem>
#include <fstream>

#include "dialogs_test_support.h"
#include "foldertree_test_support.h"
#include "natjournal.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/filesystem.h"
#include "platform/listbox.h"
#include "platform/testsupport/layout_checks.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"
#include "runtime/sjis.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"
#include "shared/astro/settings.h"

using namespace dialogs;
using namespace platform::test;
namespace C1 = dialogs::KEB32tavocommC1;
namespace C2 = dialogs::KEB32tavocommC2;
namespace fs = std::filesystem;
using dialogs::test_support::baseSettings;
using dialogs::test_support::bytesOf;
using dialogs::test_support::driveFolderTree;
using dialogs::test_support::makeProgramFolder;
using dialogs::test_support::startFolder;
using dialogs::test_support::writeBytes;
using dialogs::test_support::writeInstalledLook;

namespace {

// A NAT record line (universal time) named `name`.
std::string natLine(const std::string& name, int day = 15) {
    return "198001" + std::to_string(day) + " 033000  139.767  035.683 \"東京\",\"" + name + "\",\"\",0";
}

std::string natFile(const std::vector<std::string>& names) {
    std::vector<std::string> lines;
    for (const std::string& n : names) lines.push_back(natLine(n));
    return dialogs::test_support::natFileBytes(lines);
}

// Clicks a row of a list as the user does (with Ctrl to add it to a selection).
void clickRow(platform::ListBox* list, int row, bool ctrl = false) {
    list->SetTopIndex(std::min(row, list->TopIndex()));
    dialogs::test_support::clickRow(list, row, ctrl ? Qt::ControlModifier : Qt::NoModifier);
}

int rowOf(const std::string& fileName) { return dialogs::test_support::indexOf(C2::viewfilename, fileName); }

class Maintenance : public ::testing::Test {
protected:
    void SetUp() override {
        makeProgramFolder(dir);
        astro::UtavoBaseSettei s = baseSettings(dir);
        astro::writeBasicSettings(s, dir / "TavoKEB32.dat");
        C1::n = NatCois{"", "", -1};
        C2::TempNumber = 0;
        C2::NatalDataViewType = 0;
        C1::NatalFileViewType = 0;
        C1::ColumnToSortA = C1::ColumnToSortB = 0;
        const std::pair<int, const char*> captions[] = {
            {94, "データなし"}, {97, "満杯"},   {101, "人数"},     {117, "書込失敗"}, {118, "既存"},
            {121, "未選択"},    {122, "削除?"}, {124, "改名失敗"}, {125, "一部のみ"}, {129, "別ファイル"}};
        for (const auto& [i, text] : captions) C1::LanguageDataStr[static_cast<std::size_t>(i)] = text;
    }
    void TearDown() override { platform::setProgramFolder(""); }

    std::string nat(const std::string& name) const { return dir / ("nat/" + name); }

    // Runs the dialog with `action` and then the button that closes it.
    void run(const std::function<void(TForm95&)>& action, const char* closeButton = "Button4") {
        windows.expect("Form95", [&](platform::Form& f) {
            auto& form = static_cast<TForm95&>(f);
            action(form);
            clickButton(&f, closeButton);
        });
        EXPECT_TRUE(C2::MenteNatalData());
    }

    // Chooses a file in the file list and gives the record list the focus.
    static void choose(TForm95& f, const std::string& name) {
        int row = rowOf(name);
        ASSERT_GE(row, 0) << name << " is not listed";
        clickRow(f.ListBox3, row);
        clickRow(f.ListBox4, 0);
    }

    // Adds a record through the entry dialog, naming it.
    void addRecord(TForm95& f, const std::string& name) {
        windows.expect("Form96", [name](platform::Form& e) {
            typeInto(&e, "Edit5", name);
            clickButton(&e, "Button1");
        });
        clickButton(&f, "Button1");
    }

    runtime::testing::TempDir dir;
    ScriptedDialogs dialogs;
    ModalDriver windows;
    FixedClock clock{{2020, 2, 3, 4, 5, 6, 0}};
};

TEST_F(Maintenance, CancelPutsBackAFileAsItWasRightAfterItsCreation) {
    struct Case {
        const char* closeButton;
        std::string expected;  // a.nat afterwards (empty: as created)
    };
    const Case cases[] = {
        {"Button15", "0\r\n"}, {"Button4", ""},  // end keeps the changes: checked below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeButton);
        fs::remove(nat("a.nat"));
        dialogs.expect(DialogKind::Input).typeText("a.nat");
        run(
            [&](TForm95& f) {
                clickButton(&f, "Button6");
                ASSERT_EQ(bytesOf(nat("a.nat")), "0\r\n");
                clickRow(f.ListBox4, 0);
                addRecord(f, "B");
                addRecord(f, "A");
                pickItem(&f, "ComboBox1", 1);  // name ascending
                clickButton(&f, "Button18");
                ASSERT_EQ(C2::maxnatnumber, 2);
                EXPECT_EQ(BornDataS[0].Dnam, "A");
                EXPECT_EQ(BornDataS[1].Dnam, "B");
                f.ListBox4->SetSelected(0, true);
                clickButton(&f, "Button5");
                ASSERT_EQ(C2::maxnatnumber, 1);
                EXPECT_EQ(BornDataS[0].Dnam, "B");
            },
            c.closeButton);
        std::vector<std::string> lines = runtime::readTextLines(nat("a.nat"));
        if (!c.expected.empty()) {
            EXPECT_EQ(bytesOf(nat("a.nat")), c.expected);
        } else {
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0], "1");
            EXPECT_NE(lines[1].find("\"B\""), std::string::npos);
            // Civil 2020-02-03 04:05:06 in +09:00 is 2020-02-02 19:05:06 universal.
            EXPECT_EQ(lines[1].substr(0, 15), "20200202 190506");
        }
    }
}

TEST_F(Maintenance, CancelRestoresEveryChangedFile) {
    const std::string x = natFile({"X"}), y = natFile({"Y"});
    writeBytes(nat("x.nat"), x);
    writeBytes(nat("y.nat"), y);
    run(
        [&](TForm95& f) {
            choose(f, "x.nat");
            addRecord(f, "X2");
            choose(f, "y.nat");
            addRecord(f, "Y2");
            ASSERT_NE(bytesOf(nat("x.nat")), x);
            ASSERT_NE(bytesOf(nat("y.nat")), y);
        },
        "Button15");
    EXPECT_EQ(bytesOf(nat("x.nat")), x);
    EXPECT_EQ(bytesOf(nat("y.nat")), y);
}

TEST_F(Maintenance, ARenameOntoAnExistingNameIsRefusedAndBothFilesKept) {
    const std::string a = natFile({"A"}), b = natFile({"B"});
    writeBytes(nat("a.nat"), a);
    writeBytes(nat("b.nat"), b);
    dialogs.expect(DialogKind::Input).typeText("b.nat");
    dialogs.expect(DialogKind::Error, nat("a.nat") + "改名失敗").answer(platform::mrYes);
    run([&](TForm95& f) {
        clickRow(f.ListBox3, rowOf("a.nat"));
        clickButton(&f, "Button11");
    });
    EXPECT_EQ(bytesOf(nat("a.nat")), a);
    EXPECT_EQ(bytesOf(nat("b.nat")), b);
}

TEST_F(Maintenance, RenamesAndDeletionsAreUndoneByCancel) {
    const std::string a = natFile({"A"}), b = natFile({"B"});
    writeBytes(nat("a.nat"), a);
    writeBytes(nat("b.nat"), b);
    dialogs.expect(DialogKind::Input).typeText("c.nat");
    dialogs.expect(DialogKind::Confirmation, "b.nat削除?").answer(platform::mrYes);
    run(
        [&](TForm95& f) {
            clickRow(f.ListBox3, rowOf("a.nat"));
            clickButton(&f, "Button11");
            ASSERT_TRUE(fs::exists(nat("c.nat")));
            clickRow(f.ListBox3, rowOf("b.nat"));
            clickButton(&f, "Button10");
            ASSERT_FALSE(fs::exists(nat("b.nat")));
        },
        "Button15");
    EXPECT_EQ(bytesOf(nat("a.nat")), a);
    EXPECT_EQ(bytesOf(nat("b.nat")), b);
    EXPECT_FALSE(fs::exists(nat("c.nat")));
}

TEST_F(Maintenance, ADeletionNeedsTheUsersYes) {
    writeBytes(nat("a.nat"), natFile({"A"}));
    dialogs.expect(DialogKind::Confirmation, "a.nat削除?").answer(platform::mrNo);
    run([&](TForm95& f) {
        clickRow(f.ListBox3, rowOf("a.nat"));
        clickButton(&f, "Button10");
    });
    EXPECT_TRUE(fs::exists(nat("a.nat")));
}

TEST_F(Maintenance, ANewCsvFileStartsEmpty) {
    dialogs.expect(DialogKind::Input).typeText("n.csv");
    run([&](TForm95& f) {
        clickButton(&f, "Button6");
        EXPECT_EQ(C2::maxnatnumber, 0);
    });
    EXPECT_EQ(bytesOf(nat("n.csv")), "");
}

TEST_F(Maintenance, ANewFileOnAFullDiskIsReportedAndTheDialogStaysOpen) {
    dialogs.expect(DialogKind::Input).typeText("n.nat");
    dialogs.expect(DialogKind::Error);
    run([&](TForm95& f) {
        {
            runtime::testing::DiskFull full;
            clickButton(&f, "Button6");
        }
        EXPECT_TRUE(f.isVisible());
    });
    ASSERT_EQ(dialogs.records().size(), 2u);
    EXPECT_NE(dialogs.records()[1].text.find("n.nat"), std::string::npos) << dialogs.records()[1].text;
    EXPECT_FALSE(fs::exists(nat("n.nat")));
    for (const auto& e : fs::directory_iterator(dir / "nat"))
        EXPECT_NE(e.path().filename().string()[0], '.');  // no temporary left
}

TEST_F(Maintenance, RecordCommandsRefuseAStoreThatIsNotTheChosenFile) {
    const std::string a = natFile({"A1", "A2"}), b = natFile({"B1", "B2", "B3"});
    writeBytes(nat("a.nat"), a);
    writeBytes(nat("b.nat"), b);
    struct Case {
        const char* name;
        std::function<void(TForm95&)> mislead;  // runs after a.nat is shown
    };
    const Case cases[] = {
        {"Enter on another file shows no new records",
         [](TForm95& f) {
             f.ListBox3->SetItemIndex(rowOf("b.nat"));
             f.ListBox3KeyUp(Qt::Key_Return);
         }},
        {"another program rewrote the file",
         [&](TForm95&) {
             writeBytes(nat("a.nat"), natFile({"Z1", "Z2"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(nat("a.nat"), a);
        dialogs.expect(DialogKind::Error, "別ファイル").answer(platform::mrYes);
        run([&](TForm95& f) {
            choose(f, "a.nat");
            c.mislead(f);
            f.ListBox4->SetSelected(0, true);
            clickButton(&f, "Button5");
        });
        EXPECT_EQ(bytesOf(nat("b.nat")), b);
    }
    EXPECT_EQ(bytesOf(nat("a.nat")), natFile({"Z1", "Z2"}));
}

TEST_F(Maintenance, AFileReadOnlyInPartIsWrittenOverOnlyWithTheUsersYes) {
    // The count line promises three records; two are there.
    std::string partial = runtime::utf8ToSjis("3\r\n" + natLine("A") + "\r\n" + natLine("B") + "\r\n");
    struct Case {
        int answer;
        std::size_t linesAfter;
    };
    for (const Case& c : {Case{platform::mrNo, 3u}, Case{platform::mrYes, 2u}}) {
        writeBytes(nat("p.nat"), partial);
        dialogs.expect(DialogKind::Confirmation, "一部のみ").answer(c.answer);
        run([&](TForm95& f) {
            choose(f, "p.nat");
            f.ListBox4->SetSelected(0, true);
            clickButton(&f, "Button5");
        });
        EXPECT_EQ(runtime::readTextLines(nat("p.nat")).size(), c.linesAfter);
    }
}

TEST_F(Maintenance, ADamagedFileIsToldWhenChosenAndNotAgainWhileRecordsAreAddedToIt) {
    // The second record has no place.
    const std::string damaged =
        "19800115,033000,139.767,35.683,\"東京\",\"A\",\"\",0\r\n"
        "19991231,143000,500,34.7,\"大阪\",\"B\",\"x\",1\r\n";
    writeBytes(nat("b.csv"), runtime::utf8ToSjis(damaged));
    dialogs
        .expect(DialogKind::Plain, nat("b.csv") +
                                       " の次の記録は場所が壊れているため読み込みません。\n2 行目「B」：経度「500」は "
                                       "-180 から 180 までの数ではありません。")
        .answer(platform::mrOk);
    // Adding a record reads the file back before and after the entry dialog;
    // the user keeps the file whole.
    dialogs.expect(DialogKind::Confirmation, "一部のみ").answer(platform::mrNo);
    run([&](TForm95& f) {
        choose(f, "b.csv");
        clickRow(f.ListBox3, rowOf("b.csv"));
        choose(f, "b.csv");
        clickButton(&f, "Button3");
        addRecord(f, "C");
    });
    EXPECT_EQ(bytesOf(nat("b.csv")), runtime::utf8ToSjis(damaged));
}

TEST_F(Maintenance, ARecordTheWriterWouldChangeIsNeverChangedWithoutTheUsersYes) {
    // B's remark holds the field end: a write would cut it and its sex digit.
    const std::string lossy = runtime::utf8ToSjis("2\r\n" + natLine("A") + "\r\n" +
                                                  "19800115 033000  139.767  035.683 \"P\",\"B\",\"x\",y\",1\r\n");
    writeBytes(nat("l.nat"), lossy);
    dialogs.expect(DialogKind::Confirmation, "一部のみ").answer(platform::mrNo);
    run([&](TForm95& f) {
        choose(f, "l.nat");
        f.ListBox4->SetSelected(0, true);
        clickButton(&f, "Button5");
    });
    EXPECT_EQ(bytesOf(nat("l.nat")), lossy);
}

TEST_F(Maintenance, StoresNeverOverflow) {
    // A NAT file holds at most the 10000 records its readers take.
    std::string text = "10000\r\n";
    for (int i = 0; i < 10000; ++i) text += natLine("R") + "\r\n";
    writeBytes(nat("full.nat"), runtime::utf8ToSjis(text));
    writeBytes(nat("s.nat"), natFile({"A", "B", "C"}));
    C2::TempNumber = 1;
    dialogs.expect(DialogKind::Error, "満杯");  // add
    dialogs.expect(DialogKind::Error, "満杯");  // paste
    run([&](TForm95& f) {
        choose(f, "full.nat");
        addRecord(f, "one more");
        clickButton(&f, "Button8");
        EXPECT_EQ(C2::maxnatnumber, 10000);
        // The temporary store takes no more than its 1001 slots.
        C2::TempNumber = 999;
        choose(f, "s.nat");
        for (int row : {0, 1, 2}) f.ListBox4->SetSelected(row, true);
        clickButton(&f, "Button7");
        EXPECT_EQ(C2::TempNumber, 1001);
        EXPECT_EQ(f.StaticText1->text().toStdString(), "人数=1001");
    });
    EXPECT_EQ(runtime::readTextLines(nat("full.nat")).size(), 10001u);
}

TEST_F(Maintenance, ADropLandsOnTheRowUnderThePointerInAScrolledList) {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) names.push_back("N" + std::to_string(100 + i));
    writeBytes(nat("m.nat"), natFile(names));
    C2::NatalDataViewType = 1;  // detailed rows: a single column that scrolls
    run([&](TForm95& f) {
        choose(f, "m.nat");
        ASSERT_EQ(f.ListBox4->Columns(), 1);
        clickRow(f.ListBox4, 2);  // the record to move
        f.ListBox4->SetTopIndex(20);
        QPoint target = f.ListBox4->ItemRect(25).center();
        f.ListBox4DragDrop(target.x(), target.y());
        EXPECT_EQ(C2::ListBoxLastNumber, 25);
    });
    std::vector<std::string> lines = runtime::readTextLines(nat("m.nat"));
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_NE(lines[1 + 25].find("\"N102\""), std::string::npos) << lines[1 + 25];
    EXPECT_NE(lines[1 + 2].find("\"N103\""), std::string::npos) << lines[1 + 2];
}

TEST_F(Maintenance, TheFolderTreeOpensAFolderOnADoubleClickOrEnterAndAClickOnlySelectsIt) {
    writeBytes(nat("a.nat"), natFile({"A", "B"}));
    run([&](TForm95& f) {
        driveFolderTree(f.DirectoryListBox1, dir.path().string(), "a.nat", [&] {
            std::vector<std::string> rows;
            for (int i = 0; i < f.ListBox3->Count(); ++i) rows.push_back(f.ListBox3->Item(i));
            return rows;
        });
        EXPECT_EQ(C2::UseNatalDataDir, dir.path().string() + "/nat/");
        // The file listed after opening its folder gives its records.
        clickRow(f.ListBox3, rowOf("a.nat"));
        EXPECT_EQ(f.ListBox4->Count(), 2);
    });
}

TEST_F(Maintenance, AStoredGeometryBeyondTheScreenIsKeptOnTheScreen) {
    const std::string most = "2147483647";
    runtime::writeTextLines(dir / "sys/KEB32nataldataopperation2.ikt", {most, most, most, most, most, most, "0"});
    run([&](TForm95& f) {
        const QRect area = f.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(f.frameGeometry().topLeft()));
        EXPECT_LE(f.width(), area.width());
        EXPECT_LE(f.height(), area.height());
    });
}

TEST_F(Maintenance, RendersTheWindow) {
    // The captions and colours of a real installation.
    writeInstalledLook(dir);
    writeBytes(nat("a.nat"), natFile({"山田太郎", "鈴木花子"}));
    run([&](TForm95& f) {
        choose(f, "a.nat");
        f.resize(800, 500);
        const QImage picture = f.grab().toImage();
        EXPECT_EQ(picture.size(), QSize(800, 500));
        // The rows of a male record on the installed male colour (0xFFF0E0, red in the low byte).
        EXPECT_TRUE(dialogs::test_support::hasColour(picture, QColor(0xE0, 0xF0, 0xFF)));
        EXPECT_TRUE(
            picture.save(QString::fromStdString(dialogs::test_support::picturePathBesideTests("natalmente.png"))));
    });
}

// At the window's smallest size, with the installed captions, every button,
// label and list shows its whole text; the record view switch is usable
// from the start, the other record commands not until the records are
// chosen.
TEST_F(Maintenance, EveryCaptionReadsWholeAtTheSmallestSize) {
    writeInstalledLook(dir);
    writeBytes(nat("a.nat"), natFile({"山田太郎", "鈴木花子"}));
    run([&](TForm95& f) {
        EXPECT_TRUE(f.Button3->isEnabled());
        EXPECT_FALSE(f.Button1->isEnabled());
        f.resize(640, 400);
        QApplication::processEvents();
        ASSERT_EQ(f.size(), QSize(640, 400));
        EXPECT_TRUE(f.grab().save(
            QString::fromStdString(dialogs::test_support::picturePathBesideTests("natalmente_smallest.png"))));
        EXPECT_EQ(platform::test::clippedTexts(&f, {"DriveComboBox1"}), std::vector<std::string>{});
        choose(f, "a.nat");
        EXPECT_EQ(platform::test::clippedTexts(&f, {"DriveComboBox1"}), std::vector<std::string>{});
    });
}

// A name longer than the list is wide: the detailed rows scroll sideways
// far enough to show their last column.
TEST_F(Maintenance, DetailedRowsWiderThanTheListScrollSideways) {
    writeInstalledLook(dir);
    const std::string longName = "寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末食う寝る処に住む処藪ら柑子";
    writeBytes(nat("a.nat"), natFile({longName, "鈴木花子"}));
    C2::NatalDataViewType = 1;
    run([&](TForm95& f) {
        f.resize(640, 400);
        choose(f, "a.nat");
        QApplication::processEvents();
        dialogs::test_support::expectWidestRowReachable(f.ListBox4);
        EXPECT_TRUE(f.grab().save(
            QString::fromStdString(dialogs::test_support::picturePathBesideTests("natalmente_longname.png"))));
    });
    C2::NatalDataViewType = 0;
}

}  // namespace
