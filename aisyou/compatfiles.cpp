#include "compatfiles.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "runtime/damagedfile.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

namespace KEB32aisyou1 {

namespace {

std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

std::string rightAligned(std::int32_t value, int width) {
    std::string s = runtime::IntToStr(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

std::string fixed2(double value) { return runtime::FormatFloat("0.00", value); }

void removeFile(const std::string& path) {
    std::error_code ec;
    const auto host = runtime::hostPath(path);
    if (!std::filesystem::exists(host, ec)) return;
    if (!std::filesystem::remove(host, ec) && ec) throw runtime::EInOutError(path, ec.value());
}

}  // namespace

std::string slotFileName(const std::string& systemFolder, int slot) {
    const std::string digits = std::to_string(slot + 100);
    return systemFolder + "aisyou" + digits.substr(digits.size() - 2) + ".ikt";
}

namespace {

// A value of a slot file's line that cannot be taken: what is wrong, when
// it is a number the window does not offer (empty for one that cannot be
// read at all).
struct BadValue {
    std::string refused;
};

// The colours the window offers: those of the colour dialog and the palette.
constexpr std::int32_t greatestColour = 0xFFFFFF;

// The user's words for each colour key.
const char* colourWords(const std::string& key) {
    if (key == "CBA:=") return "背景色";
    if (key == "CLI:=") return "線色";
    if (key == "CPL:=") return "感受点色";
    if (key == "CSI:=") return "星座宮色";
    if (key == "CVA:=") return "数値色";
    if (key == "CBN:=") return "吉軸色";
    if (key == "CMA:=") return "凶軸色";
    return "座相の色";
}

std::int32_t colourValue(const std::string& key, const std::string& text) {
    std::int32_t v = 0;
    try {
        v = runtime::StrToInt(text);
    } catch (const runtime::EConvertError&) {
        throw BadValue{};
    }
    if (v < 0 || v > greatestColour) throw BadValue{runtime::refusedWhole(colourWords(key), text, 0, greatestColour)};
    return v;
}

double realValue(const std::string& text) {
    try {
        return runtime::StrToFloat(text);
    } catch (const runtime::EConvertError&) {
        throw BadValue{};
    }
}

// Takes one line of a slot file into `s`; false for a line of another key.
// Throws BadValue, `s` untouched, for a line whose values cannot be taken.
bool takeLine(const std::string& line, CompatSettings& s) {
    const std::string key = line.substr(0, 5);
    auto values = [&](std::size_t count) {
        std::vector<std::string> t = tokens(line.substr(5));
        if (t.size() < count) throw BadValue{};
        return t;
    };
    if (key == "CAW:=" || key == "CAT:=") {
        const auto t = values(angleCount);
        std::array<std::int32_t, angleCount> colours{};
        for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = colourValue(key, t[i]);
        (key == "CAW:=" ? s.CAW : s.CAT) = colours;
        return true;
    }
    std::int32_t CompatSettings::*colour = nullptr;
    if (key == "CBA:=") colour = &CompatSettings::CBA;
    if (key == "CLI:=") colour = &CompatSettings::CLI;
    if (key == "CPL:=") colour = &CompatSettings::CPL;
    if (key == "CSI:=") colour = &CompatSettings::CSI;
    if (key == "CVA:=") colour = &CompatSettings::CVA;
    if (key == "CBN:=") colour = &CompatSettings::CBN;
    if (key == "CMA:=") colour = &CompatSettings::CMA;
    if (colour) {
        s.*colour = colourValue(key, values(1)[0]);
        return true;
    }
    double CompatSettings::*real = nullptr;
    if (key == "OOA:=") real = &CompatSettings::OOA;
    if (key == "OOB:=") real = &CompatSettings::OOB;
    if (key == "HHN:=") real = &CompatSettings::HN;
    if (key == "HOB:=") real = &CompatSettings::HOB;
    if (real) {
        s.*real = realValue(values(1)[0]);
        return true;
    }
    return false;
}

// Whether `keys` holds the key of every line the writer writes.
bool holdsEveryWrittenKey(const std::set<std::string>& keys) {
    for (const std::string& line : compatSettingsLines(darkScheme()))
        if (keys.count(line.substr(0, 5)) == 0) return false;
    return true;
}

}  // namespace

runtime::SettingsFileRead CompatSettingsRead(const std::string& path, CompatSettings& s) {
    runtime::SettingsFileRead result;
    const std::optional<std::string> bytes = runtime::readSettingsBytes(path, result);
    if (!bytes) {
        if (result.damaged()) s = darkScheme();
        return result;
    }
    // Each line is taken over the values held (a sound file leaves those of
    // keys it lacks) and over the dark scheme (which a damaged file keeps
    // beyond the values read before its bad line).
    CompatSettings held = s, fromDark = darkScheme();
    const std::vector<std::string> lines = runtime::splitLines(*bytes);
    std::set<std::string> keysRead;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string line = runtime::sjisToUtf8(lines[index]);
        try {
            CompatSettings next = held;
            if (!takeLine(line, next)) continue;
            keysRead.insert(line.substr(0, 5));
            // A last line without its line end, with values of the writer's
            // still to come, may have lost the end of its last number; a
            // file that holds them all is whole (a text editor may save it
            // without its last line end).
            if (index + 1 == lines.size() && !runtime::endsInLineEnd(*bytes) && !holdsEveryWrittenKey(keysRead)) {
                result.badLine = static_cast<int>(index) + 1;
                result.cut = true;
                break;
            }
            held = next;
            takeLine(line, fromDark);
        } catch (const BadValue& bad) {
            result.badLine = static_cast<int>(index) + 1;
            result.refused = bad.refused;
            break;
        }
    }
    s = result.damaged() ? fromDark : held;
    return result;
}

std::vector<std::string> compatSettingsLines(const CompatSettings& s) {
    auto colours = [](const char* key, const std::array<std::int32_t, angleCount>& c) {
        std::string line = key;
        for (std::int32_t v : c) line += rightAligned(v, 12);
        return line;
    };
    auto one = [](const char* key, std::int32_t v) { return std::string(key) + rightAligned(v, 12); };
    auto real = [](const char* key, double v) { return std::string(key) + fixed2(v); };
    return {colours("CAW:= ", s.CAW), colours("CAT:= ", s.CAT), one("CBA:= ", s.CBA),  one("CLI:= ", s.CLI),
            one("CPL:= ", s.CPL),     one("CSI:= ", s.CSI),     one("CVA:= ", s.CVA),  one("CBN:= ", s.CBN),
            one("CMA:= ", s.CMA),     real("OOA:= ", s.OOA),    real("OOB:= ", s.OOB), real("HHN:= ", s.HN),
            real("HOB:= ", s.HOB)};
}

void CompatSettingsWrite(const std::string& path, const CompatSettings& settings) {
    runtime::writeTextLines(path, compatSettingsLines(settings));
}

std::array<std::string, slotCountFiles> defaultSlotNames() {
    std::array<std::string, slotCountFiles> names;
    for (int i = 0; i < slotCountFiles; ++i) names[static_cast<std::size_t>(i)] = "設定" + std::to_string(i);
    return names;
}

std::array<std::string, slotCountFiles> readSlotNames(const std::string& path, runtime::SettingsFileRead* report) {
    runtime::SettingsFileRead read;
    const std::array<std::string, slotCountFiles> defaults = defaultSlotNames();
    std::array<std::string, slotCountFiles> names = defaults;
    if (const std::optional<std::string> bytes = runtime::readSettingsBytes(path, read)) {
        const std::vector<std::string> lines = runtime::splitLines(*bytes);
        for (std::size_t i = 0; i < names.size(); ++i) {
            names[i].clear();
            if (i >= lines.size()) continue;
            // Bytes that are no Shift-JIS text read as U+FFFD, which CP932
            // itself has not.
            const std::string name = runtime::sjisToUtf8(lines[i]);
            if (name.find("\xEF\xBF\xBD") != std::string::npos) {
                if (!read.damaged()) read.badLine = static_cast<int>(i) + 1;
                names[i] = defaults[i];
                continue;
            }
            names[i] = name;
        }
    }
    if (report) *report = read;
    return names;
}

bool writeSlotNames(const std::string& path, const std::array<std::string, slotCountFiles>& names) {
    if (!runtime::fileExists(path)) return false;
    runtime::writeTextLines(path, std::vector<std::string>(names.begin(), names.end()));
    return true;
}

NatalDataRecord CompatPersonRead(const std::string& folder, const std::string& name, double zone, const ClockDate& now,
                                 NatalDataRecord& buffer) {
    std::string path = folder + name;
    if (!runtime::fileExists(path)) path = folder + handOverFile;
    bool read = false;
    if (runtime::fileExists(path)) {
        // The programs' reader of record-line files: it names the damaged
        // records it leaves out (a number that cannot be read, a place that
        // is none).
        const auto records = std::make_unique<dialogs::NatalDataRecordSet1000>();
        const int count = dialogs::readHandOverFile(path, *records, zone);
        // A file that is there but cannot be read raises its I/O error.
        if (count < 0) runtime::readTextLines(path);
        if (count > 0) {
            buffer = (*records)[0];
            buffer.Dcan = false;
            read = true;
        }
    }
    if (!read) {
        buffer.Dymd = now.date;
        buffer.Dhms = now.time;
    }
    return buffer;
}

HandOverBackup backupHandOver(const std::string& folder) {
    HandOverBackup b;
    const std::string handOver = folder + handOverFile;
    const std::string backup = folder + handOverBackupFile;
    if (runtime::fileExists(handOver)) {
        b.present = true;
        b.bytes = runtime::readFileBytes(handOver);
        runtime::writeFileAtomic(backup, b.bytes);
    } else {
        removeFile(backup);
    }
    return b;
}

void keepChosenPerson(const std::string& folder, const std::string& personFile, const HandOverBackup& backup) {
    const std::string handOver = folder + handOverFile;
    std::optional<runtime::EInOutError> failure;
    try {
        const std::vector<std::string> lines = runtime::splitLines(runtime::readFileBytes(handOver));
        const std::string first = lines.empty() ? std::string() : lines.front();
        runtime::writeFileAtomic(folder + personFile, first + "\r\n");
    } catch (const runtime::EInOutError& e) {
        failure = e;
    }
    try {
        if (backup.present)
            runtime::writeFileAtomic(handOver, backup.bytes);
        else
            removeFile(handOver);
    } catch (const runtime::EInOutError& e) {
        if (!failure) failure = e;
    }
    if (failure) throw *failure;
}

}  // namespace KEB32aisyou1
