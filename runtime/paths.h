// The one path and folder module of the suite: file names as the suite
// writes them (Windows style, "langu\KEB32common.jpn", any letter case)
// mapped onto the host's file system, the texts of folders and files
// (delimiters, folder and name of a path), the program folder and the
// current folder, and the scope guard that makes a folder current and puts
// the previous one back.
//
//   {
//     runtime::ProgramFolderCurrent here;          // the program folder is current
//     readSettings("TavoKEB32.dat");                // relative names resolve in it
//   }                                               // the previous folder again
//
// Path texts keep the delimiters they were written with ("\" or "/"); the
// host mapping happens only when a file is opened (hostPath).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// The entry of `folder` whose name equals `name` ignoring the case of ASCII
// letters; an exact match wins over others. Nothing when there is none or
// the folder cannot be read.
std::optional<std::filesystem::path> findFileCaseInsensitive(const std::filesystem::path& folder,
                                                             std::string_view name);

// The host path of a suite path: "\" separators become "/", and each
// component is looked up case-insensitively in the folder before it (an
// existing exact spelling is kept). Components that do not exist (a file
// about to be created) are kept as written. Relative paths stay relative to
// the current folder.
std::filesystem::path hostPath(std::string_view suitePath);

// The host path of a suite path made absolute (a relative path starts in
// `base`, the current folder when that is ""); "." and ".." components go
// before the names are looked up; a trailing delimiter stays.
std::filesystem::path absoluteHostPath(std::string_view suitePath, const std::string& base = "");

// True when the suite path names an existing file (not a folder).
bool fileExists(std::string_view suitePath);

// True when the suite path names an existing folder.
bool directoryExists(std::string_view suitePath);

// True when the text ends in a path delimiter ("\" or "/").
bool endsWithPathDelimiter(std::string_view path);

// --- Path texts -------------------------------------------------------------

// The delimiter a path text uses: "\" when it has any, else "/".
char pathDelimiterOf(std::string_view path);

// A folder text ending in a delimiter (the text's own, see pathDelimiterOf);
// "" stays "" (the current folder).
std::string withPathDelimiter(std::string folder);

// A folder text without trailing delimiters; a root ("/", "\", "C:\")
// keeps its delimiter.
std::string withoutPathDelimiter(std::string folder);

// The folder part of a file's path without its trailing delimiter ("" for a
// bare name; "/" for a file at the root).
std::string folderOfPath(std::string_view path);

// The name part of a file's path (after the last delimiter).
std::string fileNameOfPath(std::string_view path);

// A folder and a name joined with the folder's delimiter.
std::string joinPath(std::string_view folder, std::string_view name);

// --- Program folder and current folder -------------------------------------

// Folder of the running program, without a trailing delimiter.
std::string programFolder();
// Test seam: makes another folder the program folder ("" = the real one).
void setProgramFolder(const std::string& folder);

// The process's current folder, without a trailing delimiter ("" when it
// no longer exists).
std::string currentFolder();
// Makes a folder current (a suite path: "\" separators, any letter case;
// "" stands for the current folder and changes nothing); raises
// runtime::EInOutError when it cannot.
void setCurrentFolder(const std::string& folder);

// Makes a folder current for the life of the guard, then makes the folder
// that was current before current again (silently left as it is when that
// folder has gone meanwhile). Raises EInOutError when the folder cannot be
// made current; nothing is changed then.
class CurrentFolderScope {
public:
    explicit CurrentFolderScope(const std::string& folder);
    ~CurrentFolderScope();
    CurrentFolderScope(const CurrentFolderScope&) = delete;
    CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

    // The folder that was current when the guard was made.
    const std::string& previous() const { return previous_; }

private:
    std::string previous_;
};

// The program folder current for the life of the guard.
class ProgramFolderCurrent : public CurrentFolderScope {
public:
    ProgramFolderCurrent() : CurrentFolderScope(programFolder()) {}
};

// Remembers the current folder and makes it current again when the guard
// ends, whatever the code in between made current (a test fixture's
// member, a routine that changes folders as it goes).
class CurrentFolderKeeper {
public:
    CurrentFolderKeeper();
    ~CurrentFolderKeeper();
    CurrentFolderKeeper(const CurrentFolderKeeper&) = delete;
    CurrentFolderKeeper& operator=(const CurrentFolderKeeper&) = delete;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace runtime
