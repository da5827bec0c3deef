/*
 * Tests how the main chart program starts: the natal records handed over at start, the transit
 * date, time, name and place given on the command line, the settings that shape the first tab, and
 * the dialogs shown at start. Each StartUp test works in the folder that ProgramFolderTest
 * provides. Handed-over records and settings files must be written before RunMainChartProgram runs
 * the program with its arguments, because the program reads them at start. Results are checked
 * through the form and the shared chart state (ChartTab, TabCount, CurrentTab, WorkingSettingSet),
 * and screens are saved as pictures through save.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <filesystem>

#include "chart3/settings/settingset.h"
#include "chart3/settings/shortcuts.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"
#include "chart3/render/panedraw.h"
#include "chart3/render/wrappers.h"
#include "shared/astro/settings.h"
#include "tabstrip.h"

#include "form001.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::test::DialogKind;

// Adds nothing to ProgramFolderTest, so every test below starts from the same prepared program
// folder.
class StartUp : public ProgramFolderTest {};

TEST_F(StartUp, OneArgumentStartsWithTheHandedOverPersonInTabZeroAndEnds) {
    handOver({taro});
    bool seen = false;
    // With the single argument "00" the program starts on the handed-over record alone; seen
    // proves the callback ran and code shows that the program ended with 0.
    const int code = RunMainChartProgram({"00"}, [&](TForm001& f) {
        seen = true;
        EXPECT_EQ(TabCount, 1);
        EXPECT_EQ(CurrentTab, 0);
        const ChartVal& t = ChartTab[0];
        EXPECT_EQ(t.Gousei, 0);
        EXPECT_EQ(t.NData1[0].Dnam, "山田太郎");
        EXPECT_EQ(t.NData1[0].Dymd, 19800102.0);  // civil time of +09:00
        EXPECT_EQ(t.NData1[0].Dhms, 120405.0);
        // The transit is the test clock's moment, 20240320 153005, which is also the moment tab
        // zero takes when no record is handed over.
        EXPECT_EQ(t.TData.Dymd, 20240320.0);
        EXPECT_EQ(t.TData.Dhms, 153005.0);
        EXPECT_EQ(t.HMN, 1.0);
        EXPECT_EQ(t.dhp, 24);
        EXPECT_EQ(t.TabName, "山田太郎");
        // The strip holds the tab's name followed by the " ＋ " tab.
        EXPECT_EQ(f.TabSet1->Tabs(), (std::vector<std::string>{"山田太郎", " ＋ "}));
        EXPECT_TRUE(f.FormReady());
        EXPECT_EQ(f.Caption(), f.OwnCaption[0]);
        EXPECT_FALSE(f.OwnCaption[0].empty());
        EXPECT_EQ(f.MenuItemNamed("N200")->Caption(), f.OwnCaption[35]);
        EXPECT_EQ(f.MenuItemNamed("N111")->Caption(), "出生入替");  // keeps its own name
        EXPECT_EQ(f.HalfSumTextB[0], f.CommonCaption[283]);
        // Points of the second chart never show in the transit ring.
        EXPECT_EQ(WorkingSettingSet.PointHidden[30][2], 1);
        EXPECT_EQ(DialogSettingSet.AspectPointOff[47][2], 1);
        // The fixed equinox: 0h of the first day of the month in the zone.
        EXPECT_EQ(EquinoxEpoch, astro::DYDTtoEphmerisTime(20240301, 0, f.tavoBaseSettei.ddu, 0));
        f.resize(900, 640);
        f.show();
        QApplication::processEvents();
        f.ChartWrite();
        save(f, "mainwindow-startup");
        // Each of the four top menus is saved as its own picture; adjustSize gives the menu its
        // size because it is never popped up here.
        for (const char* menu : {"N000", "N100", "N200", "N300"}) {
            QMenu* m = f.MenuItemNamed(menu)->menu();
            m->adjustSize();
            save(*m, std::string("mainwindow-menu-") + menu);
        }
        // Two add-tab clicks leave three tabs; CurrentTab is set back to zero so that the
        // four-pane switch N152 acts on the first tab before the picture is saved.
        f.N020Click();
        f.N020Click();
        CurrentTab = 0;
        f.MenuItemNamed("N152")->Click();
        QApplication::processEvents();
        save(f, "mainwindow-fourpanes");
    });
    EXPECT_TRUE(seen);
    EXPECT_EQ(code, 0);
}

TEST_F(StartUp, ThreeHandedOverRecordsMakeACompositeNamedByItsKind) {
    handOver({taro, hanako, jiro});
    RunMainChartProgram({"00"}, [](TForm001& f) {
        const ChartVal& t = ChartTab[0];
        EXPECT_EQ(t.Gousei, 2);
        EXPECT_EQ(t.NData1[1].Dnam, "花子");
        EXPECT_EQ(t.NData1[2].Dnam, "次郎");
        // Slot zero holds the composite's kind caption, while the handed-over names fill slots one
        // and two.
        EXPECT_EQ(t.NData1[0].Dnam, f.OwnCaption[kCaptionMeanComposite]);
        EXPECT_TRUE(f.MenuItemNamed("N208")->isEnabled());
    });
}

TEST_F(StartUp, WithTheNatalMemoryOffTabZeroIsASingleChartOfThePresentMoment) {
    // Writing "1" turns the natal memory off. One record and three records must then give the same
    // result: a single chart of the clock's moment with no name and a zero place.
    writeSettings("1");
    for (const auto& lines : {std::vector<std::string>{taro}, std::vector<std::string>{taro, hanako, jiro}}) {
        SCOPED_TRACE(lines.size());
        // Clears the shared chart state left by the previous run, so the three-record case cannot
        // pass on the one-record case's tab.
        resetChartState();
        handOver(lines);
        RunMainChartProgram({"00"}, [](TForm001&) {
            const ChartVal& t = ChartTab[0];
            EXPECT_EQ(t.Gousei, 0);
            EXPECT_EQ(t.NData1[0].Dymd, 20240320.0);
            EXPECT_EQ(t.NData1[0].Dhms, 153005.0);
            EXPECT_EQ(t.NData1[0].Dnam, "");
            EXPECT_EQ(t.NData1[0].Dlon, 0.0);
            EXPECT_EQ(t.NData1[0].Dlat, 0.0);
        });
    }
}

// With no hand-over file the reader finds nothing and returns 0, and tab zero takes the clock's
// moment.
TEST_F(StartUp, WithoutAHandOverFileTabZeroStartsAtTheClocksMoment) {
    RunMainChartProgram({"00"}, [](TForm001& f) {
        EXPECT_EQ(ChartTab[0].NData1[0].Dymd, 20240320.0);
        EXPECT_EQ(ChartTab[0].NData1[0].Dhms, 153005.0);
        EXPECT_EQ(ChartTab[0].Gousei, 0);
        dialogs::NatalDataRecordSet1000 records;
        EXPECT_EQ(f.NatDTempRead(records), 0);
    });
}

TEST_F(StartUp, TheReaderTakesAtMost1001Records) {
    std::vector<std::string> lines(1002, jiro);
    handOver(lines);
    RunMainChartProgram({"00"}, [](TForm001& f) {
        // Gousei is the number of records taken minus one. Of the 1002 lines, 1001 are taken, so
        // Gousei is 1000, the same value the reader returns.
        EXPECT_EQ(ChartTab[0].Gousei, 1000);
        dialogs::NatalDataRecordSet1000 records;
        EXPECT_EQ(f.NatDTempRead(records), 1000);
    });
}

TEST_F(StartUp, TheChartIsDrawnOnceAtStartAndAgainOnlyWhenTheShownWindowChangesSize) {
    handOver({taro});
    TForm001 f;
    std::vector<QSize> drawn;  // the size of pane 1 at each drawing of it
    // Wraps the real pane drawing so that every drawing of pane 1 records the pane size it was
    // drawn at.
    f.PaneDrawer = [&](std::int32_t tab, std::int32_t pane) {
        PaneDraw(tab, pane);
        if (pane == 1) drawn.emplace_back(PaneWidth, PaneHeight);
    };
    // Empty arguments: the form is created and pane 1 is drawn exactly once before anything is
    // shown.
    f.FormCreate({});
    ASSERT_EQ(drawn.size(), 1u);
    const QImage atStart = f.PaneImage(1);
    // Showing the window keeps the chart drawn at start: it has the size shown.
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(drawn.size(), 1u);
    // The drawing made at start already has the size the window shows, so showing the window adds
    // no drawing and the image stays the same.
    EXPECT_EQ(drawn.back(), f.Images[0]->size());
    EXPECT_EQ(f.PaneImage(1), atStart);
    // A new size still draws the chart anew, at that size.
    f.resize(f.width() + 60, f.height() + 40);
    QApplication::processEvents();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn.back(), f.Images[0]->size());
    EXPECT_NE(drawn.front(), drawn.back());
    // Hides the window and lets the events run out before f is destroyed at the end of the test.
    f.hide();
    QApplication::processEvents();
}

TEST_F(StartUp, AStartTabNamingNoLiveTabGivesTabZero) {
    SettingSet set;
    // Reads the settings file, changes only StartView, and writes it back, so every other setting
    // keeps its file value.
    ASSERT_TRUE(readSettingSetFile((dir.path() / "sys/KEB32horoZK00.ikt").string(), set).opened);
    // Start view 7 names a tab that does not exist when only tab zero is open, so the start falls
    // back to tab zero.
    set.StartView = 7;
    runtime::writeTextLines((dir.path() / "sys/KEB32horoZK00.ikt").string(), settingSetLines(set));
    handOver({taro});
    RunMainChartProgram({"00"}, [](TForm001& f) {
        EXPECT_EQ(CurrentTab, 0);
        EXPECT_EQ(f.StartTab(), 0);
        EXPECT_EQ(f.TabSet1->TabIndex(), 0);
    });
}

TEST_F(StartUp, TheCommandLineChartAddsACopyOfTheStartTabAtTheGivenTransit) {
    handOver({taro});
    platform::test::ModalDriver windows;
    bool shown = false;
    windows.expect("Form001", [&](platform::Form& form) {
        shown = true;
        EXPECT_EQ(TabCount, 2);
        EXPECT_EQ(CurrentTab, 1);
        const ChartVal& t = ChartTab[1];
        EXPECT_EQ(t.TData.Dymd, 20240105.0);
        EXPECT_EQ(t.TData.Dhms, 130700.0);
        EXPECT_EQ(t.TData.Dnam, "abc");
        EXPECT_EQ(t.TabName, "山田太郎abc");
        EXPECT_EQ(t.NData1[0].Dnam, "山田太郎");
        // The strip shows the name the new tab was given, on the new tab.
        auto& main = static_cast<TForm001&>(form);
        EXPECT_EQ(main.TabSet1->Tabs(), (std::vector<std::string>{"山田太郎", "山田太郎abc", " ＋ "}));
        EXPECT_EQ(main.TabSet1->TabIndex(), 1);
        EXPECT_EQ(t.Vgamen, 0);
        EXPECT_EQ(t.HMN, 1.0);
        EXPECT_EQ(t.dhp, 24);
        EXPECT_EQ(WorkingSettingSet.ScreenMode, 0);
        form.Close();
    });
    // No callback is given: the form is reached through the ModalDriver expectation when it is
    // shown, and closing it lets the run return 0. The words "a", "b" and "c" join into the
    // transit name "abc", which is appended to the start tab's name.
    EXPECT_EQ(RunMainChartProgram({"20240105", "130700", "a", "b", "c"}), 0);
    EXPECT_TRUE(shown);
}

// A handed-over transit outside the ephemeris file is told once, though the
// chart is drawn several times before and as the window shows; new sizes of
// the window draw the same moments without telling again.
TEST_F(StartUp, ACommandLineTransitOutsideTheEphemerisIsToldOnceAndNotOnEveryResize) {
    handOver({taro});
    platform::test::ScriptedDialogs dialogs;
    // Exactly one plain dialog carrying the out-of-ephemeris message is expected. The year 1799
    // lies outside the ephemeris file.
    dialogs.expect(platform::test::DialogKind::Plain, kOutsideEphemerisMessage);
    platform::test::ModalDriver windows;
    bool shown = false;
    windows.expect("Form001", [&](platform::Form& form) {
        shown = true;
        // The message has already been told by the time the window shows; the three resizes that
        // follow redraw the chart without adding a dialog.
        EXPECT_EQ(dialogs.pending(), 0u);
        for (const QSize size : {QSize(700, 500), QSize(900, 650), QSize(800, 560)}) {
            form.resize(size);
            QApplication::processEvents();
        }
        form.Close();
    });
    EXPECT_EQ(RunMainChartProgram({"17990101", "120000", "x"}), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// An ephemeris file that can serve no moment is named once, by its full
// path, as damaged: not as a file that lacks the moment.
TEST_F(StartUp, ADamagedEphemerisFileIsNamedOnceByItsFullPath) {
    handOver({taro});
    // The intact ephemeris bytes, from which both damaged copies below are made.
    const std::string sound = runtime::readFileBytes(KEB32_TEST_EPHEMERIS);
    const std::string full = dir / "eph/TavoKEBephemeris.dat";
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Two kinds of damage: every byte zeroed at the original size, and the intact file with one
    // extra byte.
    for (const Case& c : {Case{"zeroed", std::string(sound.size(), '\0')}, Case{"a byte too many", sound + "x"}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(dir / "eph");
        runtime::writeFileAtomic(full, c.bytes);
        // Points the program-folder settings at the damaged copy through a relative path. full is
        // the absolute path the message must name.
        astro::UtavoBaseSettei s = astro::testing::programFolderSettings(dir.path(), KEB32_TEST_EPHEMERIS);
        s.NATALDATA = dir / "nat/";
        s.EQUINOXST = "1";
        s.NATALMEMR = "0";
        s.EPHEMERIS = "eph\\TavoKEBephemeris.dat";
        astro::testing::writeProgramFolderSettings(s, dir.path());
        platform::test::ScriptedDialogs dialogs;
        // Any single plain dialog is accepted here; its text is checked after the run.
        dialogs.expect(platform::test::DialogKind::Plain);
        RunMainChartProgram({"00"}, [&](TForm001& form) {
            for (const QSize size : {QSize(700, 500), QSize(800, 560)}) {
                form.resize(size);
                QApplication::processEvents();
            }
        });
        ASSERT_EQ(dialogs.records().size(), 1u);
        const std::string& text = dialogs.records()[0].text;
        EXPECT_NE(text.find(full), std::string::npos) << text;
        EXPECT_NE(text.find("壊れています"), std::string::npos) << text;
        // The message must use the damaged wording and must not use the out-of-range wording a
        // missing moment would give.
        EXPECT_EQ(text.find("範囲外"), std::string::npos) << text;
    }
}

// After the date, the time and five name words the timing-table program
// hands over the transit place; without two numbers there the transit place
// is the start tab's.
TEST(CommandLine, ThePlaceAfterTheNameWordsBecomesTheTransitPlace) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        double lon, lat;
        std::string place;
    };
    // Seven words come before the place: date, time and five name words, so the place starts at
    // the eighth word.
    const std::vector<std::string> head = {"20240105", "130700", "T", "Asc", "", "", ""};
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> a = head;
        a.insert(a.end(), tail.begin(), tail.end());
        return a;
    };
    const Case cases[] = {
        {"place with its name", with({"139.77", "35.7", "東京"}), 139.77, 35.7, "東京"},
        {"place without a name", with({"-0.1275", "-51.5"}), -0.1275, -51.5, ""},
        {"no place", head, 10, 20, "元の場所"},
        {"one number", with({"139.77"}), 10, 20, "元の場所"},
        {"words that are no numbers", with({"x", "35.7", "東京"}), 10, 20, "元の場所"},
        {"a latitude beyond the pole", with({"139.77", "95", "東京"}), 10, 20, "元の場所"},
        {"name words without a place", {"20240105", "130700", "a", "b", "c"}, 10, 20, "元の場所"},
    };
    for (const Case& c : cases) {
        dialogs::NatalDataRecord transit;
        // Preset place values show which cases leave the transit place untouched: fewer than two
        // numbers, words that are not numbers, or a latitude of 95.
        transit.Dlon = 10;
        transit.Dlat = 20;
        transit.Dnat = "元の場所";
        CommandLinePlace(c.args, transit);
        EXPECT_EQ(transit.Dlon, c.lon) << c.what;
        EXPECT_EQ(transit.Dlat, c.lat) << c.what;
        EXPECT_EQ(transit.Dnat, c.place) << c.what;
    }
}

TEST_F(StartUp, ACommandLineDateThatIsNoNumberShowsTheConversionErrorAndEnds) {
    handOver({taro});
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Error);
    // "2024x105" cannot be converted, so an error dialog is shown and the program ends with a
    // non-zero code.
    EXPECT_NE(RunMainChartProgram({"2024x105", "130700"}), 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(StartUp, ShortcutsFromTheShortcutFileSwitchToFourPanesAndAddATab) {
    // ShortcutCodes is shared state, so it is cleared here and again at the end, keeping these
    // keys from reaching other tests.
    ShortcutCodes.fill(0);
    std::vector<std::string> lines;
    for (int i = 0; i < kShortcutCommandCount; ++i) {
        std::string key = ShortcutKeys[static_cast<std::size_t>(i)];
        // Each file line is the command's key padded to six characters, then its key text: F9 for
        // N152, F8 for N020, and nothing for the rest.
        key.resize(6, ' ');
        const std::string name = key.substr(0, 4);
        lines.push_back(key + (name == "N152" ? "F9" : name == "N020" ? "F8" : ""));
    }
    runtime::writeTextLines((dir.path() / "sys/KEB32horoZKshortcut.ikt").string(), lines);
    handOver({taro});
    RunMainChartProgram({"00"}, [](TForm001& f) {
        f.show();
        f.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(WorkingSettingSet.ScreenMode, 0);
        // F9 switches to four panes (ScreenMode 1) and checks the N152 item.
        QTest::keyClick(&f, Qt::Key_F9);
        EXPECT_EQ(WorkingSettingSet.ScreenMode, 1);
        EXPECT_TRUE(f.MenuItemNamed("N152")->Checked());
        // The hidden add-tab item shows in no menu, yet its key adds a tab.
        EXPECT_FALSE(f.MenuItemNamed("N000")->menu()->actions().contains(f.MenuItemNamed("N020")));
        QTest::keyClick(&f, Qt::Key_F8);
        EXPECT_EQ(TabCount, 2);
    });
    ShortcutCodes.fill(0);
}

TEST_F(StartUp, EveryShortcutCommandHasItsMenuItem) {
    RunMainChartProgram({"00"}, [](TForm001& f) {
        for (int i = 0; i < kShortcutCommandCount; ++i)
            EXPECT_NE(f.MenuItemNamed(shortcutMenuItemName(i)), nullptr) << shortcutMenuItemName(i);
    });
}

}  // namespace
}  // namespace chart3::test
