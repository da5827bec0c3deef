// The shared library called from a C program that made no Qt application
// (as a script through ctypes calls it): a routine that shows a message
// makes the application object itself, the message shows as in the suite's
// programs, a run-time error raised under a routine is told in the run
// time's error box and the routine returns, and the program goes on to its
// end. The start recorder, preloaded into the program, answers each box as
// its close box would and writes down its text.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

struct Outcome {
    int status = -1;  // the exit status; 128 + n for a signal n (timeout's count)
    std::string output;
};

Outcome run(const std::string& command) {
    Outcome result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return result;
}

class CProgram : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "keb32-c-caller-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(CProgram, MessagesAndRunTimeErrorsOfTheLibraryShowAndTheProgramGoesOnToItsEnd) {
    const fs::path csv = dir_ / "people.csv", said = dir_ / "said.txt", errors = dir_ / "stderr.txt";
    const fs::path missingFolder = dir_ / "missing", missing = missingFolder / "x.csv";
    std::ofstream(csv, std::ios::binary) << "19700101,000000, 010.000, 020.000,\"Aplace\",\"Alpha\",\"a\",1\r\n"
                                            "19850505,101010,nan, 034.700,\"Osaka\",\"Delta\",\"d\",0\r\n";
    // No display: the library's application takes Qt's offscreen platform,
    // as the suite's programs do when run headless. A box nobody answered
    // would hold the program until the time runs out (status 124).
    const std::string command =
        "timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "
        "LD_PRELOAD=" +
        quoted(KEB32_START_RECORDER) + " KEB32_SAID=" + quoted(said.string()) + " " + quoted(KEB32_C_CALLER) + " " +
        quoted(csv.string()) + " " + quoted(missing.string()) + " 2>" + quoted(errors.string());
    const Outcome program = run(command);
    // An error that left the library would end the program (abort: 134).
    EXPECT_EQ(program.status, 0) << contentsOf(errors);
    // The check of a file whose folder is not there fails; the reader leaves
    // the record store as it was. The caller's own locale stays as it was (a
    // C program's is "C").
    EXPECT_EQ(program.output, "records 1\nfirst Alpha 10.000\ncheck 0\nrecords 1\nlocale C\n") << contentsOf(errors);
    // The folder that cannot be made current is named by its full path in
    // the run time's words for a missing file, once for each call.
    const std::string notThere =
        "message\tファイルの入出力に失敗しました（ファイルまたはフォルダーが見つかりません、エラー番号 2）：" +
        missingFolder.string() + "\n";
    EXPECT_EQ(contentsOf(said), "message\t" + csv.string() +
                                    " の次の記録は壊れているため読み込みません。\\n2 "
                                    "行目「Delta」：経度「nan」は数値として読めません。\n" +
                                    notThere + notThere);
}

}  // namespace
