// Test helpers of the runtime layer: a fresh temporary folder for one test,
// removed afterwards, and a full disk for as long as a guard lives.
//
// Whatever a test made current meanwhile, the folder current when its
// TempDir was made is current again before the folder goes (the dialogs
// make their program folder current, and a later test must not start
// inside a removed folder).
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

namespace runtime::testing {

class TempDir {
public:
    TempDir() {
        std::error_code ec;
        before_ = std::filesystem::current_path(ec);
        std::string tmpl = (std::filesystem::temp_directory_path() / "keb32-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        if (!before_.empty() && std::filesystem::current_path(ec) != before_)
            std::filesystem::current_path(before_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path before_;
    std::filesystem::path path_;
};

// Something under every name a damaged file at `path` may be kept as
// (".bak", then ".bak.1" to ".bak.99"): folders, so that it cannot be kept.
inline void takeEveryBackupName(const std::string& path) {
    std::filesystem::create_directories(path + ".bak/full");
    for (int k = 1; k < 100; ++k) std::filesystem::create_directory(path + ".bak." + std::to_string(k));
}

// While it lives, no file of this process can grow: every write of file
// contents fails (EFBIG) as it does on a full disk, while creating, renaming
// and removing files still work.
class DiskFull {
public:
    DiskFull() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~DiskFull() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

}  // namespace runtime::testing
