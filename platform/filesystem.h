// The file-system service of the windows: the program folder, the current
// folder that the windows make current before and after their work, file
// names looked up without regard to letter case (the runtime layer's
// lookup), folder listings, and a rename that never replaces a file. The
// program and current folder calls are those of runtime/paths.h, where the
// scope guards that make a folder current for a while live too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Folder of the running program, without a trailing delimiter.
std::string programFolder();
// Test seam: makes another folder the program folder ("" = the real one).
void setProgramFolder(const std::string& folder);

// The process's current folder, without a trailing delimiter.
std::string currentFolder();
// Makes a folder current (a suite path: "\" separators, any letter case);
// raises runtime::EInOutError when it cannot.
void setCurrentFolder(const std::string& folder);

// The entry of folder named name in any letter case, as a full host path.
std::optional<std::string> findFile(const std::string& folder, const std::string& name);

// Renames a file or folder; false, and nothing changed, when the target
// exists or the rename fails. Never replaces an existing file.
bool renameNoReplace(const std::string& from, const std::string& to);

// Copies a file; with overwrite false an existing target is kept and the
// result is false.
bool copyFile(const std::string& from, const std::string& to, bool overwrite);

struct FolderEntry {
    std::string name;
    bool isFolder = false;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // seconds since 1970-01-01 UTC
};
// The entries of a folder in the order the file system returns them,
// without "." and "..". Empty when the folder cannot be read.
std::vector<FolderEntry> listFolder(const std::string& folder);

}  // namespace platform
