// The year both timing-table benchmarks search: every point and aspect row
// of a 1990 birth through 2024 in Tokyo, written to a file in a temporary
// folder of the run. The build's captions and the test ephemeris. In the
// smallest case (bench/smallest_case.h) the first week of the year.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/smallest_case.h"
#include "timeasp/search_fixture.h"

namespace timeasp::bench {

inline void configureBenchYear(TimeAspectSettings& s, const std::string& file) {
    testing::busyTableSettings(s, file);
    s.PeriodStartText = "20240101";
    s.PeriodEndText = ::bench::smallestCase() ? "20240108" : "20250101";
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
