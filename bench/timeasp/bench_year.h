// The year both timing-table benchmarks search: every point and aspect row
// of a 1990 birth through 2024 in Tokyo, written to a file in a temporary
// folder of the run. The build's captions and the test ephemeris.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "shared/astro/captions.h"
#include "timeasp/settings.h"

namespace timeasp::bench {

inline void configureBenchYear(TimeAspectSettings& s, const std::string& file) {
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
    s.NatalShown.Dymd = 19900615;
    s.NatalShown.Dhms = 93000;
    s.NatalShown.Dlon = 139.77;
    s.NatalShown.Dlat = 35.7;
    s.NatalShown.Dnam = "試験";
    s.TransitPlace = s.NatalShown;
    s.NatalET = recordMoment(s.NatalShown, s.ZoneDays);
    s.PeriodStartText = "20240101";
    s.PeriodEndText = "20250101";
}

// One temporary folder for the whole run, named after the benchmark.
inline std::string benchTempFolder(const std::string& name) {
    static const std::string folder = [&] {
        std::string tmpl = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        return std::string(::mkdtemp(tmpl.data()));
    }();
    return folder;
}

}  // namespace timeasp::bench
