#include "runtime/damagedfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "runtime/testdir.h"
#include "runtime/textfile.h"

namespace runtime {
namespace {

namespace fs = std::filesystem;

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(DamagedFile, WhatStandsUnderTheNameIsToldWithoutOpeningIt) {
    testing::TempDir dir;
    const std::string path = dir / "a.ikt";
    SettingsFileRead r;
    r.badLine = 7;  // reset by the read
    EXPECT_FALSE(readSettingsBytes(path, r));
    EXPECT_TRUE(r.missing);
    EXPECT_FALSE(r.damaged());

    fs::create_directory(path);
    EXPECT_FALSE(readSettingsBytes(path, r));
    EXPECT_EQ(r.kind, SettingsFileRead::Kind::Folder);
    EXPECT_TRUE(r.damaged());
    EXPECT_FALSE(r.contentsRead());
    fs::remove(path);

    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(readSettingsBytes(path, r));  // returns at once: nothing writes to the pipe
    EXPECT_EQ(r.kind, SettingsFileRead::Kind::Other);
    fs::remove(path);

    writeBytes(path, "THO:= 1\r\n");
    EXPECT_EQ(readSettingsBytes(path, r), "THO:= 1\r\n");
    EXPECT_FALSE(r.damaged());
    EXPECT_TRUE(r.contentsRead());
}

TEST(DamagedFile, TheMessageNamesTheFileTheLineAndHowTheProgramGoesOn) {
    const DamagedFileWording set{"初期値を使い", "この設定を記憶するとき", "設定番号 03"};
    const std::string kept = "このファイルは初期値で始め、閉じるときに .bak として残します。";
    const auto read = [](int line, std::string lacking, std::string refused, bool cut) {
        SettingsFileRead r;
        r.badLine = line;
        r.lacking = std::move(lacking);
        r.refused = std::move(refused);
        r.cut = cut;
        return r;
    };
    SettingsFileRead folder;
    folder.kind = SettingsFileRead::Kind::Folder;
    const struct {
        SettingsFileRead read;
        DamagedFileWording wording;
        std::string said;
    } cases[] = {
        {read(3, "", "", false), {}, "/s/a.ikt の 3 行目が読めませんでした。" + kept},
        {read(2, "", "", true), {}, "/s/a.ikt は 2 行目の数の途中で切れています。" + kept},
        {read(0, "PLT", "", false), {}, "/s/a.ikt は空です。" + kept},
        {read(22, "CWX", "", false), {}, "/s/a.ikt は 22 行目で終わっていて、CWX の行がありません。" + kept},
        {read(46, "", refusedChoice("室形式", "-1", 0, 10), false), set,
         "/s/a.ikt（設定番号 03）の 46 行目の室形式「-1」は 0 から 10 までの番号ではないため使えません。"
         "このファイルは初期値を使い、この設定を記憶するときに .bak として残します。"},
        {folder, set,
         "/s/a.ikt（設定番号 03）はファイルではなくフォルダーです。初期値を使い、この設定を記憶するときに"
         "このフォルダーは名前に .bak を付けて残します。"},
    };
    for (const auto& c : cases) EXPECT_EQ(damagedFileMessage("/s/a.ikt", c.read, c.wording), c.said);
    EXPECT_EQ(refusedWhole("色", "4294967296", -2147483648LL, 2147483647),
              "色「4294967296」は -2147483648 から 2147483647 までの整数ではないため使えません");
    EXPECT_EQ(refusedNumber("許容度", std::string(100, '9'), 0, 20.5),
              "許容度「" + std::string(32, '9') + "…」は 0 から 20.5 までの数ではないため使えません");
}

TEST(DamagedFile, ADamagedFileIsKeptAsBackupOnceBeforeTheFirstWrite) {
    testing::TempDir dir;
    const std::string path = dir / "a.ikt";
    writeBytes(path, "garbage");
    DamagedFileKeeper keeper;
    SettingsFileRead r;
    ASSERT_TRUE(readSettingsBytes(path, r));
    r.badLine = 1;
    EXPECT_EQ(keeper.noteRead(path, r),
              path + " の 1 行目が読めませんでした。このファイルは初期値で始め、閉じるときに .bak として残します。");
    EXPECT_FALSE(fs::exists(path + ".bak")) << "nothing is kept before a write";
    std::string said;
    ASSERT_TRUE(keeper.readyToWrite(said));
    EXPECT_EQ(said, "");
    EXPECT_EQ(readFileBytes(path + ".bak"), "garbage");
    EXPECT_EQ(readFileBytes(path), "garbage") << "a copy: the file stays until the new one replaces it";
    writeBytes(path, "new");
    ASSERT_TRUE(keeper.readyToWrite(said));
    EXPECT_EQ(readFileBytes(path + ".bak"), "garbage") << "the .bak is made once";

    // A sound read forgets the damage.
    writeBytes(path, "garbage 2");
    keeper.noteRead(path, r);
    EXPECT_EQ(keeper.noteRead(path, SettingsFileRead{}), "");
    ASSERT_TRUE(keeper.readyToWrite(said));
    EXPECT_EQ(readFileBytes(path + ".bak"), "garbage");
}

TEST(DamagedFile, WhatCouldNotBeReadIsRenamedAndWithoutABackupTheFileIsLeftAlone) {
    testing::TempDir dir;
    const std::string path = dir / "a.ikt";
    fs::create_directories(path + "/mine");
    SettingsFileRead r;
    readSettingsBytes(path, r);
    DamagedFileKeeper keeper;
    EXPECT_NE(keeper.noteRead(path, r), "");
    std::string said;
    ASSERT_TRUE(keeper.readyToWrite(said));
    EXPECT_TRUE(fs::is_directory(path + ".bak/mine"));
    EXPECT_FALSE(fs::exists(path));

    // A ".bak" that cannot be replaced: said once, never written.
    writeBytes(path, "garbage");
    r = {};
    r.badLine = 1;
    keeper.noteRead(path, r);
    EXPECT_FALSE(keeper.readyToWrite(said));
    EXPECT_EQ(said, path + " を .bak として残せなかったため、書き換えずにそのまま残します。");
    EXPECT_FALSE(keeper.readyToWrite(said));
    EXPECT_EQ(said, "");
    EXPECT_EQ(readFileBytes(path), "garbage");
}

}  // namespace
}  // namespace runtime
