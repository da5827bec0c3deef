// Run-time exceptions of the suite: the I/O error and the conversion error.
#pragma once

#include <stdexcept>
#include <string>

namespace runtime {

// A file could not be opened, read, written, closed, renamed or made
// current. Carries the failing path (as the caller named it) and the
// operating system's error number (errno), 0 when there is none.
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
