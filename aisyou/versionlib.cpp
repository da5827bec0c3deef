#include "versionlib.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "runtime/paths.h"
#include "shared/tavocomm/KEB32tavocomm.h"

namespace KEB32aisyou1 {

namespace {

void copyText(char (&target)[KEB32_TEXT_MAX], const std::string& text) {
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(KEB32_TEXT_MAX - 1));
    std::memcpy(target, text.data(), n);
    target[n] = '\0';
}

::UtavoBaseSettei cForm(const astro::UtavoBaseSettei& s) {
    ::UtavoBaseSettei c{};
    copyText(c.SYSTEMDAT, s.SYSTEMDAT);
    copyText(c.NATALDATA, s.NATALDATA);
    copyText(c.EPHEMERIS, s.EPHEMERIS);
    copyText(c.OUTPUTDAT, s.OUTPUTDAT);
    copyText(c.NATALMEMR, s.NATALMEMR);
    copyText(c.DTIMEZOME, s.DTIMEZOME);
    copyText(c.DTIMENAME, s.DTIMENAME);
    copyText(c.EQUINOXST, s.EQUINOXST);
    copyText(c.LANGUAGES, s.LANGUAGES);
    copyText(c.GCODEPAGE, s.GCODEPAGE);
    c.SEXCOLORmt = s.SEXCOLORmt;
    c.SEXCOLORft = s.SEXCOLORft;
    c.SEXCOLORnt = s.SEXCOLORnt;
    c.SEXCOLORct = s.SEXCOLORct;
    c.SEXCOLORm = s.SEXCOLORm;
    c.SEXCOLORf = s.SEXCOLORf;
    c.SEXCOLORn = s.SEXCOLORn;
    c.SEXCOLORc = s.SEXCOLORc;
    c.ddu = s.ddu;
    c.BUNTEN = s.BUNTEN;
    c.NATALMEMRint = s.NATALMEMRint;
    return c;
}

}  // namespace

std::string outsideVersionText(const std::string& programFolder, const astro::UtavoBaseSettei& settings) {
    // A full path: dlopen never searches for it elsewhere.
    const std::filesystem::path path =
        std::filesystem::absolute(runtime::hostPath(runtime::joinPath(programFolder, versionLibraryName)));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    // Kept loaded once loaded: the text it returns is its own.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return {};
    using Entry = const char* (*)(const ::UtavoBaseSettei*);
    auto entry = reinterpret_cast<Entry>(::dlsym(library, "TAVOvarsion"));
    if (entry == nullptr) return {};
    const ::UtavoBaseSettei c = cForm(settings);
    const char* text = entry(&c);
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace KEB32aisyou1
