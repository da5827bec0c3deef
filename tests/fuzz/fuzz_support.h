// What every fuzz target of the readers shares: a private folder, the input
// written there as a file (the readers read files), and a guard that makes
// it current for the readers that read from the current folder. The fuzzer's
// own corpus paths may be relative: the current folder is always restored.
//
// A target of several readers takes the first byte of the input as the
// choice of reader and the rest as the file (seeds carry that byte:
// prefix_seed.py). Readers may raise the run time's I/O and conversion
// errors; any other exception leaves the target and is a finding. Where
// the program writes the file too, the value read is written, read back
// and written again, and both writes must give the same bytes.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/exceptions.h"
#include "runtime/textfile.h"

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

// Writes the input as the file `name` in folder(), or in a folder of it
// (a new file each time, so that readers keyed by the file's identity see
// it as new); its full path.
inline std::string writeInput(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::string path = folder() + name;
    const std::size_t slash = path.rfind('/');
    if (slash + 1 != folder().size()) ::mkdir(path.substr(0, slash).c_str(), 0700);  // "g/KTSM000.g2"
    ::unlink(path.c_str());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) ::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) ::abort();
    std::fclose(f);
    return path;
}

// One reader of a target of several: the file name it reads and what it
// does with the file at `path` (in folder(), which is current).
struct Reader {
    const char* fileName;
    void (*read)(const std::string& path);
};

// Runs the reader the first byte picks on the rest of the input.
template <std::size_t N>
int runReader(const Reader (&readers)[N], const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Reader& reader = readers[data[0] % N];
    const std::string path = writeInput(reader.fileName, data + 1, size - 1);
    InFolder here;
    try {
        reader.read(path);
    } catch (const runtime::EInOutError&) {
    } catch (const runtime::EConvertError&) {
    }
    return 0;
}

// The write-read round trip of the file read from `input`, written under its
// name in two folders of their own: `write(path, value)` writes
// a value to path, `read(path)` reads one (writers that take a folder find
// it as the path's folder). A value the writer refuses (a text CP932
// cannot hold) ends the check; a second write that differs from the first
// aborts.
template <class T, class Write, class Read>
void roundTrip(const T& value, const std::string& input, Write write, Read read) {
    const std::string fileName = input.substr(input.rfind('/') + 1);
    const std::string first = folder() + "written-1/", second = folder() + "written-2/";
    ::mkdir(first.c_str(), 0700);
    ::mkdir(second.c_str(), 0700);
    try {
        write(first + fileName, value);
    } catch (const runtime::EConvertError&) {
        return;
    }
    write(second + fileName, read(first + fileName));
    if (runtime::readFileBytes(first + fileName) != runtime::readFileBytes(second + fileName)) ::abort();
}

}  // namespace keb32::fuzz
