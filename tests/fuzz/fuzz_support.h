// What every fuzz target of the readers shares: a private folder, the input
// written there as a file (the readers read files), and a guard that makes
// it current for the readers that read from the current folder. The fuzzer's
// own corpus paths may be relative: the current folder is always restored.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace keb32::fuzz {

// The folder of this fuzzing process, with a trailing delimiter.
inline const std::string& folder() {
    static const std::string path = [] {
        char tmpl[] = "/tmp/keb32-fuzz-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        if (!made) ::abort();
        return std::string(made) + "/";
    }();
    return path;
}

// The current folder when the fuzzer started.
inline const std::string& startFolder() {
    static const std::string path = [] {
        char buf[4096];
        if (!::getcwd(buf, sizeof buf)) ::abort();
        return std::string(buf);
    }();
    return path;
}

// Makes folder() current while it lives.
class InFolder {
public:
    InFolder() {
        startFolder();
        if (::chdir(folder().c_str()) != 0) ::abort();
    }
    ~InFolder() {
        if (::chdir(startFolder().c_str()) != 0) ::abort();
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
};

// Writes the input as the file `name` in folder() (a new file each time, so
// that readers keyed by the file's identity see it as new); its full path.
inline std::string writeInput(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::string path = folder() + name;
    ::unlink(path.c_str());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) ::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) ::abort();
    std::fclose(f);
    return path;
}

}  // namespace keb32::fuzz
