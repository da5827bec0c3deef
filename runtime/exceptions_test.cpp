// The run-time errors' texts are what the standard error box shows: they
// read in Japanese and keep the text or the path they are about.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/testchild.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"

namespace {

bool isAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

TEST(RunTimeErrors, ConversionErrorsNameTheTextInJapanese) {
    struct Case {
        double (*convert)(std::string_view);
        const char* text;
    };
    auto toInt = [](std::string_view t) { return static_cast<double>(runtime::StrToInt(t)); };
    const Case cases[] = {{runtime::StrToFloat, "1990ab15"}, {toInt, "12.5"}, {runtime::StrToFloat, ""}};
    for (const Case& c : cases) {
        try {
            c.convert(c.text);
            ADD_FAILURE() << "no conversion error for '" << c.text << "'";
        } catch (const runtime::EConvertError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(std::string("「") + c.text + "」"), std::string::npos) << what;
            EXPECT_EQ(what.find("valid"), std::string::npos) << what;
            EXPECT_FALSE(isAscii(what.substr(what.find("」")))) << what;
        }
    }
}

TEST(RunTimeErrors, IoErrorsNameThePathAndTheCauseInJapanese) {
    struct Case {
        int code;
        const char* cause;
    };
    const Case cases[] = {{ENOENT, "見つかりません"},
                          {EACCES, "許可されていません"},
                          {ENOSPC, "空きがありません"},
                          {EXDEV, "エラー番号"},
                          {0, "失敗しました"}};
    for (const Case& c : cases) {
        const std::string path = "/home/利用者/nat/a.nat";
        const runtime::EInOutError e(path, c.code);
        const std::string what = e.what();
        SCOPED_TRACE(what);
        EXPECT_NE(what.find(path), std::string::npos);
        EXPECT_NE(what.find(c.cause), std::string::npos);
        EXPECT_EQ(what.find("I/O error"), std::string::npos);
        if (c.code != 0) {
            EXPECT_NE(what.find(std::to_string(c.code)), std::string::npos);
        }
        EXPECT_EQ(e.path(), path);
        EXPECT_EQ(e.code(), c.code);
    }
}

// A damaged file is named as damaged, not as a failure of the device, by
// its full path; the error keeps the path as the caller named it.
TEST(RunTimeErrors, ADamagedFileIsNamedAsDamagedByItsFullPath) {
    runtime::testing::TempDir dir;  // made current below, current again afterwards
    std::filesystem::create_directories(dir.path() / "sys");
    std::filesystem::current_path(dir.path());
    const std::string folder = dir.path().string();
    struct Case {
        std::string path, what;
        std::string text;
    };
    const Case cases[] = {
        {"sys\\KTSQ%b.dat", "", "ファイルが壊れているか、読める形式ではありません：" + folder + "/sys/KTSQ%b.dat"},
        {folder + "/eph/x.dat", "暦表ファイル",
         "暦表ファイルが壊れているか、読める形式ではありません：" + folder + "/eph/x.dat"},
    };
    for (const Case& c : cases) {
        const runtime::EInOutError e = runtime::EInOutError::damaged(c.path, c.what);
        EXPECT_EQ(std::string(e.what()), c.text);
        EXPECT_EQ(e.path(), c.path);
        EXPECT_EQ(e.code(), EIO);
    }
    EXPECT_EQ(runtime::EInOutError::damaged("a", "", EFBIG).code(), EFBIG);
}

// A file named as the suite names it (relative, with "\\") that is missing,
// a folder, a named pipe or not readable: the message names it by its full
// path and says which; nothing but a missing file is called missing. Root
// reads everything, so as root the looks run in a child process under a
// user id of no one.
TEST(RunTimeErrors, AFileThatCannotBeReadIsNamedByItsFullPathAndWhatItIs) {
    using runtime::testing::kNoOne;
    runtime::testing::TempDir dir;
    const std::string folder = dir.path().string();
    struct Case {
        const char* name;
        runtime::FileProblem problem;
        const char* word;  // in both the error's text and the problem's text
    };
    const Case cases[] = {
        {"missing.dat", runtime::FileProblem::Missing, "見つかりません"},
        {"folder.dat", runtime::FileProblem::Folder, "フォルダーです"},
        {"pipe.dat", runtime::FileProblem::NotAFile, "名前付きパイプ"},
        {"locked.dat", runtime::FileProblem::NotReadable, "許可"},
        {"plain.dat", runtime::FileProblem::None, ""},
    };
    std::filesystem::create_directories(dir.path() / "eph" / "folder.dat");
    ASSERT_EQ(::mkfifo((dir.path() / "eph" / "pipe.dat").c_str(), 0666), 0);
    std::ofstream(dir.path() / "eph" / "locked.dat") << "1\r\n";
    std::ofstream(dir.path() / "eph" / "plain.dat") << "1\r\n";
    std::filesystem::permissions(dir.path() / "eph" / "locked.dat", std::filesystem::perms::none);
    const bool root = ::geteuid() == 0;
    if (root) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            ASSERT_EQ(::lchown(e.path().c_str(), kNoOne, kNoOne), 0);
        ASSERT_EQ(::chown(folder.c_str(), kNoOne, kNoOne), 0);
    }
    const std::string said = folder + "/said.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No assertion here: what is found goes to a file, one case a line.
        if (root && !runtime::testing::becomeUser(kNoOne)) ::_exit(2);
        if (::chdir(folder.c_str()) != 0) ::_exit(3);
        std::ofstream out(said);
        for (const Case& c : cases) {
            const std::string path = std::string("eph\\") + c.name;
            std::string error = "-";
            try {
                runtime::readFileBytes(path);
            } catch (const runtime::EInOutError& e) {
                error = e.what();
            }
            out << static_cast<int>(runtime::fileProblemOf(path)) << "\t" << error << "\t"
                << runtime::fileProblemText(path, runtime::fileProblemOf(path)) << "\n";
        }
        out.close();
        ::_exit(out ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "NOT RUN: no other user id could be taken to lose the read permission";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(said);
    for (const Case& c : cases) {
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        SCOPED_TRACE(line);
        const std::size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        const std::string error = line.substr(tab1 + 1, tab2 - tab1 - 1), text = line.substr(tab2 + 1);
        const std::string full = folder + "/eph/" + c.name;
        EXPECT_EQ(std::stoi(line.substr(0, tab1)), static_cast<int>(c.problem));
        if (c.problem == runtime::FileProblem::None) {
            EXPECT_EQ(error, "-");
            continue;
        }
        for (const std::string& message : {error, text}) {
            EXPECT_NE(message.find(full), std::string::npos);
            EXPECT_EQ(message.find("eph\\"), std::string::npos);
            EXPECT_NE(message.find(c.word), std::string::npos);
            if (c.problem != runtime::FileProblem::Missing) {
                EXPECT_EQ(message.find("見つかりません"), std::string::npos);
            }
        }
    }
}

}  // namespace
