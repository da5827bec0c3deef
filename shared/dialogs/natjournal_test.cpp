// The undo journal: byte copies, one journal per process, leftovers of a
// program that died, reported restore failures, whole paths, journalled
// deletions and renames.
#include "natjournal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>

#include <fstream>
#include <optional>
#include <sstream>

#include "dialogs_test_support.h"
#include "natalfiles.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"
#include "runtime/sjis.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"

using namespace dialogs;
using namespace platform::test;
namespace C1 = dialogs::KEB32tavocommC1;
namespace C2 = dialogs::KEB32tavocommC2;
namespace fs = std::filesystem;
using dialogs::test_support::bytesOf;
using dialogs::test_support::writeBytes;

namespace {

class Journal : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication();
        C1::CurrentDir = dir.path().string() + "/";
        // Message texts 126 to 128 are set so the scripted dialogs can match them: the tests
        // expect 126 to head the could-not-restore error, 127 the saved-elsewhere warning and 128
        // the offer of a leftover journal.
        C2::LanguageDataStr[126] = "元に戻せませんでした";
        C2::LanguageDataStr[127] = "他で保存されました";
        C2::LanguageDataStr[128] = "前回の控えがあります";
        // Each test gets a fresh temporary folder: "sys" is the system data folder whose "ntemp"
        // holds the journals, and "nat" holds the birth-data files the tests change.
        fs::create_directories(dir / "sys");
        fs::create_directories(dir / "nat");
    }
    // Closing here ends the journal even when an assertion stopped the test early, so the next
    // test's journalOpen starts with no journal active.
    void TearDown() override { journalClose(); }

    std::string sys() const { return dir / "sys"; }
    std::string nat(const std::string& name) const { return dir / ("nat/" + name); }
    std::string ntemp() const { return dir / "sys/ntemp"; }

    runtime::testing::TempDir dir;
};

TEST_F(Journal, CancelPutsBackTheBytesOfEveryChangedFileAsBeforeTheirFirstChange) {
    // Bytes no text reader would keep: no final line end, invalid Shift-JIS,
    // a lone CR.
    const std::string a = "1\r\n19800115 033000  139.767  035.683 \"\x81\",\"x\",\"\",0";
    const std::string b = "\x80\xff\r";
    writeBytes(nat("a.nat"), a);
    writeBytes(nat("b.nat"), b);
    journalOpen(sys());
    NatalDataTempCeck(nat("a.nat"));
    writeBytes(nat("a.nat"), "first change");
    NatalDataTempCeck(nat("a.nat"));  // already journalled: the copy keeps the original
    writeBytes(nat("a.nat"), "second change");
    NatalDataTempCeck(nat("b.nat"));
    writeBytes(nat("b.nat"), "0\r\n");

    // The index is read as raw bytes and split into lines. Each entry starts with the copy's
    // four-digit number followed directly by the whole path, and only the text before the first
    // tab is compared. There are two lines, not three, because checking a.nat again added no
    // entry.
    std::vector<std::string> index = runtime::splitLines(bytesOf(C2::TempDataDirFile));
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0].substr(0, index[0].find('\t')), "0000" + nat("a.nat"));
    EXPECT_EQ(index[1].substr(0, index[1].find('\t')), "0001" + nat("b.nat"));

    // An empty result means every file was put back. The comparison is byte for byte, so a missing
    // final line end, invalid Shift-JIS and a lone CR must all come back unchanged.
    EXPECT_TRUE(journalRestore().empty());
    EXPECT_EQ(bytesOf(nat("a.nat")), a);
    EXPECT_EQ(bytesOf(nat("b.nat")), b);
}

TEST_F(Journal, AUserFileNamedLikeAJournalCopyIsReadFromTheFileItself) {
    writeBytes(nat("a.nat"), "0\r\n");
    writeBytes(nat("b.nat"), "0\r\n");
    // The user's own file "0001" holds one record.
    writeBytes(nat("0001"), runtime::utf8ToSjis("1\r\n19800115 033000  139.767  035.683 \"東京\",\"山田\",\"\",0\r\n"));
    journalOpen(sys());
    NatalDataTempCeck(nat("a.nat"));
    NatalDataTempCeck(nat("b.nat"));  // the journal now holds a copy named 0001 (an empty file)
    ASSERT_TRUE(fs::exists(C2::TempNatalDataDir + "0001"));

    // The read gets the data folder and the name "0001", and must find the user's record there
    // rather than the journal copy of the same name in TempNatalDataDir.
    C2::NatalDataRead(dir / "nat", "0001");
    EXPECT_EQ(C2::maxnatnumber, 1);
    EXPECT_EQ(BornDataS[0].Dnam, "山田");
}

TEST_F(Journal, EachProcessKeepsItsOwnJournalAndCleansOnlyThat) {
    // The journal of another program whose dialog is open (process 1 is
    // always alive) must survive our opening and closing.
    const std::string other = ntemp() + "/1/";
    fs::create_directories(other);
    writeBytes(other + journalIndexName, "0000" + nat("x.nat") + "\r\n");
    writeBytes(other + "0000", "kept");

    journalOpen(sys());
    // The journal folder is named by this process's number and ends with a slash, so copy and
    // index names are appended directly.
    EXPECT_EQ(C2::TempNatalDataDir, ntemp() + "/" + std::to_string(::getpid()) + "/");
    journalClose();

    // The other program's copy and index both survive, while only this process's own folder is
    // gone after journalClose.
    EXPECT_EQ(bytesOf(other + "0000"), "kept");
    EXPECT_TRUE(fs::exists(other + journalIndexName));
    EXPECT_FALSE(fs::exists(ntemp() + "/" + std::to_string(::getpid())));
}

// A process number that is not in use: the highest the kernel hands out.
std::string deadProcess() {
    // Fallback used when pid_max cannot be read; otherwise the number read replaces it.
    long max = 4194304;
    std::ifstream in("/proc/sys/kernel/pid_max");
    in >> max;
    return std::to_string(max);  // never a live process's number (numbers stay below it)
}

// What the opening asks about a copy whose file changed after the copy was
// taken when the index does not tell who changed it.
std::string mayHaveChangedQuestion(const std::string& path, const std::string& taken = "") {
    return "次のファイルは前回の出生データメンテナンスが控えを取った後に変わっていますが、"
           "変えたのがそのプログラムか他のプログラムかが分かりません。"
           "控えの内容に戻しますか？（「いいえ」でファイルを今のままにし、控えは残します）\n" +
           path + (taken.empty() ? "" : "  (" + taken + ")");
}

// What the opening says after keeping copies in `folder` for the next opening.
std::string keptMessage(const std::string& folder, const std::vector<std::string>& paths) {
    std::string text = "次のファイルの控えを " + folder +
                       " に残しました。次に出生データメンテナンスを開くときに、元に戻すか、残すか、破棄するかを"
                       "改めて尋ねます。";
    for (const std::string& path : paths) text += "\n" + path;
    return text;
}

TEST_F(Journal, AJournalLeftByADeadProgramIsOfferedBeforeItIsRemoved) {
    // The fixed clock makes the kept folder's name predictable: "kept-", the process number, a
    // dash and the time 2020-02-03 04:05:06 written as 20200203040506.
    FixedClock clock{{2020, 2, 3, 4, 5, 6, 0}};
    struct Case {
        const char* name;
        int answer;
        const char* fileAfter;
        bool kept;  // the copy stays, moved aside for the next opening
    };
    // The cancel case runs last. Its kept folder is offered at every opening, so it would add an
    // unexpected question to any case after it.
    const Case cases[] = {
        {"restored on yes", platform::mrYes, "original", false},
        {"discarded on no, after the question", platform::mrNo, "changed", false},
        {"kept on cancel, and the user told where", platform::mrCancel, "changed", true},
    };
    const std::string kept = ntemp() + "/kept-" + deadProcess() + "-20200203040506";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string left = ntemp() + "/" + deadProcess() + "/";
        fs::create_directories(left);
        writeBytes(left + journalIndexName, "0000" + nat("a.nat") + "\r\n");
        writeBytes(left + "0000", "original");
        writeBytes(nat("a.nat"), "changed");

        ScriptedDialogs dlg;
        // The offer is message text 128, a line end and the path. The index line has no tab and so
        // no time, which means no time follows the path.
        dlg.expect(DialogKind::Confirmation, "前回の控えがあります\n" + nat("a.nat")).answer(c.answer);
        // The index does not tell whether the dead program wrote the file.
        if (c.answer == platform::mrYes)
            dlg.expect(DialogKind::Confirmation, mayHaveChangedQuestion(nat("a.nat"))).answer(platform::mrYes);
        // Only cancel keeps the copy, and the user is then told the kept folder and the path.
        if (c.kept) dlg.expect(DialogKind::Information, keptMessage(kept, {nat("a.nat")})).answer(platform::mrOk);
        journalOpen(sys());
        journalClose();
        EXPECT_EQ(bytesOf(nat("a.nat")), c.fileAfter);
        // Whatever the answer, the leftover journal's folder is gone after the opening: its copy
        // has been put back, discarded or moved to the kept folder.
        EXPECT_FALSE(fs::exists(left));
        ASSERT_EQ(fs::exists(kept + "/0000"), c.kept);
        if (c.kept) {
            EXPECT_EQ(bytesOf(kept + "/0000"), "original");
        }
    }
}

// A folder of copies kept from a leftover journal.
TEST_F(Journal, AKeptFolderIsOfferedAtEachOpeningAndGoesOnlyOnTheUsersWord) {
    struct Case {
        const char* name;
        int answer;
        const char* fileAfter;
        bool stays;
    };
    const Case cases[] = {
        {"put back on yes", platform::mrYes, "original", false},
        {"discarded on no", platform::mrNo, "changed", false},
        {"kept as it is on cancel", platform::mrCancel, "changed", true},
    };
    // Here the test writes the kept folder itself, in the form an earlier opening leaves it, with
    // a trailing slash so names can be appended.
    const std::string kept = ntemp() + "/kept-" + deadProcess() + "-20200203040506/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(kept);
        // The index line carries the time the copy was taken and an empty fingerprint after the
        // second tab. The offer shows the time in parentheses after two spaces. The empty
        // fingerprint is why a yes also asks the may-have-changed question.
        writeBytes(kept + journalIndexName, "0000" + nat("a.nat") + "\t2020/02/03 04:05:06\t\r\n");
        writeBytes(kept + "0000", "original");
        writeBytes(nat("a.nat"), "changed");
        // Offered at the next opening and, while it is kept, at each one after.
        for (int opening = 0; opening < 2; ++opening) {
            SCOPED_TRACE(opening == 0 ? "next opening" : "the one after");
            ScriptedDialogs dlg;
            // After a yes or a no the kept folder is gone, so the second opening expects no
            // dialog; only a folder kept on cancel is offered again.
            if (opening == 0 || c.stays) {
                dlg.expect(DialogKind::Confirmation,
                           "前回の控えがあります\n" + nat("a.nat") + "  (2020/02/03 04:05:06)")
                    .answer(c.answer);
                if (c.answer == platform::mrYes)
                    dlg.expect(DialogKind::Confirmation, mayHaveChangedQuestion(nat("a.nat"), "2020/02/03 04:05:06"))
                        .answer(platform::mrYes);
            }
            journalOpen(sys());
            journalClose();
            EXPECT_EQ(bytesOf(nat("a.nat")), c.fileAfter);
            ASSERT_EQ(fs::exists(kept + "0000"), c.stays);
            if (c.stays) {
                // A kept folder that is offered and kept again still holds its one entry for a
                // later opening.
                EXPECT_EQ(parseJournalIndex(bytesOf(kept + journalIndexName)).size(), 1u);
            }
        }
        // Clearing the folder lets the next case start from the same state.
        fs::remove_all(kept);
    }
    // Copies of a kept folder that its index does not name stay where they are
    // on the user's word, and go on the user's word.
    for (const int answer : {platform::mrYes, platform::mrNo}) {
        SCOPED_TRACE(answer == platform::mrYes ? "loose copies kept" : "loose copies discarded");
        fs::create_directories(kept);
        // This kept folder has a copy but no index. Nothing ties the copy to a file, so only the
        // keep-or-discard question is asked.
        writeBytes(kept + "0000", "the only copy of a.nat");
        ScriptedDialogs dlg;
        // The question for a dead program's journal offers a place to move the copies to; this one
        // does not, since the copies already sit in a kept folder. The folder is named without its
        // trailing slash.
        dlg.expect(DialogKind::Confirmation,
                   "前回正常に終了しなかった出生データメンテナンスの控えのフォルダー " +
                       kept.substr(0, kept.size() - 1) +
                       " に、元のファイルが分からない控えが 1 件あります（控えの一覧 File_$$._$$ に載っていません）。"
                       "控えをこのまま残しますか？（「いいえ」で控えを破棄します）")
            .answer(answer);
        journalOpen(sys());
        journalClose();
        EXPECT_EQ(fs::exists(kept + "0000"), answer == platform::mrYes);
    }
}

TEST_F(Journal, ARestoreThatFailsIsReportedAndItsJournalKept) {
    writeBytes(nat("a.nat"), "original");
    journalOpen(sys());
    NatalDataTempCeck(nat("a.nat"));
    writeBytes(nat("a.nat"), "changed");
    const std::string journal = C2::TempNatalDataDir;
    // With the journal copy removed, putting a.nat back must fail.
    fs::remove(journal + "0000");  // the copy is gone

    ScriptedDialogs dlg;
    // The error is message text 126, a line end and the path.
    dlg.expect(DialogKind::Error, "元に戻せませんでした\n" + nat("a.nat")).answer(platform::mrOk);
    NatalDataRestore();
    journalClose();
    // After the failed restore and journalClose, the index with its single entry is still there,
    // so the entry that could not be put back is not lost.
    EXPECT_TRUE(fs::exists(journal + journalIndexName));
    EXPECT_EQ(runtime::splitLines(bytesOf(journal + journalIndexName)).size(), 1u);
}

TEST_F(Journal, LongPathsAreComparedAndRestoredWhole) {
    // Two files whose paths agree in their first 300 bytes.
    std::string folder = dir / "nat";
    while (folder.size() < 300) folder += "/" + std::string(60, 'd');
    // The loop adds parts of 61 bytes (a slash and 60 letters) until the folder's path is at least
    // 300 bytes. Both files share that whole folder, so comparing or restoring by only a leading
    // part of the path could not tell them apart.
    fs::create_directories(folder);
    const std::string a = folder + "/a.nat", b = folder + "/b.nat";
    writeBytes(a, "A");
    writeBytes(b, "B");
    journalOpen(sys());
    NatalDataTempCeck(a);
    NatalDataTempCeck(b);
    writeBytes(a, "x");
    writeBytes(b, "y");
    EXPECT_TRUE(journalRestore().empty());
    EXPECT_EQ(bytesOf(a), "A");
    EXPECT_EQ(bytesOf(b), "B");
}

TEST_F(Journal, DeletionsAndRenamesAreUndoneByTheRestore) {
    writeBytes(nat("a.nat"), "A");
    writeBytes(nat("b.nat"), "B");
    journalOpen(sys());
    // b.nat is journalled before its change. Then a.nat is deleted through the journal, b.nat is
    // renamed to c.nat, and c.nat is changed and journalled under its new name.
    NatalDataTempCeck(nat("b.nat"));
    writeBytes(nat("b.nat"), "B changed");
    journalDelete(nat("a.nat"));
    ASSERT_FALSE(fs::exists(nat("a.nat")));
    ASSERT_TRUE(journalRename(nat("b.nat"), nat("c.nat")));
    writeBytes(nat("c.nat"), "C changed");
    NatalDataTempCeck(nat("c.nat"));

    // Newest change first: c.nat takes back its copy, undoing the rename moves c.nat back to
    // b.nat, b.nat's copy "B" replaces "B changed", and a.nat's copy brings the deleted file back.
    EXPECT_TRUE(journalRestore().empty());
    EXPECT_EQ(bytesOf(nat("a.nat")), "A");
    EXPECT_EQ(bytesOf(nat("b.nat")), "B");
    EXPECT_FALSE(fs::exists(nat("c.nat")));
}

TEST_F(Journal, ARenameNeverReplacesAnotherFile) {
    writeBytes(nat("a.nat"), "A");
    writeBytes(nat("b.nat"), "B");
    // The name is upper case; the second rename below targets lower-case c.nat.
    writeBytes(nat("C.nat"), "C");
    journalOpen(sys());
    // The rename refuses an existing target and returns false without touching either file.
    EXPECT_FALSE(journalRename(nat("a.nat"), nat("b.nat")));
    EXPECT_FALSE(journalRename(nat("a.nat"), nat("c.nat")));  // differs only in case
    EXPECT_EQ(bytesOf(nat("a.nat")), "A");
    EXPECT_EQ(bytesOf(nat("b.nat")), "B");
    EXPECT_EQ(bytesOf(nat("C.nat")), "C");
}

// This process's own save of a file: written, then recorded in the journal.
void save(const std::string& path, const std::string& bytes) {
    // Journalling comes first, so the copy holds the bytes from before the save. journalWritten
    // then records the fingerprint that a later restore expects to find.
    NatalDataTempCeck(path);
    writeBytes(path, bytes);
    journalWritten(path);
}

TEST_F(Journal, ACancelNeverUndoesASaveAnotherProgramMadeSince) {
    writeBytes(nat("a.nat"), "original a");
    writeBytes(nat("b.nat"), "original b");
    writeBytes(nat("d.nat"), "original d");
    journalOpen(sys());
    save(nat("a.nat"), "ours");
    save(nat("b.nat"), "ours");
    // The deletion records the file as absent, so any file standing at that path at restore time
    // counts as saved by someone else.
    journalDelete(nat("d.nat"));
    // Another program opens a.nat, edits it and is told its save succeeded;
    // another creates a new d.nat.
    writeBytes(nat("a.nat"), "theirs, same size");
    writeBytes(nat("d.nat"), "a new d");

    ScriptedDialogs dlg;
    // The warning names d.nat before a.nat because the restore starts from the newest change, and
    // d.nat's deletion came after a.nat's save.
    dlg.expect(DialogKind::Warning, "他で保存されました\n" + nat("d.nat") + "\n" + nat("a.nat")).answer(platform::mrOk);
    NatalDataRestore();
    EXPECT_EQ(bytesOf(nat("a.nat")), "theirs, same size");
    EXPECT_EQ(bytesOf(nat("d.nat")), "a new d");
    EXPECT_EQ(bytesOf(nat("b.nat")), "original b");  // only ours: put back
}

TEST_F(Journal, ASaveOfTheSameBytesAndSizeIsStillTold) {
    // The contents alone would not show the other save: the time does.
    writeBytes(nat("a.nat"), "original");
    journalOpen(sys());
    save(nat("a.nat"), "ours");
    const std::string journal = C2::TempNatalDataDir;
    struct stat before {};
    // stat gives the times of our own save.
    ASSERT_EQ(::stat(nat("a.nat").c_str(), &before), 0);
    writeBytes(nat("a.nat"), "ours");
    // Both access and modification times move five seconds past our save. The fingerprint's
    // modification time then no longer matches, even though size and hash do.
    const struct timespec later[2] = {{before.st_atim.tv_sec + 5, 0}, {before.st_mtim.tv_sec + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, nat("a.nat").c_str(), later, 0), 0);
    std::vector<std::string> changed;
    // This is no failure: the file is only listed in `changed` and keeps the other program's
    // bytes.
    EXPECT_TRUE(journalRestore(&changed).empty());
    EXPECT_EQ(changed, std::vector<std::string>{nat("a.nat")});
    EXPECT_EQ(bytesOf(nat("a.nat")), "ours");
}

TEST_F(Journal, ALeftoverJournalNamesItsCopiesTimesAndNeverUndoesALaterSave) {
    FixedClock clock{{2020, 2, 3, 4, 5, 6, 0}};
    writeBytes(nat("a.nat"), "original a");
    writeBytes(nat("b.nat"), "original b");
    journalOpen(sys());
    save(nat("a.nat"), "dead program's a");
    // Both saves record fingerprints in the index, so the leftover journal can tell which file was
    // changed later.
    save(nat("b.nat"), "dead program's b");
    // The program dies with its dialog open: its journal stays behind.
    const std::string left = ntemp() + "/" + deadProcess() + "/";
    // The copy under an unused process number stays behind when journalClose removes this
    // process's own folder.
    fs::copy(C2::TempNatalDataDir, left);
    journalClose();
    writeBytes(nat("a.nat"), "saved since by another program");

    ScriptedDialogs dlg;
    // The offer lists every copied file with the time of its copy, one per line.
    dlg.expect(DialogKind::Confirmation, "前回の控えがあります\n" + nat("a.nat") + "  (2020/02/03 04:05:06)\n" +
                                             nat("b.nat") + "  (2020/02/03 04:05:06)")
        .answer(platform::mrYes);
    // Only a.nat no longer matches its fingerprint, so only it is named as saved elsewhere. b.nat
    // is put back without a question.
    dlg.expect(DialogKind::Warning, "他で保存されました\n" + nat("a.nat")).answer(platform::mrOk);
    // The copy not put back stays for the user.
    const std::string kept = ntemp() + "/kept-" + deadProcess() + "-20200203040506";
    dlg.expect(DialogKind::Information, keptMessage(kept, {nat("a.nat")})).answer(platform::mrOk);
    journalOpen(sys());
    EXPECT_EQ(bytesOf(nat("a.nat")), "saved since by another program");
    EXPECT_EQ(bytesOf(nat("b.nat")), "original b");
    EXPECT_FALSE(fs::exists(left));
    // The copy not put back keeps its number 0000 in the kept folder.
    EXPECT_EQ(bytesOf(kept + "/0000"), "original a");
    EXPECT_FALSE(fs::exists(kept + "/0001")) << "the copy put back goes with its entry";
}

// The start time of a process as the kernel gives it (field 22 of its stat).
std::string startTimeOf(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // Field 2 is the command name in parentheses and may hold spaces, so reading starts two
    // characters past the last ')'. The loop then reads fields 3 to 22 and returns the last one
    // read, the start time.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;
    return field;
}

TEST_F(Journal, ALeftoverJournalWhoseNumberNowBelongsToAnotherProgramIsStillOffered) {
    // The parent process stays alive throughout the test, so its number is held by a live program.
    const long living = static_cast<long>(::getppid());
    ASSERT_FALSE(startTimeOf(living).empty());
    // The journal folder is named by that live number.
    const std::string folder = ntemp() + "/" + std::to_string(living) + "/";
    fs::create_directories(folder);
    writeBytes(folder + journalIndexName, "0000" + nat("a.nat") + "\r\n");
    writeBytes(folder + "0000", "original");
    writeBytes(nat("a.nat"), "changed");
    struct Case {
        const char* name;
        std::string owner;  // the start time the journal names
        bool offered;
    };
    // The first case must run first. It leaves the folder in place, and the second case then reads
    // it with a different owner.
    const Case cases[] = {
        {"the living program is the journal's owner", startTimeOf(living), false},
        {"the number went to a program started later", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The owner file beside the index holds a start time. When it matches the living process's
        // start time, the journal counts as that process's own. The value "1" does not match, so
        // the journal counts as leftover.
        writeBytes(folder + "Owner_$$._$$", c.owner + "\r\n");
        ScriptedDialogs dlg;
        if (c.offered) {
            dlg.expect(DialogKind::Confirmation, "前回の控えがあります\n" + nat("a.nat")).answer(platform::mrYes);
            // The index line has no fingerprint, so putting the copy back over the changed file
            // needs a second yes.
            dlg.expect(DialogKind::Confirmation, mayHaveChangedQuestion(nat("a.nat"))).answer(platform::mrYes);
        }
        journalOpen(sys());
        journalClose();
        // When offered and restored, the folder goes; when not offered, it stays untouched.
        EXPECT_EQ(fs::exists(folder), !c.offered);
        EXPECT_EQ(bytesOf(nat("a.nat")), c.offered ? "original" : "changed");
    }
}

// What the opening asks about copies of a dead program's journal that its
// index does not tie to a file.
std::string looseCopiesQuestion(const std::string& folder, int count, const std::string& kept) {
    return "前回正常に終了しなかった出生データメンテナンスの控えのフォルダー " + folder +
           " に、元のファイルが分からない控えが " + std::to_string(count) +
           " 件あります（控えの一覧 File_$$._$$ に載っていません）。控えを " + kept +
           " に移して残しますか？（「いいえ」で控えを破棄します）";
}

TEST_F(Journal, CopiesOfALeftoverJournalWhoseIndexCannotBeReadAreNamedAndRemovedOnlyWhenTheUserSaysSo) {
    FixedClock clock{{2020, 2, 3, 4, 5, 6, 0}};
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::optional<std::string> index;  // none: no index at all
        bool withEntry;                    // the index names one copy besides
    };
    // The garbage index mixes invalid bytes, a NUL (kept in the string by the s suffix), a number
    // with no path, and a relative path after a number. None of its lines is an entry, so both
    // copies count as unnamed.
    const Case cases[] = {
        {"garbage index", "\x81\xff\x00 garbage\r\n0000\r\n12345relative\tname\r\n"s, false},
        {"empty index", ""s, false},
        {"no index", std::nullopt, false},
        {"an index naming one of two copies", ""s, true},
    };
    const std::string pid = deadProcess();
    const std::string left = ntemp() + "/" + pid;
    const std::string kept = ntemp() + "/kept-" + pid + "-20200203040506";
    for (const Case& c : cases) {
        for (const int answer : {platform::mrYes, platform::mrNo}) {
            SCOPED_TRACE(std::string(c.name) + (answer == platform::mrYes ? ", kept" : ", discarded"));
            // Each run starts without a kept folder, so the answer alone decides whether one
            // exists afterwards.
            fs::remove_all(kept);
            fs::create_directories(left);
            std::string index = c.index.value_or("");
            writeBytes(nat("b.nat"), "b changed");
            // In the last case the index names only copy 0001, for b.nat. Copy 0000 alone is
            // unnamed, and the count drops from 2 to 1.
            if (c.withEntry) index += "0001" + nat("b.nat") + "\r\n";
            if (c.index) writeBytes(left + "/" + journalIndexName, index);
            writeBytes(left + "/0000", "the only copy of a.nat");
            writeBytes(left + "/0001", "b original");

            ScriptedDialogs dlg;
            if (c.withEntry) {
                // Answering no discards b.nat's copy, leaving b.nat as "b changed", as the final
                // check requires.
                dlg.expect(DialogKind::Confirmation, "前回の控えがあります\n" + nat("b.nat")).answer(platform::mrNo);
            }
            // A yes moves the unnamed copies into the kept folder and a no discards them. Either
            // way the leftover folder is gone.
            dlg.expect(DialogKind::Confirmation, looseCopiesQuestion(left, c.withEntry ? 1 : 2, kept)).answer(answer);
            journalOpen(sys());
            journalClose();
            EXPECT_FALSE(fs::exists(left));
            EXPECT_EQ(fs::exists(kept), answer == platform::mrYes);
            // The content check runs only where copy 0000 reached the kept folder.
            if (answer == platform::mrYes && fs::exists(kept + "/0000")) {
                EXPECT_EQ(bytesOf(kept + "/0000"), "the only copy of a.nat");
            }
            EXPECT_EQ(bytesOf(nat("b.nat")), "b changed");
        }
    }
}

TEST_F(Journal, ALeftoverJournalOfThisProcessNumberThatIsKeptIsNeverTakenOverByTheNewJournal) {
    FixedClock clock{{2020, 2, 3, 4, 5, 6, 0}};
    // The leftover carries this process's own number and has no owner file, so it is treated as
    // left behind.
    const std::string pid = std::to_string(::getpid());
    const std::string left = ntemp() + "/" + pid;
    fs::create_directories(left);
    // A copy whose file cannot be written back (its folder is gone): the
    // journal is kept for another try.
    writeBytes(left + "/" + journalIndexName, "0000" + nat("gone/a.nat") + "\r\n");
    writeBytes(left + "/0000", "the only copy");

    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Confirmation, "前回の控えがあります\n" + nat("gone/a.nat")).answer(platform::mrYes);
    dlg.expect(DialogKind::Confirmation, mayHaveChangedQuestion(nat("gone/a.nat"))).answer(platform::mrYes);
    // Putting the copy back fails because the folder "gone" does not exist, which brings the error
    // headed by message text 126.
    dlg.expect(DialogKind::Error, "元に戻せませんでした\n" + nat("gone/a.nat")).answer(platform::mrOk);
    // Kept for another try, out of the new journal's way: the user is told where.
    const std::string kept = ntemp() + "/kept-" + pid + "-20200203040506";
    dlg.expect(DialogKind::Information, keptMessage(kept, {nat("gone/a.nat")})).answer(platform::mrOk);
    journalOpen(sys());
    // The new journal uses the same folder name, which shows the leftover was moved to the kept
    // folder before the journal was created.
    EXPECT_EQ(C2::TempNatalDataDir, left + "/");
    journalClose();

    ASSERT_TRUE(fs::exists(kept + "/0000"));
    EXPECT_EQ(bytesOf(kept + "/0000"), "the only copy");
    // The kept index still names the one copy, ready for another try.
    EXPECT_EQ(parseJournalIndex(bytesOf(kept + "/" + journalIndexName)).size(), 1u);
}

TEST_F(Journal, ALeftoverCopyWithoutAUsableFingerprintIsPutBackOnlyWhenTheUserSaysSoAndKeptOtherwise) {
    FixedClock clock{{2020, 2, 3, 4, 5, 6, 0}};
    struct Case {
        const char* name;
        std::string fingerprint;  // the index line's text after the time
        std::string fileNow;      // what the file holds at the opening
        bool asked;
    };
    // Each fingerprint text is empty, not numbers, too short, or followed by extra text, so no
    // case gives the copy a usable fingerprint. When the file already holds the copy's bytes,
    // putting it back changes nothing and no question is asked.
    const Case cases[] = {
        {"missing fingerprint", "", "saved since", true},
        {"unreadable fingerprint", "x y z", "saved since", true},
        {"fingerprint cut short", "16 1580000000", "saved since", true},
        {"fingerprint with text after it", "11 1580000000 42 x", "saved since", true},
        {"missing fingerprint, file as the copy", "", "original", false},
        {"missing fingerprint, file deleted since", "", "", true},
    };
    const std::string left = ntemp() + "/" + deadProcess() + "/";
    const std::string kept = ntemp() + "/kept-" + deadProcess() + "-20200203040506";
    for (const Case& c : cases) {
        for (const int answer : {platform::mrYes, platform::mrNo}) {
            // A case where the user is not asked has no "no" to give, so only yes runs for it.
            if (!c.asked && answer == platform::mrNo) continue;
            fs::remove_all(kept);
            SCOPED_TRACE(std::string(c.name) + (answer == platform::mrYes ? ", yes" : ", no"));
            fs::create_directories(left);
            writeBytes(left + journalIndexName,
                       "0000" + nat("a.nat") + "\t2020/02/03 04:05:06\t" + c.fingerprint + "\r\n");
            writeBytes(left + "0000", "original");
            // Removing the file first lets the last case start with no file at all.
            fs::remove(nat("a.nat"));
            if (!c.fileNow.empty()) writeBytes(nat("a.nat"), c.fileNow);

            ScriptedDialogs dlg;
            dlg.expect(DialogKind::Confirmation, "前回の控えがあります\n" + nat("a.nat") + "  (2020/02/03 04:05:06)")
                .answer(platform::mrYes);
            if (c.asked)
                dlg.expect(DialogKind::Confirmation, mayHaveChangedQuestion(nat("a.nat"), "2020/02/03 04:05:06"))
                    .answer(answer);
            // The file kept as it is keeps its copy too, for the next opening.
            if (answer == platform::mrNo)
                dlg.expect(DialogKind::Information, keptMessage(kept, {nat("a.nat")})).answer(platform::mrOk);
            journalOpen(sys());
            journalClose();
            if (answer == platform::mrYes) {
                EXPECT_EQ(bytesOf(nat("a.nat")), "original");
            } else if (c.fileNow.empty()) {
                EXPECT_FALSE(fs::exists(nat("a.nat")));
            } else {
                EXPECT_EQ(bytesOf(nat("a.nat")), c.fileNow);
            }
            // Whatever the answer, the leftover folder is gone after the opening.
            EXPECT_FALSE(fs::exists(left));
            // On no the copy moves to the kept folder; on yes it was put back and goes with its
            // entry.
            ASSERT_EQ(fs::exists(kept + "/0000"), answer == platform::mrNo);
            if (answer == platform::mrNo) {
                EXPECT_EQ(bytesOf(kept + "/0000"), "original");
            }
        }
    }
}

}  // namespace
