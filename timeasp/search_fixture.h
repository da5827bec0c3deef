// Test helpers of the timing-table search: point sources of made-up motion,
// a search set up with the built caption files, and the readers' byte
// columns of the timing-table file.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "runtime/sjis.h"
#include "search.h"
#include "shared/astro/captions.h"
#include "shared/astro/helpers.h"

namespace timeasp::testing {

// Points in uniform motion: longitude lon0 + rate x days after `epoch`,
// declination dec0 + decRate x days. Moments before failBefore are not
// served.
struct Motion {
    double lon0 = 0, rate = 0, dec0 = 0, decRate = 0;
};

class MotionSource : public PointSource {
public:
    std::array<Motion, chartPointCount> motion{};
    EphmerisTime epoch = 0;
    EphmerisTime failBefore = std::numeric_limits<EphmerisTime>::min();
    std::vector<EphmerisTime> moments;  // every moment read
    bool record = false;

    std::int32_t readAll(EphmerisTime t, double, double, astro::PlanetPoints& points) override {
        if (record) moments.push_back(t);
        if (t < failBefore) return 3;
        for (int i = 0; i < chartPointCount; ++i) points[i] = at(i, t);
        return 0;
    }
    astro::PlanetPointData readOne(std::int32_t point, EphmerisTime t, double, double, std::int32_t& code) override {
        if (record) moments.push_back(t);
        code = t < failBefore ? 3 : 0;
        return at(point, t);
    }
    astro::PlanetPointData at(int i, EphmerisTime t) const {
        const double days = static_cast<double>(t - epoch) / 86400.0;
        astro::PlanetPointData p;
        p.LP = astro::DC360(motion[i].lon0 + motion[i].rate * days);
        p.DC = motion[i].dec0 + motion[i].decRate * days;
        return p;
    }
};

// The test person, born at Tokyo on day ymd (yyyymmdd) at hms (hhmmss),
// and the transits at the same place.
inline void bornAtTokyo(TimeAspectSettings& s, double ymd, double hms) {
    s.NatalShown.Dymd = ymd;
    s.NatalShown.Dhms = hms;
    s.NatalShown.Dlon = 139.77;
    s.NatalShown.Dlat = 35.7;
    s.NatalShown.Dnam = "試験";
    s.TransitPlace = s.NatalShown;
}

// A search with the built caption files, zone +9 "JST", nothing selected,
// no file, fixed today.
struct SearchHarness {
    TimeAspectSettings s;
    MotionSource source;
    TimingSearch search{s, source};
    std::vector<std::string> list;
    std::vector<std::string> messages;

    SearchHarness() {
        astro::LanguageDataRead(std::string(KEB32_BUILD_SYSDIR) + "langu/KEB32common.jpn", s.CommonCaptions);
        astro::LanguageDataRead(std::string(KEB32_BUILD_SYSDIR) + "langu/KEB32timeasp.jpn", s.OwnCaptions);
        s.BaseSettei.ddu = 9.0 / 24;
        s.BaseSettei.DTIMENAME = "JST";
        s.ZoneDays = 9.0 / 24;
        s.FileOutputOn = 0;
        for (auto& row : s.PointSelect) row.fill(notSelected);
        for (auto& row : s.AspectSelect) row.fill(notSelected);
        bornAtTokyo(s, 19900101, 120000);
        search.hooks.addLine = [this](const std::string& l) { list.push_back(l); };
        search.hooks.message = [this](const std::string& m) { messages.push_back(m); };
        search.hooks.today = [] { return std::array<int, 3>{2026, 12, 14}; };
    }
    void period(const std::string& from, const std::string& to) {
        s.PeriodStartText = from;
        s.PeriodEndText = to;
    }
    // The event lines (the list without its two header lines).
    std::vector<std::string> events() const { return {list.begin() + 2, list.end()}; }
};

// The busiest table the program makes: every point of every row and every
// column of every pairing, sign ingresses and positions, for a person born
// 1990 at Tokyo with transits there, zone +9, the built captions and the
// test ephemeris, the file written to `file`; the period is left open.
inline void busyTableSettings(TimeAspectSettings& s, const std::string& file) {
    astro::LanguageDataRead(std::string(KEB32_BUILD_SYSDIR) + "langu/KEB32common.jpn", s.CommonCaptions);
    astro::LanguageDataRead(std::string(KEB32_BUILD_SYSDIR) + "langu/KEB32timeasp.jpn", s.OwnCaptions);
    s.BaseSettei.EPHEMERIS = KEB32_TEST_EPHEMERIS;
    s.BaseSettei.BUNTEN = 1;
    s.BaseSettei.ddu = 9.0 / 24;
    s.BaseSettei.DTIMENAME = "JST";
    s.ZoneDays = 9.0 / 24;
    for (auto& row : s.PointSelect) row.fill(selected);
    for (auto& row : s.AspectSelect) row.fill(selected);
    s.SignIngressOn = 0;
    s.PositionInfoOn = 0;
    s.FileOutputOn = 1;
    s.OutputFileName = file;
    s.ProgMethod = 1;
    bornAtTokyo(s, 19900615, 93000);
    s.NatalET = recordMoment(s.NatalShown, s.ZoneDays);
}

// A line as the readers of the file take it: the fields by byte columns of
// its CP932 form.
struct ReadBack {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::string text;  // event text, UTF-8
};

inline ReadBack readBack(const std::string& utf8Line) {
    const std::string b = runtime::utf8ToSjis(utf8Line);
    const std::size_t off = (!b.empty() && b[0] == '-') ? 1 : 0;
    auto bytes = [&](std::size_t from, std::size_t count) {
        from += off;
        return from - 1 < b.size() ? b.substr(from - 1, count) : std::string();
    };
    auto number = [](const std::string& t) { return std::stoi(t); };
    ReadBack r;
    r.year = number(off ? b.substr(0, 5) : b.substr(0, 4));
    r.month = number(bytes(7, 2));
    r.day = number(bytes(11, 2));
    const std::string hourWord = runtime::utf8ToSjis("時"), minuteWord = runtime::utf8ToSjis("分"),
                      secondWord = runtime::utf8ToSjis("秒");
    if (bytes(17, 2) == hourWord) r.hour = number(bytes(15, 2));
    if (bytes(21, 2) == minuteWord) r.minute = number(bytes(19, 2));
    const bool seconds = bytes(25, 2) == secondWord;
    if (seconds) r.second = number(bytes(23, 2));
    std::string text = seconds ? bytes(27, 1000) : bytes(23, 1000);
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    r.text = runtime::sjisToUtf8(text);
    return r;
}

// Whether the temporary file a search writes for `file` has bytes yet.
inline bool temporaryHasBytes(const std::filesystem::path& file) {
    const std::string prefix = "." + file.filename().string() + ".";
    std::error_code ec;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(file.parent_path(), ec)) {
        std::error_code size;
        if (e.path().filename().string().rfind(prefix, 0) == 0 && e.file_size(size) > 0 && !size) return true;
    }
    return false;
}

}  // namespace timeasp::testing
