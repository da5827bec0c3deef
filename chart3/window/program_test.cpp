// The installed program as a user starts it: from the command line, and from
// the program menu after the run command's rule gave it a button.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "menu/menuwindow.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

class InstalledProgram : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        fs::copy_file(KEB32_PROGRAM, dir.path() / "KEB32horoZK");
        // The language file goes beside the program under sys/langu, as in the installed layout.
        fs::copy_file(buildSys / "langu/KEB32tavo.jpn", dir.path() / "sys/langu/KEB32tavo.jpn");
        handOver({taro});
    }
    // The program runs in the test folder with the offscreen Qt platform under a 60-second
    // timeout; the result is its exit code, or -1 if it did not exit normally.
    int run(const std::string& arguments) const {
        const std::string command = "cd '" + dir.path().string() +
                                    "' && QT_QPA_PLATFORM=offscreen timeout 60 ./KEB32horoZK " + arguments +
                                    " > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The process running our copy of the program, or 0.
    pid_t runningCopy() const {
        // The canonical path matches the resolved target of /proc/<pid>/exe; entries that cannot
        // be read set ec and are skipped.
        const fs::path exe = fs::canonical(dir.path() / "KEB32horoZK");
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::error_code ec;
            const fs::path target = fs::read_symlink(entry.path() / "exe", ec);
            // A /proc entry's name is its process id.
            if (!ec && target == exe) return static_cast<pid_t>(std::stoi(entry.path().filename().string()));
        }
        return 0;
    }
};

TEST_F(InstalledProgram, OneArgumentStartsUpAndEndsWithCodeZeroWithoutWaiting) {
    const auto started = std::chrono::steady_clock::now();
    // The argument 00 must end the program with code 0 well within the 30-second limit.
    EXPECT_EQ(run("00"), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

TEST_F(InstalledProgram, TheRunCommandsRuleGivesItAMenuButtonThatStartsIt) {
    // The script gets the folder path; afterwards the first menu entry must name the program in
    // lower case.
    const std::string rule = std::string("bash '") + MENU_BUTTONS_SCRIPT + "' '" + dir.path().string() + "'";
    ASSERT_EQ(std::system(rule.c_str()), 0);
    KEB32tavoktw::MenuTable menu{};
    KEB32tavoktw::MenuDataRead(menu);
    ASSERT_EQ(menu[0].fname, "keb32horozk");

    KEB32tavoktw::TForm1 window;
    platform::test::clickButton(&window, "Button1");
    pid_t pid = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls every 20 ms for up to 20 seconds until the started copy shows up in /proc.
    while ((pid = runningCopy()) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_NE(pid, 0);
    // The program waits for its user: still running a moment later.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The same process is still running, so the program did not end on its own.
    EXPECT_EQ(runningCopy(), pid);
    ::kill(pid, SIGTERM);
}

}  // namespace
}  // namespace chart3::test
