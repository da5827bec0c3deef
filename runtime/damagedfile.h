// A settings file that a program reads (at start or on a load command) and
// writes over later, when it could not be read whole: what stands under its
// name, what its reader found, the one message the user is told, and how the
// damaged file is kept as ".bak" before the program first writes over it.
//
// How a reader and its program use it:
//
//   runtime::SettingsFileRead read;
//   if (auto bytes = runtime::readSettingsBytes(path, read)) {
//       ... parse; where a value cannot be read, set read.badLine (from 1);
//       ... where it is none the window offers, read.refused too (see
//       ... refusedChoice and refusedNumber); where the file ends before a
//       ... line it needs, read.badLine := its last line and read.lacking
//   }
//   if (read.damaged()) ... the factory values (or, where the file's own
//       ... rule keeps what was read before the bad line, those)
//
//   // the program, once per read:
//   const std::string said = keeper.noteRead(runtime::fullFilePath(path), read, wording);
//   if (!said.empty()) platform::ShowMessage(said);
//   // and before every write of that file:
//   std::string refusal;
//   if (!keeper.readyToWrite(refusal)) { if (!refusal.empty()) ShowMessage(refusal); return; }
//   runtime::writeTextLines(path, ...);
//
// A missing file is no damage: nothing is said and nothing is kept. Plain
// files, no window code.
#pragma once

#include <optional>
#include <string>

namespace runtime {

// What a reader of a settings file found.
struct SettingsFileRead {
    enum class Kind { File, Folder, Other };  // what stands under the name
    bool missing = false;                     // nothing under the name: the factory values, nothing to report
    Kind kind = Kind::File;                   // a folder or another thing (a named pipe, a device) in place of the file
    int readError = 0;                        // the file could not be read: the system's error number
    int badLine = 0;                          // 0, or the line (from 1) where the contents could not be read
    bool cut = false;                         // ... because the file ends inside that line's last number
    std::string lacking;                      // ... because the contents end there (0: empty) without this
    std::string refused;                      // ... because the value there is none the program can use: what it is
    // The file could not be read whole: to be kept as ".bak" before it is written over.
    bool damaged() const { return kind != Kind::File || readError != 0 || badLine != 0 || !lacking.empty(); }
    // Its bytes were read (a ".bak" is then a copy, else the thing itself renamed).
    bool contentsRead() const { return kind == Kind::File && readError == 0; }
};

// The bytes of the file at the suite path `path`; nothing, with `result`
// saying why, when there is no file, a folder or another thing in its place
// (never opened, so a named pipe does not hold the program up), or it could
// not be read. `result` is reset first.
std::optional<std::string> readSettingsBytes(const std::string& path, SettingsFileRead& result);

// True when the bytes end in a line end (as every file the suite writes does).
bool endsInLineEnd(const std::string& bytes);

// A value's text as a message repeats it: at most 32 characters, then "…"
// (a damaged file may hold a line of megabytes).
std::string shownValue(const std::string& text);

// SettingsFileRead::refused for a number that is none of the choices
// `least` to `greatest` the window offers (or lies outside the field's
// type): "<what>「<text>」は <least> から <greatest> までの番号ではないため使えません".
std::string refusedChoice(const std::string& what, const std::string& text, long long least, long long greatest);
// The same for a whole number outside its field's type: "… までの整数ではないため使えません".
std::string refusedWhole(const std::string& what, const std::string& text, long long least, long long greatest);
// The same for a real: "… までの数ではないため使えません"; the bounds as
// their shortest decimal texts.
std::string refusedNumber(const std::string& what, const std::string& text, double least, double greatest);

// How the program goes on with a damaged file, as its message says it.
struct DamagedFileWording {
    std::string values = "初期値で始め";  // what the program uses instead, ending in a continuative form
    std::string when = "閉じるとき";      // when it next writes the file
    std::string part;                     // what the file holds for the user when its name does not say it
                                          // ("設定番号 03"), put after the path; or empty
};

// What the user is told about a damaged file (damaged()): the file by its
// full path, the line and what is wrong there, then how the program goes
// on and that the file is kept as ".bak".
std::string damagedFileMessage(const std::string& fullPath, const SettingsFileRead& read,
                               const DamagedFileWording& wording = {});

// Keeps a damaged file as `fullPath` + ".bak" before the program writes over
// it: a copy when its contents could be read (the file stays in place until
// the new one replaces it), otherwise the thing itself renamed (a file that
// cannot be read, a folder, a named pipe). False when no ".bak" could be
// made: the file must then be left as it is.
bool keepAsBackup(const std::string& fullPath, bool contentsRead);

// What the user is told when keepAsBackup failed.
std::string noBackupMessage(const std::string& fullPath);

// One settings file between its read and its writes: a damaged file is kept
// as ".bak" before the first write over it, once.
class DamagedFileKeeper {
public:
    // After a read of the file at `fullPath`: the message to show (empty for
    // a sound or missing file). Forgets what an earlier read found.
    std::string noteRead(const std::string& fullPath, const SettingsFileRead& read,
                         const DamagedFileWording& wording = {});
    // Before a write of the file: keeps a damaged file as ".bak" first. False
    // when no ".bak" could be made: the file is then never written until it
    // is read again, and `message` says so the first time (empty after).
    bool readyToWrite(std::string& message);
    // A damaged file waits to be kept as ".bak".
    bool pending() const { return state_ == State::DamagedContents || state_ == State::DamagedUnreadable; }
    // The full path of the file last read (empty before any read).
    const std::string& path() const { return path_; }

private:
    enum class State {
        Sound,              // read, missing, or already kept as ".bak": written as usual
        DamagedContents,    // read but not whole: copied to ".bak" before the first write
        DamagedUnreadable,  // not read at all (no permission, a folder, a pipe): renamed to ".bak" first
        LeftAlone,          // no ".bak" could be made: never written
    };
    std::string path_;
    State state_ = State::Sound;
};

}  // namespace runtime
