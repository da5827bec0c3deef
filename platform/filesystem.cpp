/*
 * Implements the file-system service over POSIX calls and std::filesystem. Each suite path first
 * passes through runtime::hostPath, and the program and current folder calls forward to the
 * runtime layer.
 */
#include "platform/filesystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "runtime/exceptions.h"
#include "runtime/paths.h"

namespace platform {

namespace fs = std::filesystem;

// The program folder and the current folder are the runtime layer's
// (runtime/paths.h); the windows reach them here as well.
std::string programFolder() { return runtime::programFolder(); }

void setProgramFolder(const std::string& folder) { runtime::setProgramFolder(folder); }

std::string currentFolder() { return runtime::currentFolder(); }

void setCurrentFolder(const std::string& folder) { runtime::setCurrentFolder(folder); }

std::optional<std::string> findFile(const std::string& folder, const std::string& name) {
    // The runtime lookup matches name in any letter case, and the hit is returned as a full host
    // path.
    auto found = runtime::findFileCaseInsensitive(runtime::hostPath(folder), name);
    if (!found) return std::nullopt;
    return found->string();
}

bool renameNoReplace(const std::string& from, const std::string& to) {
    const fs::path src = runtime::hostPath(from);
    const fs::path dst = runtime::hostPath(to);
    // renameat2 with RENAME_NOREPLACE refuses atomically when the target exists.
    if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL or ENOSYS means the flag is unsupported; any other error, such as an existing target,
    // means false.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without it: a hard link fails when the target exists.
    if (::link(src.c_str(), dst.c_str()) != 0) return false;
    ::unlink(src.c_str());
    // Once link succeeds the file is under its new name, and the old name is then removed.
    return true;
}

bool copyFile(const std::string& from, const std::string& to, bool overwrite) {
    std::error_code ec;
    const auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    // The error_code overload returns false instead of throwing. Without overwrite, an existing
    // target is an error and so gives false.
    return fs::copy_file(runtime::hostPath(from), runtime::hostPath(to), options, ec) && !ec;
}

std::vector<FolderEntry> listFolder(const std::string& folder) {
    std::vector<FolderEntry> out;
    const fs::path host = runtime::hostPath(folder);
    DIR* d = ::opendir(host.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // Entries whose stat fails are left out. stat follows links, so a link to a folder counts
        // as a folder.
        if (::stat((host / name).c_str(), &st) != 0) continue;
        FolderEntry entry;
        entry.name = name;
        entry.isFolder = S_ISDIR(st.st_mode);
        entry.size = static_cast<std::uint64_t>(st.st_size);
        entry.modified = static_cast<std::int64_t>(st.st_mtime);
        out.push_back(entry);
    }
    ::closedir(d);
    return out;
}

}  // namespace platform
