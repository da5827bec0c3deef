// The timing-table settings window over a temporary program folder: the
// first start, the settings file commands, the grids, persons and place,
// the period controls and the hidden precision switch.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <fstream>

#include "form1_file.h"
#include "form1_file_test_support.h"
#include "form1_test_support.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "runtime/numbers.h"
#include "runtime/testchild.h"
#include "search_fixture.h"
#include "shared/astro/timescales.h"

namespace timeasp {
namespace {

using platform::test::DialogKind;
using platform::test::ModalDriver;
using platform::test::ScriptedDialogs;
using testing::clickAt;

class SettingsWindow : public testing::ProgramFolder {};

std::string text(const QLabel* l) { return l->text().toStdString(); }
std::string text(const QLineEdit* e) { return e->text().toStdString(); }

TEST_F(SettingsWindow, FirstStartWithoutSettingsFile) {
    ScriptedDialogs dlg;  // no message
    TForm1 f;
    EXPECT_EQ(f.width(), 599);
    EXPECT_EQ(f.height(), 450);
    EXPECT_EQ(f.Caption(), "進行経過時期表");
    for (int p = 0; p < 24; ++p) {
        EXPECT_EQ(f.S.PointSelect[rowN][p], p <= 9 ? selected : notSelected);
        EXPECT_EQ(f.S.PointSelect[rowP][p], p <= 9 ? selected : notSelected);
        EXPECT_EQ(f.S.PointSelect[rowT][p], notSelected);
    }
    for (int a = 0; a < 15; ++a) EXPECT_EQ(f.S.AspectSelect[1][a], a < 5 ? selected : notSelected);
    EXPECT_EQ(text(f.StaticText4), "星座境界 使用しない");
    EXPECT_EQ(text(f.StaticText6), "位置情報 使用しない");
    EXPECT_TRUE(f.CheckBox1->isChecked());
    EXPECT_EQ(text(f.Edit3), "timeasp");
    EXPECT_FALSE(f.CheckBox3->isChecked());
    EXPECT_EQ(text(f.Edit6), "0.10");
    EXPECT_FALSE(f.ScrollBar3->isEnabled());
    EXPECT_EQ(f.RadioGroup3->ItemIndex(), 1);
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 2);
    EXPECT_EQ(f.RadioGroup7->ItemIndex(), 0);
    EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(f.ComboBox1->count(), 10);
    EXPECT_EQ(f.ComboBox2->count(), 25);
    EXPECT_EQ(f.ComboBox3->count(), 13);
    EXPECT_EQ(text(f.Edit1), "20240506");
    EXPECT_EQ(text(f.Edit2), "20240506");  // no period preset chosen
    EXPECT_EQ(text(f.StaticText11), "試験花子 19900615 93000 東京 35.7N 139.77E");
    EXPECT_EQ(f.S.PersonCount, -1);
    EXPECT_EQ(f.S.NatalET, astro::YYMMDDHHMSSCtoEphmerisTime(1990, 6, 15, 9, 30, 0, 0.375, 0));
}

TEST_F(SettingsWindow, PresentMomentWhenTheSettingsSayNATALMEMR1) {
    base.NATALMEMR = "1";
    writeBase();
    TForm1 f;
    EXPECT_EQ(text(f.StaticText11), " 20240506 70809  0N 0E");
}

TEST_F(SettingsWindow, AnEmptyFileNameLineGivesTheOutputFolderAndTimeasp) {
    TForm1 first;
    first.Edit3->clear();
    platform::test::clickButton(&first, "Button39");
    EXPECT_EQ(settingsLines()[22], "");
    TForm1 f;
    EXPECT_EQ(text(f.Edit3), base.OUTPUTDAT + "Timeasp.asp");
}

// A search on the test ephemeris in a process of its own, writing `file`,
// stopped inside its run once some thousand lines went into its file (past
// what the search and the writer keep before writing): killed there as a
// user kills the program, or left running.
runtime::testing::ChildAtWork searchAtWork(const std::string& file) {
    return runtime::testing::ChildAtWork([file](const runtime::testing::ChildAtWork::Ready& ready) {
        TimeAspectSettings s;
        testing::busyTableSettings(s, file);
        s.PeriodStartText = "20240101";
        s.PeriodEndText = "20241231";
        EphemerisPointSource source(s);
        TimingSearch search(s, source);
        int lines = 0;
        search.hooks.addLine = [&](const std::string&) { ++lines; };
        search.hooks.yield = [&] {
            if (lines >= 3000 && testing::temporaryHasBytes(file)) ready();
        };
        search.Listing();
    });
}

// The temporary files of a folder (hidden names), in name order.
std::vector<std::string> temporaries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a search killed halfway left (in the output folder, or in the folder
// of the file the window names) is gone after the next start of the
// program; a search still running in another process keeps its file.
TEST_F(SettingsWindow, AStartRemovesWhatASearchKilledHalfwayLeftAndKeepsARunningOnes) {
    namespace fs = std::filesystem;
    fs::create_directories(dir / "elsewhere");
    const struct {
        const char* folder;  // where the killed search wrote
        const char* named;   // the file the window names
    } cases[] = {{"out", ""}, {"elsewhere", "elsewhere/t.asp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path folder = dir.path() / c.folder;
        TimeAspectSettings s;
        writeSettingsFile(settingsFile(), s, {"20240101", "20241231", *c.named ? dir / c.named : ""});
        runtime::testing::ChildAtWork running = searchAtWork((folder / "running.asp").string());
        ASSERT_TRUE(running.ready());
        runtime::testing::ChildAtWork killed = searchAtWork((folder / "Timeasp.asp").string());
        ASSERT_TRUE(killed.ready());
        ASSERT_TRUE(killed.kill());
        const std::vector<std::string> left = temporaries(folder);
        ASSERT_EQ(left.size(), 2u);
        EXPECT_EQ(left[0].rfind(".Timeasp.asp.", 0), 0u) << left[0];
        EXPECT_GT(fs::file_size(folder / left[0]), 0u);
        // A hidden file of the user beside them, whose name looks like that
        // of an older writer's temporary file.
        const std::string memo = ".メモ.txt.2024-1231.backup";
        std::ofstream(folder / memo, std::ios::binary) << "the user's";

        ScriptedDialogs dlg;  // no message
        TForm1 f;
        EXPECT_EQ(temporaries(folder), (std::vector<std::string>{left[1], memo}));
        EXPECT_FALSE(fs::exists(folder / "Timeasp.asp"));
        ASSERT_TRUE(running.kill());
    }
}

TEST_F(SettingsWindow, SaveChangeTheGridsAndLoadBringsThemBack) {
    TForm1 f;
    platform::test::clickButton(&f, "Button18");  // RT standard
    platform::test::clickButton(&f, "Button20");  // N-P all
    platform::test::clickButton(&f, "Button39");
    const auto lines = settingsLines();
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[24], " 0 0.1000");
    const auto points = f.S.PointSelect;
    const auto aspects = f.S.AspectSelect;
    platform::test::clickButton(&f, "Button7");   // N none
    platform::test::clickButton(&f, "Button34");  // T-T none
    EXPECT_NE(f.S.PointSelect, points);
    platform::test::clickButton(&f, "Button36");
    EXPECT_EQ(f.S.PointSelect, points);
    EXPECT_EQ(f.S.AspectSelect, aspects);
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 2);
}

// A value that cannot be read or one the window does not offer: named once
// with its line, that value takes its factory value and every other value
// of the file is shown (the output file name too). A file that ends early:
// what was read stays, the rest takes the factory values. Either is kept as
// .bak before the save writes over it.
TEST_F(SettingsWindow, ADamagedSettingsFileIsNamedKeepsWhatCouldBeReadAndIsKeptAsBackupBeforeTheSave) {
    namespace fs = std::filesystem;
    TimeAspectSettings users = testing::usersSettings();
    users.DivHarmonicPoint = -1;  // the divided-harmonic point 未使用
    writeSettingsFile(settingsFile(), users, {"30", "31", "myout.asp"});
    const std::vector<std::string> written = settingsLines();
    // Replaces value `value` of line `line` (from 1) by `text`; a value of -1
    // keeps only the first `line` lines.
    const auto damaged = [&](std::size_t line, int value, const std::string& bad) {
        std::vector<std::string> lines = written;
        if (value < 0)
            lines.resize(line);
        else
            testing::replaceValue(lines, line, static_cast<std::size_t>(value), bad);
        return lines;
    };
    const std::string others =
        "このファイルは使える値のほかは初期値を使い、次に設定を保存するときに .bak として残します。";
    const std::string before =
        "このファイルは読めたところまでの値とその後の初期値を使い、次に設定を保存するときに .bak として残します。";
    const struct {
        std::vector<std::string> lines;
        std::string said;
        int nodeKind;          // the window's node item
        const char* fileName;  // Edit3
        const char* harmonic;  // Edit5
    } cases[] = {
        {damaged(3, 4, "nan"), " の 3 行目が読めませんでした。" + others, 2, "myout.asp", "7"},
        {damaged(20, 9, "nan"), " の 20 行目が読めませんでした。" + others, 2, "myout.asp", "7"},
        {damaged(20, 10, "x"), " の 20 行目が読めませんでした。" + others, 2, "myout.asp", "1"},
        {damaged(20, 5, "256"), " の 20 行目のノード設定「256」は 0 から 2 までの番号ではないため使えません。" + others,
         0, "myout.asp", "7"},
        {damaged(25, 1, "7,0000"), " の 25 行目が読めませんでした。" + others, 2, "myout.asp", "7"},
        {damaged(22, -1, ""), " は 22 行目で終わっていて、ファイル名 の行がありません。" + before, 2, "timeasp", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        runtime::writeTextLines(settingsFile(), c.lines);
        const std::string bytes = runtime::readFileBytes(settingsFile());
        fs::remove(settingsFile() + ".bak");
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Plain, settingsFile() + c.said);
        TForm1 f;
        EXPECT_EQ(f.S.PointSelect, users.PointSelect);  // read before the damage
        EXPECT_EQ(f.S.AspectSelect, users.AspectSelect);
        EXPECT_EQ(f.S.BaseSettei.BUNTEN, 4);
        EXPECT_EQ(f.ComboBox1->currentIndex(), 3);
        EXPECT_EQ(f.RadioGroup7->ItemIndex(), c.nodeKind);
        EXPECT_EQ(f.ComboBox2->currentIndex(), 0) << "未使用";
        EXPECT_EQ(text(f.Edit3), c.fileName);
        EXPECT_EQ(text(f.Edit5), c.harmonic);
        EXPECT_FALSE(fs::exists(settingsFile() + ".bak")) << "nothing is kept before the save";
        platform::test::clickButton(&f, "Button39");
        EXPECT_EQ(runtime::readFileBytes(settingsFile() + ".bak"), bytes);
        const std::vector<std::string> lines = settingsLines();
        ASSERT_EQ(lines.size(), 25u);
        EXPECT_EQ(lines[0], written[0]);
        EXPECT_EQ(lines[22], c.fileName);
    }
}

TEST_F(SettingsWindow, ClearingTheSpecialSettingsAfterHarmonicsAndADividedPoint) {
    TForm1 f;
    f.Edit5->setText("7");
    platform::test::pickItem(&f, "ComboBox2", 3);
    EXPECT_EQ(f.S.DivHarmonicPoint, 2);
    platform::test::clickButton(&f, "Button39");
    EXPECT_NE(settingsLines()[19].find("7.0000"), std::string::npos);
    platform::test::clickButton(&f, "Button4");
    EXPECT_EQ(f.S.HarmonicNumber, 1);
    EXPECT_EQ(text(f.Edit5), "1");
    EXPECT_EQ(f.S.DivHarmonicPoint, -1);
    EXPECT_EQ(f.ComboBox2->currentIndex(), 0);
    EXPECT_EQ(f.ComboBox3->currentIndex(), 0);
    EXPECT_FALSE(f.Edit4->isEnabled());
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 2);
}

TEST_F(SettingsWindow, AFailedSaveShowsItsMessageAndKeepsTheOldFile) {
    TForm1 f;
    platform::test::clickButton(&f, "Button39");
    const std::string before = runtime::readFileBytes(settingsFile());
    platform::test::clickButton(&f, "Button5");
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain, f.S.OwnCaptions[ownSaveFailed]);
    {
        runtime::testing::DiskFull full;
        platform::test::clickButton(&f, "Button39");
    }
    EXPECT_EQ(runtime::readFileBytes(settingsFile()), before);
}

TEST_F(SettingsWindow, AStoredOrbBelowATenthBecomesATenth) {
    TForm1 first;
    first.S.OrbLimit = 0.05;
    first.Edit6->setText("0.05");
    platform::test::clickButton(&first, "Button39");
    TForm1 f;
    EXPECT_EQ(f.ScrollBar3->value(), 1);
    EXPECT_DOUBLE_EQ(f.S.OrbLimit, 0.1);
    EXPECT_EQ(text(f.Edit6), "0.10");
}

TEST_F(SettingsWindow, GridCellsToggleByMouseAndSpace) {
    TForm1 f;
    f.show();
    QWidget* points = f.ListBox1->viewport();
    // 標 on P: the Sun to the Midheaven.
    platform::test::clickButton(&f, "Button9");
    for (int p = 0; p < 24; ++p) EXPECT_EQ(f.S.PointSelect[rowP][p], p <= 11 ? selected : notSelected);
    EXPECT_EQ(f.S.PointSelect[rowN][10], notSelected);
    // Point 15 of T, twice; the cell's colour follows.
    auto colourAt = [&](int x, int y) {
        return f.ListBox1->grab().toImage().pixelColor(x + f.ListBox1->viewport()->x(),
                                                       y + f.ListBox1->viewport()->y());
    };
    clickAt(points, 15 * 15 + 7, 2 * 15 + 12);
    EXPECT_EQ(f.S.PointSelect[rowT][15], selected);
    EXPECT_EQ(colourAt(15 * 15 + 1, 2 * 15 + 12), QColor(0, 255, 255));
    clickAt(points, 15 * 15 + 7, 2 * 15 + 12);
    EXPECT_EQ(f.S.PointSelect[rowT][15], notSelected);
    EXPECT_EQ(colourAt(15 * 15 + 1, 2 * 15 + 12), QColor(0, 128, 128));
    // Point 20 of RT by the arrow keys and space.
    clickAt(points, 2, 2);  // point 0 of N toggled, and the cursor there
    EXPECT_EQ(f.S.PointSelect[rowN][0], notSelected);
    for (int i = 0; i < 20; ++i) QTest::keyClick(f.ListBox1, Qt::Key_Right);
    for (int i = 0; i < 4; ++i) QTest::keyClick(f.ListBox1, Qt::Key_Down);
    EXPECT_EQ(f.ListBox1->ItemIndex(), 20 * 5 + 4);
    QTest::keyClick(f.ListBox1, Qt::Key_Space);
    EXPECT_EQ(f.S.PointSelect[rowRT][20], selected);
    // Aspects: 135 degrees of P-T.
    clickAt(f.ListBox2->viewport(), 11 * 15 + 3, 3 * 15 + 3);
    EXPECT_EQ(f.S.AspectSelect[3][11], selected);
}

TEST_F(SettingsWindow, AClickInTheStripBeyondTheCellsDoesNothing) {
    TForm1 f;
    f.show();
    const auto points = f.S.PointSelect;
    const auto aspects = f.S.AspectSelect;
    const QWidget* v1 = f.ListBox1->viewport();
    const QWidget* v2 = f.ListBox2->viewport();
    ASSERT_GT(v1->width(), 24 * 15);
    ASSERT_GT(v2->height(), 5 * 15);
    f.ListBox1MouseUp(24 * 15, 10);
    f.ListBox1MouseUp(10, 5 * 15);
    f.ListBox2MouseUp(15 * 15, 10);
    f.ListBox2MouseUp(10, 5 * 15);
    clickAt(f.ListBox1->viewport(), v1->width() - 1, 3);
    clickAt(f.ListBox2->viewport(), 3, v2->height() - 1);
    EXPECT_EQ(f.S.PointSelect, points);
    EXPECT_EQ(f.S.AspectSelect, aspects);
}

TEST_F(SettingsWindow, ThreePersonsChosenShowTheSeveralPersonsText) {
    runtime::writeTextLines(dir / "nat/a.nat", {"3", testing::kRecordA, testing::kRecordB, testing::kRecordC});
    TForm1 f;
    ModalDriver windows;
    windows.expect("Form94", [&](platform::Form& w) {
        // The dialog's own current folder is left behind.
        platform::setCurrentFolder(std::filesystem::temp_directory_path().string());
        auto* files = platform::test::find<platform::ListBox>(&w, "ListBox1");
        int row = -1;
        for (int i = 0; i < files->Count(); ++i)
            if (files->Item(i).find("a.nat") != std::string::npos) row = i;
        ASSERT_GE(row, 0);
        clickAt(files->viewport(), 5, files->ItemRect(row).center().y());
        auto* records = platform::test::find<platform::ListBox>(&w, "ListBox2");
        ASSERT_EQ(records->Count(), 3);
        for (int i = 0; i < 3; ++i) records->SetSelected(i, true);
        platform::test::clickButton(&w, "Button4");
    });
    platform::test::clickButton(&f, "Button3");
    EXPECT_EQ(f.S.PersonCount, 3);
    EXPECT_EQ(text(f.StaticText11), f.S.OwnCaptions[ownSeveralPersons]);
    // The program folder is current again: loading finds the basic settings.
    ScriptedDialogs dlg;  // no "basic settings needed" message
    platform::test::clickButton(&f, "Button36");
    EXPECT_EQ(runtime::currentFolder(), std::filesystem::canonical(dir.path()).string());
}

TEST_F(SettingsWindow, AChosenPlaceIsWrittenAndTheNextStartShowsIt) {
    std::filesystem::copy_file(std::string(KEB32_BUILD_SYSDIR) + "NATALPO.jpn", dir / "sys/NATALPO.jpn");
    {
        TForm1 f;
        ScriptedDialogs dlg;
        ModalDriver windows;
        windows.expect("Form97", [&](platform::Form& w) {
            platform::test::typeInto(&w, "Edit1", "35.7");
            platform::test::typeInto(&w, "Edit2", "139.77");
            platform::test::typeInto(&w, "Edit3", "東京");
            platform::test::clickButton(&w, "Button1");
        });
        platform::test::clickButton(&f, "Button40");
        EXPECT_EQ(text(f.StaticText13), "東京 35.7N 139.77E");
    }
    EXPECT_EQ(runtime::readTextLines(dir / "NatPTemp.tmp")[0], "139.770");
    TForm1 next;
    EXPECT_EQ(text(next.StaticText13), "東京 35.7N 139.77E");
}

TEST_F(SettingsWindow, PeriodPresetsAgeSwitchAndReset) {
    TForm1 f;
    f.Edit1->setText("20010131");
    f.RadioGroup4->Item(1)->click();
    EXPECT_EQ(text(f.Edit2), "20010231");
    platform::test::clickButton(&f, "Button41");
    EXPECT_EQ(f.S.AgeInputMode, 1);
    EXPECT_EQ(text(f.StaticText2), "開始年齢");
    f.Edit1->setText("30");
    f.RadioGroup4->Item(0)->click();
    EXPECT_EQ(text(f.Edit2), "30.01917");
    platform::test::clickButton(&f, "Button43");
    EXPECT_EQ(text(f.Edit1), "0");
    platform::test::clickButton(&f, "Button41");
    EXPECT_EQ(text(f.Edit1), "20240506");
}

TEST_F(SettingsWindow, FixedEquinoxEpochsFromTheScrollBars) {
    TForm1 f;
    EXPECT_FALSE(f.ScrollBar4->isEnabled());
    f.RadioGroup1->Item(4)->click();
    EXPECT_TRUE(f.ScrollBar4->isEnabled());
    f.ScrollBar4->setValue(-5);
    f.ScrollBar5->setValue(30);
    EXPECT_EQ(text(f.StaticText1), "-530年1月1日");
    EXPECT_EQ(f.S.FixedEquinoxET, astro::YYMMDDHHMSSCtoEphmerisTime(-530, 1, 1, 0, 0, 0, 0.375, 0));
    f.ScrollBar4->setValue(-2);
    f.ScrollBar5->setValue(5);
    EXPECT_EQ(text(f.StaticText1), "-205年1月1日");
    platform::test::clickButton(&f, "Button35");
    EXPECT_EQ(text(f.StaticText1), "228年1月1日");
    // The fixed epoch, negative, round trips through the settings file.
    f.ScrollBar4->setValue(-20);
    platform::test::clickButton(&f, "Button39");
    const EphmerisTime saved = f.S.FixedEquinoxET;
    ASSERT_LT(saved, 0);
    TForm1 g;
    EXPECT_EQ(g.S.FixedEquinoxET, saved);
}

TEST_F(SettingsWindow, PrecisionSwitchTakesItsCodeFromTheOptionFile) {
    TForm1 f;
    auto clicks = [&](int n) {
        for (int i = 0; i < n; ++i) f.FormMouseUp(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    };
    f.FormMouseUp(Qt::ShiftModifier | Qt::ControlModifier);  // not all three: nothing
    EXPECT_EQ(f.S.PrecisionMode, 0);
    // A release over the window's surface counts, one over a control does not.
    f.show();
    const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    QTest::mouseClick(&f, Qt::LeftButton, all, QPoint(596, 200));
    EXPECT_EQ(f.S.PrecisionMode, 1);
    QTest::mouseClick(f.RadioGroup1, Qt::LeftButton, all, QPoint(2, 2));
    EXPECT_EQ(f.S.PrecisionMode, 1);
    f.S.PrecisionMode = 0;
    {
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Input).typeText("wrong");
        clicks(6);
    }
    EXPECT_EQ(f.S.PrecisionMode, 0);
    EXPECT_EQ(text(f.Label4), "通常モード　分単位");
    {
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Input).typeText("Pemrolk");
        clicks(6);
    }
    EXPECT_EQ(f.S.PrecisionMode, precisionMinutes);
    clicks(1);
    EXPECT_EQ(f.S.PrecisionMode, precisionSeconds);
    EXPECT_EQ(text(f.Label4), "精細モード　秒単位");
    clicks(1);
    EXPECT_EQ(f.S.PrecisionMode, 0);
    EXPECT_EQ(text(f.Label4), "出力結果は5分単位で丸められます");

    // Another code in the option file is the one that counts.
    runtime::writeTextLines(dir / "sys/KEB32timeaspoption.ikt", {"PAS:= Zq9x"});
    {
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Input).typeText("Pemrolk");
        clicks(6);
    }
    EXPECT_EQ(f.S.PrecisionMode, 0);
    {
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Input).typeText("Zq9x");
        clicks(6);
    }
    EXPECT_EQ(f.S.PrecisionMode, precisionMinutes);
}

}  // namespace
}  // namespace timeasp
