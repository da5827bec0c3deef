// The shared library exports the birth-data file routines and stores.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KEB32tavocomm.h"
#include "dlopen_fixture.h"

namespace {

class NatalFilesExports : public dlopen_test::LibraryStateTest {
protected:
    // The library shows its messages as a Qt program's: the test is one, on
    // the offscreen platform, and answers each box with OK, keeping its text.
    void answerMessages() {
        setEnv("QT_QPA_PLATFORM", "offscreen");
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "tavocomm_dlopen_tests";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
        auto* timer = new QTimer(QApplication::instance());
        QObject::connect(timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
            }
        });
        timer->start(10);
        undo([timer] { delete timer; });
    }
    std::vector<std::string> said;
};

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(NatalFilesExports, WritesAndReadsAFileThroughTheCInterface) {
    void* lib = dlopen(KEB32TAVOCOMM_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto setS = reinterpret_cast<uint8_t (*)(int32_t, const NatalDataRecord*)>(dlsym(lib, "BornDataS_Set"));
    auto getS = reinterpret_cast<uint8_t (*)(int32_t, NatalDataRecord*)>(dlsym(lib, "BornDataS_Get"));
    auto write = reinterpret_cast<uint8_t (*)(const char*)>(dlsym(lib, "NatalDataWrite"));
    auto read = reinterpret_cast<void (*)(const char*, const char*)>(dlsym(lib, "KEB32tavocommC2_NatalDataRead"));
    auto count = static_cast<int32_t*>(dlsym(lib, "KEB32tavocommC2_maxnatnumber"));
    ASSERT_TRUE(setS && getS && write && read && count);
    keepData(count);
    static NatalDataRecord first{};
    ASSERT_EQ(getS(0, &first), 1);
    undo([setS] { setS(0, &first); });

    const std::string dir = this->dir().string();
    setText("UseNatalDataDir", dir + "/");

    NatalDataRecord r{};
    r.Dymd = 19800115;
    r.Dhms = 123000;
    r.Dlon = 139.767;
    r.Dlat = 35.683;
    std::strcpy(r.Dnam, "山田太郎");
    std::strcpy(r.Dnat, "東京");
    r.Dsex = 0;
    ASSERT_EQ(setS(0, &r), 1);
    EXPECT_EQ(setS(10001, &r), 0);
    *count = 1;
    ASSERT_EQ(write("x.nat"), 1);

    NatalDataRecord back{};
    ASSERT_EQ(setS(0, &back), 1);
    read(dir.c_str(), "x.nat");
    EXPECT_EQ(*count, 1);
    ASSERT_EQ(getS(0, &back), 1);
    EXPECT_STREQ(back.Dnam, "山田太郎");
    EXPECT_STREQ(back.Dnat, "東京");
    EXPECT_EQ(back.Dymd, 19800115);

    dlclose(lib);
}

// A file read after another holds its own readable records and nothing of
// the other's: a record whose number cannot be read is left out and named.
TEST_F(NatalFilesExports, AFileReadAfterAnotherHoldsOnlyItsOwnReadableRecords) {
    answerMessages();
    const auto readCsv = dlopen_test::symbol<void (*)(const char*)>("KEB32tavocommC1_NatalDataReadCSV");
    const auto get = dlopen_test::symbol<uint8_t (*)(int32_t, NatalDataRecord*)>("BornData_Get");
    const auto count = dlopen_test::symbol<int32_t*>("KEB32tavocommC1_maxnatnumber");
    const auto readS = dlopen_test::symbol<void (*)(const char*, const char*)>("KEB32tavocommC2_NatalDataRead");
    const auto countS = dlopen_test::symbol<int32_t*>("KEB32tavocommC2_maxnatnumber");
    const auto write = dlopen_test::symbol<uint8_t (*)(const char*)>("NatalDataWrite");
    ASSERT_TRUE(readCsv && get && count && readS && countS && write);
    keepData(count);
    keepData(countS);
    setText("CurrentDir", dir().string());
    setText("UseNatalDataDir", dir().string() + "/");

    const std::string gamma = "19800115,033000, 139.767, 035.683,\"Tokyo\",\"Gamma\",\"g\",1\r\n";
    std::ofstream(dir() / "a.csv", std::ios::binary)
        << "19700101,000000, 010.000, 020.000,\"Aplace\",\"Alpha\",\"a\",1\r\n"
           "-00011130,000000, 135.500, 034.700,\"Osaka\",\"Beta\",\"\",0\r\n";
    std::ofstream(dir() / "b.csv", std::ios::binary)
        << gamma << "19850505,101010,nan, 034.700,\"Osaka\",\"Delta\",\"d\",0\r\n"
        << "19900101,000000, 135.000,,\"Kobe\",\"Zeta\",\"z\",2\r\n";
    const std::string a = (dir() / "a.csv").string(), b = (dir() / "b.csv").string();
    const std::string message =
        b +
        " の次の記録は壊れているため読み込みません。\n2 行目「Delta」：経度「nan」は数値として読めません。\n3 "
        "行目「Zeta」：緯度がありません。";

    readCsv(a.c_str());
    ASSERT_EQ(*count, 2);
    readCsv(b.c_str());
    EXPECT_EQ(said, std::vector<std::string>{message});
    ASSERT_EQ(*count, 1);
    static NatalDataRecord r{};
    ASSERT_EQ(get(0, &r), 1);
    EXPECT_STREQ(r.Dnam, "Gamma");
    EXPECT_STREQ(r.Dnat, "Tokyo");
    EXPECT_EQ(r.Dlon, 139.767);

    // The maintenance unit reads the same two files; written back, the
    // file keeps Gamma and nothing of a.csv.
    said.clear();
    readS(dir().string().c_str(), "a.csv");
    readS(dir().string().c_str(), "b.csv");
    EXPECT_EQ(said, std::vector<std::string>{message});
    ASSERT_EQ(*countS, 1);
    ASSERT_EQ(write("b.csv"), 1);
    EXPECT_EQ(bytesOf(dir() / "b.csv"), gamma);
}

TEST_F(NatalFilesExports, ReaderBuffersAndTheSharedCaptionTableGoThroughAccessors) {
    using Get = const char* (*)();
    for (const char* name : {"CH", "chz"}) {
        setText(name, "東京都,日本");
        EXPECT_STREQ(dlopen_test::symbol<Get>((std::string(name) + "_Get").c_str())(), "東京都,日本") << name;
    }
    const auto get = dlopen_test::symbol<const char* (*)(int32_t)>("KEB32tavocommC1_LanguageDataStr_Get");
    const auto set = dlopen_test::symbol<void (*)(int32_t, const char*)>("KEB32tavocommC1_LanguageDataStr_Set");
    ASSERT_TRUE(get && set);
    keepTableText("KEB32tavocommC1_LanguageDataStr", 500);
    set(500, "書き込みに失敗しました");
    set(501, "out of range");
    EXPECT_STREQ(get(500), "書き込みに失敗しました");
    EXPECT_STREQ(get(501), "");
    EXPECT_STREQ(get(-1), "");
}

}  // namespace
