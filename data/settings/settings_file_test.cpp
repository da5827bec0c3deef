// The files the program folder starts with: the factory settings, read the
// way every program reads them, and the version text and common captions
// built beside them.
#include "shared/astro/captions.h"
#include "shared/astro/settings.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder as its current folder. It holds a copy of the factory
// settings named TavoKEB32.dat, plus sysKEB32 with the version text and the common captions.
// TearDown makes the old folder current again and deletes the temporary one.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "keb32-folder-XXXXXX").string();
        // mkdtemp fills in the six X characters of the template in place, so the template is kept
        // in a writable string and its buffer is passed.
        dir_ = ::mkdtemp(tmpl.data());
        fs::copy_file(KEB32_FACTORY_SETTINGS, dir_ / "TavoKEB32.dat");
        // Only the files read here: other tests may be saving into the
        // build's system folder while this one runs.
        const fs::path built = KEB32_BUILD_SYSDIR;
        fs::create_directories(dir_ / "sysKEB32" / "langu");
        fs::copy_file(built / "ktver.txt", dir_ / "sysKEB32" / "ktver.txt");
        fs::copy_file(built / "langu" / "KEB32common.jpn", dir_ / "sysKEB32" / "langu" / "KEB32common.jpn");
        // The folder is made current only once every file is in place, because the tests below
        // read and write by relative names such as "TavoKEB32.dat".
        fs::current_path(dir_);
    }
    void TearDown() override {
        // The previous folder is made current again before remove_all, so the process is never
        // left inside the folder being deleted.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    fs::path old_;
    fs::path dir_;
};

TEST_F(ProgramFolder, FactorySettingsReadAsTheDialogsFullReset) {
    astro::UtavoBaseSettei s;
    ASSERT_EQ(astro::TAVOsettei(s), 0);
    EXPECT_EQ(s.SYSTEMDAT, "sysKEB32\\");
    EXPECT_EQ(s.NATALDATA, "nat\\");
    EXPECT_EQ(s.EPHEMERIS, "eph\\TavoKEBephemeris.dat");
    EXPECT_EQ(s.OUTPUTDAT, "out\\");
    EXPECT_EQ(s.NATALMEMR, "0");
    EXPECT_EQ(s.DTIMEZOME, "+09:00");
    EXPECT_EQ(s.DTIMENAME, "JST");
    EXPECT_EQ(s.EQUINOXST, "2");
    EXPECT_EQ(s.LANGUAGES, "jpn");
    EXPECT_EQ(s.GCODEPAGE, "932");
    EXPECT_EQ(s.SEXCOLORmt, 0);
    EXPECT_EQ(s.SEXCOLORft, 0);
    EXPECT_EQ(s.SEXCOLORnt, 0);
    EXPECT_EQ(s.SEXCOLORct, 16777215);  // white
    EXPECT_EQ(s.SEXCOLORm, 16776960);   // aqua
    EXPECT_EQ(s.SEXCOLORf, 65535);      // yellow
    EXPECT_EQ(s.SEXCOLORn, 65280);      // lime
    EXPECT_EQ(s.SEXCOLORc, 0);
    EXPECT_EQ(s.ddu, 0.375);
    EXPECT_EQ(s.BUNTEN, 2);
    EXPECT_EQ(s.NATALMEMRint, 0);
}

TEST_F(ProgramFolder, FactoryFileIsWhatTheWriterWrites) {
    astro::UtavoBaseSettei s;
    ASSERT_EQ(astro::TAVOsettei(s), 0);
    astro::writeBasicSettings(s, "rewritten.dat");
    // Equal sizes are a first check that the writer reproduces the factory file's layout; the
    // field-by-field comparison follows after the rename.
    EXPECT_EQ(fs::file_size("rewritten.dat"), fs::file_size("TavoKEB32.dat"));
    astro::UtavoBaseSettei again;
    // The rename replaces the factory copy, so the second TAVOsettei reads exactly what
    // writeBasicSettings wrote, under the name it always reads.
    fs::rename("rewritten.dat", "TavoKEB32.dat");
    ASSERT_EQ(astro::TAVOsettei(again), 0);
    EXPECT_EQ(again, s);
}

TEST_F(ProgramFolder, CommonCaptionsAndVersionTextAreFoundThroughTheSettings) {
    astro::UtavoBaseSettei s;
    ASSERT_EQ(astro::TAVOsettei(s), 0);
    astro::CaptionTable table;
    // The caption file name is built from the settings just read, so a table read here also shows
    // that those settings lead to the copied sysKEB32 folder.
    ASSERT_EQ(astro::LanguageDataRead(astro::captionFileName(s, astro::kCommonCaptionStem), table), 0);
    EXPECT_EQ(table[24], "男性");
    EXPECT_EQ(table[25], "女性");
    EXPECT_EQ(table[26], "中性");
    const std::string version = astro::TAVOvarsion(s);
    // rfind with position 0 can only match at the start, so comparing its result with 0 is a
    // prefix test on the version text.
    EXPECT_EQ(version.rfind("KEB32 Ver.", 0), 0u) << version;
}

}  // namespace
