// The maintenance dialog's undo journal.
//
// While the maintenance dialog is open, every birth-data file it is about to
// change is first copied byte for byte into a journal folder of its own
// (one per process, below the system data folder's "ntemp" folder);
// deletions and renames are journalled too. Cancelling the dialog puts every
// journalled file back; ending it keeps the changes. The journal's index
// "File_$$._$$" names, one line each, a copy (its number, then the file's
// full path, a tab, the local time the copy was taken, a tab and the
// fingerprint of the file as this process last wrote it) or a rename
// (">>>>", the old path, a tab, the new path). A restore puts a copy back
// only while its file is still what this process last wrote: a file saved
// since by another program is left as it is and named in one message.
// A journal's folder is named by its process number; the start time of that
// process, kept beside the index, tells a leftover journal from the journal
// of a live program that got the same number. A leftover journal is offered
// at the next opening of the dialog: the user puts its files back, keeps its
// copies or discards them, and a copy goes only on the user's word. Copies
// kept (at the user's word, or because they could not or were not to be put
// back) move aside to a folder "kept-" + number + time beside the journals,
// out of the way of a later program with the same number; the user is told
// where, and such a folder is offered at each opening as a leftover journal
// is. A copy whose entry does not say how its program left the file is put
// back over a file that differs from it only when the user says so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dialogs {

namespace KEB32tavocommC2 {
extern std::string TempDataDirFile;  // the journal's index file
extern "C" {
extern std::int32_t TempDataFileNumber;  // set to 0 at every opening
}
}  // namespace KEB32tavocommC2

// Name of the index file inside a journal folder.
inline constexpr const char* journalIndexName = "File_$$._$$";

// Starts this process's journal below `systemFolder` + "ntemp": sets
// TempNatalDataDir and TempDataDirFile, creates the folder and an empty
// index. Journals left behind by programs that ended without closing their
// dialog, and the copies kept from them, are offered first. Throws
// runtime::EInOutError when the journal cannot be created (or what stands
// under this process's number cannot be moved out of its way).
void journalOpen(const std::string& systemFolder);
// Removes this process's journal folder and forgets it. Journalling stops.
void journalClose();
// True between journalOpen and journalClose.
bool journalActive();

// Records that this process has just written a journalled file (its
// fingerprint is what a restore expects to find). Throws runtime::EInOutError
// when the index cannot be written.
void journalWritten(const std::string& path);
// Deletes a file after journalling it, so that a restore brings it back.
// Throws runtime::EInOutError (the file is then left in place).
void journalDelete(const std::string& path);
// Renames a file without ever replacing another; journals the rename.
// False, nothing changed, when the target exists or the rename fails.
bool journalRename(const std::string& from, const std::string& to);

// Puts every journalled file back, newest change first. Returns the paths
// that could not be restored (the journal keeps their entries); the files
// left as they are because someone else saved them go to `changed`.
std::vector<std::string> journalRestore(std::vector<std::string>* changed = nullptr);

// The cancel button's restore: journalRestore, a message naming the files
// left because someone else saved them, and one naming the files that could
// not be put back.
void NatalDataRestore();

// What a file was when this journal's process last wrote it, so that a
// restore never undoes a save made since by someone else.
struct Fingerprint {
    bool known = false;   // false: no write recorded (or none could be read)
    bool absent = false;  // the process deleted the file
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since 1970
    std::uint64_t hash = 0;     // FNV-1a of the contents
    bool operator==(const Fingerprint&) const = default;
};

// One line of a journal's index: a copy or a rename.
struct JournalEntry {
    bool rename = false;
    std::string number;   // copy: name of the copy in the journal folder
    std::string path;     // copy: the journalled file; rename: the old name
    std::string target;   // rename: the new name
    std::string taken;    // copy: local time the copy was taken ("" unknown)
    Fingerprint written;  // copy: the file as this process last left it
};

// The entries of an index file's bytes (lines that are no entry, such as a
// line naming a file by anything but its whole path, are skipped), and the
// bytes of an index holding `entries`.
std::vector<JournalEntry> parseJournalIndex(std::string_view bytes);
std::string journalIndexBytes(const std::vector<JournalEntry>& entries);

}  // namespace dialogs
