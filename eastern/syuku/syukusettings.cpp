#include "syukusettings.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>

#include "runtime/numbercursor.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

namespace syuku {

std::vector<std::string> syukuSettingsLines(const SyukuSettings& s) {
    char buf[32];
    std::vector<std::string> lines;
    std::snprintf(buf, sizeof buf, "%12d", s.background);
    lines.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "%12d", s.textColor);
    lines.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "%3d", s.count);
    lines.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "%2d", s.method);
    lines.emplace_back(buf);
    return lines;
}

namespace {

// The four values in the order of the file, what the messages call them and
// the values the program takes.
struct Field {
    const char* what;
    int least, greatest;
    int SyukuSettings::*value;
};
constexpr int kGreatestColour = 0xFFFFFF;
constexpr Field kFields[] = {{"背景色", 0, kGreatestColour, &SyukuSettings::background},
                             {"文字色", 0, kGreatestColour, &SyukuSettings::textColor},
                             {"宿数", 27, 28, &SyukuSettings::count},
                             {"方式", 0, 2, &SyukuSettings::method}};

// A whole number of 32 bits, as the text-file reader takes it.
bool wholeNumber(const std::string& text, long long& value) {
    const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && first != last && value >= INT32_MIN && value <= INT32_MAX;
}

}  // namespace

SyukuSettings readSyukuSettings(const std::string& path, runtime::SettingsFileRead* report) {
    runtime::SettingsFileRead read;
    SyukuSettings s;
    const SyukuSettings factory;
    if (const std::optional<std::string> bytes = runtime::readSettingsBytes(path, read)) {
        const std::vector<std::string> lines = runtime::splitLines(*bytes);
        runtime::NumberCursor c(lines, runtime::endsInLineEnd(*bytes));
        for (std::size_t i = 0; i < std::size(kFields); ++i) {
            const Field& f = kFields[i];
            const bool first = !read.damaged();  // the message names the first damage
            std::string t;
            if (!c.token(t)) {
                // Ends here: what was read stays.
                if (first) {
                    read.badLine = static_cast<int>(lines.size());
                    read.lacking = f.what;
                }
                break;
            }
            long long v = 0;
            if (!wholeNumber(t, v)) {
                // A read error: the colours are the factory ones, and nothing
                // after it is read.
                if (first) read.badLine = c.lineNumber();
                s.background = factory.background;
                s.textColor = factory.textColor;
                break;
            }
            if (i + 1 < std::size(kFields) && c.tokenEndsCutFile()) {
                // A number that ends the file with values still to come:
                // the file may have been cut inside it.
                if (first) {
                    read.badLine = c.lineNumber();
                    read.cut = true;
                }
                break;
            }
            if (v < f.least || v > f.greatest) {
                if (first) {
                    read.badLine = c.lineNumber();
                    read.refused = f.least == 0 && f.greatest == kGreatestColour
                                       ? runtime::refusedWhole(f.what, t, f.least, f.greatest)
                                       : runtime::refusedChoice(f.what, t, f.least, f.greatest);
                }
                continue;
            }
            s.*f.value = static_cast<int>(v);
        }
    }
    if (report) *report = read;
    return s;
}

void writeSyukuSettings(const std::string& path, const SyukuSettings& settings) {
    runtime::writeTextLines(runtime::hostPath(path).string(), syukuSettingsLines(settings));
}

}  // namespace syuku
