#include "runtime/textfile.h"

#include "runtime/exceptions.h"
#include "testchild.h"
#include "testdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <ctime>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using runtime::testing::TempDir;
namespace fs = std::filesystem;

void putBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string getBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SplitLines, EndsLinesAtCrLfLfOrCrAndTakesAMissingLastLineEnd) {
    using V = std::vector<std::string>;
    const struct {
        const char* contents;
        V lines;
    } cases[] = {
        {"", V{}},
        {"a\r\nb\r\n", V{"a", "b"}},
        {"a\nb\n", V{"a", "b"}},
        {"a\r\nb", V{"a", "b"}},
        {"a\r\n\r\nb\n\n", V{"a", "", "b", ""}},
        {"\r\n", V{""}},
        {"a\rb\r", V{"a", "b"}},  // CR alone, as older Mac files end lines
        {"a\rb\r\nc\nd", V{"a", "b", "c", "d"}},
        {"a\r\r\nb", V{"a", "", "b"}},
        {"\r", V{""}},
        {"\n\r", V{"", ""}},  // LF then CR: two line ends
    };
    for (const auto& c : cases) EXPECT_EQ(runtime::splitLines(c.contents), c.lines) << c.contents;
}

TEST(TextFile, ReadsCp932IntoUtf8Lines) {
    TempDir dir;
    putBytes(dir / "t.txt", "001\x81\x40\x93\xFA\x96\x7B\r\nabc\n\xB1");
    EXPECT_EQ(runtime::readTextLines(dir / "t.txt"), (std::vector<std::string>{"001　日本", "abc", "ｱ"}));
    EXPECT_EQ(runtime::readSjisLines(dir / "t.txt"),
              (std::vector<std::string>{"001\x81\x40\x93\xFA\x96\x7B", "abc", "\xB1"}));

    runtime::TextFileReader reader(dir / "t.txt");
    std::string line;
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, "001　日本");
    ASSERT_TRUE(reader.readSjisLine(line));
    EXPECT_EQ(line, "abc");
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_TRUE(reader.eof());
    EXPECT_FALSE(reader.readLine(line));
}

TEST(TextFile, MissingFileRaisesIoErrorWithPathAndCode) {
    TempDir dir;
    const std::string path = dir / "none.txt";
    try {
        runtime::readTextLines(path);
        FAIL() << "no exception";
    } catch (const runtime::EInOutError& e) {
        EXPECT_EQ(e.path(), path);
        EXPECT_EQ(e.code(), ENOENT);
    }
    EXPECT_THROW(runtime::TextFileReader{dir.path().string()}, runtime::EInOutError);  // a folder
}

TEST(TextFile, AnythingButARegularFileReadsAsAMissingFileWithoutWaiting) {
    TempDir dir;
    const std::string fifo = dir / "fifo.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir / "folder.dat");
    for (const std::string& path : {fifo, dir / "folder.dat", std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        auto read = std::async(std::launch::async, [&] {
            try {
                runtime::TextFileReader reader(path);
            } catch (const runtime::EInOutError& e) {
                return e.code();
            }
            return 0;
        });
        if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Hand the waiting reader a writer, so that the test can end.
            const int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            read.wait();
            if (w >= 0) ::close(w);
            FAIL() << "the read waited";
        }
        EXPECT_EQ(read.get(), ENOENT);
    }
}

TEST(TextFile, WritesCp932WithCrLf) {
    TempDir dir;
    runtime::writeTextLines(dir / "w.txt", {"SYS=C:\\KEB32\\", "あ\xEE\x80\x80", ""});
    EXPECT_EQ(getBytes(dir / "w.txt"), "SYS=C:\\KEB32\\\r\n\x82\xA0\xF0\x40\r\n\r\n");
}

TEST(AtomicWriter, ReplacesTheWholeFileAndKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir / "TavoKEB32.dat";
    putBytes(path, "old contents that are longer than the new ones\r\n");
    ::chmod(path.c_str(), 0640);
    runtime::writeFileAtomic(path, "new");
    EXPECT_EQ(getBytes(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // no temporary file is left beside it
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicWriter, WritesThroughTheExistingSpellingOfTheName) {
    TempDir dir;
    putBytes(dir / "tavokeb32.DAT", "old");
    runtime::writeFileAtomic(dir.path().string() + "\\TavoKEB32.dat", "new");
    EXPECT_EQ(getBytes(dir / "tavokeb32.DAT"), "new");
    EXPECT_FALSE(fs::exists(dir / "TavoKEB32.dat"));
}

TEST(AtomicWriter, FailureLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir / "keep.txt";
    putBytes(path, "old");
    // a line that Shift-JIS cannot hold: nothing is written
    EXPECT_THROW(runtime::writeTextLines(path, {"ok", "한국"}), runtime::EConvertError);
    EXPECT_EQ(getBytes(path), "old");

    // a folder that does not exist
    try {
        runtime::writeFileAtomic(dir / "missing/x.txt", "x");
        FAIL() << "no exception";
    } catch (const runtime::EInOutError& e) {
        EXPECT_EQ(e.path(), dir / "missing/x.txt");
        EXPECT_EQ(e.code(), ENOENT);
    }

    // a target that cannot be replaced (a non-empty folder of that name)
    fs::create_directories(dir / "busy/inner");
    EXPECT_THROW(runtime::writeFileAtomic(dir / "busy", "x"), runtime::EInOutError);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 2);  // keep.txt and busy
}

// The entries of a folder, by name.
std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Sets a file's times back by `seconds`.
void ageFile(const std::string& path, std::time_t seconds) {
    const struct timespec times[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A file held open with the lock a writer holds on its temporary file while
// it writes, as a writer at work in another process would.
struct HeldFile {
    explicit HeldFile(const std::string& path) : fd(::open(path.c_str(), O_RDWR | O_CLOEXEC)) {
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~HeldFile() {
        if (fd >= 0) ::close(fd);
    }
    int fd;
};

TEST(AtomicWriter, RemovesItsOwnStaleTemporariesOfTheSameTarget) {
    TempDir dir;
    const struct {
        const char* name;
        bool held;  // its writer is at work
        bool old;
        bool removed;
    } files[] = {
        {".a.nat.keb32tmp-Xy12Zq", false, false, true},  // left by a killed writer of a.nat
        {".a.nat.keb32tmp-Qw34Er", true, true, false},   // a writer of a.nat at work for hours
        {".b.nat.keb32tmp-Xy12Zq", false, true, false},  // another target's
        {".a.nat.keb32tmp-Xy12Z", false, true, false},   // not a name the writer makes
        {".a.nat.keb32tmp-Xy12Zq.bak", false, true, false},
        {"a.nat.keb32tmp-Xy12Zq", false, true, false},
        {".a.nat.Xy12Zq", false, true, false},  // an earlier writer's name, without the mark
    };
    std::vector<std::unique_ptr<HeldFile>> held;
    for (const auto& f : files) {
        putBytes(dir / f.name, "left");
        if (f.old) ageFile(dir / f.name, 2 * 60 * 60);
        if (f.held) {
            held.push_back(std::make_unique<HeldFile>(dir / f.name));
            ASSERT_GE(held.back()->fd, 0);
        }
    }
    runtime::writeFileAtomic(dir / "a.nat", "new");
    EXPECT_EQ(getBytes(dir / "a.nat"), "new");
    for (const auto& f : files) EXPECT_EQ(fs::exists(dir / f.name), !f.removed) << f.name;
}

// Files of the user whose names look like temporary files of earlier
// writers, fresh or untouched for hours, stay through every clean-up: the
// atomic write of a file beside them and the clean-up of a whole folder.
TEST(AtomicWriter, UserFilesSurviveTheCleanUpsWhateverTheirAge) {
    const struct {
        const char* name;
        const char* written;  // the file written beside it
    } files[] = {
        {".メモ.txt.2024-1231.backup", "メモ.txt"},
        {".family.nat.backup", "family.nat"},
        {".KEB32horon.ikt.backup", "KEB32horon.ikt"},
        {".NatHTemp.tmp.backup", "NatHTemp.tmp"},
        {".report.asp.777777-1.zz9999", "report.asp"},
        {".Timeasp.asp.Ab12Cd", "Timeasp.asp"},
        {".Timeasp.asp.1-1.Ab12Cd", "Timeasp.asp"},
    };
    for (const std::time_t age : {std::time_t{0}, std::time_t{2 * 60 * 60}, std::time_t{400 * 24 * 60 * 60}}) {
        SCOPED_TRACE(age);
        TempDir dir;
        for (const auto& f : files) {
            putBytes(dir / f.name, std::string("kept: ") + f.name);
            ageFile(dir / f.name, age);
        }
        for (const auto& f : files) runtime::writeFileAtomic(dir / f.written, "new");
        runtime::removeTemporariesOfDeadWriters(dir.path().string());
        for (const auto& f : files) {
            EXPECT_EQ(getBytes(dir / f.name), std::string("kept: ") + f.name) << f.name;
            EXPECT_EQ(getBytes(dir / f.written), "new");
        }
        EXPECT_EQ(folderEntries(dir.path()).size(), 2 * std::size(files) - 1);  // Timeasp.asp once
    }
}

TEST(AtomicWriter, TextWriterCommitsOnlyOnRequest) {
    TempDir dir;
    const std::string path = dir / "w.txt";
    {
        runtime::AtomicTextWriter w(path);
        w.writeLine("一");
    }
    EXPECT_FALSE(fs::exists(path));
    runtime::AtomicTextWriter w(path);
    w.writeLine("一");
    w.writeSjis("\x82\xA0\r\n");
    w.commit();
    EXPECT_EQ(getBytes(path), "\x88\xEA\r\n\x82\xA0\r\n");
}

TEST(AtomicWriter, RemovesTheTemporaryOfAKilledWriterAtOnceAndKeepsThoseOfLivingOnes) {
    TempDir dir;
    const std::string path = dir / "timeasp.asp";
    putBytes(path, "old\r\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        runtime::AtomicTextStream out(path);
        out.writeLine("a search killed halfway");
        out.writeSjis(std::string(1 << 17, 'x'));  // past the buffer, into the file
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> left = folderEntries(dir.path());
    ASSERT_EQ(left.size(), 2u);  // the killed writer's temporary file, marked as the suite's own
    EXPECT_EQ(left[0].rfind(".timeasp.asp.keb32tmp-", 0), 0u) << left[0];
    EXPECT_EQ(left[0].size(), std::string(".timeasp.asp.keb32tmp-").size() + 6) << left[0];

    runtime::AtomicTextStream living(path);  // a writer of this process at work
    living.writeLine("still running");
    runtime::writeFileAtomic(path, "new");
    EXPECT_EQ(getBytes(path), "new");
    EXPECT_EQ(folderEntries(dir.path()).size(), 2u);  // the target and the living writer's
    living.commit();
    EXPECT_EQ(getBytes(path), "still running\r\n");
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"timeasp.asp"});
}

// A writer of `name` in `folder` that is killed or left running in the
// middle of its file.
runtime::testing::ChildAtWork writerAtWork(const TempDir& folder, const std::string& name) {
    return runtime::testing::ChildAtWork([path = folder / name](const runtime::testing::ChildAtWork::Ready& ready) {
        runtime::AtomicTextStream out(path);
        out.writeLine("a long run");
        out.writeSjis(std::string(1 << 17, 'x'));  // past the buffer, into the file
        ready();
    });
}

// The temporary files in a folder, by the target they were for.
std::vector<std::string> temporariesOf(const fs::path& folder, const std::string& target) {
    std::vector<std::string> names;
    for (const std::string& n : folderEntries(folder))
        if (n.rfind("." + target + ".", 0) == 0) names.push_back(n);
    return names;
}

TEST(AtomicWriter, TemporariesOfEndedWritersGoWhateverTheirTargetThoseOfRunningOnesStay) {
    TempDir dir;
    runtime::testing::ChildAtWork killedSearch = writerAtWork(dir, "Timeasp.asp");
    runtime::testing::ChildAtWork killedOther = writerAtWork(dir, "a.b-1.asp");
    runtime::testing::ChildAtWork running = writerAtWork(dir, "running.asp");
    ASSERT_TRUE(killedSearch.ready() && killedOther.ready() && running.ready());
    const pid_t ended = killedSearch.pid();
    ASSERT_TRUE(killedSearch.kill());
    ASSERT_TRUE(killedOther.kill());
    ASSERT_EQ(temporariesOf(dir.path(), "Timeasp.asp").size(), 1u);
    ASSERT_EQ(temporariesOf(dir.path(), "a.b-1.asp").size(), 1u);
    runtime::AtomicTextStream ours(dir / "ours.asp");  // a writer of this process at work
    ours.writeLine("still running");

    const std::string gone = std::to_string(ended);
    const struct {
        const char* why;
        std::string name;
        bool removed;
    } made[] = {
        {"an ended writer's", ".y.keb32tmp-Ab12Cd", true},
        {"an ended writer's, untouched for a day", ".y.z.keb32tmp-Ab12Ce", true},
        {"no six letters at the end", ".x.asp.keb32tmp-Ab12C", false},
        {"more after the six letters", ".x.asp.keb32tmp-Ab12Cd.bak", false},
        {"not hidden", "x.asp.keb32tmp-Ab12Cd", false},
        {"no target", ".keb32tmp-Ab12Cd", false},
        {"an earlier writer's, without the mark", ".x.asp." + gone + "-5.Ab12Cd", false},
        {"an earlier writer's of this process's id", ".x.asp." + std::to_string(::getpid()) + "-1.Ab12Cd", false},
        {"the user's own file", "Timeasp.asp", false},
    };
    for (const auto& m : made) putBytes(dir / m.name, "left");
    ageFile(dir / ".y.z.keb32tmp-Ab12Ce", 24 * 60 * 60);
    fs::create_directory(dir / ".z.asp.keb32tmp-Ab12Cd");  // a folder, not a temporary file
    // A link to a file of the user and a pipe, under the names of temporary files.
    putBytes(dir / "linked", "the user's");
    fs::create_symlink(dir / "linked", dir / ".l.asp.keb32tmp-Ab12Cd");
    ASSERT_EQ(::mkfifo((dir / ".p.asp.keb32tmp-Ab12Cd").c_str(), 0600), 0);
    // Another user's file: only a clean-up by that user removes it.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        putBytes(dir / ".o.asp.keb32tmp-Ab12Cd", "another user's");
        ASSERT_EQ(::chown((dir / ".o.asp.keb32tmp-Ab12Cd").c_str(), 4321, 4321), 0);
    }

    runtime::removeTemporariesOfDeadWriters(dir.path().string());

    EXPECT_TRUE(temporariesOf(dir.path(), "Timeasp.asp").empty());
    EXPECT_TRUE(temporariesOf(dir.path(), "a.b-1.asp").empty());
    EXPECT_EQ(temporariesOf(dir.path(), "running.asp").size(), 1u);
    EXPECT_EQ(temporariesOf(dir.path(), "ours.asp").size(), 1u);
    for (const auto& m : made) EXPECT_EQ(fs::exists(dir / m.name), !m.removed) << m.why << ": " << m.name;
    EXPECT_TRUE(fs::is_directory(dir / ".z.asp.keb32tmp-Ab12Cd"));
    EXPECT_TRUE(fs::is_symlink(dir / ".l.asp.keb32tmp-Ab12Cd"));
    EXPECT_EQ(getBytes(dir / "linked"), "the user's");
    EXPECT_EQ(fs::status(dir / ".p.asp.keb32tmp-Ab12Cd").type(), fs::file_type::fifo);
    if (asRoot) {
        EXPECT_EQ(getBytes(dir / ".o.asp.keb32tmp-Ab12Cd"), "another user's");
    }

    // Once the running writer is killed, its file goes as well; ours stays
    // until it is put in place.
    ASSERT_TRUE(running.kill());
    runtime::removeTemporariesOfDeadWriters(dir.path().string());
    EXPECT_TRUE(temporariesOf(dir.path(), "running.asp").empty());
    ours.commit();
    EXPECT_EQ(getBytes(dir / "ours.asp"), "still running\r\n");
    EXPECT_TRUE(temporariesOf(dir.path(), "ours.asp").empty());
}

// Names as long as the file system takes them, as it sees them: ASCII, the
// UTF-8 of 80 Japanese characters and a name of CP932 bytes.
std::string longName(std::size_t bytes, char last = 'a') {
    std::string name(bytes - 5, 'n');
    name += last;
    return name + ".asp";
}

std::string japaneseName(const std::string& lastCharacter = "表") {
    std::string name;
    for (int i = 0; i < 79; ++i) name += "時";
    return name + lastCharacter + ".asp";
}

TEST(AtomicWriter, SavesEveryNameTheFileSystemTakes) {
    std::string cp932;
    while (cp932.size() < 250) cp932 += "\x8E\x9E";  // 時
    cp932 += ".asp";
    const std::string names[] = {longName(255), longName(239), longName(238), japaneseName(), cp932};
    for (const std::string& name : names) {
        SCOPED_TRACE(std::to_string(name.size()) + " bytes: " + name);
        ASSERT_LE(name.size(), 255u);
        TempDir dir;
        try {
            runtime::writeFileAtomic(dir / name, "whole");
        } catch (const runtime::EInOutError& e) {
            FAIL() << "error " << e.code();
        }
        EXPECT_EQ(getBytes(dir / name), "whole");
        // The long run's stream too, whose temporary file stays for a while:
        // hidden, and not taken for the target's kind of file.
        runtime::AtomicTextStream out(dir / name);
        out.writeLine("a long run");
        for (const std::string& n : folderEntries(dir.path()))
            if (n != name) {
                EXPECT_EQ(n[0], '.') << n;
                EXPECT_NE(n.substr(n.size() - 4), ".asp") << n;
            }
        out.commit();
        EXPECT_EQ(getBytes(dir / name), "a long run\r\n");
        EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{name});
    }
}

// Names too long to stand whole in a temporary's name, two by two alike up to
// their last character: the temporaries of killed writers go with the next
// write of their own target only, those of running writers stay.
TEST(AtomicWriter, TemporariesOfLongNamesAreTheirTargetsAloneInEveryCleanUp) {
    const struct {
        std::string target, neighbour, running;
    } families[] = {
        {longName(255, 'a'), longName(255, 'b'), longName(255, 'c')},
        {longName(240, 'a'), longName(240, 'b'), longName(241, 'a')},
        {japaneseName("表"), japaneseName("票"), japaneseName("標")},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(f.target);
        TempDir dir;
        runtime::testing::ChildAtWork killed = writerAtWork(dir, f.target);
        runtime::testing::ChildAtWork killedNeighbour = writerAtWork(dir, f.neighbour);
        runtime::testing::ChildAtWork running = writerAtWork(dir, f.running);
        ASSERT_TRUE(killed.ready() && killedNeighbour.ready() && running.ready());
        ASSERT_TRUE(killed.kill());
        ASSERT_TRUE(killedNeighbour.kill());
        const std::vector<std::string> temporaries = folderEntries(dir.path());
        ASSERT_EQ(temporaries.size(), 3u);
        for (const std::string& n : temporaries) EXPECT_LE(n.size(), 255u) << n;

        runtime::writeFileAtomic(dir / f.target, "new");
        EXPECT_EQ(getBytes(dir / f.target), "new");
        std::vector<std::string> left = folderEntries(dir.path());
        ASSERT_EQ(left.size(), 3u);  // the target and the two others' temporaries
        EXPECT_EQ(std::count(left.begin(), left.end(), f.target), 1);
        for (const std::string& n : left)
            if (n != f.target) {
                EXPECT_EQ(std::count(temporaries.begin(), temporaries.end(), n), 1) << n;
            }

        // The folder's clean-up takes the killed neighbour's, not the running one's.
        runtime::removeTemporariesOfDeadWriters(dir.path().string());
        EXPECT_EQ(folderEntries(dir.path()).size(), 2u);
        ASSERT_TRUE(running.kill());
        runtime::writeFileAtomic(dir / f.neighbour, "neighbour");
        EXPECT_EQ(folderEntries(dir.path()).size(), 3u);  // the third target's temporary stays
        runtime::writeFileAtomic(dir / f.running, "ran");
        std::vector<std::string> targets = {f.target, f.neighbour, f.running};
        std::sort(targets.begin(), targets.end());
        EXPECT_EQ(folderEntries(dir.path()), targets);
    }
}

// Clean-ups running all the time beside a writer never take away the file
// it is writing, not even in the moment between its creation and its lock.
TEST(AtomicWriter, CleanUpsAtWorkMeanwhileNeverTakeAWritersFile) {
    TempDir dir;
    std::atomic<bool> stop{false};
    const auto cleanUps = [&] {
        while (!stop) runtime::removeTemporariesOfDeadWriters(dir.path().string());
    };
    std::thread first(cleanUps), second(cleanUps);
    int failed = 0;
    for (int i = 0; i < 300; ++i) {
        try {
            runtime::writeFileAtomic(dir / "busy.asp", std::to_string(i));
        } catch (const runtime::EInOutError&) {
            ++failed;
        }
    }
    stop = true;
    first.join();
    second.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(getBytes(dir / "busy.asp"), "299");
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"busy.asp"});
}

// A process started from a command line, with pipes to its input and from
// its output; it ends when its input closes.
class Started {
public:
    explicit Started(std::vector<std::string> args) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0) return;
        if (::pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        ::posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        in_ = in[1];
        out_ = ::fdopen(out[0], "r");
    }
    ~Started() { wait(); }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    // The next line of its output, "" at its end.
    std::string line() {
        char buf[256];
        if (out_ == nullptr || std::fgets(buf, sizeof buf, out_) == nullptr) return "";
        std::string l(buf);
        if (!l.empty() && l.back() == '\n') l.pop_back();
        return l;
    }
    void say(const std::string& l) {
        const std::string text = l + "\n";
        if (in_ < 0) return;
        // A process that ended already fails the write instead of ending the test.
        void (*before)(int) = ::signal(SIGPIPE, SIG_IGN);
        EXPECT_EQ(::write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::signal(SIGPIPE, before);
    }
    // Closes its input and waits for its end: its exit status, -1 when it
    // did not exit by itself.
    int wait() {
        if (in_ >= 0) ::close(in_);
        in_ = -1;
        if (out_ != nullptr) std::fclose(out_);
        out_ = nullptr;
        if (pid_ <= 0) return -1;
        int status = 0;
        const pid_t got = runtime::testing::waitForEnd(pid_, status);
        pid_ = -1;
        return got > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    std::FILE* out_ = nullptr;
};

// A writer at work in another pid namespace (as in a container, or on
// another machine sharing the folder) has ids that mean nothing here: its
// temporary file stays through the clean-ups while it writes, and its commit
// puts the file in place afterwards.
TEST(AtomicWriter, TheTemporaryOfAWriterInAnotherPidNamespaceStaysWhileItWrites) {
    const std::vector<std::string> unshare = {"unshare", "--pid", "--fork", "--mount-proc"};
    {
        std::vector<std::string> probe = unshare;
        probe.push_back("true");
        Started p(probe);
        if (p.wait() != 0) GTEST_SKIP() << "unshare --pid --fork --mount-proc is missing or not permitted here";
    }
    TempDir dir;
    std::vector<std::string> args = unshare;
    args.push_back(KEB32_TEST_WRITER);
    args.push_back(dir / "live.asp");
    Started writer(args);
    ASSERT_EQ(writer.line(), "ready");
    ASSERT_EQ(temporariesOf(dir.path(), "live.asp").size(), 1u);

    runtime::removeTemporariesOfDeadWriters(dir.path().string());
    runtime::writeFileAtomic(dir / "live.asp", "written meanwhile here");
    EXPECT_EQ(temporariesOf(dir.path(), "live.asp").size(), 1u);

    writer.say("commit");
    EXPECT_EQ(writer.wait(), 0);
    const std::string bytes = getBytes(dir / "live.asp");
    EXPECT_EQ(bytes.rfind("written in a process of its own\r\n", 0), 0u) << bytes.substr(0, 40);
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"live.asp"});
}

TEST(AtomicStream, BlocksLargerThanTheBufferKeepTheirPlaceAmongSmallOnes) {
    TempDir dir;
    const std::string path = dir / "timeasp.asp";
    runtime::AtomicTextStream out(path);
    std::string expected;
    for (const std::size_t size : {std::size_t{10}, std::size_t{1} << 16, std::size_t{3}, std::size_t{200000},
                                   std::size_t{70000}, std::size_t{1}}) {
        const std::string block(size, static_cast<char>('a' + expected.size() % 26));
        out.writeSjis(block);
        expected += block;
    }
    out.commit();
    EXPECT_EQ(getBytes(path), expected);
}

TEST(AtomicStream, ReadersSeeTheOldFileUntilCommitThenTheWholeNewOne) {
    TempDir dir;
    const std::string path = dir / "timeasp.asp";
    putBytes(path, "old run\r\n");
    runtime::AtomicTextStream out(path);
    std::string expected;
    for (int i = 0; i < 5000; ++i) {  // more than the buffer holds
        out.writeLine("行" + std::to_string(i));
        expected += "\x8D\x73" + std::to_string(i) + "\r\n";
        if (i % 1000 == 0) {
            EXPECT_EQ(getBytes(path), "old run\r\n") << "after line " << i;
        }
    }
    // the lines so far lie in a temporary file beside the target that no
    // reader of "*.asp" would take for a timing table
    const auto during = folderEntries(dir.path());
    ASSERT_EQ(during.size(), 2u);
    for (const auto& name : during)
        if (name != "timeasp.asp") {
            EXPECT_NE(name.substr(name.size() - 4), ".asp") << name;
        }
    out.commit();
    EXPECT_FALSE(out.isOpen());
    EXPECT_EQ(getBytes(path), expected);
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"timeasp.asp"});
}

TEST(AtomicStream, DiscardOrDestructionLeavesTheTargetAndNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir / "t.asp";
    putBytes(path, "old");
    {
        runtime::AtomicTextStream out(path);
        out.writeLine("a");
    }
    runtime::AtomicTextStream out(path);
    out.writeLine("b");
    out.discard();
    EXPECT_THROW(out.writeLine("c"), runtime::EInOutError);
    EXPECT_EQ(getBytes(path), "old");
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"t.asp"});
}

TEST(AtomicStream, AFolderThatCannotTakeTheFileFailsAtOnce) {
    TempDir dir;
    try {
        runtime::AtomicTextStream out(dir / "missing/t.asp");
        FAIL() << "no exception";
    } catch (const runtime::EInOutError& e) {
        EXPECT_EQ(e.path(), dir / "missing/t.asp");
        EXPECT_EQ(e.code(), ENOENT);
    }
}

// A write that the file system refuses (here the file-size limit) raises the
// I/O error; the old target stays whole and the temporary file goes.
TEST(AtomicStream, AFailedWriteKeepsTheOldFileAndRemovesTheTemporaryFile) {
    TempDir dir;
    const std::string path = dir / "t.asp";
    putBytes(path, "old");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int code = 0;
    {
        runtime::AtomicTextStream out(path);
        try {
            for (int i = 0; i < 20000; ++i) out.writeLine("0123456789");
            out.commit();
        } catch (const runtime::EInOutError& e) {
            code = e.code();
        }
        EXPECT_FALSE(out.isOpen());
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);
    EXPECT_EQ(code, EFBIG);
    EXPECT_EQ(getBytes(path), "old");
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"t.asp"});
}

}  // namespace

namespace {

TEST(TextFileReader, ReadsNumbersAcrossLinesThenTheRestOfTheLine) {
    TempDir dir;
    putBytes(dir / "n.dat", "2\r\n19800101 093000   139.767 \t35.681 \"\x93\x8C\x8B\x9E\",\r\n\r\n  -7\r\n");
    runtime::TextFileReader r(dir / "n.dat");
    EXPECT_EQ(r.readInteger(), 2);
    EXPECT_EQ(r.readReal(), 19800101.0);
    EXPECT_EQ(r.readReal(), 93000.0);
    EXPECT_EQ(r.readReal(), 139.767);
    EXPECT_EQ(r.readReal(), 35.681);
    std::string rest;
    ASSERT_TRUE(r.readLine(rest));
    EXPECT_EQ(rest, " \"東京\",");
    EXPECT_FALSE(r.seekEof());
    EXPECT_EQ(r.readInteger(), -7);
    EXPECT_TRUE(r.seekEof());
    try {
        r.readInteger();
        FAIL() << "no exception";
    } catch (const runtime::EInOutError& e) {
        EXPECT_EQ(e.code(), ENODATA);
        EXPECT_EQ(e.path(), dir / "n.dat");
    }
}

TEST(TextFileReader, TextThatIsNoNumberIsAnIoError) {
    TempDir dir;
    putBytes(dir / "bad.dat", "12 1.5 abc\r\n");
    runtime::TextFileReader r(dir / "bad.dat");
    EXPECT_EQ(r.readInteger(), 12);
    try {
        r.readInteger();  // "1.5" is no integer
        FAIL() << "no exception";
    } catch (const runtime::EInOutError& e) {
        EXPECT_EQ(e.code(), EINVAL);
    }
    EXPECT_THROW(r.readReal(), runtime::EInOutError);  // "abc"
}

}  // namespace
