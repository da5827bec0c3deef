// The generator command: its help, its refusals and the file it writes.

#include "decoded_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace ephgen_test {
namespace {

struct CommandResult {
    int status = -1;
    std::string output;
};

CommandResult runGenerator(const std::string& arguments) {
    CommandResult run;
    const std::string command = std::string("'") + EPHGEN_PATH + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
    }
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

class GeneratorCommand : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("ephgen-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string file() const { return (folder_ / "eph.dat").string(); }

    std::filesystem::path folder_;
};

TEST_F(GeneratorCommand, HelpStatesTheNodeAndApogeeChoices) {
    const CommandResult run = runGenerator("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("running mean over one synodic month"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("29.530589 days"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("interpolated apogee (SE_INTP_APOG)"), std::string::npos) << run.output;
}

TEST_F(GeneratorCommand, RefusesRangesItCannotServeAndWritesNothing) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"--from 1800-01-01", "lies outside the data: the data serve blocks from 1800-01-16 to 2399-12-22"},
        {"--from 1999-12-31 --to 2400-01-06", "lies outside the data"},
        {"--from 2000-01-01 --to 2000-01-30", "fewer than three ten-day blocks"},
        {"--from 2000-02-01 --to 2000-01-01", "fewer than three ten-day blocks"},
        {"--from 2001-02-29", "not a date (YYYY-MM-DD): 2001-02-29"},
        {"--from 2001-2-28", "not a date"},
        {"--threads 0", "not a thread count"},
    };
    for (const Case& c : cases) {
        const CommandResult run = runGenerator(std::string(c.arguments) + " '" + file() + "'");
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << ": " << run.output;
        EXPECT_FALSE(std::filesystem::exists(file())) << c.arguments;
    }
}

TEST_F(GeneratorCommand, ShortRangeGivesTheSameBlocksAsTheLongTestFile) {
    // 2000-01-06 (MJD 51549) lies on the ten-day grid of the test file, which
    // starts on 1899-12-01 (MJD 14989); 35 days hold three whole blocks.
    const CommandResult run = runGenerator("--quiet --threads 1 --from 2000-01-06 --to 2000-02-10 '" + file() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    const DecodedFile small(file());
    const DecodedFile large(KEB32_TEST_EPHEMERIS);
    ASSERT_EQ(small.byteCount(), 3u * 1024u);
    EXPECT_EQ(small.at(0, 254), 20000106);
    EXPECT_EQ(small.at(0, 255), 51549);
    EXPECT_EQ(small.at(2, 254), 20000126);
    const int offset = large.blockOfDay(51549);
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 256; ++i) {
            // The integrated bodies (integers 220 to 227) take other substeps
            // on the way from their epoch: allow one storage step.
            const int allowed = (i >= 220 && i < 228) ? 1 : 0;
            EXPECT_LE(std::abs(small.at(k, i) - large.at(offset + k, i)), allowed) << "block " << k << " integer " << i;
        }
    }
}

}  // namespace
}  // namespace ephgen_test
