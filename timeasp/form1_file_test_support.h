// Test helpers of the timing-table settings file: a user's settings all
// other than the factory ones, and a file's line with one value replaced.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "settings.h"

namespace timeasp::testing {

// Options of a user's, all other than the factory ones, and one more cell
// of each grid selected.
inline void setUsersOptions(TimeAspectSettings& s) {
    s.PointSelect[rowT][15] = selected;
    s.AspectSelect[12][14] = selected;
    s.EquinoxMode = 4;
    s.NodeKind = 2;
    s.FixedEquinoxET = -123456789;
    s.UserPointSign = 3;
    s.UserPointDegree = 12;
    s.HarmonicNumber = 7;
    s.HarmonicKind = 0;
    s.DivHarmonicPoint = 11;
    s.AgeInputMode = 1;
    s.OrbEventsOn = 1;
    s.OrbLimit = 0.3;
}

// A settings file of the user's: grids, options and texts all other than
// the factory ones.
inline TimeAspectSettings usersSettings() {
    TimeAspectSettings s;
    for (auto& row : s.PointSelect) row.fill(notSelected);
    for (auto& row : s.AspectSelect) row.fill(notSelected);
    setUsersOptions(s);
    s.SignIngressOn = 0;
    s.ProgMethod = 3;
    return s;
}

// Replaces value `value` (from 0) of line `line` (from 1) of a settings
// file's `lines` by `text`, the values parted by blanks.
inline void replaceValue(std::vector<std::string>& lines, std::size_t line, std::size_t value,
                         const std::string& text) {
    std::vector<std::string> values;
    std::istringstream in(lines[line - 1]);
    for (std::string v; in >> v;) values.push_back(v);
    ASSERT_LT(value, values.size());
    values[value] = text;
    lines[line - 1].clear();
    for (const std::string& v : values) lines[line - 1] += " " + v;
}

}  // namespace timeasp::testing
