// The folder chooser that stands for the drive box and folder list, and the
// file-system service: current folder, case-insensitive lookup, a rename
// that never replaces, folder listings, the clock.
#include <gtest/gtest.h>

#include <QStyle>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "platform/filesystem.h"
#include "platform/folders.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"
#include "runtime/exceptions.h"
#include "runtime/testdir.h"

using namespace platform;
namespace fs = std::filesystem;
using runtime::testing::TempDir;

namespace {

// The temporary stream is closed at the end of the statement, so the whole text is on disk before
// the next step renames, copies or reads the file.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Row texts top to bottom, so a test can compare the whole chain and the subfolders with one
// vector.
std::vector<std::string> texts(const FolderList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i) out.push_back(ss(list.item(i)->text()));
    return out;
}

// The program folder points at a temporary folder while the test runs.
class FolderChooser : public ::testing::Test {
protected:
    // Creates "nat" with "B", "a" and ".hidden", plus "out", so the tests can check the order of
    // mixed-case names and the leaving out of the dot folder. The program folder is then set, so a
    // DriveBox made afterwards offers the temporary folder as its third drive.
    void SetUp() override {
        test::ensureApplication();
        fs::create_directories(tmp.path() / "nat" / "B");
        fs::create_directories(tmp.path() / "nat" / "a");
        fs::create_directories(tmp.path() / "nat" / ".hidden");
        fs::create_directories(tmp.path() / "out");
        setProgramFolder(tmp.path().string());
    }
    // Clears the program folder, so later tests do not see a folder that TempDir removes.
    void TearDown() override { setProgramFolder(""); }
    TempDir tmp;
};

}  // namespace

TEST_F(FolderChooser, DrivesAreTheRootHomeAndProgramFolder) {
    DriveBox box;
    const std::string prog = tmp.path().string();
    ASSERT_EQ(box.Drives().size(), 3u);
    EXPECT_EQ(box.Drives()[0], "/");
    EXPECT_EQ(box.Drives()[2], prog);
    EXPECT_EQ(box.DriveOf(prog + "/nat/a"), prog);
    EXPECT_EQ(box.DriveOf(prog), prog);
    // The drive is found by whole path components, not by text prefix: "<prog>x" starts with
    // "<prog>" but lies under "/".
    EXPECT_EQ(box.DriveOf(prog + "x/nat"), "/");  // a sibling with a longer name is not inside
    EXPECT_EQ(box.DriveOf("/usr/share"), "/");
}

TEST_F(FolderChooser, FolderListShowsTheChainThenSortedSubfoldersAndReportsChanges) {
    DriveBox box;
    FolderList list;
    list.resize(300, 300);
    list.show();
    box.SetDirList(&list);
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    const std::string prog = tmp.path().string();
    // The trailing delimiter is dropped from the stored folder, so setting "<prog>/nat" later
    // counts as the same folder.
    list.SetDirectory(prog + "/nat/");
    EXPECT_EQ(list.Directory(), prog + "/nat");
    // The chain starts at the box's drive, with two more spaces of indent per level; the
    // subfolders "a" before "B" are sorted without regard to case, and ".hidden" is not listed.
    EXPECT_EQ(texts(list), (std::vector<std::string>{prog, "  nat", "    a", "    B"}));
    // Setting the list's folder also moves the linked box to that folder's drive.
    EXPECT_EQ(box.Drive(), prog);
    EXPECT_EQ(changes, 1);
    list.SetDirectory(prog + "/nat");  // the same folder: no change
    EXPECT_EQ(changes, 1);
    // Opening an entry (double click) moves into it.
    list.doItemsLayout();
    // Row 3 is "    B", the last subfolder of "nat".
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(list.item(3)).center());
    EXPECT_EQ(list.Directory(), prog + "/nat/B");
    EXPECT_EQ(changes, 2);
    // A folder that does not exist raises the error and leaves the shown folder and the change
    // count as they were.
    EXPECT_THROW(list.SetDirectory(prog + "/none"), runtime::EInOutError);
    EXPECT_EQ(list.Directory(), prog + "/nat/B");
}

// Each row's icon as an image, for comparison with the style's folder icons.
QImage iconImage(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

// Icons are compared as 16×16 images of their pixels; a row matching neither folder icon fails the
// test but still counts as closed.
std::vector<bool> openRows(const FolderList& list) {
    const QImage open = iconImage(list.style()->standardIcon(QStyle::SP_DirOpenIcon, nullptr, &list));
    const QImage closed = iconImage(list.style()->standardIcon(QStyle::SP_DirClosedIcon, nullptr, &list));
    std::vector<bool> out;
    for (int i = 0; i < list.count(); ++i) {
        const QImage row = iconImage(list.item(i)->icon());
        EXPECT_TRUE(row == open || row == closed) << "row " << i << " has no folder icon";
        out.push_back(row == open);
    }
    return out;
}

TEST_F(FolderChooser, OpenFolderAndItsParentsCarryTheOpenIconAndSubfoldersTheClosedOne) {
    FolderList list;
    list.resize(300, 300);
    list.show();
    // If the style drew both icons alike, open and closed rows could not be told apart.
    ASSERT_NE(iconImage(list.style()->standardIcon(QStyle::SP_DirOpenIcon)),
              iconImage(list.style()->standardIcon(QStyle::SP_DirClosedIcon)));
    const std::string prog = tmp.path().string();
    // "B" gets a subfolder of its own, so a folder's own subfolders do not change the icon it
    // shows.
    fs::create_directories(tmp.path() / "nat" / "B" / "deep");
    list.SetDirectory(prog);
    // Number of path components below "/": for "/tmp/x" it is 2, giving the root plus two open
    // rows, i.e. above + 1.
    const fs::path below = fs::path(prog).relative_path();
    const auto above = static_cast<std::size_t>(std::distance(below.begin(), below.end()));
    // Without a drive box the chain starts at "/": the root, the folders down to
    // the program folder, then its subfolders "nat" and "out".
    std::vector<bool> expected(above + 1, true);
    expected.insert(expected.end(), {false, false});
    EXPECT_EQ(openRows(list), expected);

    // A click only selects: the icons stay. A double click opens "nat".
    list.doItemsLayout();
    // The second-to-last row is "nat"; the last is "out".
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(list.item(list.count() - 2)).center());
    EXPECT_EQ(openRows(list), expected);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                       list.visualItemRect(list.item(list.count() - 2)).center());
    ASSERT_EQ(list.Directory(), prog + "/nat");
    // After opening, "nat" joins the open chain, which adds one row.
    expected.assign(above + 2, true);
    expected.insert(expected.end(), {false, false});  // "a", "B"
    EXPECT_EQ(openRows(list), expected);

    // The icons leave the row height of a plain text row.
    QListWidget plain;
    plain.setFont(list.font());
    plain.addItem("nat");
    plain.resize(300, 300);
    plain.show();
    plain.doItemsLayout();
    list.doItemsLayout();
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(), plain.visualItemRect(plain.item(0)).height());
    // Also after a change of font.
    QFont large = list.font();
    large.setPointSize(large.pointSize() * 2);
    list.setFont(large);
    plain.setFont(large);
    plain.doItemsLayout();
    list.doItemsLayout();
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(), plain.visualItemRect(plain.item(0)).height());
    EXPECT_EQ(list.Directory(), prog + "/nat");
}

// The expected order shows that each drive change runs the box's OnChange before the list's
// OnChange.
TEST_F(FolderChooser, ChangingTheDriveMovesTheListToThatDrivesLastFolder) {
    DriveBox box;
    FolderList list;
    box.SetDirList(&list);
    std::vector<std::string> seen;
    box.OnChange = [&] { seen.push_back("drive " + box.Drive()); };
    list.OnChange = [&] { seen.push_back("folder " + list.Directory()); };
    const std::string prog = tmp.path().string();
    // The drive has no remembered folder yet, so the list moves to the drive's root, prog itself.
    box.SetDrive(prog);  // first visit: the drive's root
    list.SetDirectory(prog + "/out");
    box.SetDrive("/");
    // The map kept per drive remembers "<prog>/out", so the list goes back there rather than to
    // prog.
    box.SetDrive(prog);  // back: the folder last shown there
    EXPECT_EQ(seen, (std::vector<std::string>{"drive " + prog, "folder " + prog, "folder " + prog + "/out", "drive /",
                                              "folder /", "drive " + prog, "folder " + prog + "/out"}));
}

TEST(FileSystemService, RenameNeverReplacesAnExistingFile) {
    TempDir tmp;
    writeFile(tmp / "a.nat", "A");
    writeFile(tmp / "b.nat", "B");
    // The existing target makes the rename fail, and both files keep their contents.
    EXPECT_FALSE(renameNoReplace(tmp / "a.nat", tmp / "b.nat"));
    EXPECT_EQ(readFile(tmp / "a.nat"), "A");
    EXPECT_EQ(readFile(tmp / "b.nat"), "B");
    EXPECT_TRUE(renameNoReplace(tmp / "a.nat", tmp / "c.nat"));
    EXPECT_FALSE(fs::exists(tmp / "a.nat"));
    EXPECT_EQ(readFile(tmp / "c.nat"), "A");
    // A missing source also gives false.
    EXPECT_FALSE(renameNoReplace(tmp / "none.nat", tmp / "d.nat"));
}

TEST(FileSystemService, CurrentFolderLookupAndListing) {
    TempDir tmp;
    // The current folder belongs to the whole process, so it is saved and set back before the copy
    // steps.
    const std::string before = currentFolder();
    writeFile(tmp / "NatalPo.DAT", "12345");
    fs::create_directory(tmp.path() / "g");
    setCurrentFolder(tmp.path().string());
    // Compared with the canonical path, since the temporary folder may be reached through a
    // symbolic link.
    EXPECT_EQ(fs::path(currentFolder()), fs::canonical(tmp.path()));
    // Lookup ignores case but returns the name as it is on disk.
    EXPECT_EQ(findFile(tmp.path().string(), "natalpo.dat"),
              std::optional<std::string>((tmp.path() / "NatalPo.DAT").string()));
    EXPECT_EQ(findFile(tmp.path().string(), "missing.dat"), std::nullopt);
    auto entries = listFolder(tmp.path().string());
    // Sorted first, since the test takes no listing order as given.
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 2u);
    // In byte order the upper-case "N" comes before "g", so the file is entry 0.
    EXPECT_EQ(entries[0].name, "NatalPo.DAT");
    EXPECT_EQ(entries[0].size, 5u);
    EXPECT_FALSE(entries[0].isFolder);
    EXPECT_TRUE(entries[1].isFolder);
    try {
        setCurrentFolder(tmp / "none");
        ADD_FAILURE() << "no I/O error";
    } catch (const runtime::EInOutError& e) {
        EXPECT_EQ(e.path(), tmp / "none");
    }
    setCurrentFolder(before);
    EXPECT_TRUE(copyFile(tmp / "NatalPo.DAT", tmp / "copy.dat", false));
    // Copying a folder reports failure.
    EXPECT_FALSE(copyFile(tmp / "g", tmp / "copy.dat", false));
}

TEST(ClockService, TestClockStandsInWhileItLives) {
    {
        // Now() returns the fixed time only while this object is in scope.
        test::FixedClock fixed({2026, 2, 29, 12, 0, 59, 0});
        const LocalDateTime t = Now();
        EXPECT_EQ(t.year, 2026);
        EXPECT_EQ(t.day, 29);
        EXPECT_EQ(t.second, 59);
    }
    // Once it is destroyed, Now() reads the real clock again.
    EXPECT_GT(Now().year, 2000);
}
