// Tests of the program menu: its menu file, the titles from the caption
// file's program-name table, assignment, starting a program, the commands
// and the window as rendered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPixmap>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "menuwindow.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/filesystem.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/testsupport/fake_eudc.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/sjis.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"
#include "shared/astro/settings.h"
#include "shared/dialogs/basicsettings.h"

namespace fs = std::filesystem;
using KEB32tavoktw::menuEntries;
using KEB32tavoktw::MenuTable;
using KEB32tavoktw::TForm1;
using platform::test::DialogKind;
using platform::test::ScriptedDialogs;

namespace {

// Titles of the suite's caption file for these programs (data/captions/KEB32tavo).
constexpr const char* nineStarKiTitle = "九星気学";
constexpr const char* fourPillarsTitle = "四柱推命";

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program folder in a temporary folder, made current and taken as the
// program folder, with basic settings whose system folder is `systemFolder`
// (the build's, with the merged caption files, unless a test makes its own).
class MenuFolder : public ::testing::Test {
protected:
    void SetUp() override {
        platform::test::ensureApplication();
        before_ = fs::current_path();
        fs::current_path(dir_.path());
        platform::setProgramFolder(dir_.path().string());
        writeSettings(linkedSystemFolder(), "jpn");
        dialogs::KEB32tavocommB1::resetUnitState();
    }
    void TearDown() override {
        fs::current_path(before_);
        platform::setProgramFolder("");
        dialogs::KEB32tavocommB1::resetUnitState();
    }

    // The build's system folder seen through links in the test's own folder:
    // the dialogs save their state files there, and a save replaces the link,
    // never the build's file that other tests read at the same time.
    std::string linkedSystemFolder() const {
        const fs::path sys = dir_.path() / "sysKEB32";
        fs::create_directories(sys);
        for (const fs::directory_entry& e : fs::directory_iterator(KEB32_BUILD_SYSDIR))
            fs::create_symlink(e.path(), sys / e.path().filename());
        return sys.string() + "/";
    }

    void writeSettings(const std::string& systemFolder, const std::string& language) {
        astro::UtavoBaseSettei s;
        s.SYSTEMDAT = systemFolder;
        s.NATALDATA = (dir_.path() / "nat").string() + "/";
        s.OUTPUTDAT = (dir_.path() / "out").string() + "/";
        s.EPHEMERIS = (dir_.path() / "eph" / "none.dat").string();
        s.NATALMEMR = "0";
        s.DTIMEZOME = "+09:00";
        s.DTIMENAME = "JST";
        s.EQUINOXST = "2";
        s.LANGUAGES = language;
        s.GCODEPAGE = "932";
        astro::writeBasicSettings(s, (dir_.path() / astro::kBasicSettingsFile).string());
    }

    // A menu file of the given (file name, title) pairs, CP932 with CR LF.
    void writeMenuFile(const std::vector<std::pair<std::string, std::string>>& pairs) {
        std::vector<std::string> lines;
        for (const auto& [fname, titol] : pairs) {
            lines.push_back(fname);
            lines.push_back(titol);
        }
        runtime::writeTextLines((dir_.path() / KEB32tavoktw::menuFileName).string(), lines);
    }

    std::vector<std::string> menuFileLines() const {
        return runtime::readTextLines((dir_.path() / KEB32tavoktw::menuFileName).string());
    }

    runtime::testing::TempDir dir_;
    fs::path before_;
};

// --- The menu file -------------------------------------------------------

TEST_F(MenuFolder, MenuFileOfThreePairsFillsThreeEntriesAndIsWrittenBackAsSixtyFourLines) {
    writeMenuFile({{"keb32horozk", "三重円"}, {"/opt/tools/エディタ", "エディタ"}, {"notes.txt", ""}});
    MenuTable menu{};
    menu[5] = {"前の題", "before.txt"};  // beyond the file: keeps its value
    KEB32tavoktw::MenuDataRead(menu);
    EXPECT_EQ(menu[0].fname, "keb32horozk");
    EXPECT_EQ(menu[0].titol, "三重円");
    EXPECT_EQ(menu[1].fname, "/opt/tools/エディタ");
    EXPECT_EQ(menu[1].titol, "エディタ");
    EXPECT_EQ(menu[2].fname, "notes.txt");
    EXPECT_EQ(menu[2].titol, "");
    EXPECT_EQ(menu[3].fname, "");
    EXPECT_EQ(menu[5].fname, "before.txt");
    menu[5] = {};

    KEB32tavoktw::MenuDataWrite(menu);
    const std::string bytes = readBytes(dir_.path() / KEB32tavoktw::menuFileName);
    // Shift-JIS with CR LF: 64 lines, the last 58 empty.
    std::string expected = "keb32horozk\r\n" + runtime::utf8ToSjis("三重円") + "\r\n" +
                           runtime::utf8ToSjis("/opt/tools/エディタ") + "\r\n" + runtime::utf8ToSjis("エディタ") +
                           "\r\nnotes.txt\r\n\r\n";
    for (int i = 0; i < 58; ++i) expected += "\r\n";
    EXPECT_EQ(bytes, expected);
}

TEST_F(MenuFolder, MenuFileReaderStopsAtThirtyTwoEntriesAndTakesAMissingLastTitleAsEmpty) {
    struct Case {
        const char* name;
        int lines;  // lines of the file: "f<i>", "t<i>" alternating
        int filledEntries;
        bool lastTitleEmpty;
    };
    const Case cases[] = {
        {"more pairs than buttons", 2 * 40, 32, false},
        {"file name without its title line", 2 * 3 + 1, 4, true},
        {"empty file", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        for (int i = 0; i < c.lines; ++i) lines.push_back((i % 2 ? "t" : "f") + std::to_string(i / 2));
        runtime::writeTextLines((dir_.path() / KEB32tavoktw::menuFileName).string(), lines);
        MenuTable menu{};
        KEB32tavoktw::MenuDataRead(menu);
        for (int k = 0; k < menuEntries; ++k) {
            const bool filled = k < c.filledEntries;
            EXPECT_EQ(menu[k].fname, filled ? "f" + std::to_string(k) : "") << k;
            const bool titled = filled && !(c.lastTitleEmpty && k == c.filledEntries - 1);
            EXPECT_EQ(menu[k].titol, titled ? "t" + std::to_string(k) : "") << k;
        }
    }
}

TEST_F(MenuFolder, MissingMenuFileLeavesEveryEntryAsItWas) {
    MenuTable menu{};
    menu[0] = {"題", "a.txt"};
    KEB32tavoktw::MenuDataRead(menu);
    EXPECT_EQ(menu[0].fname, "a.txt");
    EXPECT_EQ(menu[0].titol, "題");
}

// --- Titles from the caption file -----------------------------------------

// --- Buttons for installed programs ----------------------------------------

// The run command's menu-file rule (menu/menu_buttons.sh) on the program
// folder of the test.
class MenuButtonsForInstalledPrograms : public MenuFolder {
protected:
    void install(std::initializer_list<const char*> programs) {
        for (const char* p : programs) {
            writeBytes(dir_.path() / p, "#!/bin/sh\n");
            fs::permissions(dir_.path() / p, fs::perms::owner_all);
        }
    }
    void runRule() {
        const std::string command = std::string("bash '") + MENU_BUTTONS_SCRIPT + "' '" + dir_.path().string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    MenuTable read() {
        MenuTable menu{};
        KEB32tavoktw::MenuDataRead(menu);
        return menu;
    }
};

TEST_F(MenuButtonsForInstalledPrograms, FirstRunWritesAButtonForEachInstalledProgram) {
    install({"KEB32horoZK", "KEB32sangen", "KEB32tavo"});
    writeBytes(dir_.path() / "KEB32sichu", "not executable");
    runRule();
    const MenuTable menu = read();
    EXPECT_EQ(menu[0].fname, "keb32horozk");
    EXPECT_EQ(menu[1].fname, "keb32sangen");
    for (std::size_t b = 2; b < menu.size(); ++b) EXPECT_EQ(menu[b].fname, "") << b;
    EXPECT_EQ(menuFileLines().size(), 64u);
}

// A program installed later lands on the first free button; the user's own
// buttons, and the suite's programs already on a button under any spelling,
// stay where they are.
TEST_F(MenuButtonsForInstalledPrograms, ProgramsInstalledLaterTakeTheFirstFreeButtons) {
    writeMenuFile({{"/opt/tools/エディタ", "エディタ"},
                   {"keb32horozk", ""},
                   {"", ""},
                   {"C:\\KEB32\\KEB32SANGEN.EXE", "私の九星"},
                   {"", "題だけのボタン"}});
    const std::string userBytes = readBytes(dir_.path() / KEB32tavoktw::menuFileName).substr(0, 40);
    install({"KEB32horoZK", "KEB32sangen", "KEB32timeasp", "KEB32sichu", "KEB32tavo"});
    runRule();
    const MenuTable menu = read();
    EXPECT_EQ(menu[0].fname, "/opt/tools/エディタ");
    EXPECT_EQ(menu[0].titol, "エディタ");
    EXPECT_EQ(menu[1].fname, "keb32horozk");
    EXPECT_EQ(menu[2].fname, "keb32timeasp");
    EXPECT_EQ(menu[2].titol, "");
    EXPECT_EQ(menu[3].fname, "C:\\KEB32\\KEB32SANGEN.EXE");
    EXPECT_EQ(menu[3].titol, "私の九星");
    EXPECT_EQ(menu[4].fname, "");
    EXPECT_EQ(menu[4].titol, "題だけのボタン");
    EXPECT_EQ(menu[5].fname, "keb32sichu");
    for (std::size_t b = 6; b < menu.size(); ++b) EXPECT_EQ(menu[b].fname, "") << b;
    // The Shift-JIS bytes of the user's buttons are kept as they were.
    EXPECT_EQ(readBytes(dir_.path() / KEB32tavoktw::menuFileName).substr(0, 40), userBytes);
    EXPECT_EQ(menuFileLines().size(), 64u);
}

TEST_F(MenuButtonsForInstalledPrograms, AMenuFileThatNeedsNothingIsLeftUntouchedAndAFullOneStaysFull) {
    install({"KEB32horoZK", "KEB32aisyou"});
    runRule();
    const auto path = dir_.path() / KEB32tavoktw::menuFileName;
    const auto written = fs::last_write_time(path);
    const std::string bytes = readBytes(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    runRule();
    EXPECT_EQ(fs::last_write_time(path), written);
    EXPECT_EQ(readBytes(path), bytes);

    std::vector<std::pair<std::string, std::string>> full;
    for (int b = 0; b < 32; ++b) full.push_back({"tool" + std::to_string(b), ""});
    writeMenuFile(full);
    runRule();
    const MenuTable menu = read();
    for (std::size_t b = 0; b < menu.size(); ++b) EXPECT_EQ(menu[b].fname, "tool" + std::to_string(b));
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".TavoKEB32MENU", 0), std::string::npos) << "temporary left";
}

// A button the user has removed stays removed: each program is given its
// button once, also when it was already on a button before the rule ran.
TEST_F(MenuButtonsForInstalledPrograms, AProgramsButtonTheUserRemovedIsNotGivenBack) {
    writeMenuFile({{"keb32sangen", "私の九星"}});
    install({"KEB32horoZK", "KEB32sangen"});
    runRule();
    ASSERT_EQ(read()[1].fname, "keb32horozk");

    writeMenuFile({{"/opt/tools/エディタ", "エディタ"}});  // both suite buttons removed
    install({"KEB32sichu"});
    runRule();
    runRule();
    const MenuTable menu = read();
    EXPECT_EQ(menu[0].fname, "/opt/tools/エディタ");
    EXPECT_EQ(menu[1].fname, "keb32sichu");  // a program new to the folder still lands
    for (std::size_t b = 2; b < menu.size(); ++b) EXPECT_EQ(menu[b].fname, "") << b;
}

TEST_F(MenuFolder, BareLowerCaseSuiteNamesTakeTheCaptionTablesTitleOthersKeepTheirs) {
    struct Case {
        const char* fname;
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"keb32sangen", "古い題", nineStarKiTitle},                // bare lower-case name: the table's title
        {"keb32sichu", "", fourPillarsTitle},                      // no stored title at all
        {"KEB32sangen", "古い題", "古い題"},                       // the table compares with the lowered name
        {"/usr/local/KEB32/keb32sangen", "私の九星", "私の九星"},  // a full path keeps its title
        {"readme.txt", "説明", "説明"},
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Case& c : cases) pairs.emplace_back(c.fname, c.stored);
    writeMenuFile(pairs);
    TForm1 form;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].fname);
        EXPECT_EQ(form.menu[k].titol, cases[k].shown);
        EXPECT_EQ(platform::ss(form.Buttons[k]->text()), cases[k].shown);
    }
    EXPECT_EQ(platform::ss(form.Buttons[std::size(cases)]->text()), "");
}

TEST_F(MenuFolder, TitlesFollowTheConfiguredLanguagesCaptionFile) {
    // A system folder with an English menu caption file of two programs.
    const fs::path sys = dir_.path() / "sys";
    fs::create_directories(sys / "langu");
    auto line = [](int number, const std::string& text) {
        std::string l = std::to_string(number);
        l.insert(0, 3 - l.size(), '0');
        l.resize(40, ' ');
        return l + text;
    };
    runtime::writeTextLines((sys / "langu" / "KEB32tavo.eng").string(),
                            {line(0, "TAVO menu"), line(20, "keb32sichu"), line(21, "Four Pillars"),
                             line(22, "keb32sangen"), line(23, "Nine Star Ki")});
    writeSettings(sys.string() + "/", "eng");
    writeMenuFile({{"keb32sangen", nineStarKiTitle}, {"keb32sichu", ""}, {"keb32horo", "一重円"}});
    TForm1 form;
    EXPECT_EQ(form.Caption(), "TAVO menu");
    EXPECT_EQ(form.menu[0].titol, "Nine Star Ki");
    EXPECT_EQ(form.menu[1].titol, "Four Pillars");
    EXPECT_EQ(form.menu[2].titol, "一重円");  // not in this language's table
}

// --- Assignment ------------------------------------------------------------

class MenuAssignment : public MenuFolder {
protected:
    void SetUp() override {
        MenuFolder::SetUp();
        writeMenuFile({{"keb32horo", "一重円ホロスコープ"}});
    }
    // Ticks the assignment box and clicks button k + 1.
    void assign(TForm1& form, int k) {
        platform::test::clickButton(&form, "CheckBox1");
        ASSERT_TRUE(form.CheckBox1->isChecked());
        platform::test::clickButton(&form, "Button" + std::to_string(k + 1));
    }
};

TEST_F(MenuAssignment, FileNamedLikeASuiteProgramInAnyCaseTakesTheTablesTitleWithoutAsking) {
    TForm1 form;
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::OpenFile).chooseFile("/opt/KEB32/KEB32SanGen");
    assign(form, 3);
    ASSERT_EQ(dlg.records().size(), 1u);
    EXPECT_EQ(dlg.records()[0].file.initialDir, dir_.path().string() + "/");
    EXPECT_EQ(dlg.records()[0].file.filter, "全てのファイル|*");
    EXPECT_EQ(form.menu[3].fname, "/opt/KEB32/KEB32SanGen");
    EXPECT_EQ(form.menu[3].titol, nineStarKiTitle);
    EXPECT_EQ(platform::ss(form.Buttons[3]->text()), nineStarKiTitle);
    const auto lines = menuFileLines();
    ASSERT_EQ(lines.size(), 64u);
    EXPECT_EQ(lines[6], "/opt/KEB32/KEB32SanGen");
    EXPECT_EQ(lines[7], nineStarKiTitle);
    EXPECT_EQ(lines[0], "keb32horo");
}

TEST_F(MenuAssignment, OtherFilesAreTitledByTheUserOrByTheirPathUnlessTheyHaveATitle) {
    struct Case {
        const char* name;
        int entry;
        std::optional<std::string> typed;  // input box: the text typed, nothing = cancelled, no box when unset
        bool asked;
        std::string shown;  // "" = the full path
    };
    const Case cases[] = {
        {"title typed", 1, "作業メモ", true, "作業メモ"},
        {"input box cancelled", 2, std::nullopt, true, ""},
        {"entry with a title keeps it", 0, std::nullopt, false, "一重円ホロスコープ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeMenuFile({{"keb32horo", "一重円ホロスコープ"}});
        TForm1 form;
        const std::string path = dir_ / "memo.txt";
        const std::string shown = c.shown.empty() ? path : c.shown;
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::OpenFile).chooseFile(path);
        if (c.asked) {
            auto& input = dlg.expect(DialogKind::Input, "ボタンのタイトルを入力してください：" + path);
            if (c.typed)
                input.typeText(*c.typed);
            else
                input.cancel();
        }
        assign(form, c.entry);
        EXPECT_EQ(form.menu[c.entry].fname, path);
        EXPECT_EQ(form.menu[c.entry].titol, shown);
        EXPECT_EQ(menuFileLines()[2 * c.entry + 1], shown);
    }
}

TEST_F(MenuAssignment, TitleWithACharacterTheMenuFileCannotHoldIsReportedByThatCharacter) {
    const std::string before = readBytes(dir_.path() / KEB32tavoktw::menuFileName);
    TForm1 form;
    const std::string path = dir_ / "memo.txt";
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::OpenFile).chooseFile(path);
    // U+20BB7, the variant of 吉 that Shift-JIS lacks.
    dlg.expect(DialogKind::Input).typeText("\xF0\xA0\xAE\xB7野さんのメモ");
    dlg.expect(DialogKind::Error,
               "「\xF0\xA0\xAE\xB7」はシフトJISにない文字のため、ファイルに書けません（「\xF0\xA0\xAE\xB7野さんのメモ」"
               "の中）。"
               "この文字を別の文字に置き換えてから、もう一度やり直してください。");
    assign(form, 1);
    EXPECT_EQ(readBytes(dir_.path() / KEB32tavoktw::menuFileName), before);
}

TEST_F(MenuAssignment, CancelledChoiceClearsTheEntryOnlyOnYes) {
    struct Case {
        const char* name;
        int answer;
        const char* fname;
        const char* titol;
    };
    const Case cases[] = {{"No keeps the entry", platform::mrNo, "keb32horo", "一重円ホロスコープ"},
                          {"Yes clears it", platform::mrYes, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeMenuFile({{"keb32horo", "一重円ホロスコープ"}});
        TForm1 form;
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::OpenFile).cancel();
        dlg.expect(DialogKind::Confirmation, "ファイルが選択されませんでした。このボタンの登録を解除しますか？")
            .answer(c.answer);
        assign(form, 0);
        EXPECT_EQ(form.menu[0].fname, c.fname);
        EXPECT_EQ(form.menu[0].titol, c.titol);
        const auto lines = menuFileLines();
        ASSERT_EQ(lines.size(), 64u);
        EXPECT_EQ(lines[0], c.fname);
        EXPECT_EQ(platform::ss(form.Buttons[0]->text()), c.titol);
    }
}

TEST_F(MenuAssignment, MenuFileThatCannotBeWrittenShowsTheErrorBoxAndKeepsTheAssignmentInMemory) {
    TForm1 form;
    // A folder in the menu file's place: the file cannot be replaced.
    fs::remove(dir_.path() / KEB32tavoktw::menuFileName);
    fs::create_directory(dir_.path() / KEB32tavoktw::menuFileName);
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::OpenFile).chooseFile(dir_ / "keb32sichu");
    dlg.expect(DialogKind::Error);
    assign(form, 1);
    EXPECT_EQ(form.menu[1].titol, fourPillarsTitle);
    EXPECT_TRUE(fs::is_directory(dir_.path() / KEB32tavoktw::menuFileName));
}

// Texts of the file that are not Shift-JIS (a file edited elsewhere): the
// start names the file and each such entry in one message, and the bytes of
// every entry the user does not change go back into the file as they were.
TEST_F(MenuAssignment, EntriesWhoseTextIsNotShiftJisAreNamedOnceAndKeptByteForByte) {
    const std::string longBad = std::string(40, 'x') + "\xFF";
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> pairs;  // CP932 bytes of the file
        std::vector<std::string> named;                          // the message's lines after the first
        std::vector<std::string> shown;                          // the buttons' captions
        int assigned;                                            // the button assigned afterwards (from 0)
    } cases[] = {
        {"bad title",
         {{"memo.txt", "Bad\xFF\xFEtitle"}},
         {"ボタン 1 のタイトル「Bad\uFFFD\uFFFDtitle」。"},
         {"Bad\uFFFD\uFFFDtitle"},
         9},
        {"bad file name",
         {{"/opt/\x80tool", runtime::utf8ToSjis("道具")}},
         {"ボタン 1 のファイル名「/opt/\uFFFDtool」。"},
         {"道具"},
         9},
        {"both",
         {{runtime::utf8ToSjis("表") + "\xA0.txt", "\xFF" + runtime::utf8ToSjis("題")}},
         {"ボタン 1 のファイル名「表\uFFFD.txt」。", "ボタン 1 のタイトル「\uFFFD題」。"},
         {"\uFFFD題"},
         9},
        // A suite program's button shows the program's title from the
        // captions; the file keeps its own bytes all the same.
        {"a suite program's title",
         {{"keb32horo", "\xFF\x80horo"}},
         {"ボタン 1 のタイトル「\uFFFD\uFFFDhoro」。"},
         {"一重円ホロスコープ"},
         9},
        {"a suite program's title, that button assigned again",
         {{"keb32horo", "\xFF\x80horo"}},
         {"ボタン 1 のタイトル「\uFFFD\uFFFDhoro」。"},
         {"一重円ホロスコープ"},
         0},
        {"several entries, one of them assigned again",
         {{"a.txt", "Alpha"},
          {"b.txt", "B\x80"},
          {"c.txt", runtime::utf8ToSjis("正しい題")},
          {"d\xFD.txt", longBad},
          {"e.txt", "\xFE"}},
         {"ボタン 2 のタイトル「B\uFFFD」。", "ボタン 4 のファイル名「d\uFFFD.txt」。",
          "ボタン 4 のタイトル「" + std::string(32, 'x') + "…」。", "ボタン 5 のタイトル「\uFFFD」。"},
         {"Alpha", "B\uFFFD", "正しい題", std::string(40, 'x') + "\uFFFD", "\uFFFD"},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        for (const auto& [fname, titol] : c.pairs) bytes += fname + "\r\n" + titol + "\r\n";
        writeBytes(dir_.path() / KEB32tavoktw::menuFileName, bytes);
        std::string message =
            (dir_.path() / KEB32tavoktw::menuFileName).string() +
            " の次のボタンの文字はシフトJISにないため、正しく表示できません（ファイルにはそのまま残します）。";
        for (const std::string& line : c.named) message += "\n" + line;
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Plain, message);
        TForm1 form;
        for (std::size_t k = 0; k < c.shown.size(); ++k)
            EXPECT_EQ(platform::ss(form.Buttons[k]->text()), c.shown[k]) << k;

        // Another button (or one of the named ones) is assigned a program.
        dlg.expect(DialogKind::OpenFile).chooseFile("/opt/KEB32/KEB32sichu");
        assign(form, c.assigned);
        EXPECT_EQ(dlg.pending(), 0u);
        std::string expected;
        for (int k = 0; k < menuEntries; ++k) {
            const std::size_t at = static_cast<std::size_t>(k);
            if (k == c.assigned)
                expected += "/opt/KEB32/KEB32sichu\r\n" + runtime::utf8ToSjis(fourPillarsTitle) + "\r\n";
            else if (at < c.pairs.size())
                expected += c.pairs[at].first + "\r\n" + c.pairs[at].second + "\r\n";
            else
                expected += "\r\n\r\n";
        }
        EXPECT_EQ(readBytes(dir_.path() / KEB32tavoktw::menuFileName), expected);
    }
}

// --- Starting an entry ------------------------------------------------------

TEST_F(MenuFolder, StartedProgramRunsInTheMenusCurrentFolder) {
    // The menu's current folder has a long name: paths beyond 79 characters start too.
    const fs::path work = dir_.path() / std::string(90, 'w');
    fs::create_directory(work);
    const fs::path mixedCase = work / "KEB32Probe";
    fs::copy_file(MENU_PROBE_PATH, mixedCase);
    struct Case {
        const char* name;
        std::string fname;
    };
    const Case cases[] = {
        {"full path", MENU_PROBE_PATH},
        {"bare name in another letter case", "keb32probe"},
        {"full path longer than 79 characters", mixedCase.string()},
    };
    ASSERT_GT(mixedCase.string().size(), 79u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeMenuFile({{"", ""}, {c.fname, "probe"}});
        TForm1 form;
        fs::current_path(work);
        fs::remove(work / "probe-ran.txt");
        platform::test::clickButton(&form, "Button2");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(work / "probe-ran.txt") && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(fs::exists(work / "probe-ran.txt"));
        EXPECT_EQ(readBytes(work / "probe-ran.txt"), work.string());
        fs::current_path(dir_.path());
    }
}

TEST_F(MenuFolder, AnUnassignedButtonStartsNothingAndAsksNothing) {
    writeMenuFile({{"", ""}, {"a.txt", "A"}});
    TForm1 form;
    ScriptedDialogs dlg;  // any dialog fails the test
    platform::test::clickButton(&form, "Button1");
    platform::test::clickButton(&form, "Button3");
    EXPECT_EQ(form.menu[0].fname, "");
}

TEST_F(MenuFolder, AButtonWhoseFileIsMissingNamesTheFileByItsFullPath) {
    fs::create_directories(dir_.path() / "sub");
    fs::create_symlink(dir_.path() / "gone.txt", dir_.path() / "sub" / "link.txt");
    const struct {
        const char* name;
        std::string fname;
        fs::path full;
    } cases[] = {
        {"bare program name", "keb32nothing", dir_.path() / "keb32nothing"},
        {"document in a folder, Windows separators", "sub\\memo.txt", dir_.path() / "sub" / "memo.txt"},
        {"full path into a missing folder", "/no/such/folder/tool", "/no/such/folder/tool"},
        {"link to a file that is gone", "sub/link.txt", dir_.path() / "sub" / "link.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeMenuFile({{c.fname, "無い"}});
        TForm1 form;
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Plain, c.full.string() + " が見つかりません。");
        platform::test::clickButton(&form, "Button1");
        EXPECT_EQ(form.menu[0].fname, c.fname);
    }
}

// --- Commands -----------------------------------------------------------------

TEST_F(MenuFolder, BirthDataCommandOpensTheSelectionAndMakesTheProgramFolderCurrentAgain) {
    fs::create_directories(dir_.path() / "nat");
    TForm1 form;
    const fs::path elsewhere = dir_.path() / "nat";
    platform::test::ModalDriver windows;
    for (int i = 0; i < 2; ++i) {
        windows.expect("Form94", [&](platform::Form& f) {
            fs::current_path(elsewhere);  // as the dialogs behind it may leave it
            platform::test::clickButton(&f, "Button3");
        });
    }
    platform::test::clickButton(&form, "Button40");
    EXPECT_EQ(fs::current_path(), dir_.path());
    fs::current_path(elsewhere);
    form.N1->Click();
    EXPECT_EQ(fs::current_path(), dir_.path());
    EXPECT_EQ(windows.opened(), (std::vector<std::string>{"Form94", "Form94"}));
}

TEST_F(MenuFolder, VersionBoxShowsTheSuiteVersionAndTheMenusVersion) {
    const fs::path sys = dir_.path() / "sys";
    fs::create_directories(sys);
    fs::copy(fs::path(KEB32_BUILD_SYSDIR) / "langu", sys / "langu", fs::copy_options::recursive);
    writeBytes(sys / "ktver.txt", "3.2.1\r\nsecond line\r\n");
    writeSettings(sys.string() + "/", "jpn");
    TForm1 form;
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain,
               "ＴＡＶＯ 占術ソフトウェア集 3.2.1\n\nプログラムメニュー ｖ14.02\n\n各プログラムはボタンから起動します。");
    form.StaticText1Click();
}

TEST_F(MenuFolder, VersionBoxOfTheShippedFilesNamesTheSuiteOnce) {
    // The shipped caption and version text, as an installed menu shows them.
    std::ifstream versionFile(fs::path(KEB32_BUILD_SYSDIR) / "ktver.txt");
    std::string version;
    std::getline(versionFile, version);
    if (!version.empty() && version.back() == '\r') version.pop_back();
    ASSERT_FALSE(version.empty());
    TForm1 form;
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain);
    form.StaticText1Click();
    ASSERT_EQ(dlg.records().size(), 1u);
    const std::string text = dlg.records()[0].text;
    const std::string firstLine = text.substr(0, text.find('\n'));
    EXPECT_NE(firstLine.find(version), std::string::npos) << firstLine;
    auto count = [&](const std::string& word) {
        int n = 0;
        for (auto at = firstLine.find(word); at != std::string::npos; at = firstLine.find(word, at + word.size())) ++n;
        return n;
    };
    EXPECT_EQ(count("KEB32") + count("ＫＥＢ３２"), 1) << firstLine;
}

TEST_F(MenuFolder, MissingBasicSettingsOpenTheBasicSettingsDialogThenWarnAndGoOn) {
    fs::remove(dir_.path() / astro::kBasicSettingsFile);
    writeMenuFile({{"keb32horo", "一重円"}});
    // The glyph font is installed, so its set-up in the dialog says nothing.
    runtime::testing::TempDir fonts;
    writeBytes(fonts.path() / "tavoeudc.tte", "font");
    platform::test::FakeEudc eudc(fonts.path().string());
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain, "基本設定の必要があります");
    platform::test::ModalDriver windows;
    windows.expect("Form92", [](platform::Form& f) { platform::test::closeBox(f); });
    dlg.expect(DialogKind::Plain);  // the dialog's own note: no system folder yet
    dlg.expect(DialogKind::Plain, "基本設定の必要があります。正常な動作ができません");
    TForm1 form;
    EXPECT_EQ(form.menu[0].fname, "keb32horo");
}

TEST_F(MenuFolder, ExitCommandClosesTheWindow) {
    TForm1 form;
    platform::test::ModalDriver windows;
    windows.expect("Form1", [](platform::Form& f) { platform::test::clickButton(&f, "Button42"); });
    EXPECT_EQ(form.ShowModal(), platform::mrCancel);
}

// --- The window ---------------------------------------------------------------

TEST_F(MenuFolder, WindowShowsButtonsWithIconsAndJapaneseTitles) {
    writeBytes(dir_.path() / "memo.txt", "memo\n");
    writeMenuFile({{"keb32horozk", ""},
                   {"keb32horo", ""},
                   {"keb32timeasp", ""},
                   {"keb32aisyou", ""},
                   {"keb32sangen", ""},
                   {"keb32sichu", ""},
                   {"keb32syuku", ""},
                   {"keb32sibi", ""},
                   {"memo.txt", "メモ"}});
    TForm1 form;
    form.show();
    const QPixmap picture = form.grab();
    const std::string png = std::string(KEB32_TEST_OUTPUT_DIR) + "/menu-window.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(png)));
    EXPECT_EQ(platform::ss(form.Buttons[0]->text()), "三重円ホロスコープ");
    EXPECT_EQ(form.Caption(), "ＴＡＶＯメニュー");
    EXPECT_EQ(platform::ss(form.Button42->text()), "終　　了");
    const QColor face = platform::toQColor(platform::clBtnFace);
    auto drawnPixels = [&](int k) {
        const QImage& icon = form.Images[k]->Picture();
        int drawn = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) drawn += icon.pixelColor(x, y) != face;
        return drawn;
    };
    for (int k = 0; k < 8; ++k) EXPECT_GT(drawnPixels(k), 100) << k;
    EXPECT_EQ(drawnPixels(9), 0);  // unassigned
}

}  // namespace

// --- Nested windows with their real event loops -------------------------------

TEST_F(MenuFolder, BasicSettingsAndTheSelectionOpenAndCloseWithTheirRealLoopsAndTheMenuAnswersAfterwards) {
    fs::create_directories(dir_.path() / "nat");
    runtime::testing::TempDir fonts;
    writeBytes(fonts.path() / "tavoeudc.tte", "font");
    platform::test::FakeEudc eudc(fonts.path().string());
    TForm1 form;
    form.show();
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::OpenFile).cancel();
    {
        platform::test::ModalDriver windows(platform::test::ModalDriver::Loops::Real);
        windows.expect("Form92", [](platform::Form& f) {
            platform::test::clickButton(&f, "Button1");  // 参照: a picker, cancelled
            EXPECT_TRUE(f.isVisible());
            platform::test::closeBox(f);
        });
        platform::test::clickButton(&form, "Button41");
        EXPECT_EQ(windows.opened(), (std::vector<std::string>{"Form92"}));
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form.isVisible() && form.isEnabled());
    {
        platform::test::ModalDriver windows(platform::test::ModalDriver::Loops::Real);
        windows.expect("Form94", [](platform::Form& f) { platform::test::clickButton(&f, "Button3"); });
        platform::test::clickButton(&form, "Button40");
        EXPECT_EQ(windows.opened(), (std::vector<std::string>{"Form94"}));
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(fs::current_path(), dir_.path());
}
