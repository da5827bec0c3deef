#include "sabian.h"

#include <cerrno>
#include <cstddef>

#include "languagefile.h"
#include "runtime/exceptions.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

namespace chart3 {

namespace {

// Pascal's Trim: blanks and control characters off both ends.
std::string trimmed(const std::string& s) {
    // Any byte at or below the blank is cut, so tabs and CR go; bytes of multi-byte characters are
    // all above it and stay.
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

// The file's lines as CP932 bytes; the I/O error of a missing file.
std::vector<std::string> sabianLines(const std::string& path) {
    // A missing file raises ENOENT before any line is read, so no caller changes anything in that
    // case.
    if (!runtime::fileExists(path)) throw runtime::EInOutError(path, ENOENT);
    return runtime::readSjisLines(path);
}

}  // namespace

std::string sabianFileName(const astro::UtavoBaseSettei& settings) {
    return languageFileName(settings.SYSTEMDAT, "sabian", settings.LANGUAGES);
}

void SabianTextRead(const astro::UtavoBaseSettei& settings) {
    const std::string path = sabianFileName(settings);
    const std::vector<std::string> lines = sabianLines(path);
    for (int d = 0; d < kSabianDegrees; ++d) {
        const std::size_t first = static_cast<std::size_t>(d) * kSabianRecordLines;
        // Checked before record d is read: a short file raises at its first incomplete record,
        // with entries 0 to d-1 replaced and the rest untouched.
        if (first + kSabianRecordLines > lines.size()) throw runtime::EInOutError(path, ENODATA);
        std::string text;
        for (std::size_t i = 0; i < kSabianRecordLines; ++i) {
            std::string line = lines[first + i];
            // The first line's bytes 6 to 12 hold the degree number.
            if (i == 0 && line.size() > 5) line.erase(5, 7);
            // The cut is made on the CP932 bytes, before conversion: "Xx01 No.002 short2" becomes
            // "Xx01 short2"; the trim then runs on the UTF-8 text.
            text += trimmed(runtime::sjisToUtf8(line));
        }
        SabianTable[static_cast<std::size_t>(d)] = std::move(text);
    }
}

std::vector<std::string> sabianRecord(const astro::UtavoBaseSettei& settings, int degree) {
    const std::string path = sabianFileName(settings);
    const std::vector<std::string> lines = sabianLines(path);
    const std::size_t first = static_cast<std::size_t>(degree) * kSabianRecordLines;
    // A negative degree is turned away here even though first wrapped in the size_t cast.
    if (degree < 0 || first + kSabianRecordLines > lines.size()) throw runtime::EInOutError(path, ENODATA);
    std::vector<std::string> record;
    // The lines are converted but not trimmed or cut, so the first keeps its degree number.
    for (std::size_t i = 0; i < kSabianRecordLines; ++i) record.push_back(runtime::sjisToUtf8(lines[first + i]));
    return record;
}

std::string sabianHint(const astro::UtavoBaseSettei& settings, int degree) {
    const std::vector<std::string> record = sabianRecord(settings, degree);
    // Unlike the table text, the hint keeps the first line's degree number.
    return trimmed(record[0]) + trimmed(record[1]);
}

}  // namespace chart3
