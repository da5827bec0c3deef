#include "captions.h"

#include "helpers.h"

#include "runtime/exceptions.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "timescales.h"

#include <string_view>
#include <vector>

namespace astro {

namespace {

// First byte of a caption's text (counted from 1) and its longest length.
constexpr std::int32_t kCaptionTextStart = 41;
constexpr std::int32_t kCaptionTextMax = 255;

// The caption number in the first three bytes of a line: blanks, an
// optional sign and at least one digit filling all three. -1 when there is
// none; numbers outside the table are returned as they are.
int captionNumber(std::string_view line) {
    std::string_view head = line.substr(0, 3);
    std::size_t i = 0;
    while (i < head.size() && head[i] == ' ') ++i;
    bool negative = false;
    if (i < head.size() && (head[i] == '+' || head[i] == '-')) {
        negative = head[i] == '-';
        ++i;
    }
    if (i == head.size()) return -1;
    int n = 0;
    for (; i < head.size(); ++i) {
        if (head[i] < '0' || head[i] > '9') return -1;
        n = n * 10 + (head[i] - '0');
    }
    return negative ? -n - 1000 : n;  // any negative number lies outside the table
}

// The integer at the start of a line (after blanks, with an optional sign);
// 0 when the line does not start with one.
std::int64_t leadingInteger(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    std::int64_t v = 0;
    std::size_t digits = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 18; ++i, ++digits)
        v = v * 10 + (line[i] - '0');
    return negative ? -v : v;
}

std::size_t characterCount(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string captionFileName(const UtavoBaseSettei& settings, const std::string& stem) {
    return settings.SYSTEMDAT + "langu\\" + stem + "." + settings.LANGUAGES;
}

std::int32_t LanguageDataRead(const std::string& fileName, CaptionTable& table) {
    const runtime::CurrentFolderKeeper keeper;
    std::int32_t result = 0;
    std::vector<std::string> lines;
    if (!runtime::fileExists(fileName)) {
        result = 1;
    } else {
        try {
            lines = runtime::readTextLines(fileName);
        } catch (const runtime::EInOutError&) {
            result = 1;
        }
    }
    for (const std::string& line : lines) {
        if (characterCount(line) < 5) continue;
        if (line.compare(0, 2, "//") == 0) continue;
        const int n = captionNumber(line);
        if (n < 0 || n >= static_cast<int>(kCaptionCount)) continue;
        table[static_cast<std::size_t>(n)] = copys(line, kCaptionTextStart, kCaptionTextMax);
    }
    return result;
}

std::int32_t LanguageDataRead2(const std::string& stem, CaptionTable& table) {
    UtavoBaseSettei settings;
    TAVOsettei(settings);
    return LanguageDataRead(captionFileName(settings, stem), table);
}

std::string TAVOvarsion(const UtavoBaseSettei& settings) {
    try {
        runtime::TextFileReader reader(settings.SYSTEMDAT + "ktver.txt");
        std::string line;
        reader.readLine(line);
        return line;
    } catch (const runtime::EInOutError&) {
        return "unknown";
    }
}

void Readuruubyoudata() {
    constexpr double kLastBuiltInMonth = 201701;
    constexpr std::int32_t kLastRow = 100;
    const std::string file = KEB32tavocommA1::tavoBaseSettei.SYSTEMDAT + "uruubyou.dat";
    if (!runtime::fileExists(file)) return;
    std::vector<std::string> lines;
    try {
        lines = runtime::readSjisLines(file);
    } catch (const runtime::EInOutError&) {
        return;
    }
    for (const std::string& line : lines) {
        const std::int64_t v = leadingInteger(line);
        if (v == 0 || v <= kLastBuiltInMonth) continue;
        if (Maxuruubyoudata >= kLastRow) break;
        const std::int32_t n = ++Maxuruubyoudata;
        uruubyoudata[n] = static_cast<double>(v);
        const std::int64_t y = v / 100;
        const std::int64_t m = v % 100;
        // The leap second is the last second of the day before that month.
        const std::int64_t year = m == 1 ? y - 1 : y;
        const std::int64_t month = m == 1 ? 12 : 6;
        const std::int64_t day = m == 1 ? 31 : 30;
        std::int64_t* row = UruubyouTDT[n];
        row[1] = year;
        row[2] = month;
        row[3] = day;
        row[4] = 23;
        row[5] = 59;
        row[6] = 60;
        row[7] = UruubyouTDT[n - 1][7] + 1;
        const double dayAfter =
            YYMMDDtoJuliandays(static_cast<double>(year), static_cast<double>(month), static_cast<double>(day), 0) +
            1.0;
        row[0] = static_cast<std::int64_t>(dayAfter) * 86400 + row[7] - 1;
    }
}

}  // namespace astro
