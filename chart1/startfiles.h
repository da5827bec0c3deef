// The files the single-wheel program reads at start and writes when it
// closes (its settings, KEB32horon.ikt, and its place, NatHTemp.tmp): what
// stands under the name, the message for one that could not be read whole,
// and how such a file is kept as ".bak" before the program writes a new one.
// Plain files: no window code.
#pragma once

#include <optional>
#include <string>

namespace KEB32horon001 {

// What a reader of a start file found.
struct StartFileRead {
    enum class Kind { File, Folder, Other };  // what stands under the name
    bool missing = false;                     // nothing under the name: the factory values, nothing to report
    Kind kind = Kind::File;                   // a folder or another thing (a named pipe, a device) in place of the file
    int readError = 0;                        // the file could not be read: the system's error number
    int badLine = 0;                          // 0, or the line (from 1) where the contents could not be read
    bool cut = false;                         // ... because the file ends inside that line's last number
    std::string lacking;                      // ... because the contents end there (0: empty) without this key
    std::string refused;                      // ... because the value there is none the program can use: what it is
    // The file could not be read whole: the factory values, the file to be kept as ".bak".
    bool damaged() const { return kind != Kind::File || readError != 0 || badLine != 0 || !lacking.empty(); }
};

// The bytes of the file at the suite path `path`; nothing, with `result`
// saying why, when there is no file, a folder or another thing in its place
// (never opened, so a named pipe does not hold the program up), or it could
// not be read.
std::optional<std::string> readStartFile(const std::string& path, StartFileRead& result);

// True when the bytes end in a line end (as every file the program writes does).
bool endsInLineEnd(const std::string& bytes);

// The full host path by which the program names a file in every message.
std::string fullPathOf(const std::string& suitePath);

// A value's text as a message repeats it: at most 32 characters, then "…"
// (a damaged file may hold a line of megabytes).
std::string shownValue(const std::string& text);

// What the user is told at start about a damaged file (damaged()).
std::string damagedFileMessage(const std::string& fullPath, const StartFileRead& read);

// Keeps a damaged file as `fullPath` + ".bak" before the program writes over
// it: a copy when its contents could be read (the file stays in place until
// the new one replaces it), otherwise the thing itself renamed (a file that
// cannot be read, a folder, a named pipe). False when no ".bak" could be
// made: the file must then be left as it is.
bool keepAsBackup(const std::string& fullPath, bool contentsRead);

// What the user is told when keepAsBackup failed.
std::string noBackupMessage(const std::string& fullPath);

}  // namespace KEB32horon001
