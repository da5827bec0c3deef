/*
 * Turns the six settings values into text lines and back. sangenSettingsLines formats each number
 * at a fixed printf width, and writeSangenSettings hands those lines to the text-file writer under
 * the host form of the path. readSangenSettings reads the lines back, parses every number line
 * strictly and checks its range before it takes the place and font lines as they stand. A file
 * that fails any check throws, so a caller never gets partly filled settings.
 */
#include "sangensettings.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "runtime/exceptions.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

namespace sangen {

namespace {

// Strips only spaces and tabs at both ends; an all-blank line gives an empty string, which parse
// then refuses.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A value counts only when the whole trimmed line is used: " 2" gives 2, but "2x", "2 3" or an
// empty line fail. A leading '+' is skipped by hand because from_chars does not accept one.
template <class T>
bool parse(const std::string& line, T& value) {
    const std::string t = trimmed(line);
    if (t.empty()) return false;
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(begin, t.data() + t.size(), value);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

}  // namespace

std::vector<std::string> sangenSettingsLines(const SangenSettings& s) {
    char buf[64];
    std::vector<std::string> lines;
    std::snprintf(buf, sizeof buf, "%6.6f", s.longitude);
    lines.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "%6d", s.scheme);
    lines.emplace_back(buf);
    lines.push_back(s.place);
    std::snprintf(buf, sizeof buf, "%2d", s.mode);
    lines.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "%2d", s.nenshinden);
    lines.emplace_back(buf);
    lines.push_back(s.fontName);
    return lines;
}

SangenSettings readSangenSettings(const std::string& path, const std::string& windowFont) {
    const std::vector<std::string> lines = runtime::readTextLines(runtime::hostPath(path).string());
    // Lines past the end of the file read as empty, so a short file fails on its first missing
    // number line instead of reading out of range.
    auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
    SangenSettings s;
    // A longitude beyond a place's (or nan, inf) is no reading: the engine
    // turns it into day and hour counts.
    const bool ok = parse(line(0), s.longitude) && std::isfinite(s.longitude) && s.longitude >= -180.0 &&
                    s.longitude <= 180.0 && parse(line(1), s.scheme) && parse(line(3), s.mode) &&
                    parse(line(4), s.nenshinden) && s.scheme >= 0 && s.scheme <= 2 && s.mode >= 0 && s.mode <= 3 &&
                    s.nenshinden >= 0 && s.nenshinden <= 1;
    if (!ok) throw runtime::EInOutError::damaged(path);
    s.place = line(2);
    // An empty sixth line, or no sixth line, takes the caller's window font rather than the struct
    // default.
    s.fontName = line(5).empty() ? windowFont : line(5);
    return s;
}

void writeSangenSettings(const std::string& path, const SangenSettings& settings) {
    runtime::writeTextLines(runtime::hostPath(path).string(), sangenSettingsLines(settings));
}

}  // namespace sangen
