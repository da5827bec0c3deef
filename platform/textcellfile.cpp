#include "platform/textcellfile.h"

#include <fontconfig/fontconfig.h>
#include <link.h>
#include <sys/stat.h>

#include <QGuiApplication>
#include <QtGlobal>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace platform::textcellfile {

namespace {

constexpr std::string_view kEnd = "end\t";

// path, size and modification time (to the nanosecond), or the path alone
// when the file cannot be seen.
std::string fileLine(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "file\t" + path + "\tmissing\n";
    char buf[96];
    std::snprintf(buf, sizeof buf, "\t%lld\t%lld.%09ld\n", static_cast<long long>(st.st_size),
                  static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec);
    return "file\t" + path + buf;
}

// The font files fontconfig holds for a family, every style.
void addFamilyFiles(const std::string& family, std::set<std::string>& files) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, wanted)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files.insert(reinterpret_cast<const char*>(file));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
}

// fontconfig's configuration files: they set antialiasing and the
// substitutes the text engine falls back to.
void addConfigFiles(std::set<std::string>& files) {
    FcStrList* list = FcConfigGetConfigFiles(nullptr);
    if (!list) return;
    while (FcChar8* file = FcStrListNext(list)) files.insert(reinterpret_cast<const char*>(file));
    FcStrListDone(list);
}

// The libraries that shape and rasterise the glyphs, as loaded.
int addRenderingLibrary(dl_phdr_info* info, std::size_t, void* data) {
    const char* name = info->dlpi_name;
    if (!name || !*name) return 0;
    for (const char* library : {"libfreetype", "libfontconfig", "libharfbuzz", "libQt6Gui"})
        if (std::strstr(name, library)) static_cast<std::set<std::string>*>(data)->insert(name);
    return 0;
}

std::uint64_t checksum(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

bool plainField(std::string_view s) { return s.find_first_of("\t\r\n") == std::string_view::npos; }

template <typename T>
bool number(std::string_view s, T& value) {
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size();
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

std::optional<Cell> cellLine(std::string_view line) {
    const auto f = fields(line);
    if (f.size() != 7 || f[0] != "cell") return std::nullopt;
    Cell c;
    c.face = std::string(f[1]);
    c.glyphFamily = std::string(f[4]);
    if (!number(f[2], c.height) || !number(f[3], c.style) || !number(f[5], c.em) || !number(f[6], c.baseline))
        return std::nullopt;
    const int reach = 4 * std::max(std::abs(c.height), 12) + 4;  // 0: the default height, 12 pixels
    if (c.em < 1 || c.em > reach || std::abs(c.baseline) > reach) return std::nullopt;
    return c;
}

}  // namespace

std::string identity(std::string_view inputs, const std::vector<std::string>& families,
                     const std::string& glyphFontPath) {
    std::string id = "KEB32 text cells\n";
    id += "measure\t" + std::string(inputs) + "\n";
    id += "qt\t" + std::string(qVersion()) + "\t" + QGuiApplication::platformName().toStdString() + "\n";
    id += "fontconfig\t" + std::to_string(FcGetVersion()) + "\n";
    std::set<std::string> fonts;
    for (const std::string& family : families) addFamilyFiles(family, fonts);
    if (!glyphFontPath.empty()) fonts.insert(glyphFontPath);
    std::set<std::string> others;
    addConfigFiles(others);
    dl_iterate_phdr(addRenderingLibrary, &others);
    for (const auto* files : {&fonts, &others})
        for (const std::string& path : *files) id += fileLine(path);
    return id;
}

std::string format(std::string_view identity, const std::vector<Cell>& cells) {
    std::string out(identity);
    std::size_t count = 0;
    for (const Cell& c : cells) {
        if (!plainField(c.face) || !plainField(c.glyphFamily)) continue;
        out += "cell\t" + c.face + "\t" + std::to_string(c.height) + "\t" + std::to_string(c.style) + "\t" +
               c.glyphFamily + "\t" + std::to_string(c.em) + "\t" + std::to_string(c.baseline) + "\n";
        ++count;
    }
    char end[64];
    std::snprintf(end, sizeof end, "%zu\t%016llx\n", count, static_cast<unsigned long long>(checksum(out)));
    return out + std::string(kEnd) + end;
}

std::optional<std::vector<Cell>> parse(std::string_view bytes, std::string_view identity) {
    if (bytes.substr(0, identity.size()) != identity || bytes.empty() || bytes.back() != '\n') return std::nullopt;
    const std::size_t endLine = bytes.rfind(kEnd);
    if (endLine == std::string_view::npos || endLine < identity.size() || (endLine > 0 && bytes[endLine - 1] != '\n'))
        return std::nullopt;
    const auto end = fields(bytes.substr(endLine + kEnd.size(), bytes.size() - endLine - kEnd.size() - 1));
    std::size_t count = 0;
    std::uint64_t sum = 0;
    if (end.size() != 2 || !number(end[0], count) || end[1].size() != 16) return std::nullopt;
    const auto [p, error] = std::from_chars(end[1].data(), end[1].data() + 16, sum, 16);
    if (error != std::errc() || p != end[1].data() + 16 || sum != checksum(bytes.substr(0, endLine)))
        return std::nullopt;
    std::vector<Cell> cells;
    for (std::size_t at = identity.size(); at < endLine;) {
        const std::size_t nl = bytes.find('\n', at);
        auto c = cellLine(bytes.substr(at, nl - at));
        if (!c) return std::nullopt;
        cells.push_back(std::move(*c));
        at = nl + 1;
    }
    if (cells.size() != count) return std::nullopt;
    return cells;
}

}  // namespace platform::textcellfile
