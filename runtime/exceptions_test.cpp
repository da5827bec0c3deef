// The run-time errors' texts are what the standard error box shows: they
// read in Japanese and keep the text or the path they are about.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/testdir.h"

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

}  // namespace
