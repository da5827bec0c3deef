#include "coloursets.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "runtime/numbercursor.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

namespace sichu {

const SetNames kDefaultSetNames = {"設定１", "設定２", "設定３", "設定４", "設定５"};

std::string colourSetFileName(int n) { return "Sichuc" + std::to_string(n) + ".ikt"; }

std::string colourSetLine(const ColourSet& set) {
    std::string line;
    char buf[32];
    for (std::uint32_t c : set) {
        std::snprintf(buf, sizeof buf, "%10u", static_cast<unsigned>(c));
        line += buf;
    }
    return line;
}

namespace {

// The numbers of a set line stand right-aligned in columns of ten, so a
// number of ten digits touches the digits of the column before it: a run of
// more than ten digits is cut into columns from its end.
std::string columnsApart(const std::string& text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::string out;
    out.reserve(text.size() + text.size() / 10);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        const std::size_t length = end - i;
        if (length == 0) {
            out.push_back(text[i++]);
            continue;
        }
        const bool wholeRun = (i == 0 || blank(text[i - 1])) && (end == text.size() || blank(text[end]));
        if (length > 10 && wholeRun) {
            std::size_t at = i;
            for (std::size_t first = length % 10 == 0 ? 10 : length % 10; at < end; first = 10) {
                out.append(text, at, first).push_back(' ');
                at += first;
            }
        } else {
            out.append(text, i, length);
        }
        i = end;
    }
    return out;
}

// A whole number as the text-file reader takes it (a "+" in front too).
bool wholeNumber(const std::string& text, long long& value) {
    const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && first != last;
}

}  // namespace

ColourSet readColourSet(const std::string& path, runtime::SettingsFileRead* report) {
    // The values in the order of the line and what the messages call them.
    static constexpr const char* kValues[] = {"大吉色", "小吉色", "大凶色", "小凶色", "背景色", "線色"};
    constexpr long long kGreatest = 0xFFFFFFFFLL;
    runtime::SettingsFileRead read;
    ColourSet set{};
    if (const std::optional<std::string> bytes = runtime::readSettingsBytes(path, read)) {
        std::vector<std::string> lines = runtime::splitLines(*bytes);
        for (std::string& line : lines) line = columnsApart(line);
        runtime::NumberCursor c(lines, runtime::endsInLineEnd(*bytes));
        for (std::size_t i = 0; i < set.size(); ++i) {
            std::string t;
            if (!c.token(t)) {
                read.badLine = static_cast<int>(lines.size());
                read.lacking = kValues[i];
                break;
            }
            long long v = 0;
            if (!wholeNumber(t, v)) {
                read.badLine = c.lineNumber();
                break;
            }
            if (i + 1 < set.size() && c.tokenEndsCutFile()) {
                // A number that ends the file with values still to come: the
                // file may have been cut inside it.
                read.badLine = c.lineNumber();
                read.cut = true;
                break;
            }
            if (v < 0 || v > kGreatest) {
                read.badLine = c.lineNumber();
                read.refused = runtime::refusedWhole(kValues[i], t, 0, kGreatest);
                break;
            }
            set[i] = static_cast<std::uint32_t>(v);
        }
    }
    if (report) *report = read;
    return read.missing || read.damaged() ? kDefaultColours : set;
}

SetNames readSetNames(const std::string& path, runtime::SettingsFileRead* report) {
    runtime::SettingsFileRead read;
    SetNames names = kDefaultSetNames;
    if (const std::optional<std::string> bytes = runtime::readSettingsBytes(path, read)) {
        const std::vector<std::string> lines = runtime::splitLines(*bytes);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i >= lines.size()) {
                // Ends here: the names read stay.
                if (!read.damaged()) {
                    read.badLine = static_cast<int>(lines.size());
                    read.lacking = kDefaultSetNames[i] + "の名前";
                }
                break;
            }
            // Bytes that are no CP932 text read as U+FFFD, which CP932 itself
            // has not; a NUL ends a name no window shows.
            const std::string name = runtime::sjisToUtf8(lines[i]);
            if (name.find("\xEF\xBF\xBD") != std::string::npos || name.find('\0') != std::string::npos) {
                if (!read.damaged()) read.badLine = static_cast<int>(i) + 1;
                continue;
            }
            names[i] = name;
        }
    }
    if (report) *report = read;
    return names;
}

void writeColourSet(const std::string& path, const ColourSet& set) {
    runtime::writeTextLines(runtime::hostPath(path).string(), {colourSetLine(set)});
}

void writeSetNames(const std::string& path, const SetNames& names) {
    runtime::writeTextLines(runtime::hostPath(path).string(), std::vector<std::string>(names.begin(), names.end()));
}

}  // namespace sichu
