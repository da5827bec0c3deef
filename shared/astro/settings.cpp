#include "settings.h"

#include "helpers.h"

#include "runtime/exceptions.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

#include <cerrno>
#include <cstdio>
#include <vector>

namespace astro {

namespace {

// Longest text a setting takes.
constexpr std::size_t kSettingMax = 255;

// The line from its fifth character, at most 255 characters.
std::string fromFifthCharacter(const std::string& line) {
    std::string text = line.size() > 4 ? line.substr(4) : std::string();
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++chars > kSettingMax) {
            text.resize(i);
            break;
        }
    }
    return text;
}

// Bytes 5 to 259 of the line's CP932 form.
std::string value255(const std::string& line) { return copys(line, 5, kSettingMax); }

// A folder ends in a delimiter: the one it already uses, "\" when it uses none.
void appendDelimiter(std::string& folder) {
    if (runtime::endsWithPathDelimiter(folder)) return;
    const bool slashes = folder.find('/') != std::string::npos && folder.find('\\') == std::string::npos;
    folder.push_back(slashes ? '/' : '\\');
}

// The low eight bits of an integer.
std::uint8_t lowByte(std::int32_t v) { return static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) & 0xFFu); }

// A colour: the bytes from 9 to the end of the line (at most 255).
std::int32_t colourOf(const std::string& line) { return StringToIntegerN(copys(line, 9, kSettingMax)); }

void applyLine(const std::string& line, UtavoBaseSettei& s) {
    if (line.size() < 4) return;
    const std::string key = line.substr(0, 4);
    if (key == "SYS=") {
        s.SYSTEMDAT = fromFifthCharacter(line);
        appendDelimiter(s.SYSTEMDAT);
    } else if (key == "NAT=") {
        s.NATALDATA = value255(line);
        appendDelimiter(s.NATALDATA);
    } else if (key == "EPH=") {
        s.EPHEMERIS = value255(line);
    } else if (key == "OUT=") {
        s.OUTPUTDAT = value255(line);
        appendDelimiter(s.OUTPUTDAT);
    } else if (key == "MEM=") {
        s.NATALMEMR = value255(line);
        s.NATALMEMRint = lowByte(StringToIntegerN(s.NATALMEMR));
    } else if (key == "EQX=") {
        s.EQUINOXST = value255(line);
        const std::int32_t v = StringToIntegerN(s.EQUINOXST);
        const std::uint32_t magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
        s.BUNTEN = static_cast<std::uint8_t>(magnitude & 0xFFu);
        if (s.BUNTEN > kGreatestPositionMode) {
            s.EQUINOXST.assign(1, '2');  // (a plain assignment trips a false GCC 12 warning)
            s.BUNTEN = 2;
        }
    } else if (key == "ZNE=") {
        s.DTIMEZOME = fromFifthCharacter(line);
        const double h = StringToIntegerN(copys(line, 6, 2));
        const double m = StringToIntegerN(copys(line, 9, 2));
        s.ddu = (h + m / 60.0) / 24.0;
        if (line.size() > 4 && line[4] == '-') s.ddu = -s.ddu;
    } else if (key == "ZNN=") {
        s.DTIMENAME = value255(line);
    } else if (key == "LAG=") {
        s.LANGUAGES = value255(line);
    } else if (key == "COP=") {
        s.GCODEPAGE = value255(line);
    } else if (key == "SXM=") {
        s.SEXCOLORm = colourOf(line);
    } else if (key == "SXF=") {
        s.SEXCOLORf = colourOf(line);
    } else if (key == "SXN=") {
        s.SEXCOLORn = colourOf(line);
    } else if (key == "SXC=") {
        s.SEXCOLORc = colourOf(line);
    } else if (key == "STM=") {
        s.SEXCOLORmt = colourOf(line);
    } else if (key == "STF=") {
        s.SEXCOLORft = colourOf(line);
    } else if (key == "STN=") {
        s.SEXCOLORnt = colourOf(line);
    } else if (key == "STC=") {
        s.SEXCOLORct = colourOf(line);
    }
}

// A line in the file's form: three letters or digits and "=" (the reader
// skips keys it does not know, so any such key is in the form).
bool isSettingLine(const std::string& line) {
    if (line.size() < 4 || line[3] != '=') return false;
    for (int i = 0; i < 3; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[static_cast<std::size_t>(i)]);
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

std::string keyed(const char* key, const std::string& text) {
    std::string line(key);
    line += text;
    return line;
}

std::string colourLine(const char* key, std::int32_t colour) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%12d", key, static_cast<int>(colour));
    return buf;
}

}  // namespace

std::int32_t TAVOsettei(UtavoBaseSettei& settings) {
    if (!runtime::fileExists(kBasicSettingsFile)) return 1;
    std::vector<std::string> lines;
    try {
        lines = runtime::readTextLines(kBasicSettingsFile);
    } catch (const runtime::EInOutError&) {
        return 1;
    }
    for (const std::string& line : lines) applyLine(line, settings);
    return 0;
}

UtavoBaseSettei factoryBasicSettings(const std::string& programFolder) {
    const std::string p = runtime::withPathDelimiter(programFolder);
    const char d = runtime::pathDelimiterOf(p);
    UtavoBaseSettei s;
    s.SYSTEMDAT = p + "sysKEB32" + d;
    s.NATALDATA = p + "nat" + d;
    s.EPHEMERIS = p + "eph" + d + "TavoKEBephemeris.dat";
    s.OUTPUTDAT = p + "out" + d;
    s.SEXCOLORm = 16776960;
    s.SEXCOLORf = 65535;
    s.SEXCOLORn = 65280;
    s.SEXCOLORc = 0;
    s.SEXCOLORmt = 0;
    s.SEXCOLORft = 0;
    s.SEXCOLORnt = 0;
    s.SEXCOLORct = 16777215;
    s.EQUINOXST = "2";
    s.BUNTEN = 2;
    s.DTIMEZOME = "+09:00";
    s.ddu = 9.0 / 24.0;
    s.DTIMENAME = "JST";
    s.NATALMEMR = "0";
    s.NATALMEMRint = 0;
    s.LANGUAGES = "jpn";
    s.GCODEPAGE = "932";
    return s;
}

runtime::FileProblem basicSettingsProblem(const std::string& path) {
    const runtime::FileProblem there = runtime::fileProblemOf(path);
    if (there != runtime::FileProblem::None) return there;
    std::string bytes;
    try {
        bytes = runtime::readFileBytes(path);
    } catch (const runtime::EInOutError& e) {
        return e.code() == EACCES || e.code() == EPERM ? runtime::FileProblem::NotReadable
                                                       : runtime::FileProblem::Damaged;
    }
    if (bytes.empty()) return runtime::FileProblem::Empty;
    if (bytes.find('\0') != std::string::npos) return runtime::FileProblem::Damaged;
    // Bytes that are no CP932 text read as U+FFFD, which CP932 itself has not.
    if (runtime::sjisToUtf8(bytes).find("\xEF\xBF\xBD") != std::string::npos) return runtime::FileProblem::Damaged;
    const std::vector<std::string> lines = runtime::splitLines(bytes);
    const bool ended = !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || isSettingLine(lines[i])) continue;
        // A last line cut before its key ends: the file was cut, not damaged.
        if (i + 1 == lines.size() && !ended) return runtime::FileProblem::Cut;
        return runtime::FileProblem::Damaged;
    }
    return ended ? runtime::FileProblem::None : runtime::FileProblem::Cut;
}

void writeBasicSettings(const UtavoBaseSettei& s, const std::string& path) {
    const std::vector<std::string> lines = {
        keyed("SYS=", s.SYSTEMDAT),       keyed("NAT=", s.NATALDATA),       keyed("EPH=", s.EPHEMERIS),
        keyed("OUT=", s.OUTPUTDAT),       colourLine("SXM=", s.SEXCOLORm),  colourLine("STM=", s.SEXCOLORmt),
        colourLine("SXF=", s.SEXCOLORf),  colourLine("STF=", s.SEXCOLORft), colourLine("SXN=", s.SEXCOLORn),
        colourLine("STN=", s.SEXCOLORnt), colourLine("SXC=", s.SEXCOLORc),  colourLine("STC=", s.SEXCOLORct),
        keyed("EQX=", s.EQUINOXST),       keyed("ZNE=", s.DTIMEZOME),       keyed("ZNN=", s.DTIMENAME),
        keyed("MEM=", s.NATALMEMR),       keyed("LAG=", s.LANGUAGES),       keyed("COP=", s.GCODEPAGE),
    };
    std::string bytes;
    try {
        bytes = runtime::joinSjisLines(lines);
    } catch (const runtime::EConvertError& e) {
        throw runtime::EInOutError(path, EILSEQ, e.what());
    }
    runtime::writeFileAtomic(path, bytes);
}

}  // namespace astro
