#include "merge.h"

#include "runtime/exceptions.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <cstdio>
#include <map>

namespace captions {

namespace {

constexpr int kHighestCaption = 500;
constexpr std::size_t kTextColumn = 40;  // bytes before the text
constexpr std::size_t kTextMax = 255;    // bytes the readers take

struct Entry {
    std::string text;   // UTF-8
    std::string where;  // fragment and line
    std::string fragment;
};

int parseNumber(const std::string& s) {
    if (s.empty() || s.size() > 3) return -1;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::string mergeCaptions(const std::string& stem, const std::vector<Fragment>& fragments) {
    std::map<int, Entry> entries;
    for (const Fragment& f : fragments) {
        std::string contents = f.contents;
        if (contents.compare(0, 3, "\xEF\xBB\xBF") == 0) contents.erase(0, 3);
        const std::vector<std::string> lines = runtime::splitLines(contents);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const std::string where = f.name + ":" + std::to_string(i + 1);
            if (line.empty() || line[0] == '#') continue;
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos) throw MergeError(where + ": no tab between number and text");
            const int n = parseNumber(line.substr(0, tab));
            if (n < 0 || n > kHighestCaption)
                throw MergeError(where + ": caption number must be 0 to 500: \"" + line.substr(0, tab) + "\"");
            const std::string text = line.substr(tab + 1);
            std::string sjis;
            try {
                sjis = runtime::utf8ToSjis(text);
            } catch (const runtime::EConvertError&) {
                throw MergeError(where + ": caption " + std::to_string(n) + " cannot be written in Shift-JIS: \"" +
                                 text + "\"");
            }
            if (sjis.size() > kTextMax)
                throw MergeError(where + ": caption " + std::to_string(n) + " is " + std::to_string(sjis.size()) +
                                 " bytes in Shift-JIS; the readers take 255");
            auto [it, added] = entries.try_emplace(n, Entry{text, where, f.name});
            if (!added && it->second.text != text)
                throw MergeError(stem + ": caption " + std::to_string(n) + " has two texts: \"" + it->second.text +
                                 "\" (" + it->second.where + ") and \"" + text + "\" (" + where + ")");
        }
    }

    std::string out = "// " + stem + ": merged from data/captions/" + stem + "; edit the fragments there\r\n";
    for (const auto& [n, e] : entries) {
        char number[8];
        std::snprintf(number, sizeof number, "%03d", n);
        std::string line = number;
        line += ' ';
        // The bytes up to the text are not read: they name the fragment.
        for (char c : e.fragment)
            if (line.size() < kTextColumn - 1 && static_cast<unsigned char>(c) >= 0x20 &&
                static_cast<unsigned char>(c) < 0x7F)
                line += c;
        line.resize(kTextColumn, ' ');
        line += runtime::utf8ToSjis(e.text);
        out += line;
        out += "\r\n";
    }
    return out;
}

}  // namespace captions
