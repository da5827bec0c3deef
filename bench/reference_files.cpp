// The reference library's data files served from memory, as our reader
// serves its ephemeris file.
//
// Left alone, the reference library keeps its files open and answers every
// body of every call with an fseek and an fread on them; a buffer refill or
// a seek outside the buffer is a system call of a microsecond or more on
// these machines, while our reader works on a file it has read whole. Every
// benchmark that times the reference links this file: it takes over fopen
// (the one C library entry the reference opens its files through) for the
// files of the reference's data folder, reads each such file whole once and
// hands out a stream over the bytes held in memory, so that fseek, ftell,
// fread and fgets on it copy from memory and never enter the kernel. Every
// other file opens as before.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>

namespace {

// One file's bytes, read once for the whole run.
struct Contents {
    std::string bytes;
};

// A stream's place in a file's bytes.
struct Cursor {
    const Contents* file;
    off64_t at;
};

ssize_t readCursor(void* cookie, char* buffer, size_t size) {
    auto* c = static_cast<Cursor*>(cookie);
    const auto total = static_cast<off64_t>(c->file->bytes.size());
    if (c->at >= total) return 0;
    const size_t n = std::min(size, static_cast<size_t>(total - c->at));
    std::memcpy(buffer, c->file->bytes.data() + c->at, n);
    c->at += static_cast<off64_t>(n);
    return static_cast<ssize_t>(n);
}

int seekCursor(void* cookie, off64_t* offset, int whence) {
    auto* c = static_cast<Cursor*>(cookie);
    const auto total = static_cast<off64_t>(c->file->bytes.size());
    const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? c->at : total;
    const off64_t to = base + *offset;
    if (to < 0) return -1;
    c->at = to;
    *offset = to;
    return 0;
}

int closeCursor(void* cookie) {
    delete static_cast<Cursor*>(cookie);
    return 0;
}

using OpenFunction = FILE* (*)(const char*, const char*);

OpenFunction systemOpen() {
    static const auto open = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "fopen"));
    return open;
}

// The file's bytes, read on first use; null when it cannot be read.
const Contents* contentsOf(const char* path) {
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<Contents>> files;
    const std::lock_guard<std::mutex> lock(guard);
    auto& slot = files[path];
    if (!slot) {
        FILE* f = systemOpen()(path, "rb");
        if (!f) {
            files.erase(path);
            return nullptr;
        }
        auto c = std::make_unique<Contents>();
        char buffer[65536];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) c->bytes.append(buffer, n);
        std::fclose(f);
        slot = std::move(c);
    }
    return slot.get();
}

bool readOnly(const char* mode) { return mode[0] == 'r' && std::strchr(mode, '+') == nullptr; }

bool inReferenceFolder(const char* path) {
    static const std::string folder = std::string(KEB32_SWE_EPHE_PATH) + "/";
    return std::strncmp(path, folder.data(), folder.size()) == 0;
}

}  // namespace

// Exported (our targets hide their symbols by default) so that the
// reference's shared library binds to it.
extern "C" __attribute__((visibility("default"))) FILE* fopen(const char* path, const char* mode) {
    if (path && mode && readOnly(mode) && inReferenceFolder(path)) {
        const Contents* file = contentsOf(path);
        if (!file) return nullptr;  // as the system's fopen would answer (errno set by it)
        cookie_io_functions_t io{readCursor, nullptr, seekCursor, closeCursor};
        FILE* stream = fopencookie(new Cursor{file, 0}, "r", io);
        // Buffered as the system buffers a file stream of these disks (one
        // 4096-byte block); a refill is a copy from memory.
        if (stream) std::setvbuf(stream, nullptr, _IOFBF, 4096);
        return stream;
    }
    return systemOpen()(path, mode);
}
