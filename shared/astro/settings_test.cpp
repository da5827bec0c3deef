#include "settings.h"

#include "runtime/exceptions.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using astro::UtavoBaseSettei;

// Runs each test in a fresh temporary folder made current.
class BasicSettings : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "keb32-settings-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data());
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    static void putFile(const std::string& bytes, const std::string& name = "TavoKEB32.dat") {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string getFile(const std::string& name = "TavoKEB32.dat") {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A record with a value in every field, to show which fields a read changes.
    static UtavoBaseSettei filled() {
        UtavoBaseSettei s;
        s.SYSTEMDAT = "old\\";
        s.NATALDATA = "nat\\";
        s.EPHEMERIS = "e.dat";
        s.OUTPUTDAT = "out\\";
        s.NATALMEMR = "0";
        s.DTIMEZOME = "+01:00";
        s.DTIMENAME = "CET";
        s.EQUINOXST = "1";
        s.LANGUAGES = "eng";
        s.GCODEPAGE = "1252";
        s.SEXCOLORmt = 1;
        s.SEXCOLORft = 2;
        s.SEXCOLORnt = 3;
        s.SEXCOLORct = 4;
        s.SEXCOLORm = 5;
        s.SEXCOLORf = 6;
        s.SEXCOLORn = 7;
        s.SEXCOLORc = 8;
        s.ddu = 1.0 / 24.0;
        s.BUNTEN = 1;
        s.NATALMEMRint = 0;
        return s;
    }
    fs::path old_;
    fs::path dir_;
};

TEST_F(BasicSettings, MissingFileGivesOneAndLeavesTheRecord) {
    UtavoBaseSettei s = filled();
    EXPECT_EQ(astro::TAVOsettei(s), 1);
    EXPECT_EQ(s, filled());
}

TEST_F(BasicSettings, EmptyFileGivesZeroAndChangesNothing) {
    putFile("");
    UtavoBaseSettei s = filled();
    EXPECT_EQ(astro::TAVOsettei(s), 0);
    EXPECT_EQ(s, filled());
}

TEST_F(BasicSettings, SysLineAloneGetsADelimiterAndLeavesTheOtherFields) {
    putFile("SYS=C:\\KEB32\\sysKEB32\r\n");
    UtavoBaseSettei s = filled();
    EXPECT_EQ(astro::TAVOsettei(s), 0);
    UtavoBaseSettei expected = filled();
    expected.SYSTEMDAT = "C:\\KEB32\\sysKEB32\\";
    EXPECT_EQ(s, expected);
}

TEST_F(BasicSettings, FoldersEndInADelimiter) {
    putFile("SYS=sys/\nNAT=/home/u/nat\nOUT=out\\\nEPH=eph\\a.dat\n");
    UtavoBaseSettei s;
    ASSERT_EQ(astro::TAVOsettei(s), 0);
    EXPECT_EQ(s.SYSTEMDAT, "sys/");
    EXPECT_EQ(s.NATALDATA, "/home/u/nat/");
    EXPECT_EQ(s.OUTPUTDAT, "out\\");
    EXPECT_EQ(s.EPHEMERIS, "eph\\a.dat");  // a file path gets none
}

TEST_F(BasicSettings, CrLfLfAndCrLineEndsReadAlike) {
    UtavoBaseSettei expected;
    putFile("SYS=sys\\\r\nNAT=nat\\\r\nZNE=+09:00\r\nZNN=JST\r\n");
    ASSERT_EQ(astro::TAVOsettei(expected), 0);
    ASSERT_EQ(expected.DTIMENAME, "JST");
    for (const char* end : {"\n", "\r"}) {
        putFile(std::string("SYS=sys\\") + end + "NAT=nat\\" + end + "ZNE=+09:00" + end + "ZNN=JST" + end);
        UtavoBaseSettei s;
        EXPECT_EQ(astro::TAVOsettei(s), 0);
        EXPECT_EQ(s, expected) << (end[0] == '\r' ? "CR" : "LF");
    }
}

TEST_F(BasicSettings, EquinoxValueGivesThePositionMode) {
    const struct {
        const char* value;
        const char* text;
        int bunten;
    } cases[] = {
        {"7", "2", 2},     {"5", "5", 5}, {"-3", "-3", 3},   {"abc", "abc", 0},
        {"258", "258", 2}, {"0", "0", 0}, {" 4 ", " 4 ", 4}, {"", "", 0},
    };
    for (const auto& c : cases) {
        putFile(std::string("EQX=") + c.value + "\r\n");
        UtavoBaseSettei s = filled();
        ASSERT_EQ(astro::TAVOsettei(s), 0);
        EXPECT_EQ(s.EQUINOXST, c.text) << c.value;
        EXPECT_EQ(s.BUNTEN, c.bunten) << c.value;
    }
}

TEST_F(BasicSettings, ZoneTextGivesTheOffsetInDays) {
    const struct {
        const char* value;
        double ddu;
    } cases[] = {
        {"+09:00", 0.375},       {"-09:30", -9.5 / 24.0}, {" 00:00", 0.0},
        {"+05:45", 5.75 / 24.0}, {"9:00", 0.0},  // no sign character: bytes 6-7 are ":0", 9-10 empty
        {"+xx:yy", 0.0},
    };
    for (const auto& c : cases) {
        putFile(std::string("ZNE=") + c.value + "\r\n");
        UtavoBaseSettei s = filled();
        ASSERT_EQ(astro::TAVOsettei(s), 0);
        EXPECT_EQ(s.DTIMEZOME, c.value);
        EXPECT_NEAR(s.ddu, c.ddu, 1e-15) << c.value;
    }
}

TEST_F(BasicSettings, ColoursAreReadFromByteNine) {
    putFile("SXM=    16776960\r\nSXF=16776960\r\nSTC=    16777215\r\nSTN=       x\r\n");
    UtavoBaseSettei s = filled();
    ASSERT_EQ(astro::TAVOsettei(s), 0);
    EXPECT_EQ(s.SEXCOLORm, 16776960);
    EXPECT_EQ(s.SEXCOLORf, 6960);  // written without the blanks: only the last digits are read
    EXPECT_EQ(s.SEXCOLORct, 16777215);
    EXPECT_EQ(s.SEXCOLORnt, 0);
    EXPECT_EQ(s.SEXCOLORn, 7);  // not in the file
}

TEST_F(BasicSettings, MemoryFlagKeepsItsLowEightBits) {
    const struct {
        const char* value;
        int flag;
    } cases[] = {{"1", 1}, {"0", 0}, {"-1", 255}, {"257", 1}, {"yes", 0}};
    for (const auto& c : cases) {
        putFile(std::string("MEM=") + c.value + "\n");
        UtavoBaseSettei s = filled();
        ASSERT_EQ(astro::TAVOsettei(s), 0);
        EXPECT_EQ(s.NATALMEMR, c.value);
        EXPECT_EQ(s.NATALMEMRint, c.flag) << c.value;
    }
}

TEST_F(BasicSettings, LaterLineWinsAndUnknownKeysAreSkipped) {
    putFile("LAG=eng\r\nlag=xxx\r\nLAG =yyy\r\nLA\r\n\r\nZZZ=1\r\nLAG=jpn\r\nCOP=932\r\n");
    UtavoBaseSettei s = filled();
    ASSERT_EQ(astro::TAVOsettei(s), 0);
    UtavoBaseSettei expected = filled();
    expected.LANGUAGES = "jpn";
    expected.GCODEPAGE = "932";
    EXPECT_EQ(s, expected);
}

TEST_F(BasicSettings, LongValuesAreCutByBytesOrByCharacters) {
    std::string kana;
    for (int i = 0; i < 300; ++i) kana += "\x82\xA0";  // "あ" in CP932
    putFile("NAT=" + std::string(300, 'n') + "\r\nSYS=" + kana + "\r\nZNN=" + kana + "\r\n");
    UtavoBaseSettei s;
    ASSERT_EQ(astro::TAVOsettei(s), 0);
    EXPECT_EQ(s.NATALDATA, std::string(255, 'n') + "\\");
    std::string a255;
    for (int i = 0; i < 255; ++i) a255 += "あ";
    EXPECT_EQ(s.SYSTEMDAT, a255 + "\\");        // 255 characters
    EXPECT_EQ(s.DTIMENAME.rfind("あ", 0), 0u);  // 255 bytes: 127 characters and half of one
    EXPECT_EQ(s.DTIMENAME.substr(0, 127 * 3), a255.substr(0, 127 * 3));
    EXPECT_EQ(s.DTIMENAME.find("あ", 127 * 3), std::string::npos);
}

TEST_F(BasicSettings, JapaneseTextsAreReadFromShiftJis) {
    putFile("ZNN=\x93\xFA\x96\x7B\r\nNAT=C:\\\x83\x66\x81\x5B\x83\x5E\r\n");
    UtavoBaseSettei s;
    ASSERT_EQ(astro::TAVOsettei(s), 0);
    EXPECT_EQ(s.DTIMENAME, "日本");
    EXPECT_EQ(s.NATALDATA, "C:\\データ\\");
}

UtavoBaseSettei factory() {
    UtavoBaseSettei s;
    s.SYSTEMDAT = "C:\\KEB32\\sysKEB32\\";
    s.NATALDATA = "C:\\KEB32\\nat\\";
    s.EPHEMERIS = "C:\\KEB32\\eph\\TavoKEBephemeris.dat";
    s.OUTPUTDAT = "C:\\KEB32\\out\\";
    s.NATALMEMR = "0";
    s.DTIMEZOME = "+09:00";
    s.DTIMENAME = "JST";
    s.EQUINOXST = "2";
    s.LANGUAGES = "jpn";
    s.GCODEPAGE = "932";
    s.SEXCOLORct = 16777215;
    s.SEXCOLORm = 16776960;
    s.SEXCOLORf = 65535;
    s.SEXCOLORn = 65280;
    return s;
}

TEST_F(BasicSettings, WriterProducesTheEighteenLineLayout) {
    astro::writeBasicSettings(factory());
    EXPECT_EQ(getFile(),
              "SYS=C:\\KEB32\\sysKEB32\\\r\n"
              "NAT=C:\\KEB32\\nat\\\r\n"
              "EPH=C:\\KEB32\\eph\\TavoKEBephemeris.dat\r\n"
              "OUT=C:\\KEB32\\out\\\r\n"
              "SXM=    16776960\r\n"
              "STM=           0\r\n"
              "SXF=       65535\r\n"
              "STF=           0\r\n"
              "SXN=       65280\r\n"
              "STN=           0\r\n"
              "SXC=           0\r\n"
              "STC=    16777215\r\n"
              "EQX=2\r\n"
              "ZNE=+09:00\r\n"
              "ZNN=JST\r\n"
              "MEM=0\r\n"
              "LAG=jpn\r\n"
              "COP=932\r\n");
}

TEST_F(BasicSettings, WrittenSettingsReadBack) {
    UtavoBaseSettei written = factory();
    written.DTIMENAME = "日本標準時";
    written.NATALDATA = "/home/利用者/nat/";
    written.DTIMEZOME = "-03:30";
    written.NATALMEMR = "1";
    astro::writeBasicSettings(written);
    UtavoBaseSettei read;
    ASSERT_EQ(astro::TAVOsettei(read), 0);
    UtavoBaseSettei expected = written;
    expected.ddu = -3.5 / 24.0;
    expected.BUNTEN = 2;
    expected.NATALMEMRint = 1;
    EXPECT_EQ(read, expected);
}

TEST_F(BasicSettings, WriterRefusesTextShiftJisCannotHoldAndKeepsTheOldFile) {
    putFile("LAG=jpn\r\n");
    UtavoBaseSettei s = factory();
    s.DTIMENAME = "서울";
    try {
        astro::writeBasicSettings(s);
        FAIL() << "no exception";
    } catch (const runtime::EInOutError& e) {
        EXPECT_EQ(e.code(), EILSEQ);
        EXPECT_EQ(e.path(), "TavoKEB32.dat");
    }
    EXPECT_EQ(getFile(), "LAG=jpn\r\n");
}

// What a program is told at start about the file: a file as the writer
// leaves it, or one that only lacks some settings, is fine; one cut short or
// filled with something else is not, nor a folder or a named pipe in its
// place (never opened: the look does not wait for a writer).
TEST_F(BasicSettings, AFileThatIsNotInTheWritersFormIsFoundEmptyCutOrDamaged) {
    using runtime::FileProblem;
    astro::writeBasicSettings(astro::factoryBasicSettings("/opt/keb32/"));
    const std::string written = getFile();
    fs::remove("TavoKEB32.dat");
    struct Case {
        const char* what;
        std::string bytes;
        FileProblem problem;
    };
    const Case cases[] = {
        {"as written", written, FileProblem::None},
        {"some settings only", "SYS=sys\\\r\nLAG=jpn\r\n", FileProblem::None},
        {"a key of a later version", written + "XYZ=1\r\n", FileProblem::None},
        {"empty", "", FileProblem::Empty},
        {"cut inside a line", written.substr(0, written.size() / 2), FileProblem::Cut},
        {"cut inside the first key", "SY", FileProblem::Cut},
        {"one long line of digits", std::string(1 << 20, '9') + "\r\n", FileProblem::Damaged},
        {"a NUL byte", std::string("SYS=sys\\\r\nLAG=j\0n\r\n", 19), FileProblem::Damaged},
        {"no CP932 text", "ZNN=\xFF\xFE\r\n", FileProblem::Damaged},
        {"text before the settings", "hello\r\n" + written, FileProblem::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putFile(c.bytes);
        EXPECT_EQ(astro::basicSettingsProblem(), c.problem);
    }
    fs::remove("TavoKEB32.dat");
    EXPECT_EQ(astro::basicSettingsProblem(), FileProblem::Missing);
    fs::create_directory("TavoKEB32.dat");
    EXPECT_EQ(astro::basicSettingsProblem(), FileProblem::Folder);
    fs::remove("TavoKEB32.dat");
    ASSERT_EQ(::mkfifo("TavoKEB32.dat", 0600), 0);
    EXPECT_EQ(astro::basicSettingsProblem(), FileProblem::NotAFile);
}

// The factory settings are what their file reads back as, folders below the
// program folder in its own delimiter.
TEST_F(BasicSettings, FactorySettingsReadBackAsThemselves) {
    for (const char* folder : {"/opt/keb32/", "C:\\KEB32\\"}) {
        SCOPED_TRACE(folder);
        const UtavoBaseSettei factory = astro::factoryBasicSettings(folder);
        astro::writeBasicSettings(factory);
        UtavoBaseSettei read;
        ASSERT_EQ(astro::TAVOsettei(read), 0);
        EXPECT_EQ(read, factory);
        EXPECT_EQ(factory.SYSTEMDAT, std::string(folder) + "sysKEB32" + folder[std::string(folder).size() - 1]);
    }
}

TEST_F(BasicSettings, FileNameIsFoundInAnyLetterCase) {
    putFile("LAG=eng\r\n", "tavokeb32.DAT");
    UtavoBaseSettei s;
    EXPECT_EQ(astro::TAVOsettei(s), 0);
    EXPECT_EQ(s.LANGUAGES, "eng");
}

}  // namespace
