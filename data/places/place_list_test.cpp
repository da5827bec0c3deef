// The shipped place lists, read from the build's system data folder: every
// file reachable from the root list is a well-formed list, and well-known
// places are where published coordinates put them.
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kSysDir = KEB32_BUILD_SYSDIR;
constexpr std::size_t kMaxPlaces = 10001;
constexpr std::size_t kMaxLineBytes = 256;
constexpr int kMaxDepth = 10;

struct Place {
    double lon = 0, lat = 0;
    std::string name, remark;  // UTF-8
};

bool isLink(const Place& p) { return p.remark.find("p\\na") != std::string::npos; }

double number(const std::string& text, const std::string& where) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    EXPECT_TRUE(!text.empty() && *end == '\0') << where << ": not a number: " << text;
    return v;
}

// Reads a list file strictly: CP932 lines ending in CR LF, each with exactly
// four comma-separated fields and decimal coordinates in range.
std::vector<Place> readList(const std::string& stem) {
    const fs::path file = runtime::hostPath(kSysDir + "/" + stem + ".jpn");
    std::vector<Place> places;
    const std::string bytes = runtime::readFileBytes(file.string());
    EXPECT_FALSE(bytes.empty()) << file;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << file << ": last line without CR LF";
            break;
        }
        const std::string sjis = bytes.substr(start, end - start);
        start = end + 2;
        const std::string where = file.string() + " line " + std::to_string(places.size() + 1);
        EXPECT_LE(sjis.size(), kMaxLineBytes) << where;
        EXPECT_EQ(sjis.find('\n'), std::string::npos) << where << ": bare LF";
        EXPECT_EQ(sjis.find('"'), std::string::npos) << where;
        const std::string line = runtime::sjisToUtf8(sjis);
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1) {
            fields.push_back(line.substr(from, comma - from));
        }
        fields.push_back(line.substr(from));
        if (fields.size() != 4) {
            ADD_FAILURE() << where << ": " << fields.size() << " fields: " << line;
            continue;
        }
        Place p{number(fields[0], where), number(fields[1], where), fields[2], fields[3]};
        EXPECT_GE(p.lon, -180.0) << where;
        EXPECT_LE(p.lon, 180.0) << where;
        EXPECT_GE(p.lat, -90.0) << where;
        EXPECT_LE(p.lat, 90.0) << where;
        EXPECT_FALSE(p.name.empty()) << where;
        places.push_back(p);
    }
    EXPECT_LE(places.size(), kMaxPlaces) << file;
    return places;
}

// Every list reachable from the root, by stem.
std::map<std::string, std::vector<Place>> readAllLists() {
    std::map<std::string, std::vector<Place>> lists;
    std::vector<std::pair<std::string, int>> pending{{"NATALPO", 0}};
    while (!pending.empty()) {
        const auto [stem, depth] = pending.back();
        pending.pop_back();
        if (lists.count(stem)) {
            ADD_FAILURE() << stem << " is linked twice";
            continue;
        }
        EXPECT_LE(depth, kMaxDepth) << stem;
        if (!runtime::fileExists(kSysDir + "\\" + stem + ".jpn")) {
            ADD_FAILURE() << "sub-list " << stem << " is missing";
            continue;
        }
        lists[stem] = readList(stem);
        for (const Place& p : lists[stem]) {
            if (isLink(p)) {
                pending.emplace_back(p.remark, depth + 1);
            }
        }
    }
    return lists;
}

const Place* find(const std::vector<Place>& list, const std::string& name) {
    for (const Place& p : list) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

TEST(PlaceLists, EveryListReachableFromTheRootIsWellFormed) {
    const auto lists = readAllLists();
    // Every shipped file is reachable: no list is lost for want of a link.
    std::set<std::string> reachable;
    for (const auto& [stem, places] : lists) {
        reachable.insert(runtime::hostPath(kSysDir + "\\" + stem + ".jpn").lexically_normal().string());
        EXPECT_FALSE(places.empty()) << stem;
    }
    for (const auto& entry : fs::recursive_directory_iterator(kSysDir + "/p")) {
        if (entry.path().extension() == ".jpn") {
            EXPECT_TRUE(reachable.count(entry.path().lexically_normal().string())) << entry.path() << " is not linked";
        }
    }
}

TEST(PlaceLists, RootListsThePrefecturesThenTheWorldRegions) {
    const auto root = readList("NATALPO");
    ASSERT_GE(root.size(), 48u);
    struct Row {
        std::size_t index;
        const char* name;
    };
    // Prefectures in the order of their codes (JIS X 0401).
    for (const Row& r : {Row{0, "北海道"}, Row{12, "東京都"}, Row{26, "大阪府"}, Row{46, "沖縄県"}}) {
        EXPECT_EQ(root[r.index].name, r.name) << "row " << r.index;
    }
    for (std::size_t i = 0; i < root.size(); ++i) {
        EXPECT_TRUE(isLink(root[i])) << "row " << i << " " << root[i].name;
    }
    EXPECT_EQ(root[47].name, "東アジア");
}

// Coordinates of well-known places from published sources (the Tokyo
// Metropolitan Government Building 35°41'22"N 139°41'30"E; Wikipedia and
// GeoNames for the city centres). West and south are negative. Tolerance
// 0.05 degree, about 5 km, since a city's reference point varies by source.
TEST(PlaceLists, WellKnownPlacesAreWherePublishedCoordinatesPutThem) {
    const auto lists = readAllLists();
    struct Row {
        const char* list;
        const char* name;
        double lon, lat;
    };
    const Row rows[] = {
        {"p\\natjp13", "東京都庁", 139.6917, 35.6894},         {"p\\natjp13", "八王子市", 139.3160, 35.6664},
        {"p\\natjp01", "札幌市", 141.3544, 43.0621},           {"p\\natjp27", "大阪市", 135.5023, 34.6937},
        {"p\\natjp47", "那覇市", 127.6809, 26.2124},           {"p\\natjp47", "石垣市", 124.1557, 24.3406},
        {"p\\natcGB", "ロンドン", -0.1278, 51.5074},           {"p\\natcUS", "ワシントンD.C.", -77.0369, 38.9072},
        {"p\\natcAR", "ブエノスアイレス", -58.3816, -34.6037}, {"p\\natcAU", "シドニー", 151.2093, -33.8688},
        {"p\\natcNZ", "ウェリントン", 174.7762, -41.2865},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(lists.count(r.list)) << r.list;
        const Place* p = find(lists.at(r.list), r.name);
        ASSERT_NE(p, nullptr) << r.name << " not in " << r.list;
        EXPECT_NEAR(p->lon, r.lon, 0.05) << r.name;
        EXPECT_NEAR(p->lat, r.lat, 0.05) << r.name;
    }
}

TEST(PlaceLists, PrefectureListOpensWithItsOfficeAndHoldsItsCapital) {
    const auto lists = readAllLists();
    const auto& tokyo = lists.at("p\\natjp13");
    ASSERT_FALSE(tokyo.empty());
    EXPECT_EQ(tokyo.front().name, "東京都庁");
    // The 23 special wards and the Tama cities are places, not links.
    for (const char* name : {"千代田区", "新宿区", "江戸川区", "町田市", "小笠原村"}) {
        const Place* p = find(tokyo, name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_FALSE(isLink(*p)) << name;
    }
}

}  // namespace
