// The glyph-font set-up: copy, registry values, switching and messages, with
// the system's part faked; and once on this system's own service.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <filesystem>
#include <fstream>

#include "gaiji.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "platform/testsupport/fake_eudc.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/testdir.h"

using namespace platform::test;
namespace B1 = dialogs::KEB32tavocommB1;
namespace fs = std::filesystem;

namespace {

// These are the faces in the order GaijiKakunin writes them, so allWrites lists the expected
// writes in call order; the first three are the ones linked on older or unknown system versions.
const char* const kFaces[] = {"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "MS UI Gothic", "メイリオ", "Yu Gothic UI"};

// The set-up's state lives in shared globals, so every test resets them here. GCODEPAGE "932"
// makes the registry key "eudc/932". The current folder is saved because each run ends by changing
// it.
class GaijiSetup : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication();
        fs::create_directories(tmp.path() / "prog");
        fs::create_directories(tmp.path() / "win");
        B1::Use92BaseSettei = {};
        B1::Use92BaseSettei.GCODEPAGE = "932";
        // The trailing "/" is kept because GaijiKakunin appends the font file's name directly to
        // this folder.
        B1::CurrentDirP = (tmp.path() / "prog").string() + "/";
        B1::LanguageDataStr = {};
        B1::CurrentWinDirStr.clear();
        before = platform::currentFolder();
    }
    void TearDown() override { platform::setCurrentFolder(before); }

    std::string win() const { return (tmp.path() / "win").string(); }
    std::string installed() const { return win() + "/tavoeudc.tte"; }
    void fontIn(const char* folder) { std::ofstream(tmp.path() / folder / "tavoeudc.tte") << "font"; }
    // rfind with position 0 matches only at the start, so this keeps the calls that begin with
    // "write ".
    std::vector<std::string> writesOf(const FakeEudc& fake) const {
        std::vector<std::string> w;
        for (const auto& c : fake.calls)
            if (c.rfind("write ", 0) == 0) w.push_back(c);
        return w;
    }
    // The full list of writes expected when every face is linked: one for each face, naming the
    // installed font.
    std::vector<std::string> allWrites() const {
        std::vector<std::string> w;
        for (const char* f : kFaces) w.push_back(std::string("write ") + f + "=" + installed());
        return w;
    }

    runtime::testing::TempDir tmp;
    std::string before;
};

}  // namespace

// With the font already in the Windows folder and every value naming it, there is no copy, no
// switch-off and no write, only open, close and the final switch-on. The program folder is
// compared in canonical form.
TEST_F(GaijiSetup, InstalledFontAndAllValuesSetMeansNoCopyNoWriteNoMessage) {
    fontIn("win");
    FakeEudc fake(win());
    for (const char* f : kFaces) fake.registry["eudc/932"][f] = installed();
    ScriptedDialogs dlg;
    B1::GaijiKakunin();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"open eudc/932", "close", "enable 1"}));
    EXPECT_EQ(B1::CurrentWinDirStr, win() + "/");
    EXPECT_EQ(fs::path(platform::currentFolder()), fs::canonical(tmp.path() / "prog"));
}

// A value is left alone when it contains the installed path anywhere, as in the second face's list
// of two fonts; a value naming only another font, or a value that is missing, is written.
TEST_F(GaijiSetup, ValuesAreReplacedOnlyWhenTheyDoNotHoldThePath) {
    fontIn("win");
    FakeEudc fake(win());
    auto& key = fake.registry["eudc/932"];
    key["ＭＳ Ｐゴシック"] = installed();
    key["ＭＳ ゴシック"] = "C:\\Windows\\other.tte;" + installed();  // names another font too: set
    key["MS UI Gothic"] = "/usr/share/fonts/other.tte";              // another font only: replaced
    key["メイリオ"] = installed();
    // "Yu Gothic UI" missing: reads as empty, written
    ScriptedDialogs dlg;
    B1::GaijiKakunin();
    EXPECT_EQ(writesOf(fake),
              (std::vector<std::string>{"write MS UI Gothic=" + installed(), "write Yu Gothic UI=" + installed()}));
    EXPECT_EQ(key["ＭＳ ゴシック"], "C:\\Windows\\other.tte;" + installed());
    EXPECT_EQ(key["MS UI Gothic"], installed());
}

// A fresh fake is used for each version, so its empty registry makes every linked face get written
// again. Version 5 and no version both stop after three faces, while version 6 links all five.
TEST_F(GaijiSetup, OlderOrUnknownSystemVersionLinksOnlyThreeFaces) {
    fontIn("win");
    for (std::optional<int> version : {std::optional<int>(5), std::optional<int>()}) {
        FakeEudc fake(win());
        fake.version = version;
        ScriptedDialogs dlg;
        B1::GaijiKakunin();
        const auto all = allWrites();
        EXPECT_EQ(writesOf(fake), std::vector<std::string>(all.begin(), all.begin() + 3));
    }
    FakeEudc modern(win());
    modern.version = 6;
    ScriptedDialogs dlg;
    B1::GaijiKakunin();
    EXPECT_EQ(writesOf(modern), allWrites());
}

// The copy comes first, then the switch-off, and only after these are the registry values written.
// Caption 37 is filled with the built-in text even though no message is shown.
TEST_F(GaijiSetup, FontOnlyInTheProgramFolderIsCopiedWithTheCharactersSwitchedOffFirst) {
    fontIn("prog");
    FakeEudc fake(win());
    ScriptedDialogs dlg;
    B1::GaijiKakunin();
    std::vector<std::string> expected{"copy " + B1::CurrentDirP + "tavoeudc.tte -> " + installed(), "enable 0",
                                      "open eudc/932"};
    for (const auto& w : allWrites()) expected.push_back(w);
    expected.push_back("close");
    expected.push_back("enable 1");
    EXPECT_EQ(fake.calls, expected);
    EXPECT_TRUE(fs::exists(installed()));
    EXPECT_EQ(B1::LanguageDataStr[37], "ＫＴ外字の登録が出来ませんでした。外字エディタで登録して下さい。");
}

// Both fonts are removed before each row, so the rows do not affect each other. In the last row,
// the missing font shows caption 35, and the failed switch-off and the failed final switch-on each
// show caption 37.
TEST_F(GaijiSetup, MessagesOfTheFailures) {
    struct Row {
        const char* what;
        bool fontInProgram;
        bool offOk, onOk, copyOk;
        std::string caption35, caption37;
        std::vector<std::string> messages;
    };
    const std::string builtIn35 = "tavoeudc.tteがありません。ＴＡＶＯを再インストールしてください。";
    const std::string builtIn37 = "ＫＴ外字の登録が出来ませんでした。外字エディタで登録して下さい。";
    const Row rows[] = {
        {"font missing in both folders: built-in text", false, true, true, true, "", "", {builtIn35}},
        {"font missing: the caption file's text", false, true, true, true, "外字なし", "", {"外字なし"}},
        {"switching off fails after the copy", true, false, true, true, "", "", {builtIn37}},
        {"switching on fails after the copy", true, true, false, true, "", "切替失敗", {"切替失敗"}},
        {"a failed copy is not reported by itself", true, true, true, false, "", "", {}},
        {"missing font, both switches fail", false, false, false, true, "", "", {builtIn35, builtIn37, builtIn37}},
    };
    for (const auto& row : rows) {
        fs::remove(tmp.path() / "prog" / "tavoeudc.tte");
        fs::remove(installed());
        if (row.fontInProgram) fontIn("prog");
        B1::LanguageDataStr = {};
        B1::LanguageDataStr[35] = row.caption35;
        B1::LanguageDataStr[37] = row.caption37;
        FakeEudc fake(win());
        fake.enableOffSucceeds = row.offOk;
        fake.enableOnSucceeds = row.onOk;
        fake.copySucceeds = row.copyOk;
        {
            ScriptedDialogs dlg;
            for (const auto& m : row.messages) dlg.expect(DialogKind::Plain, m);
            B1::GaijiKakunin();
        }
        // The values are written even when the font is missing, and the
        // characters are switched on at the end of every run.
        EXPECT_EQ(writesOf(fake), allWrites()) << row.what;
        EXPECT_EQ(fake.calls.back(), "enable 1") << row.what;
    }
}

// The font is already installed, so step 2 is skipped and caption 37 stays empty; the failed final
// switch-on then shows nothing.
TEST_F(GaijiSetup, FinalSwitchFailureWithoutCaption37ShowsNothingWhenTheFontWasInstalled) {
    fontIn("win");
    FakeEudc fake(win());
    fake.enableOnSucceeds = false;
    ScriptedDialogs dlg;  // any message fails the test
    B1::GaijiKakunin();
    EXPECT_EQ(fake.calls.back(), "enable 1");
    EXPECT_EQ(B1::LanguageDataStr[37], "");
}

// The failure message is the face's name, then its gap, then caption 37: a blank after the first
// two faces and nothing after the others. A failed face stays unset while the later faces are
// still written.
TEST_F(GaijiSetup, AValueThatCannotBeWrittenNamesItsFaceAndTheOthersGoOn) {
    fontIn("win");
    FakeEudc fake(win());
    fake.failingWrites = {"ＭＳ ゴシック", "メイリオ"};
    B1::LanguageDataStr[37] = "の登録に失敗";
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain, "ＭＳ ゴシック の登録に失敗");  // the first two faces: one blank
    dlg.expect(DialogKind::Plain, "メイリオの登録に失敗");        // the others: directly
    B1::GaijiKakunin();
    EXPECT_EQ(writesOf(fake), allWrites());
    EXPECT_EQ(fake.registry["eudc/932"].count("ＭＳ ゴシック"), 0u);
    EXPECT_EQ(fake.registry["eudc/932"]["Yu Gothic UI"], installed());
}

// The real service is redirected into the test folder through the XDG variables, and the font
// comes from the file that the build names in KEB32_GLYPH_FONT. The installed family must become
// the application font's first family.
TEST_F(GaijiSetup, OnThisSystemTheFontIsInstalledRecordedAndPutFirstInTheUiFonts) {
    // The user's folders point into the test's folder.
    const fs::path data = tmp.path() / "data", config = tmp.path() / "config";
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));
    fs::copy_file(KEB32_GLYPH_FONT, tmp.path() / "prog" / "tavoeudc.tte");
    {
        ScriptedDialogs dlg;
        B1::GaijiKakunin();
    }
    EXPECT_EQ(B1::CurrentWinDirStr, (data / "fonts").string() + "/");
    EXPECT_TRUE(fs::exists(data / "fonts" / "tavoeudc.tte"));
    std::ifstream conf(config / "KEB32" / "eudc.conf");
    const std::string text((std::istreambuf_iterator<char>(conf)), {});
    EXPECT_NE(text.find((data / "fonts" / "tavoeudc.tte").string()), std::string::npos) << text;
    EXPECT_EQ(platform::glyphFontFamily(), "TavoEUDC");
    EXPECT_EQ(QApplication::font().families().value(0).toStdString(), "TavoEUDC");
    // A second run finds everything in place: nothing to copy or write.
    const auto stamp = fs::last_write_time(config / "KEB32" / "eudc.conf");
    {
        ScriptedDialogs dlg;
        B1::GaijiKakunin();
    }
    // The unchanged modification time of the config file shows that the second run wrote nothing.
    EXPECT_EQ(fs::last_write_time(config / "KEB32" / "eudc.conf"), stamp);
    // The variables are cleared so that later tests see the user's own folders.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
}
