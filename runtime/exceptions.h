// Run-time exceptions of the suite: the I/O error and the conversion error.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime {

// What is wrong with a file a program reads, in the terms every message
// about a file uses.
enum class FileProblem {
    None,         // a regular file that can be read
    Missing,      // nothing under the name
    Folder,       // a folder in place of the file
    NotAFile,     // a named pipe, a device or another thing that is no file
    NotReadable,  // a file the user may not read
    Cut,          // a file that ends before its contents do (inside a line)
    Empty,        // a file with nothing in it
    Damaged,      // a file whose contents are not in the form its reader takes
};

// What stands under the name, found without opening anything but a regular
// file (a named pipe is never opened, so this never waits): None, Missing,
// Folder, NotAFile or NotReadable. Cut and Damaged are for the file's reader
// to say.
FileProblem fileProblemOf(std::string_view path);

// The full host path of a suite path (a relative one taken from the current
// folder, "\" as "/"): the name every message gives a file.
std::string fullFilePath(std::string_view path);

// The message about a file with a problem: its full path and what is wrong,
// in the user's words ("… は壊れています。").
std::string fileProblemText(std::string_view path, FileProblem problem);

// A file could not be opened, read, written, closed, renamed or made
// current. Carries the failing path (as the caller named it) and the
// operating system's error number (errno), 0 when there is none. The
// message names the file by its full path, and a file "not found" that is a
// folder or a named pipe is called so.
class EInOutError : public std::runtime_error {
public:
    EInOutError(std::string path, int code);
    EInOutError(std::string path, int code, const std::string& what);

    // A file that is there and could be read but is damaged or not in the
    // form its reader takes (empty, cut short, other text where numbers
    // belong, a line past any length the file has). The message says so and
    // names the file by its full path: `what` names the kind of file
    // ("ファイル" when empty), `path` the file as the caller named it (a
    // relative one is taken from the current folder); path() is `path`.
    // `code` is the error number the caller keeps (EIO when none is given).
    static EInOutError damaged(std::string path, const std::string& what = {}, int code = 0);

    const std::string& path() const noexcept { return path_; }
    int code() const noexcept { return code_; }

private:
    std::string path_;
    int code_;
};

// A text could not be converted: not a number, or not representable in the
// Shift-JIS code page.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace runtime
