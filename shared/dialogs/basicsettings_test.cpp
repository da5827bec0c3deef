// The basic-settings dialog driven as a user drives it, in a program folder
// of its own built from the shipped system data.
#include "basicsettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "platform/controls.h"
#include "platform/filesystem.h"
#include "platform/testsupport/fake_eudc.h"
#include "platform/testsupport/layout_checks.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/exceptions.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"

namespace {

namespace fs = std::filesystem;
using namespace platform::test;
using dialogs::TForm92;
namespace A1 = dialogs::KEB32tavocommA1;
namespace B1 = dialogs::KEB32tavocommB1;

// Drives the basic-settings dialog as a user would, through ModalDriver and ScriptedDialogs, each
// test in a temporary program folder filled from the shipped system data. The tests then check the
// controls, the unit's globals in KEB32tavocommB1 and the exact bytes of TavoKEB32.dat. The
// fixture resets the unit's state before and after each test, because the working copy and the
// lists outlive one opening of the window. Saved files are read back with astro::TAVOsettei only
// after switching to the program folder. LanguageList and CheckEphemeris test the list reader and
// the range check without any window.
const std::string kShippedSysdir = KEB32_BASICSETTINGS_SYSDIR;

// One ephemeris block: integer 254 the date yyyymmdd, 255 the first day.
std::string block(std::int32_t date, std::int32_t day) {
    // A 1024-byte block of zeros seen as 256 little-endian 32-bit integers; only slots 254 and 255
    // get values, the two the range check reads.
    std::string bytes(1024, '\0');
    // Writes v least significant byte first into the four bytes of slot index; slot 254, for
    // example, spans bytes 1016 to 1019.
    const auto put = [&](int index, std::int32_t v) {
        for (int b = 0; b < 4; ++b)
            bytes[static_cast<std::size_t>(4 * index + b)] = static_cast<char>((v >> (8 * b)) & 0xFF);
    };
    put(254, date);
    put(255, day);
    return bytes;
}

// The parent folders are created first, so tests can write into eph/ or sysKEB32/ before those
// exist; the stream closes at the end of the statement.
void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readBytes(const fs::path& file) { return runtime::readFileBytes(file.string()); }

// Converts a label's or edit's QString text through platform::ss, so the tests can compare it with
// plain string literals.
std::string text(QLabel* l) { return platform::ss(l->text()); }
std::string text(QLineEdit* e) { return platform::ss(e->text()); }

// A program folder holding the shipped system data (language list, common
// captions, region texts); no settings file unless a test writes one.
class BasicSettingsDialog : public ::testing::Test {
protected:
    // ensureApplication comes first because the window's widgets need the Qt application; the old
    // current folder is kept because several tests change it and TearDown must put it back.
    void SetUp() override {
        ensureApplication();
        old_ = fs::current_path();
        program_ = dir_.path().string();
        // Only the language list and the Japanese common captions and region texts are copied, so
        // Natalpo.dat and any ephemeris file are absent unless a test writes them.
        fs::create_directories(program_ + "/sysKEB32/langu");
        fs::copy_file(kShippedSysdir + "/language.dat", program_ + "/sysKEB32/language.dat");
        for (const char* f : {"KEB32common.jpn", "KEB32timezone.jpn"})
            fs::copy_file(kShippedSysdir + "/langu/" + f, program_ + "/sysKEB32/langu/" + f);
        // The dialog takes its program folder from here, so every factory path comes out under the
        // temporary folder.
        platform::setProgramFolder(program_);
        // The glyph font is already installed: its set-up has nothing to say.
        writeBytes(fontFolder_ + "/tavoeudc.tte", "font");
        // The unit's state lives for the whole run; every test starts afresh.
        B1::resetUnitState();
    }
    // Clears the program folder, restores the current folder and resets the unit again, so the
    // next test finds the globals as they are when the library loads.
    void TearDown() override {
        platform::setProgramFolder("");
        fs::current_path(old_);
        B1::resetUnitState();
    }

    // A settings file naming this folder's system data and the given lines.
    void writeSettings(const std::string& extraLines) {
        // SYS points at the copied system data so the language list is found, and LAG and COP pick
        // its Japanese entry; lines end in CR LF, as the dialog writes them.
        writeBytes(program_ + "/TavoKEB32.dat",
                   "SYS=" + program_ + "/sysKEB32/\r\nLAG=jpn\r\nCOP=932\r\n" + extraLines);
    }

    // Opens the dialog, runs `action` in it and returns the caller's record.
    astro::UtavoBaseSettei open(const std::function<void(TForm92&)>& action) {
        // ModalDriver runs the action once the window named Form92 is shown modally; every action
        // here ends with a button that closes the window, so BasicTAVOSettei can return.
        ModalDriver windows;
        windows.expect("Form92", [&](platform::Form& f) { action(static_cast<TForm92&>(f)); });
        // A fresh caller record: the dialog changes only its EQUINOXST, so the tests read
        // everything else from the file or from Use92BaseSettei.
        astro::UtavoBaseSettei caller;
        EXPECT_TRUE(B1::BasicTAVOSettei(caller));
        return caller;
    }

    // dir_ is the program folder and fonts_ the glyph-font folder; fontFolder_ and eudc_ are
    // initialised after fonts_ because members are built in declaration order.
    runtime::testing::TempDir dir_;
    runtime::testing::TempDir fonts_;
    std::string fontFolder_ = fonts_.path().string();
    FakeEudc eudc_{fontFolder_};
    std::string program_;
    fs::path old_;
};

TEST_F(BasicSettingsDialog, FullResetThenSaveInAFreshFolderWritesTheFactorySettings) {
    ScriptedDialogs dlg;
    // No settings file: the system folder is empty, so the list is not found.
    dlg.expect(DialogKind::Plain,
               "指定されたにlanguage.datがありません。とりあえずの動作をさせるために起動フォルダを基準にシステム"
               "データの設定を初期化しますが、最初の使用や必要な場合は「ディレクトリ設定初期化」、続いて「設定保存」"
               "のボタンを使用してください。");
    // Button5 is the full reset, Button15 the save and Button10 the close.
    const astro::UtavoBaseSettei caller = open([&](TForm92& f) {
        clickButton(&f, "Button5");
        clickButton(&f, "Button15");
        EXPECT_EQ(f.Caption(), "ＶolarinＫＥＢの基本設定 Ver.12.00");
        clickButton(&f, "Button10");
    });
    // The caller's record gets EQUINOXST only; its SYSTEMDAT stays empty although the saved file
    // now names a system folder.
    EXPECT_EQ(caller.EQUINOXST, "2");
    EXPECT_EQ(caller.SYSTEMDAT, "");
    // The glyph font was set up as the window opened.
    EXPECT_EQ(B1::CurrentWinDirStr, fontFolder_ + "/");
    EXPECT_THAT(eudc_.calls, ::testing::Contains("enable 1"));

    // The expected file: four folders under the program folder, four colour pairs as numbers
    // right-aligned in 12 characters, equinox 2, zone +09:00 named JST, MEM=0 and the language.
    const std::string p = program_ + "/";
    const std::string expected = "SYS=" + p + "sysKEB32/\r\nNAT=" + p + "nat/\r\nEPH=" + p +
                                 "eph/TavoKEBephemeris.dat\r\nOUT=" + p +
                                 "out/\r\n"
                                 "SXM=    16776960\r\nSTM=           0\r\nSXF=       65535\r\nSTF=           0\r\n"
                                 "SXN=       65280\r\nSTN=           0\r\nSXC=           0\r\nSTC=    16777215\r\n"
                                 "EQX=2\r\nZNE=+09:00\r\nZNN=JST\r\nMEM=0\r\nLAG=jpn\r\nCOP=932\r\n";
    EXPECT_EQ(readBytes(program_ + "/TavoKEB32.dat"), expected);

    // The file read back must equal the working copy except for two fields the reader fills: ddu
    // is 9 / 24 = 0.375 for +09:00, and BUNTEN is expected as 2.
    fs::current_path(program_);
    astro::UtavoBaseSettei back;
    ASSERT_EQ(astro::TAVOsettei(back), 0);
    astro::UtavoBaseSettei stored = B1::Use92BaseSettei;
    stored.ddu = 0.375;
    stored.BUNTEN = 2;
    EXPECT_EQ(back, stored);
}

// A program starting on a settings file it cannot use says so once, by the
// file's full path and what is wrong with it, and goes on with the settings
// the full reset of the dialog saves; a missing file is left to the program
// (no message, the record as it was), a sound one is read.
TEST_F(BasicSettingsDialog, AtStartAFileThatCannotBeUsedIsReportedOnceAndTheFactorySettingsServe) {
    // The factory settings come from the dialog's own full reset and save, read back, so the
    // start-up fallback is compared with exactly what that reset writes.
    astro::UtavoBaseSettei factory;
    {
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Plain);  // no language list before the reset
        open([&](TForm92& f) {
            clickButton(&f, "Button5");
            clickButton(&f, "Button15");
            clickButton(&f, "Button10");
        });
        fs::current_path(program_);
        ASSERT_EQ(astro::TAVOsettei(factory), 0);
    }
    const std::string sound = readBytes(program_ + "/TavoKEB32.dat");
    const std::string full = program_ + "/TavoKEB32.dat";
    // what names the case in the trace, put lays the unusable thing at the settings path, and word
    // is the part of the message that says what is wrong with it.
    struct Case {
        const char* what;
        std::function<void()> put;
        const char* word;
    };
    const Case cases[] = {
        {"one long line", [&] { writeBytes(full, std::string(1 << 20, '9') + "\r\n"); }, "壊れています"},
        {"bytes of every value",
         [&] {
             std::string all;
             for (int i = 0; i < 1024; ++i) all += static_cast<char>(i);
             writeBytes(full, all);
         },
         "壊れています"},
        {"cut", [&] { writeBytes(full, sound.substr(0, sound.size() / 2)); }, "途中で切れています"},
        {"empty", [&] { writeBytes(full, ""); }, "は空です"},
        {"a folder", [&] { fs::create_directories(full + "/x"); }, "フォルダー"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(full.c_str(), 0600), 0); }, "名前付きパイプ"},
    };
    // remove_all also clears a folder or pipe left by the previous case, not only a file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(full);
        c.put();
        fs::current_path(program_);
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Plain);
        astro::UtavoBaseSettei settings;
        // LANGUAGES is set beforehand to show that an unusable file replaces the whole record,
        // language included, with the factory settings.
        settings.LANGUAGES = "eng";
        EXPECT_EQ(B1::readBasicSettingsAtStart(settings), 0);
        // Exactly one message, naming the file by its full path and its fault, and never the
        // wording used for a missing file.
        ASSERT_EQ(dlg.records().size(), 1u);
        const std::string& text = dlg.records()[0].text;
        EXPECT_NE(text.find(full), std::string::npos) << text;
        EXPECT_NE(text.find(c.word), std::string::npos) << text;
        EXPECT_EQ(text.find("見つかりません"), std::string::npos) << text;
        EXPECT_EQ(settings, factory);
    }
    // With no file the start returns 1 and leaves the record as it was; a sound file is then read
    // without any message.
    fs::remove_all(full);
    {
        ScriptedDialogs dlg;
        astro::UtavoBaseSettei settings;
        settings.LANGUAGES = "eng";
        EXPECT_EQ(B1::readBasicSettingsAtStart(settings), 1);
        EXPECT_EQ(settings.LANGUAGES, "eng");
        writeBytes(full, sound);
        EXPECT_EQ(B1::readBasicSettingsAtStart(settings), 0);
        EXPECT_EQ(settings, factory);
        EXPECT_TRUE(dlg.records().empty());
    }
}

TEST_F(BasicSettingsDialog, PictureOfTheWindowWithTheShippedCaptions) {
    // The shipped ephemeris fills the range label, so the picture shows every field with content.
    writeSettings(
        "ZNE=+09:00\r\nZNN=JST\r\nEQX=2\r\nMEM=1\r\nSXM=    16776960\r\nSXF=       65535\r\n"
        "SXN=       65280\r\nSTC=    16777215\r\nEPH=" +
        std::string(KEB32_BASICSETTINGS_EPHEMERIS) + "\r\n");
    // The picture is saved in the folder the test run started in, not in the temporary program
    // folder.
    const std::string picture = (old_ / "basicsettings.png").string();
    open([&](TForm92& f) {
        // Item 28 is +09:00; the window must be 735 by 381 pixels and clippedTexts, given
        // ComboBox2, must report no text.
        pickItem(&f, "ComboBox3", 28);
        const QPixmap shot = f.grab();
        EXPECT_EQ(shot.width(), 735);
        EXPECT_EQ(shot.height(), 381);
        EXPECT_TRUE(shot.save(QString::fromStdString(picture)));
        EXPECT_EQ(platform::test::clippedTexts(&f, {"ComboBox2"}), std::vector<std::string>{});
        clickButton(&f, "Button10");
    });
}

TEST_F(BasicSettingsDialog, StoredZoneSelectsItsItemOrPlusEightHoursAndShowsTheStoredName) {
    struct Case {
        const char* stored;
        const char* storedName;
        int item;
        const char* name;
    };
    // Item numbers: -12:00 is item 0, " 00:00" with its leading space item 14, +08:45 item 27,
    // +09:00 item 28 and +14:00 item 37, the last of 38; -02:00 is in no item and shows item 26,
    // +08:00.
    const Case cases[] = {
        {"+08:45", "XYZ", 27, "XYZ"},
        {"+09:00", "XYZ", 28, "XYZ"},
        {" 00:00", "XYZ", 14, "XYZ"},
        {"-02:00", "XYZ", 26, "XYZ"},
        {"-12:00", "XYZ", 0, "XYZ"},
        {"+14:00", "XYZ", 37, "XYZ"},
        // Without a stored name the zone's own is proposed.
        {"+09:00", "", 28, "JST"},
        {" 00:00", "", 14, "UTC"},
        {"+09:30", "", 29, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + c.storedName);
        writeSettings(std::string("ZNE=") + c.stored + "\r\nZNN=" + c.storedName + "\r\n");
        open([&](TForm92& f) {
            EXPECT_EQ(f.ComboBox3->currentIndex(), c.item);
            EXPECT_EQ(text(f.Edit5), c.name);
            // The working copy keeps the stored offset text even where item 26 stands in for it.
            EXPECT_EQ(B1::Use92BaseSettei.DTIMEZOME, c.stored);
            clickButton(&f, "Button10");
        });
    }
}

// A name typed for a zone the list proposes none for is kept through a
// reopening and a second save.
TEST_F(BasicSettingsDialog, ATypedZoneNameSurvivesReopeningAndSavingAgain) {
    // +09:30 is item 29 and proposes an empty name, so on the second opening ACST can only come
    // from the file, and the second save must not replace it with the empty proposal.
    writeSettings("ZNE=+09:00\r\nZNN=JST\r\n");
    open([&](TForm92& f) {
        pickItem(&f, "ComboBox3", 29);  // +09:30
        typeInto(&f, "Edit5", "ACST");
        clickButton(&f, "Button15");
        clickButton(&f, "Button10");
    });
    open([&](TForm92& f) {
        EXPECT_EQ(f.ComboBox3->currentIndex(), 29);
        EXPECT_EQ(text(f.Edit5), "ACST");
        clickButton(&f, "Button15");
        clickButton(&f, "Button10");
    });
    fs::current_path(program_);
    astro::UtavoBaseSettei back;
    ASSERT_EQ(astro::TAVOsettei(back), 0);
    EXPECT_EQ(back.DTIMEZOME, "+09:30");
    EXPECT_EQ(back.DTIMENAME, "ACST");
}

TEST_F(BasicSettingsDialog, ZoneStepsWrapAroundAndShowTheRegionText) {
    // -12:00 is item 0, so the step down (Button21) wraps to item 37 and the step up (Button22)
    // wraps back to 0, each step also setting the zone and region text.
    writeSettings("ZNE=-12:00\r\n");
    open([&](TForm92& f) {
        clickButton(&f, "Button21");
        EXPECT_EQ(f.ComboBox3->currentIndex(), 37);
        EXPECT_EQ(B1::Use92BaseSettei.DTIMEZOME, "+14:00");
        EXPECT_EQ(text(f.StaticText114), "ライン諸島（キリバス）");
        clickButton(&f, "Button22");
        EXPECT_EQ(f.ComboBox3->currentIndex(), 0);
        EXPECT_EQ(text(f.StaticText114), "ベーカー島、ハウランド島");

        // Typed text is no item: both steps start from item 0.
        f.ComboBox3->setCurrentIndex(20);
        f.ComboBox3->lineEdit()->setText("JST?");
        clickButton(&f, "Button22");
        EXPECT_EQ(f.ComboBox3->currentIndex(), 1);
        // Picking +09:00 sets the zone in the working copy and proposes that item's own name, JST.
        pickItem(&f, "ComboBox3", 28);
        EXPECT_EQ(B1::Use92BaseSettei.DTIMEZOME, "+09:00");
        EXPECT_EQ(text(f.Edit5), "JST");
        EXPECT_EQ(text(f.StaticText114), "日本、韓国、パラオ、ヤクーツク");
        clickButton(&f, "Button10");
    });
}

TEST_F(BasicSettingsDialog, SavingATypedZoneThatIsNoItemIsRefused) {
    // The stored name JST is replaced by a typed XST to show the typed name is saved along with
    // the zone.
    writeSettings("ZNE=+09:00\r\nZNN=JST\r\n");
    const std::string before = readBytes(program_ + "/TavoKEB32.dat");
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Warning, "地方時が一覧にありません。一覧から地方時を選んでから保存してください。");
    open([&](TForm92& f) {
        typeInto(&f, "Edit5", "XST");
        // +09:0 is the start of an item's text but not all of it, so the save is refused with the
        // warning and the file keeps its bytes.
        f.ComboBox3->lineEdit()->setText("+09:0");
        clickButton(&f, "Button15");
        EXPECT_EQ(readBytes(program_ + "/TavoKEB32.dat"), before);

        // The exact text of an item counts as that item.
        f.ComboBox3->lineEdit()->setText("+05:30");
        clickButton(&f, "Button15");
        clickButton(&f, "Button10");
    });
    // ddu is the zone offset as a fraction of a day: 5.5 hours / 24.
    fs::current_path(program_);
    astro::UtavoBaseSettei back;
    ASSERT_EQ(astro::TAVOsettei(back), 0);
    EXPECT_EQ(back.DTIMEZOME, "+05:30");
    EXPECT_EQ(back.DTIMENAME, "XST");
    EXPECT_DOUBLE_EQ(back.ddu, 5.5 / 24);
}

TEST_F(BasicSettingsDialog, CloseTakesTheControlsWithoutWritingAndCancelKeepsHandlerChanges) {
    // EQX=5 matches no item of ComboBox1, so it shows -1; MEM=0 shows 記憶 and Button6 switches it
    // to 忘却.
    writeSettings("EQX=5\r\nMEM=0\r\n");
    const std::string before = readBytes(program_ + "/TavoKEB32.dat");
    open([&](TForm92& f) {
        EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
        EXPECT_EQ(text(f.StaticText102), "記憶");
        clickButton(&f, "Button6");
        EXPECT_EQ(text(f.StaticText102), "忘却");
        clickButton(&f, "Button11");
    });
    // Button11 writes nothing but the working copy keeps what the handlers did: NATALMEMR 1 from
    // the toggle, and EQUINOXST 2.
    EXPECT_EQ(readBytes(program_ + "/TavoKEB32.dat"), before);
    EXPECT_EQ(B1::Use92BaseSettei.EQUINOXST, "2");
    EXPECT_EQ(B1::Use92BaseSettei.NATALMEMR, "1");

    // Reopening reads the file again, so ComboBox1 is back at -1; Button10 then takes item 4 into
    // EQUINOXST but, like Button11, leaves the file as it was.
    open([&](TForm92& f) {
        EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
        pickItem(&f, "ComboBox1", 4);
        clickButton(&f, "Button10");
    });
    EXPECT_EQ(B1::Use92BaseSettei.EQUINOXST, "4");
    EXPECT_EQ(readBytes(program_ + "/TavoKEB32.dat"), before);
}

TEST_F(BasicSettingsDialog, RangeOfTheShippedEphemerisFileIsShown) {
    writeSettings(std::string("EPH=") + KEB32_BASICSETTINGS_EPHEMERIS + "\r\n");
    open([&](TForm92& f) {
        // The generator's test file covers 1899-12-01 to 2101-01-26: its first
        // block starts on the first day, its last ten-day block on 2101-01-16.
        EXPECT_EQ(text(f.StaticText104), "18991201 ～ 21010116");
        clickButton(&f, "Button10");
    });
    // fastj and lastj hold the first day of the first and the last block, as modified Julian days.
    EXPECT_EQ(B1::fastj, 14989);
    EXPECT_EQ(B1::lastj, 88449);
}

TEST_F(BasicSettingsDialog, DamagedEphemerisOrUnreadableListFilesStillOpen) {
    // 1000 bytes is no whole number of 1024-byte blocks, so this ephemeris is damaged and its
    // range label shows ?.
    writeBytes(program_ + "/eph/short.dat", std::string(1000, 'x'));
    writeSettings("EPH=" + program_ + "/eph/short.dat\r\n");
    // List files whose reading fails (reading this file at offset 0 gives EIO).
    for (const char* list : {"language.dat", "langu/KEB32timezone.jpn"}) {
        fs::remove(program_ + "/sysKEB32/" + list);
        fs::create_symlink("/proc/self/mem", program_ + "/sysKEB32/" + list);
    }
    ScriptedDialogs dlg;
    // Two error messages are expected while the window opens, and it must still open.
    dlg.expect(DialogKind::Error);
    dlg.expect(DialogKind::Error);
    open([&](TForm92& f) {
        EXPECT_EQ(text(f.StaticText104), "?");
        // The unreadable language list leaves the single fallback entry, shown with code page 932
        // and code jpn.
        EXPECT_EQ(f.ComboBox2->count(), 1);
        EXPECT_EQ(platform::ss(f.ComboBox2->itemText(0)), "日本語");
        EXPECT_EQ(text(f.StaticText103), "No.= 932    \".jpn\"");

        // Choosing a damaged file reports it and keeps the previous choice.
        writeBytes(program_ + "/eph/empty.dat", "");
        dlg.expect(DialogKind::OpenFile).chooseFile(program_ + "/eph/empty.dat");
        dlg.expect(DialogKind::Error);
        clickButton(&f, "Button3");
        // EPHEMERIS still names short.dat, not the empty file just refused.
        EXPECT_EQ(B1::Use92BaseSettei.EPHEMERIS, program_ + "/eph/short.dat");
        clickButton(&f, "Button10");
    });
}

TEST_F(BasicSettingsDialog, ChoosingAnEphemerisFileShowsItsRangeOrAsksForAnother) {
    // Three blocks ten days apart; the range comes from the first and the third.
    writeBytes(program_ + "/eph/three.dat", block(20000101, 51544) + block(20000111, 51554) + block(20000121, 51564));
    writeSettings("");
    ScriptedDialogs dlg;
    open([&](TForm92& f) {
        // With no EPH line the range label shows zeros, written with spaces around the sign, while
        // a range found after choosing a file is written without them.
        EXPECT_EQ(text(f.StaticText104), "00000000 ～ 00000000");
        dlg.expect(DialogKind::OpenFile).chooseFile(program_ + "/eph/three.dat");
        clickButton(&f, "Button3");
        EXPECT_EQ(text(f.StaticText104), "20000101～20000121");
        EXPECT_EQ(text(f.Edit3), program_ + "/eph/three.dat");
        EXPECT_EQ(B1::lastj, 51564);

        // A missing file gives the plain message and a ? range, yet unlike a damaged one it is
        // still taken as the choice.
        dlg.expect(DialogKind::OpenFile).chooseFile(program_ + "/eph/none.dat");
        dlg.expect(DialogKind::Plain, "天文暦ファイルが開けません。");
        clickButton(&f, "Button3");
        EXPECT_EQ(text(f.StaticText104), "?");
        EXPECT_EQ(B1::Use92BaseSettei.EPHEMERIS, program_ + "/eph/none.dat");
        clickButton(&f, "Button10");
    });
    // The first recorded dialog is the picker: its filter and its empty start folder.
    EXPECT_EQ(dlg.records()[0].file.filter, "天文暦ファイル名|*.dat");
    EXPECT_EQ(dlg.records()[0].file.initialDir, "");
}

TEST_F(BasicSettingsDialog, FolderResetProposesTheLastEphemerisNameThatExists) {
    struct Case {
        std::vector<const char*> present;
        const char* proposed;
    };
    // Button20 proposes, of the names checked in the order K, W, plain, the last one present in
    // eph/, and the plain name when none is there.
    const Case cases[] = {
        {{"tavoephemerisK.dat", "tavoephemerisW.dat", "tavoephemeris.dat"}, "tavoephemeris.dat"},
        {{"tavoephemerisK.dat", "tavoephemerisW.dat"}, "tavoephemerisW.dat"},
        {{"tavoephemerisK.dat"}, "tavoephemerisK.dat"},
        {{}, "tavoephemeris.dat"},
    };
    writeSettings("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        // Each case starts from an empty eph folder so files of the previous case do not count.
        fs::remove_all(program_ + "/eph");
        for (const char* name : c.present) writeBytes(program_ + "/eph/" + name, block(20000101, 51544));
        open([&](TForm92& f) {
            clickButton(&f, "Button20");
            EXPECT_EQ(text(f.Edit3), program_ + "/eph/" + c.proposed);
            EXPECT_EQ(text(f.Edit1), program_ + "/sysKEB32/");
            EXPECT_EQ(text(f.Edit2), program_ + "/nat/");
            EXPECT_EQ(text(f.Edit4), program_ + "/out/");
            clickButton(&f, "Button10");
        });
    }
}

TEST_F(BasicSettingsDialog, LanguageChangeRecaptionsTheDialog) {
    // A two-language list whose first name is given as raw bytes, with codes jpn and eng and code
    // pages 932 and 1252.
    writeBytes(program_ + "/sysKEB32/language.dat",
               "\x93\xFA\x96\x7B\x8C\xEA\r\njpn\r\n932\r\nEnglish\r\neng\r\n1252\r\n");
    // A caption line: the number as three digits with leading zeros, filled with spaces to 40
    // characters, then the text; 10 gives "010", 37 spaces and "Basic settings".
    const auto captionLine = [](int n, const std::string& t) {
        std::string line = (n < 10 ? "00" : "0") + std::to_string(n);
        line.resize(40, ' ');
        return line + t + "\r\n";
    };
    writeBytes(program_ + "/sysKEB32/langu/KEB32common.eng",
               captionLine(10, "Basic settings") + captionLine(33, "Save") + captionLine(17, "Time zone"));
    // Both female colours are stored as zero here, so the language change can be seen filling
    // them.
    writeSettings("SXF=           0\r\nSTF=           0\r\n");
    open([&](TForm92& f) {
        EXPECT_EQ(f.Caption(), "ＶolarinＫＥＢの基本設定 Ver.12.00");
        EXPECT_EQ(platform::ss(f.Button15->text()), "設定保存");
        // Selecting item 1 reads the English captions into the title, the save button and the zone
        // label, and takes eng and 1252 into the working copy.
        pickItem(&f, "ComboBox2", 1);
        EXPECT_EQ(f.Caption(), "Basic settings Ver.12.00");
        EXPECT_EQ(platform::ss(f.Button15->text()), "Save");
        EXPECT_EQ(text(f.StaticText7), "Time zone");
        EXPECT_EQ(text(f.StaticText103), "No.= 1252    \".eng\"");
        EXPECT_EQ(B1::Use92BaseSettei.LANGUAGES, "eng");
        EXPECT_EQ(B1::Use92BaseSettei.GCODEPAGE, "1252");
        // Both female colours black: the factory colours are put in.
        EXPECT_EQ(B1::Use92BaseSettei.SEXCOLORf, 65535);
        EXPECT_EQ(B1::Use92BaseSettei.SEXCOLORct, 16777215);
        clickButton(&f, "Button10");
    });
}

TEST_F(BasicSettingsDialog, ColourButtonsChangeTheFieldsAndTheSamples) {
    writeSettings("SXM=    16776960\r\nSTN=           0\r\n");
    ScriptedDialogs dlg;
    // The three colour pickers answer in order: Button9 gets 0x0000FF, Button18 gets 0x123456 and
    // Button14's picker is cancelled.
    dlg.expect(DialogKind::Colour).chooseColour(0x0000FF);
    dlg.expect(DialogKind::Colour).chooseColour(0x123456);
    dlg.expect(DialogKind::Colour).cancel();
    open([&](TForm92& f) {
        clickButton(&f, "Button9");
        clickButton(&f, "Button18");
        clickButton(&f, "Button14");
        EXPECT_EQ(B1::Use92BaseSettei.SEXCOLORm, 0x0000FF);
        EXPECT_EQ(B1::Use92BaseSettei.SEXCOLORnt, 0x123456);
        // Colours are kept with red in the lowest byte: 0x0000FF shows as red 255, and 0x123456 as
        // red 0x56, green 0x34 and blue 0x12.
        EXPECT_EQ(f.StaticText110->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_EQ(f.StaticText112->palette().color(QPalette::WindowText), QColor(0x56, 0x34, 0x12));
        // After Button7 both fields hold 16776960 and 0 again, values that the file and the
        // factory settings both give them.
        clickButton(&f, "Button7");
        EXPECT_EQ(B1::Use92BaseSettei.SEXCOLORm, 16776960);
        EXPECT_EQ(B1::Use92BaseSettei.SEXCOLORnt, 0);
        clickButton(&f, "Button10");
    });
}

TEST_F(BasicSettingsDialog, ChoosingASystemFolderReadsItsLanguageListAndCaptions) {
    writeSettings("");
    const std::string other = program_ + "/other";
    fs::create_directories(other);
    ScriptedDialogs dlg;
    // Button1's picker returns a Natalpo.dat in a folder with no language list, so the plain
    // message follows and the list keeps its one fallback entry.
    dlg.expect(DialogKind::OpenFile).chooseFile(other + "/Natalpo.dat");
    dlg.expect(DialogKind::Plain, "システムデータに言語設定用ファイルが見つかりませんでした。設定を確認してください。");
    dlg.expect(DialogKind::OpenFile).cancel();
    open([&](TForm92& f) {
        clickButton(&f, "Button1");
        // Edit1 gets the chosen file's folder with a trailing slash.
        EXPECT_EQ(text(f.Edit1), other + "/");
        EXPECT_EQ(f.ComboBox2->count(), 1);
        clickButton(&f, "Button2");
        clickButton(&f, "Button10");
    });
    EXPECT_EQ(dlg.records()[0].file.fileName, "Natalpo.dat");
    EXPECT_EQ(dlg.records()[0].file.filter, "システムデータ|Natalpo.dat");
    // The third record is Button2's cancelled picker, whose proposed file name is "0".
    EXPECT_EQ(dlg.records()[2].file.fileName, "0");
}

TEST_F(BasicSettingsDialog, RelativeFoldersShowWithSlashesAndKeepTheirStoredForm) {
    // Relative folders with backslashes, as a settings file may store them.
    writeBytes(program_ + "/TavoKEB32.dat",
               "SYS=sysKEB32\\\r\nNAT=nat\\\r\nEPH=eph\\tavoephemeris.dat\r\nOUT=out\\\r\nLAG=jpn\r\nCOP=932\r\n");
    ScriptedDialogs dlg;
    // What Qt's picker gives: the host's full path of the file chosen.
    dlg.expect(DialogKind::OpenFile).chooseFile(program_ + "/sysKEB32/Natalpo.dat");
    dlg.expect(DialogKind::OpenFile).chooseFile(program_ + "/nat2/0");
    open([&](TForm92& f) {
        // Shown with slashes, yet kept in their stored form for saving unless a picker or typing
        // changes the place.
        EXPECT_EQ(text(f.Edit1), "sysKEB32/");
        EXPECT_EQ(text(f.Edit2), "nat/");
        EXPECT_EQ(text(f.Edit3), "eph/tavoephemeris.dat");
        EXPECT_EQ(text(f.Edit4), "out/");
        clickButton(&f, "Button1");
        EXPECT_EQ(text(f.Edit1), "sysKEB32/");
        EXPECT_EQ(f.ComboBox2->count(), 1);  // the shipped list, read from the relative folder
        clickButton(&f, "Button2");
        // A folder from Button2's picker shows without a trailing slash and is saved with one.
        EXPECT_EQ(text(f.Edit2), program_ + "/nat2");
        f.Edit4->setText("./out/");  // typed anew: the same place
        clickButton(&f, "Button15");
        clickButton(&f, "Button10");
    });
    // The pickers start in the stored folders; the platform's picker finds them.
    EXPECT_EQ(dlg.records()[0].file.initialDir, "sysKEB32\\");
    EXPECT_EQ(dlg.records()[1].file.initialDir, "nat\\");
    EXPECT_THAT(readBytes(program_ + "/TavoKEB32.dat"),
                ::testing::StartsWith("SYS=sysKEB32\\\r\nNAT=" + program_ +
                                      "/nat2/\r\nEPH=eph\\tavoephemeris.dat\r\nOUT=out\\\r\n"));
}

TEST_F(BasicSettingsDialog, SaveFailureNamesTheProgramFolder) {
    writeSettings("");
    // The first opening fills Use92BaseSettei; a folder then stands where the file goes, so
    // SetteiWrite cannot write it, and the message quotes the program folder without a trailing
    // slash.
    open([&](TForm92& f) { clickButton(&f, "Button10"); });
    fs::remove(program_ + "/TavoKEB32.dat");
    fs::create_directories(program_ + "/TavoKEB32.dat/x");
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain, "\"" + program_ + "\" に設定ファイルを書き込めませんでした。");
    B1::SetteiWrite();
}

TEST_F(BasicSettingsDialog, SettingsCheckReportsAMissingPlaceFileAndEphemeris) {
    writeSettings("EPH=" + program_ + "/eph/none.dat\r\n");
    open([&](TForm92& f) { clickButton(&f, "Button10"); });
    ScriptedDialogs dlg;
    // The copied system data has no Natalpo.dat, so the check moves SYSTEMDAT to the program
    // folder's sys/ and reports it, then reports the missing ephemeris.
    dlg.expect(DialogKind::Plain,
               "\"" + program_ + "/sys/\" にNatalpo.datがありません。システムデータの設定を確認してください。");
    dlg.expect(DialogKind::Plain, "\"" + program_ + "/eph/none.dat\" 天文暦ファイルが開けません。");
    B1::SetteiKakunin();
    EXPECT_EQ(B1::Use92BaseSettei.SYSTEMDAT, program_ + "/sys/");

    // With both files present the second check has nothing to report and SYSTEMDAT stays sys/.
    writeBytes(program_ + "/sys/Natalpo.dat", "135.0,35.0,x,\r\n");
    writeBytes(program_ + "/eph/none.dat", block(20000101, 51544));
    B1::SetteiKakunin();
    EXPECT_EQ(B1::Use92BaseSettei.SYSTEMDAT, program_ + "/sys/");
}

class LanguageList : public ::testing::Test {
protected:
    // Only a program folder, CurrentDir and an empty sys/ folder: no window is opened and the unit
    // is not reset.
    void SetUp() override {
        old_ = fs::current_path();
        platform::setProgramFolder(dir_.path().string());
        B1::CurrentDir = dir_.path().string();
        settings_.SYSTEMDAT = (dir_.path() / "sys").string() + "/";
        fs::create_directories(settings_.SYSTEMDAT);
    }
    void TearDown() override {
        platform::setProgramFolder("");
        // LanguageRead leaves the current folder at CurrentDir, so it is put back here.
        fs::current_path(old_);
    }
    runtime::testing::TempDir dir_;
    astro::UtavoBaseSettei settings_;
    fs::path old_;
};

TEST_F(LanguageList, KeepsElevenLanguagesAndFillsAnIncompleteLastOne) {
    std::string list;
    // Twelve entries, of which only the first eleven are kept: entry 10 lands at slots 10, 21 and
    // 32 and L11 is dropped.
    for (int k = 0; k < 12; ++k)
        list += "L" + std::to_string(k) + "\r\nc" + std::to_string(k) + "\r\n" + std::to_string(900 + k) + "\r\n";
    writeBytes(settings_.SYSTEMDAT + "language.dat", list);
    EXPECT_EQ(B1::LanguageRead(settings_), 0);
    EXPECT_EQ(B1::MaxLanguageDataNumber, 11);
    EXPECT_EQ(A1::languageData[10], "L10");
    EXPECT_EQ(A1::languageData[21], "c10");
    EXPECT_EQ(A1::languageData[32], "910");
    EXPECT_EQ(fs::current_path(), dir_.path());

    // A second entry without a code page still counts, and its code-page slot 23 is left empty.
    writeBytes(settings_.SYSTEMDAT + "language.dat", "A\r\na\r\n1\r\nB\r\nb\r\n");
    EXPECT_EQ(B1::LanguageRead(settings_), 0);
    EXPECT_EQ(B1::MaxLanguageDataNumber, 2);
    EXPECT_EQ(A1::languageData[12], "b");
    EXPECT_EQ(A1::languageData[23], "");

    // A missing list returns 1 and puts the single Japanese entry in place.
    fs::remove(settings_.SYSTEMDAT + "language.dat");
    EXPECT_EQ(B1::LanguageRead(settings_), 1);
    EXPECT_EQ(B1::MaxLanguageDataNumber, 1);
    EXPECT_EQ(A1::languageData[0], "日本語");
    EXPECT_EQ(A1::languageData[11], "jpn");
    EXPECT_EQ(A1::languageData[22], "932");
}

TEST(CheckEphemeris, ReadsTheFirstAndLastWholeBlock) {
    runtime::testing::TempDir dir;
    const std::string file = dir / "e.dat";
    double firstDay = 7, lastDay = 7, firstDate = 7, lastDate = 7;
    // A missing file returns 1 and leaves all four values at 7.
    EXPECT_EQ(B1::checkEphemeris(file, firstDay, lastDay, firstDate, lastDate), 1);
    EXPECT_EQ(firstDay, 7);
    EXPECT_EQ(lastDate, 7);

    const std::string three = block(20991014, 87990) + block(20991024, 88000) + block(20991103, 88010);
    // Damaged files: empty, one byte short of a block, three blocks and a tail, and a second block
    // of zeros whose header does not fit its place.
    const std::string damaged[] = {std::string(), std::string(1023, 'x'), three + "tail",
                                   block(20991014, 87990) + std::string(1024, '\0')};
    for (const std::string& bytes : damaged) {
        writeBytes(file, bytes);
        EXPECT_THROW(B1::checkEphemeris(file, firstDay, lastDay, firstDate, lastDate), runtime::EInOutError);
    }

    // Three whole blocks: the dates and first days come from the first and the third.
    writeBytes(file, three);
    EXPECT_EQ(B1::checkEphemeris(file, firstDay, lastDay, firstDate, lastDate), 0);
    EXPECT_EQ(firstDate, 20991014);
    EXPECT_EQ(firstDay, 87990);
    EXPECT_EQ(lastDate, 20991103);
    EXPECT_EQ(lastDay, 88010);
}

}  // namespace
