// A settings file that a program reads (at start or on a load command) and
// writes over later, when it could not be read whole: what stands under its
// name, what its reader found, the one message the user is told, and how the
// damaged file is kept as ".bak" before the program writes over it.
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
//   // and before every write of that file, read in this session or not:
//   std::string told;
//   const bool ready = keeper.readyToWrite(runtime::fullFilePath(path), judge, told);
//   if (!told.empty()) platform::ShowMessage(told);
//   if (ready) runtime::writeTextLines(path, ...);
//
// The judge is the file's reader: the file is judged as it stands right
// before the write, so that what another program or the user put there since
// the read is kept too when it is damaged, and a damaged file another
// program has already kept and replaced is not kept again. A ".bak" is never
// written over: a copy that would be takes the next free name.
//
// A missing file is no damage: nothing is said and nothing is kept. Plain
// files, no window code.
#pragma once

#include <functional>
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
// on and that the file is kept as `fullPath` + `backupSuffix` (".bak", or
// ".bak.1" and on when a ".bak" of other contents is there).
std::string damagedFileMessage(const std::string& fullPath, const SettingsFileRead& read,
                               const DamagedFileWording& wording = {}, const std::string& backupSuffix = ".bak");

// What the user is told when a damaged file was kept right before a write
// under a name no message of its read gave: the damage as above, then that
// it was kept as `fullPath` + `backupSuffix`. `part` as in DamagedFileWording.
std::string keptBeforeWriteMessage(const std::string& fullPath, const SettingsFileRead& read, const std::string& part,
                                   const std::string& backupSuffix);

// The name a damaged file at `fullPath` is kept under, never over another
// file: fullPath + ".bak", or when that holds other contents (or is no
// file) the first of ".bak.1" to ".bak.99" that is free. With `contents`
// (the damaged bytes, copied) a name that holds those very bytes already
// serves as it is; without (a file that cannot be read, a folder, a named
// pipe: renamed) only a free name does. Empty when none is left.
std::string backupName(const std::string& fullPath, const std::optional<std::string>& contents);

// Keeps a damaged file at `fullPath` before the program writes over it, under
// backupName: a copy of `contents` (the file stays in place until the new
// one replaces it, and a name already holding them is left as it is),
// otherwise the thing itself renamed. `keptAs` := the full name it is kept
// under (empty when nothing stood there any more). False when it could not
// be kept: the file must then be left as it is.
bool keepAsBackup(const std::string& fullPath, const std::optional<std::string>& contents, std::string& keptAs);

// What the user is told when keepAsBackup failed.
std::string noBackupMessage(const std::string& fullPath);

// A settings file's reader as a judge of damage: what it finds in the file at
// a full path (the values it reads are thrown away).
using DamageJudge = std::function<SettingsFileRead(const std::string& fullPath)>;

// The judge of a reader that tells what it found through its second
// argument (SettingsFileRead*), its values thrown away.
template <typename Reader>
DamageJudge judgeBy(Reader reader) {
    return [reader](const std::string& path) {
        SettingsFileRead read;
        reader(path, &read);
        return read;
    };
}

// One settings file between its reads and its writes.
class DamagedFileKeeper {
public:
    // After a read of the file at `fullPath`: the message to show (empty for
    // a sound or missing file), naming the .bak it will be kept as.
    std::string noteRead(const std::string& fullPath, const SettingsFileRead& read,
                         const DamagedFileWording& wording = {});
    // Before a write of the file at `fullPath`, read in this session or not:
    // the file as it stands is judged by `judge`, and kept first when it holds
    // damage. False when it could not be kept: the file is then never written
    // until it is read again, and `message` says so the first time (empty
    // after). True otherwise; `message` then names the copy when one was made
    // under a name the read's message did not give (empty when none was
    // needed or the read's message said it), the file named with `part` as in
    // DamagedFileWording.
    bool readyToWrite(const std::string& fullPath, const DamageJudge& judge, std::string& message,
                      const std::string& part = {});

private:
    std::string path_;        // the file last read or kept
    std::string told_;        // the name a message gave for its .bak (empty: none)
    bool leftAlone_ = false;  // it could not be kept: not written until read again
};

}  // namespace runtime
