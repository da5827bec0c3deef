// The month rule of the lunar-month tables against the calendar data it
// continues.
#include "lunar_rule.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

namespace lunartables {
namespace {

class RuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { swe_set_ephe_path(const_cast<char*>(LUNARTABLES_EPHE_PATH)); }
    static void TearDownTestSuite() { swe_close(); }
};

std::string describe(const LunarMonth& m) {
    return std::to_string(m.year) + "-" + (m.leap ? "閏" : "") + std::to_string(m.month) + " from JDN " +
           std::to_string(m.start);
}

TEST_F(RuleTest, RuleReproducesTheModernCalendarDataExceptExplainedMonths) {
    // From month 11 of 1872 to the month before month 11 of 2100.
    const std::vector<LunarMonth> rule = monthsByRule(1873, 2100);
    std::vector<LunarMonth> data = monthsFromCsv(KYUREKI_CSV, 1872, 2100);
    std::set<std::tuple<int, int, bool, std::int64_t>> ruleSet, dataSet;
    for (const auto& m : rule) ruleSet.insert({m.year, m.month, m.leap, m.start});
    const std::int64_t first = rule.front().start, last = rule.back().start;
    for (const auto& m : data)
        if (m.start >= first && m.start <= last) dataSet.insert({m.year, m.month, m.leap, m.start});
    std::vector<std::string> onlyData;
    for (const auto& t : dataSet)
        if (!ruleSet.count(t)) {
            LunarMonth m{std::get<0>(t), std::get<1>(t), std::get<2>(t), std::get<3>(t)};
            onlyData.push_back(describe(m));
        }
    // The months the data holds otherwise than the rule, with the reason:
    const std::vector<std::string> explained = {
        // Starts 1884-04-26 (the rule: 04-25): the new moon fell three minutes
        // before midnight of JST; the calendar of the time was reckoned on
        // Tokyo's local time (Japan took JST in 1888).
        "1884-4 from JDN 2409293",
        // Start 1947-03-23 and 1947-04-21: 穀雨 fell on the day of the new
        // moon of 04-21, a few hours before the conjunction. By days that
        // month holds the term, so the rule makes the month before it 閏2;
        // the data counts the term before the conjunction and has 3, 閏3.
        "1947-3 from JDN 2432268",
        "1947-閏3 from JDN 2432297",
        // Starts 2074-08-22 (the rule: 08-23): the new moon falls seconds
        // from midnight of JST, within the difference of the two sources.
        "2074-7 from JDN 2478807",
    };
    EXPECT_EQ(onlyData, explained);
    EXPECT_GT(rule.size(), 2800u);
}

TEST_F(RuleTest, Year2033HasItsIntercalaryEleventhMonth) {
    const std::vector<LunarMonth> rule = monthsByRule(2034, 2034);
    bool found = false;
    for (const auto& m : rule)
        if (m.leap) {
            EXPECT_EQ(m.year, 2033);
            EXPECT_EQ(m.month, 11);
            found = true;
        }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace lunartables
