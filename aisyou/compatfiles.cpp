#include "compatfiles.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/dialogs.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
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

bool CompatSettingsRead(const std::string& path, CompatSettings& s) {
    if (!runtime::fileExists(path)) return false;
    const std::vector<std::string> lines = runtime::readTextLines(path);
    auto integer = [&](const std::string& t) {
        try {
            return runtime::StrToInt(t);
        } catch (const runtime::EConvertError&) {
            throw runtime::EInOutError(path, EINVAL);
        }
    };
    auto real = [&](const std::string& t) {
        try {
            return runtime::StrToFloat(t);
        } catch (const runtime::EConvertError&) {
            throw runtime::EInOutError(path, EINVAL);
        }
    };
    auto values = [&](const std::string& line, std::size_t count) {
        std::vector<std::string> t = tokens(line.substr(5));
        if (t.size() < count) throw runtime::EInOutError(path, EINVAL);
        return t;
    };
    for (const std::string& line : lines) {
        const std::string key = line.substr(0, 5);
        if (key == "CAW:=" || key == "CAT:=") {
            const auto t = values(line, angleCount);
            auto& target = key == "CAW:=" ? s.CAW : s.CAT;
            for (int i = 0; i < angleCount; ++i)
                target[static_cast<std::size_t>(i)] = integer(t[static_cast<std::size_t>(i)]);
        } else if (key == "CBA:=" || key == "CLI:=" || key == "CPL:=" || key == "CSI:=" || key == "CVA:=" ||
                   key == "CBN:=" || key == "CMA:=") {
            const std::int32_t v = integer(values(line, 1)[0]);
            if (key == "CBA:=")
                s.CBA = v;
            else if (key == "CLI:=")
                s.CLI = v;
            else if (key == "CPL:=")
                s.CPL = v;
            else if (key == "CSI:=")
                s.CSI = v;
            else if (key == "CVA:=")
                s.CVA = v;
            else if (key == "CBN:=")
                s.CBN = v;
            else
                s.CMA = v;
        } else if (key == "OOA:=" || key == "OOB:=" || key == "HHN:=" || key == "HOB:=") {
            const double v = real(values(line, 1)[0]);
            if (key == "OOA:=")
                s.OOA = v;
            else if (key == "OOB:=")
                s.OOB = v;
            else if (key == "HHN:=")
                s.HN = v;
            else
                s.HOB = v;
        }
    }
    return true;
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

std::array<std::string, slotCountFiles> readSlotNames(const std::string& path) {
    if (!runtime::fileExists(path)) return defaultSlotNames();
    std::vector<std::string> lines;
    try {
        lines = runtime::readTextLines(path);
    } catch (const runtime::EInOutError&) {
        return defaultSlotNames();
    }
    std::array<std::string, slotCountFiles> names;
    for (std::size_t i = 0; i < names.size() && i < lines.size(); ++i) names[i] = lines[i];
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
        const std::vector<std::string> lines = runtime::readTextLines(path);
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const std::string& line = lines[index];
            NatalDataRecord r;
            if (!dialogs::parseNatalRecordLine(line, r)) continue;
            const std::vector<std::string> numbers = tokens(line);
            if (std::string why = dialogs::refusedPlaceReason(r.Dlon, r.Dlat, numbers[2], numbers[3]); !why.empty()) {
                // A damaged record: said, and the next record line is taken.
                platform::ShowMessage(
                    dialogs::refusedPlacesMessage(path, {{static_cast<int>(index) + 1, r.Dnam, std::move(why)}}));
                continue;
            }
            dialogs::natalUniversalToCivil(r, zone, 0);
            r.Dcan = false;
            buffer = r;
            read = true;
            break;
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
