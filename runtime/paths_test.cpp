/*
 * Tests the path module against a real temporary folder. The fixture lays out mixed-case folders,
 * a file, and two names that differ only in case, a pair that can only exist together on a
 * case-sensitive file system. The tests cover the case-insensitive lookup, the
 * component-by-component mapping of Windows-style paths, relative and absolute resolution, the
 * pure text helpers, and the folder guards. Tests that change the current folder put it back
 * through a guard or before their expectations, so a failure does not move later tests into
 * another folder.
 */
#include "runtime/paths.h"

#include "runtime/exceptions.h"

#include "testdir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using runtime::testing::TempDir;
namespace fs = std::filesystem;

// SetUp gives every test sysKEB32/LANGU/keb32Common.JPN, with each name in a spelling that differs
// from the one the tests use, plus a.txt and A.TXT side by side to show that an exact match wins.
class Paths : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.path() / "sysKEB32" / "LANGU");
        std::ofstream(dir.path() / "sysKEB32" / "LANGU" / "keb32Common.JPN") << "x";
        std::ofstream(dir.path() / "a.txt") << "lower";
        std::ofstream(dir.path() / "A.TXT") << "upper";
        // A host folder text to which the tests append suite-style tails.
        base = dir.path().string();
    }
    TempDir dir;
    std::string base;
};

TEST_F(Paths, FindsFileNamesIgnoringCase) {
    EXPECT_EQ(runtime::findFileCaseInsensitive(dir.path() / "sysKEB32", "langu"), dir.path() / "sysKEB32" / "LANGU");
    // A.TXT also matches ignoring case, but the exact spelling is chosen before the folder is
    // searched.
    EXPECT_EQ(runtime::findFileCaseInsensitive(dir.path(), "a.txt"), dir.path() / "a.txt");  // exact wins
    EXPECT_EQ(runtime::findFileCaseInsensitive(dir.path(), "A.TXT"), dir.path() / "A.TXT");
    EXPECT_FALSE(runtime::findFileCaseInsensitive(dir.path(), "b.txt").has_value());
    // A folder that does not exist yields nothing and throws no error.
    EXPECT_FALSE(runtime::findFileCaseInsensitive(dir.path() / "nothing", "a.txt").has_value());
}

TEST_F(Paths, MapsWindowsPathsComponentByComponent) {
    const fs::path file = dir.path() / "sysKEB32" / "LANGU" / "keb32Common.JPN";
    // Example: SYSKEB32 resolves to sysKEB32, langu to LANGU, and KEB32common.jpn to
    // keb32Common.JPN, each looked up in the folder found before it.
    EXPECT_EQ(runtime::hostPath(base + "\\SYSKEB32\\langu\\KEB32common.jpn"), file);
    EXPECT_EQ(runtime::hostPath(base + "/sysKEB32/langu\\KEB32common.jpn"), file);
    // a name not yet there keeps its spelling below the folders that are
    EXPECT_EQ(runtime::hostPath(base + "\\syskeb32\\langu\\New.txt"), dir.path() / "sysKEB32" / "LANGU" / "New.txt");
    // "none" does not exist, so lookups stop there; "langu" keeps its spelling even though a LANGU
    // exists elsewhere in the tree.
    EXPECT_EQ(runtime::hostPath(base + "\\none\\langu\\x"), dir.path() / "none" / "langu" / "x");
    EXPECT_TRUE(runtime::fileExists(base + "\\SYSKEB32\\Langu\\keb32common.jpn"));
    // The mapped path exists but is a folder, and fileExists only accepts regular files.
    EXPECT_FALSE(runtime::fileExists(base + "\\SYSKEB32\\Langu"));
    EXPECT_TRUE(runtime::directoryExists(base + "\\SYSKEB32\\Langu\\"));
}

TEST_F(Paths, RelativePathsResolveInTheCurrentFolder) {
    const fs::path old = fs::current_path();
    // The current folder is changed directly and put back before the expectations, so a failure
    // cannot leave it changed.
    fs::current_path(dir.path());
    const fs::path mapped = runtime::hostPath("syskeb32\\langu\\KEB32common.jpn");
    const bool exists = runtime::fileExists("SYSKEB32\\LANGU\\KEB32COMMON.JPN");
    fs::current_path(old);
    // The mapped path stays relative: each component is looked up through ".", but returned bare.
    EXPECT_EQ(mapped, fs::path("sysKEB32") / "LANGU" / "keb32Common.JPN");
    EXPECT_TRUE(exists);
}

TEST_F(Paths, AbsoluteHostPathsStartInTheCurrentOrTheGivenFolder) {
    const fs::path langu = dir.path() / "sysKEB32" / "LANGU";
    // The keeper puts back the current folder the test started in, whatever setCurrentFolder does
    // below.
    runtime::CurrentFolderKeeper keep;
    runtime::setCurrentFolder(base);
    // The trailing backslash survives normalisation and lookup as an empty last component.
    EXPECT_EQ(runtime::absoluteHostPath("syskeb32\\langu\\"), langu / "");
    // "x" does not exist, but "x/.." goes away lexically first, so LANGU is still found.
    EXPECT_EQ(runtime::absoluteHostPath("./SYSKEB32/x/../langu"), langu);
    runtime::setCurrentFolder("/");
    // An explicit base overrides the current folder, which is now "/".
    EXPECT_EQ(runtime::absoluteHostPath("syskeb32\\Langu", base), langu);
    // An absolute suite path ignores base, and ".." leaves sysKEB32 before a.txt is looked up.
    EXPECT_EQ(runtime::absoluteHostPath(base + "\\sysKEB32\\..\\a.txt", "/elsewhere"), dir.path() / "a.txt");
}

TEST(PathDelimiter, RecognisesBothSeparators) {
    EXPECT_TRUE(runtime::endsWithPathDelimiter("C:\\KEB32\\"));
    EXPECT_TRUE(runtime::endsWithPathDelimiter("/home/u/KEB32/"));
    EXPECT_FALSE(runtime::endsWithPathDelimiter("sysKEB32"));
    EXPECT_FALSE(runtime::endsWithPathDelimiter(""));
}

}  // namespace

namespace {

TEST(PathTexts, DelimitersFoldersAndNames) {
    struct Row {
        const char* folder;
        const char* with;
        const char* without;
    };
    // Each row is a folder text, the result of withPathDelimiter, and the result of
    // withoutPathDelimiter. "" stays "" both ways, a folder with no backslash gains "/", and roots
    // keep their delimiter in both columns.
    const Row rows[] = {{"", "", ""},
                        {"sysKEB32", "sysKEB32/", "sysKEB32"},
                        {"sysKEB32\\", "sysKEB32\\", "sysKEB32"},
                        {"C:\\KEB32\\sysKEB32", "C:\\KEB32\\sysKEB32\\", "C:\\KEB32\\sysKEB32"},
                        {"/home/u/KEB32//", "/home/u/KEB32//", "/home/u/KEB32"},
                        {"/", "/", "/"},
                        {"C:\\", "C:\\", "C:\\"}};
    for (const Row& r : rows) {
        EXPECT_EQ(runtime::withPathDelimiter(r.folder), r.with) << r.folder;
        EXPECT_EQ(runtime::withoutPathDelimiter(r.folder), r.without) << r.folder;
    }
    struct File {
        const char* path;
        const char* folder;
        const char* name;
    };
    // Each row is a path, its folder, and its name. A root stays with its delimiter, and a
    // trailing delimiter gives an empty name.
    const File files[] = {
        {"a.nat", "", "a.nat"},   {"nat\\a.nat", "nat", "a.nat"}, {"/home/u/nat/a.nat", "/home/u/nat", "a.nat"},
        {"/a.nat", "/", "a.nat"}, {"C:\\a.nat", "C:\\", "a.nat"}, {"/home/u/nat/", "/home/u/nat", ""}};
    for (const File& f : files) {
        EXPECT_EQ(runtime::folderOfPath(f.path), f.folder) << f.path;
        EXPECT_EQ(runtime::fileNameOfPath(f.path), f.name) << f.path;
    }
    // The folder's own backslash is kept; no second delimiter is added.
    EXPECT_EQ(runtime::joinPath("sysKEB32\\", "langu"), "sysKEB32\\langu");
    EXPECT_EQ(runtime::joinPath("sysKEB32\\p", "a.jpn"), "sysKEB32\\p\\a.jpn");
    EXPECT_EQ(runtime::joinPath("/home/u", "a.nat"), "/home/u/a.nat");
    EXPECT_EQ(runtime::joinPath("", "a.nat"), "a.nat");
}

TEST(CurrentFolder, ScopeMakesAFolderCurrentAndPutsThePreviousOneBack) {
    const std::string before = runtime::currentFolder();
    TempDir dir;
    fs::create_directories(dir.path() / "Sub");
    {
        // Sub is created with a capital letter and asked for in lower case, which tests the
        // case-insensitive mapping when a folder is made current.
        runtime::CurrentFolderScope here(dir / "sub");  // any letter case
        EXPECT_EQ(runtime::currentFolder(), dir / "Sub");
        EXPECT_EQ(here.previous(), before);
        // The current folder moves inside the scope, yet the destructor still goes back to the
        // folder the scope recorded.
        runtime::setCurrentFolder(dir.path().string());  // whatever happens inside
    }
    EXPECT_EQ(runtime::currentFolder(), before);
    // The folder is missing, so the constructor throws, and the check below confirms that nothing
    // changed.
    EXPECT_THROW(runtime::CurrentFolderScope(dir / "missing"), runtime::EInOutError);
    EXPECT_EQ(runtime::currentFolder(), before);
}

TEST(CurrentFolder, ProgramFolderGuardUsesTheProgramFolderSeam) {
    const std::string before = runtime::currentFolder();
    TempDir dir;
    // The trailing "/" is stripped by setProgramFolder, which the next check confirms.
    runtime::setProgramFolder(dir.path().string() + "/");
    EXPECT_EQ(runtime::programFolder(), dir.path().string());
    {
        runtime::ProgramFolderCurrent here;
        EXPECT_EQ(runtime::currentFolder(), dir.path().string());
    }
    // Clearing the override restores the real program folder for any later test.
    runtime::setProgramFolder("");
    EXPECT_EQ(runtime::currentFolder(), before);
    EXPECT_EQ(runtime::programFolder(), fs::read_symlink("/proc/self/exe").parent_path().string());
}

TEST(CurrentFolder, KeeperRestoresAndAGoneFolderIsNoError) {
    const std::string before = runtime::currentFolder();
    {
        runtime::CurrentFolderKeeper keep;
        // dir is declared after keep and destroyed first, so its folder is removed while it is
        // still current; the keeper then has to restore `before` from a folder that is gone.
        TempDir dir;
        runtime::setCurrentFolder(dir.path().string());
    }  // the temporary folder is gone; the keeper still puts `before` back
    EXPECT_EQ(runtime::currentFolder(), before);
    {
        TempDir dir;
        {
            runtime::CurrentFolderScope inside(dir.path().string());
            fs::create_directories(dir.path() / "x");
            // Both the scope and the setCurrentFolder call inside it go through TempDir's
            // operator/. The scope's destructor returns to `before` while dir still exists.
            runtime::setCurrentFolder((dir / "x"));
        }
        EXPECT_EQ(runtime::currentFolder(), before);
    }
}

}  // namespace
