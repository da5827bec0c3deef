#include "versionlib.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

#include "runtime/paths.h"
#include "shared/astro/export_settings.h"
#include "shared/tavocomm/KEB32tavocomm.h"

namespace KEB32aisyou1 {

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
    ::UtavoBaseSettei c{};
    astro::cexport::toC(settings, c);
    const char* text = entry(&c);
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace KEB32aisyou1
