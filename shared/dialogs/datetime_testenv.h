// Test environment of the date, place and birth-record dialogs: a temporary
// program folder holding the basic settings (zone +09:00, language "jpn",
// system folder "sys/" inside it) and a common caption file with the texts
// these dialogs show, made the program folder and the current folder while
// the environment lives.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/filesystem.h"
#include "runtime/sjis.h"
#include "runtime/testdir.h"

namespace dialogs::testing {

// Caption texts of the test caption file.
inline std::map<int, std::string> testCaptions() {
    std::map<int, std::string> c = {
        {2, "中止"},
        {4, "決定"},
        {17, "地方時"},
        {50, "日時入力"},
        {51, "年月日"},
        {52, "時分秒"},
        {130, "出生データ入力"},
        {131, "生年月日"},
        {132, "生時分秒"},
        {133, "経度"},
        {134, "姓名"},
        {135, "備考"},
        {136, "緯度"},
        {137, "性別"},
        {138, "地名"},
        {140, "出生地"},
        {141, "一覧選択"},
        {142, "入力画面エラー"},
        {143, "保存できない文字があります"},
        {149, "計算地選択"},
        {150, "緯度"},
        {151, "経度"},
        {152, "地名"},
        {153, "備考"},
        {154, "マップ入力"},
        {155, "データ表示"},
        {156, "小数表示"},
        {157, "画面エラー"},
        {158, "読込エラー"},
        {159, "座標エラー"},
        {160, "度分表示"},
        {163, "[戻る]"},
        {164, "がありません"},
        {165, "経度緯度が数値ではありません"},
        {170, "計算地マップ入力"},
        {24, "男性"},
        {25, "女性"},
        {26, "中性"},
        {420, "年"},
        {421, "月"},
        {422, "日"},
        {423, "時"},
        {424, "分"},
        {425, "秒"},
    };
    for (int i = 0; i < 24; ++i) c[53 + i] = "step" + std::to_string(53 + i);
    for (int i = 0; i < 70; ++i) c[326 + i] = "map" + std::to_string(i);
    return c;
}

// Where a test saves a picture of a window: beside the test executable in
// the build folder.
inline std::string picturePath(const std::string& name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

class ProgramFolderEnv {
public:
    ProgramFolderEnv() : old_(std::filesystem::current_path()) {
        sys_ = dir_.path().string() + "/sys/";
        std::filesystem::create_directories(sys_ + "langu");
        std::filesystem::create_directories(sys_ + "g");
        put("TavoKEB32.dat", "SYS=" + sys_ + "\r\nZNE=+09:00\r\nZNN=JST\r\nLAG=jpn\r\n");
        std::string captions;
        for (const auto& [number, text] : testCaptions()) {
            std::string n = std::to_string(number);
            n = std::string(3 - n.size(), '0') + n;
            captions += n + std::string(40 - n.size(), ' ') + runtime::utf8ToSjis(text) + "\r\n";
        }
        put("sys/langu/KEB32common.jpn", captions);
        platform::setProgramFolder(dir_.path().string());
        std::filesystem::current_path(dir_.path());
    }
    ~ProgramFolderEnv() {
        std::filesystem::current_path(old_);
        platform::setProgramFolder("");
    }
    ProgramFolderEnv(const ProgramFolderEnv&) = delete;
    ProgramFolderEnv& operator=(const ProgramFolderEnv&) = delete;

    // Writes a file below the program folder (bytes as given).
    void put(const std::string& name, const std::string& bytes) const {
        std::filesystem::path p = dir_.path() / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Writes UTF-8 lines as a CP932 text file below the program folder.
    void putText(const std::string& name, const std::string& utf8) const { put(name, runtime::utf8ToSjis(utf8)); }
    std::string program() const { return dir_.path().string(); }
    // The system data folder, with a trailing delimiter.
    const std::string& sys() const { return sys_; }

private:
    runtime::testing::TempDir dir_;
    std::filesystem::path old_;
    std::string sys_;
};

}  // namespace dialogs::testing

namespace dialogs::testing {

// The system data folder the build fills with the shipped place lists, maps
// and caption files (with a trailing delimiter), or "" when it is missing.
inline std::string shippedSystemFolder() {
    std::filesystem::path build =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
    std::filesystem::path sys = build / "sysKEB32";
    return std::filesystem::exists(sys / "NATALPO.jpn") ? sys.string() + "/" : std::string();
}

}  // namespace dialogs::testing
