// Starting programs: the real starter passes the arguments one by one, the
// recorder stands in for it.
#include <gtest/gtest.h>

#include <QThread>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/programs.h"
#include "platform/testsupport/recording_programs.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"

namespace platform {
namespace {

TEST(StartProgram, PassesEachArgumentUnsplitAndStartsInTheFolder) {
    test::ensureApplication();
    runtime::testing::TempDir dir;
    // A shell script stands in for a program. It writes its working folder and each argument in
    // brackets to args.tmp, then renames that to args.txt, so the test never reads a half-written
    // file.
    const std::string script = dir / "stub";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\npwd > args.tmp\nfor a in \"$@\"; do echo \"[$a]\" >> args.tmp; done\nmv args.tmp args.txt\n";
    }
    // Owner read, write and execute, so the script can be started directly as a program file.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ASSERT_TRUE(StartProgram(script, {"20201231", "a b", "☉"}, dir.path().string()));
    // The start is detached and returns at once, so the test polls for args.txt for up to ten
    // seconds before reading it.
    const auto done = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(dir / "args.txt") && std::chrono::steady_clock::now() < done) QThread::msleep(20);
    const auto lines = runtime::splitLines(runtime::readFileBytes(dir / "args.txt"));
    ASSERT_EQ(lines.size(), 4u);
    // Both sides are made canonical so that a temporary folder reached through a symlink still
    // compares equal.
    EXPECT_EQ(std::filesystem::canonical(lines[0]), std::filesystem::canonical(dir.path()));
    EXPECT_EQ(lines[1], "[20201231]");
    EXPECT_EQ(lines[2], "[a b]");
    EXPECT_EQ(lines[3], "[☉]");
}

TEST(StartProgram, MissingProgramIsNotStarted) {
    test::ensureApplication();
    EXPECT_FALSE(StartProgram("/nonexistent/program", {}));
}

TEST(StartProgram, RecorderTakesTheStartsWhileItLives) {
    {
        test::RecordingPrograms rec;
        // The recorder takes the start and answers true even for a program that does not exist,
        // which shows nothing was started for real.
        EXPECT_TRUE(StartProgram("/nonexistent/program", {"x"}, "/tmp"));
        ASSERT_EQ(rec.starts().size(), 1u);
        EXPECT_EQ(rec.starts()[0].program, "/nonexistent/program");
        EXPECT_EQ(rec.starts()[0].arguments, std::vector<std::string>{"x"});
        EXPECT_EQ(rec.starts()[0].folder, "/tmp");
    }
    // Once the recorder is gone the real starter answers again, so the same missing program now
    // fails.
    test::ensureApplication();
    EXPECT_FALSE(StartProgram("/nonexistent/program", {}));
}

}  // namespace
}  // namespace platform
