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

// A judge of the test's files: a file whose contents start with "garbage"
// is damaged on its line 1.
SettingsFileRead judgeGarbage(const std::string& path) {
    SettingsFileRead r;
    if (const auto bytes = readSettingsBytes(path, r); bytes && bytes->rfind("garbage", 0) == 0) r.badLine = 1;
    return r;
}

constexpr const char* kSaidAtTheRead =
    " の 1 行目が読めませんでした。このファイルは初期値で始め、閉じるときに .bak として残します。";

TEST(DamagedFile, ADamagedFileIsKeptAsBackupBeforeAWriteAndASoundOneIsNot) {
    testing::TempDir dir;
    const std::string path = dir / "a.ikt";
    writeBytes(path, "garbage");
    DamagedFileKeeper keeper;
    EXPECT_EQ(keeper.noteRead(path, judgeGarbage(path)), path + kSaidAtTheRead);
    EXPECT_FALSE(fs::exists(path + ".bak")) << "nothing is kept before a write";
    std::string said;
    ASSERT_TRUE(keeper.readyToWrite(path, judgeGarbage, said));
    EXPECT_EQ(said, "") << "the read's message gave the name";
    EXPECT_EQ(readFileBytes(path + ".bak"), "garbage");
    EXPECT_EQ(readFileBytes(path), "garbage") << "a copy: the file stays until the new one replaces it";
    // The write that failed leaves the damaged file: the .bak holds it already.
    ASSERT_TRUE(keeper.readyToWrite(path, judgeGarbage, said));
    EXPECT_EQ(said, "");
    EXPECT_FALSE(fs::exists(path + ".bak.1"));
    writeBytes(path, "new");
    ASSERT_TRUE(keeper.readyToWrite(path, judgeGarbage, said));
    EXPECT_EQ(said, "");
    EXPECT_EQ(readFileBytes(path + ".bak"), "garbage");
    EXPECT_FALSE(fs::exists(path + ".bak.1"));
}

// Two programs read one damaged file, and each writes it: the first keeps
// it as .bak, the second finds the first one's sound file and keeps nothing.
// A .bak of other contents (the user's) is never written over: the damaged
// file takes the next free name, which the read's message gives.
TEST(DamagedFile, ABakOfOtherContentsIsNeverWrittenOver) {
    testing::TempDir dir;
    const std::string path = dir / "a.ikt";
    writeBytes(path, "garbage 1");
    DamagedFileKeeper first, second;
    EXPECT_EQ(first.noteRead(path, judgeGarbage(path)), path + kSaidAtTheRead);
    EXPECT_EQ(second.noteRead(path, judgeGarbage(path)), path + kSaidAtTheRead);
    std::string said;
    ASSERT_TRUE(first.readyToWrite(path, judgeGarbage, said));
    writeBytes(path, "sound 1");
    ASSERT_TRUE(second.readyToWrite(path, judgeGarbage, said));
    EXPECT_EQ(said, "");
    writeBytes(path, "sound 2");
    EXPECT_EQ(readFileBytes(path + ".bak"), "garbage 1");
    EXPECT_FALSE(fs::exists(path + ".bak.1"));

    // The user's .bak, and a .bak.1 that is a folder.
    writeBytes(path + ".bak", "mine");
    fs::create_directory(path + ".bak.1");
    writeBytes(path, "garbage 2");
    EXPECT_EQ(first.noteRead(path, judgeGarbage(path)),
              path + " の 1 行目が読めませんでした。このファイルは初期値で始め、閉じるときに .bak.2 として残します。");
    ASSERT_TRUE(first.readyToWrite(path, judgeGarbage, said));
    EXPECT_EQ(said, "");
    EXPECT_EQ(readFileBytes(path + ".bak"), "mine");
    EXPECT_TRUE(fs::is_directory(path + ".bak.1"));
    EXPECT_EQ(readFileBytes(path + ".bak.2"), "garbage 2");
}

// A file never read in this session, or damaged since its sound read, is
// judged as it stands before the write: kept, and the message says where.
TEST(DamagedFile, AFileDamagedWithoutItsReadIsKeptAndSaidBeforeTheWrite) {
    testing::TempDir dir;
    const std::string path = dir / "a.ikt";
    writeBytes(path, "sound");
    DamagedFileKeeper keeper;
    EXPECT_EQ(keeper.noteRead(path, judgeGarbage(path)), "");
    writeBytes(path, "garbage");
    writeBytes(path + ".bak", "older");
    std::string said;
    ASSERT_TRUE(keeper.readyToWrite(path, judgeGarbage, said, "設定番号 03"));
    EXPECT_EQ(
        said,
        path + "（設定番号 03）の 1 行目が読めませんでした。このファイルは書き換える前に .bak.1 として残しました。");
    EXPECT_EQ(readFileBytes(path + ".bak.1"), "garbage");

    const std::string other = dir / "b.ikt";
    fs::create_directories(other + "/mine");
    DamagedFileKeeper unread;
    ASSERT_TRUE(unread.readyToWrite(other, judgeGarbage, said));
    EXPECT_EQ(
        said,
        other + " はファイルではなくフォルダーです。書き換える前にこのフォルダーは名前に .bak を付けて残しました。");
    EXPECT_TRUE(fs::is_directory(other + ".bak/mine"));
    EXPECT_FALSE(fs::exists(other));
}

TEST(DamagedFile, WhatCouldNotBeReadIsRenamedAndWithoutABackupTheFileIsLeftAlone) {
    testing::TempDir dir;
    const std::string path = dir / "a.ikt";
    fs::create_directories(path + "/mine");
    fs::create_directories(path + ".bak/theirs");
    SettingsFileRead r;
    readSettingsBytes(path, r);
    DamagedFileKeeper keeper;
    EXPECT_EQ(keeper.noteRead(path, r),
              path +
                  " はファイルではなくフォルダーです。初期値で始め、閉じるときにこのフォルダーは名前に "
                  ".bak.1 を付けて残します。");
    std::string said;
    ASSERT_TRUE(keeper.readyToWrite(path, judgeGarbage, said));
    EXPECT_EQ(said, "");
    EXPECT_TRUE(fs::is_directory(path + ".bak.1/mine"));
    EXPECT_TRUE(fs::is_directory(path + ".bak/theirs"));
    EXPECT_FALSE(fs::exists(path));

    // Every name taken by other things: said once, never written.
    const std::string full = dir / "b.ikt";
    writeBytes(full, "garbage");
    testing::takeEveryBackupName(full);
    keeper.noteRead(full, judgeGarbage(full));
    EXPECT_FALSE(keeper.readyToWrite(full, judgeGarbage, said));
    EXPECT_EQ(said, full + " を .bak として残せなかったため、書き換えずにそのまま残します。");
    EXPECT_FALSE(keeper.readyToWrite(full, judgeGarbage, said));
    EXPECT_EQ(said, "");
    EXPECT_EQ(readFileBytes(full), "garbage");
}

// The copy is put in place only under a free name: a file that comes there
// during the write stays as it is.
TEST(DamagedFile, ANewFileIsNeverWrittenOverWhatStandsUnderItsName) {
    testing::TempDir dir;
    const std::string path = dir / "a.ikt.bak";
    EXPECT_TRUE(writeNewFileAtomic(path, "copy"));
    EXPECT_EQ(readFileBytes(path), "copy");
    EXPECT_FALSE(writeNewFileAtomic(path, "another"));
    EXPECT_EQ(readFileBytes(path), "copy");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file left";
}

}  // namespace
}  // namespace runtime
