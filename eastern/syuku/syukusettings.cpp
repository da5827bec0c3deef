#include "syukusettings.h"

#include <cstdio>
#include <sstream>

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

SyukuSettings readSyukuSettings(const std::string& path) {
    SyukuSettings s;
    try {
        const std::vector<std::string> lines = runtime::readTextLines(runtime::hostPath(path).string());
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        std::istringstream in(all);
        long long v[4];
        bool ok = true;
        for (long long& x : v) {
            if (!(in >> x)) {
                ok = false;
                break;
            }
        }
        if (ok) {
            s.background = static_cast<int>(v[0]);
            s.textColor = static_cast<int>(v[1]);
            s.count = static_cast<int>(v[2]);
            s.method = static_cast<int>(v[3]);
        }
    } catch (...) {
        s = SyukuSettings{};
    }
    if (s.count != 27 && s.count != 28) s.count = 27;
    if (s.method < 0 || s.method > 2) s.method = 0;
    return s;
}

void writeSyukuSettings(const std::string& path, const SyukuSettings& settings) {
    runtime::writeTextLines(runtime::hostPath(path).string(), syukuSettingsLines(settings));
}

}  // namespace syuku
