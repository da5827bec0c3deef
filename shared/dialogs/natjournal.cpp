// The maintenance dialog's undo journal.
#include "natjournal.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>

#include "natalfiles.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "runtime/exceptions.h"
#include "runtime/paths.h"
#include "runtime/process.h"
#include "runtime/textfile.h"

namespace fs = std::filesystem;

namespace dialogs {

namespace KEB32tavocommC2 {
std::string TempDataDirFile;
extern "C" {
__attribute__((visibility("default"))) std::int32_t TempDataFileNumber = 0;
}
}  // namespace KEB32tavocommC2

namespace {

namespace C1 = KEB32tavocommC1;
namespace C2 = KEB32tavocommC2;

// Index lines of a rename start with this instead of a copy number.
constexpr const char* renameMark = ">>>>";
// Captions of the journal's messages.
constexpr int restoreFailedCaption = 126;
constexpr int changedByOthersCaption = 127;
constexpr int leftoverJournalCaption = 128;
// The file in a journal folder naming the start time of the process that
// owns it: a process number alone may since have gone to another program.
constexpr const char* ownerFileName = "Owner_$$._$$";

using Entry = JournalEntry;

struct Journal {
    std::string folder;  // with a trailing delimiter
    std::vector<Entry> entries;
};

bool active = false;
Journal own;
// Set when a restore left entries it could not put back: the journal then
// outlives the dialog and is offered again at the next opening.
bool keepAfterClose = false;

// The whole absolute host path of a file, as the journal compares and keeps it.
std::string fullPath(const std::string& path) { return runtime::absoluteHostPath(path).string(); }

std::string copyName(std::size_t index) {
    std::string digits = std::to_string(index);
    return std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

// The hash of a file's contents in a journal's index starts from this
// value: indexes that earlier programs left keep matching.
constexpr std::uint64_t kJournalHashStart = 1469598103934665603ull;

// The file's fingerprint now.
Fingerprint fingerprintOf(const std::string& path) {
    Fingerprint f;
    f.known = true;
    struct stat st {};
    if (::stat(runtime::hostPath(path).c_str(), &st) != 0) {
        f.absent = true;
        return f;
    }
    f.size = static_cast<std::int64_t>(st.st_size);
    f.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    try {
        f.hash = runtime::fnv1a(runtime::readFileBytes(path), kJournalHashStart);
    } catch (const runtime::EInOutError&) {
        f.hash = 0;
    }
    return f;
}

std::string fingerprintText(const Fingerprint& f) {
    if (!f.known) return "";
    if (f.absent) return "-";
    return std::to_string(f.size) + " " + std::to_string(f.modified) + " " + std::to_string(f.hash);
}

Fingerprint parseFingerprint(const std::string& text) {
    Fingerprint f;
    if (text.empty()) return f;
    f.known = true;
    if (text == "-") {
        f.absent = true;
        return f;
    }
    // Anything but the three numbers is no fingerprint: the write it would
    // stand for is unknown.
    std::istringstream in(text);
    if (!(in >> f.size >> f.modified >> f.hash) || !(in >> std::ws).eof()) f = Fingerprint{};
    return f;
}

std::string localTimeText() {
    const platform::LocalDateTime t = platform::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// A copy's line: its number, the path, then after tabs the time the copy
// was taken and the fingerprint of the file as last written.
std::string indexLine(const Entry& e) {
    if (e.rename) return renameMark + e.path + "\t" + e.target;
    return e.number + e.path + "\t" + e.taken + "\t" + fingerprintText(e.written);
}

// The journal names files by their whole paths: a line naming anything
// else is damage, never a file to write.
bool wholePath(const std::string& path) { return !path.empty() && fs::path(path).is_absolute(); }

bool parseIndexLine(const std::string& line, Entry& e) {
    if (line.rfind(renameMark, 0) == 0) {
        std::size_t tab = line.find('\t');
        if (tab == std::string::npos) return false;
        e.rename = true;
        e.path = line.substr(4, tab - 4);
        e.target = line.substr(tab + 1);
        return wholePath(e.path) && wholePath(e.target);
    }
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits < 4 || digits == line.size()) return false;
    e.number = line.substr(0, digits);
    const std::size_t tab = line.find('\t', digits);
    e.path = line.substr(digits, tab == std::string::npos ? std::string::npos : tab - digits);
    if (tab != std::string::npos) {
        const std::size_t tab2 = line.find('\t', tab + 1);
        e.taken = line.substr(tab + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab - 1);
        if (tab2 != std::string::npos) e.written = parseFingerprint(line.substr(tab2 + 1));
    }
    return wholePath(e.path);
}

void writeIndex(const Journal& j) {
    runtime::writeFileAtomic(j.folder + journalIndexName, journalIndexBytes(j.entries));
}

Journal readJournal(const std::string& folder) {
    Journal j;
    j.folder = folder;
    std::string bytes;
    try {
        bytes = runtime::readFileBytes(folder + journalIndexName);
    } catch (const runtime::EInOutError&) {
        return j;
    }
    j.entries = parseJournalIndex(bytes);
    return j;
}

struct Restored {
    std::vector<std::string> failed;    // could not be put back: kept for another try
    std::vector<std::string> changed;   // saved by someone else since: left as they are
    std::vector<std::string> declined;  // the user kept the file as it is: the copy stays
};

// All bytes of a file; none when it cannot be read (a missing file too).
std::optional<std::string> contentsOf(const std::string& path) {
    try {
        return runtime::readFileBytes(path);
    } catch (const runtime::EInOutError&) {
        return std::nullopt;
    }
}

// Whether the user wants a copy back over a file that changed after the copy
// was taken when the journal cannot tell who changed it.
bool userWantsCopyBack(const Entry& e) {
    const std::string text =
        "次のファイルは前回の出生データメンテナンスが控えを取った後に変わっていますが、変えたのがそのプログラムか"
        "他のプログラムかが分かりません。控えの内容に戻しますか？"
        "（「いいえ」でファイルを今のままにし、控えは残します）\n" +
        e.path + (e.taken.empty() ? "" : "  (" + e.taken + ")");
    return platform::MessageDlg(text, platform::MessageKind::Confirmation, platform::mbYesNo) == platform::mrYes;
}

// Whose journal a restore puts back.
enum class Whose {
    // This process's own (the cancel button): it knows it has not written a
    // file since the copy when the entry notes no write; a file saved since
    // by another program is left as it is, and its copy goes with the journal.
    Own,
    // A program's that ended with its dialog open: it may have died between
    // writing and noting, so the user decides over a file that is no longer
    // the copy; a copy not put back stays, to be offered again.
    Leftover,
};

// Restores a journal's entries, newest first; keeps the entries that fail.
// A copy goes back only while its file is exactly what this journal's
// process last wrote; a file changed since is left alone and named. Where
// the entry does not say what the process wrote, a file that is no longer
// the copy may hold a later save of another program: the user decides. The
// copies put back leave the journal's folder with their entries.
Restored restore(Journal& j, Whose whose) {
    Restored result;
    std::vector<std::string>& failed = result.failed;
    std::vector<Entry> kept;
    std::vector<std::string> putBack;  // copies whose bytes are their files' again
    const auto keep = [&kept](const Entry& e) { kept.insert(kept.begin(), e); };
    for (auto it = j.entries.rbegin(); it != j.entries.rend(); ++it) {
        const Entry& e = *it;
        bool ok = false;
        if (e.rename) {
            ok = platform::renameNoReplace(e.target, e.path);
        } else if (e.written.known && !(fingerprintOf(e.path) == e.written)) {
            result.changed.push_back(e.path);
            if (whose == Whose::Leftover) keep(e);
            continue;
        } else {
            try {
                const std::string copy = runtime::readFileBytes(j.folder + e.number);
                if (e.written.known || whose == Whose::Own) {
                    runtime::writeFileAtomic(e.path, copy);
                } else if (contentsOf(e.path) == copy) {
                    // the file is the copy already
                } else if (userWantsCopyBack(e)) {
                    runtime::writeFileAtomic(e.path, copy);
                } else {
                    result.declined.push_back(e.path);
                    keep(e);
                    continue;
                }
                putBack.push_back(e.number);
                ok = true;
            } catch (const runtime::EInOutError&) {
            }
        }
        if (!ok) {
            failed.push_back(e.path);
            keep(e);
        }
    }
    j.entries = kept;
    try {
        writeIndex(j);
    } catch (const runtime::EInOutError&) {
        return result;  // the index still names the copies: they stay
    }
    for (const std::string& number : putBack) {
        std::error_code ec;
        fs::remove(runtime::hostPath(j.folder + number), ec);
    }
    return result;
}

void reportFailures(const std::vector<std::string>& failed) {
    if (failed.empty()) return;
    std::string text = C2::LanguageDataStr[restoreFailedCaption];
    for (const std::string& path : failed) text += "\n" + path;
    platform::MessageDlg(text, platform::MessageKind::Error, platform::mbOK);
}

void reportChanged(const std::vector<std::string>& changed) {
    if (changed.empty()) return;
    std::string text = C2::LanguageDataStr[changedByOthersCaption];
    for (const std::string& path : changed) text += "\n" + path;
    platform::MessageDlg(text, platform::MessageKind::Warning, platform::mbOK);
}

void report(const Restored& r) {
    reportChanged(r.changed);
    reportFailures(r.failed);
}

// True when the journal in folder belongs to the living process pid: its
// owner file names that process's start time (a journal without one is
// taken to be the live process's).
bool ownedByLiveProcess(const std::string& folder, long pid) {
    std::string recorded;
    try {
        recorded = runtime::readFileBytes(folder + ownerFileName);
    } catch (const runtime::EInOutError&) {
        return true;
    }
    while (!recorded.empty() && (recorded.back() == '\n' || recorded.back() == '\r')) recorded.pop_back();
    const std::string now = runtime::processStartTime(pid);
    return recorded.empty() || now.empty() || recorded == now;
}

void removeFolder(const std::string& folder) {
    std::error_code ec;
    fs::remove_all(runtime::hostPath(folder), ec);
}

// A folder as a message names it: its whole path without a trailing delimiter.
std::string shownFolder(const std::string& folder) {
    return runtime::absoluteHostPath(runtime::withoutPathDelimiter(folder)).string();
}

bool allDigits(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The copies in a journal's folder that its index does not name (all of them
// when the index is missing, empty or damaged): the only trace of the files
// they were taken from may be these bytes.
std::vector<std::string> looseCopies(const Journal& j) {
    std::vector<std::string> loose;
    for (const platform::FolderEntry& f : platform::listFolder(j.folder)) {
        if (f.isFolder || !allDigits(f.name)) continue;
        if (std::none_of(j.entries.begin(), j.entries.end(),
                         [&](const Entry& e) { return !e.rename && e.number == f.name; }))
            loose.push_back(f.name);
    }
    return loose;
}

// True when anything stands under the name (a file, a folder, a link).
bool anythingAt(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(runtime::hostPath(runtime::withoutPathDelimiter(path)), ec));
}

// Where a journal's folder is kept for the user: beside the journals, under
// a name no journal takes ("kept-", its number and the time it was kept).
std::string keptFolderName(const std::string& root, const std::string& number) {
    const platform::LocalDateTime t = platform::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    const std::string base = root + "kept-" + number + "-" + stamp;
    std::string name = base;
    for (int n = 2; anythingAt(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves a journal's folder out of the journals' way; false when it stays.
bool keepAside(const std::string& folder, const std::string& kept) {
    return platform::renameNoReplace(runtime::withoutPathDelimiter(folder), kept);
}

bool processAlive(long pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A folder of copies kept for the user ("kept-" + number + time).
bool keptFolder(const std::string& name) { return name.rfind("kept-", 0) == 0; }

// Tells where copies were kept and that they will be offered again.
void tellKept(const std::string& where, const std::vector<std::string>& paths) {
    std::string text = "次のファイルの控えを " + shownFolder(where) +
                       " に残しました。次に出生データメンテナンスを開くときに、元に戻すか、残すか、破棄するかを"
                       "改めて尋ねます。";
    for (const std::string& path : paths) text += "\n" + path;
    platform::MessageDlg(text, platform::MessageKind::Information, platform::mbOK);
}

// Keeps a leftover journal's folder for the next opening: a journal named
// by its process number moves out of the way of a later program that gets
// that number. Returns where the folder is now.
std::string keepForLater(const std::string& root, const std::string& folder, const std::string& name) {
    if (keptFolder(name)) return folder;
    const std::string kept = keptFolderName(root, name);
    return keepAside(folder, kept) ? kept : folder;
}

std::vector<std::string> pathsOf(const std::vector<Entry>& entries) {
    std::vector<std::string> paths;
    for (const Entry& e : entries) paths.push_back(e.path);
    return paths;
}

// Throws the copies of a journal's entries away: the user said so.
void discardCopies(Journal& j) {
    for (const Entry& e : j.entries) {
        if (e.rename) continue;
        std::error_code ec;
        fs::remove(runtime::hostPath(j.folder + e.number), ec);
    }
    j.entries.clear();
    try {
        writeIndex(j);
    } catch (const runtime::EInOutError&) {
    }
}

// Offers a journal left by a program that ended with its dialog open, or a
// folder of copies kept from such a journal: the user puts the files back,
// keeps the copies for the next opening, or discards them. A copy goes only
// on the user's word.
void offerLeftover(const std::string& root, const std::string& name) {
    const std::string folder = root + name + "/";
    Journal left = readJournal(folder);
    const std::vector<std::string> loose = looseCopies(left);
    if (!left.entries.empty()) {
        std::string text = C2::LanguageDataStr[leftoverJournalCaption];
        for (const Entry& e : left.entries) text += "\n" + e.path + (e.taken.empty() ? "" : "  (" + e.taken + ")");
        const int answer = platform::MessageDlg(text, platform::MessageKind::Confirmation, platform::mbYesNoCancel);
        if (answer == platform::mrYes) {
            const Restored r = restore(left, Whose::Leftover);
            report(r);
            if (!left.entries.empty()) {
                tellKept(keepForLater(root, folder, name), pathsOf(left.entries));
                return;
            }
        } else if (answer == platform::mrNo) {
            discardCopies(left);
        } else {
            // Kept as it is; a journal named by a process number moves out of
            // the way, and the user is told where.
            const std::string where = keepForLater(root, folder, name);
            if (where != folder) tellKept(where, pathsOf(left.entries));
            return;
        }
    }
    if (!loose.empty()) {
        // Copies that cannot be tied to a file are never thrown away unasked.
        const bool moves = !keptFolder(name);
        const std::string kept = moves ? keptFolderName(root, name) : folder;
        const std::string text = "前回正常に終了しなかった出生データメンテナンスの控えのフォルダー " +
                                 shownFolder(folder) + " に、元のファイルが分からない控えが " +
                                 std::to_string(loose.size()) + " 件あります（控えの一覧 " + journalIndexName +
                                 " に載っていません）。" +
                                 (moves ? "控えを " + shownFolder(kept) + " に移して残しますか？"
                                        : std::string("控えをこのまま残しますか？")) +
                                 "（「いいえ」で控えを破棄します）";
        if (platform::MessageDlg(text, platform::MessageKind::Confirmation, platform::mbYesNo) == platform::mrYes) {
            if (moves) keepAside(folder, kept);  // where it cannot be moved it stays, to be offered again
            return;
        }
    }
    removeFolder(folder);
}

// Journals of programs that ended with their dialog open, and the copies
// kept from them: offered, removed only on the user's word.
void takeCareOfLeftovers(const std::string& root) {
    const long self = static_cast<long>(::getpid());
    for (const platform::FolderEntry& entry : platform::listFolder(root)) {
        if (!entry.isFolder) continue;
        if (allDigits(entry.name)) {
            const long pid = std::strtol(entry.name.c_str(), nullptr, 10);
            // Another program's open dialog, unless its number has since gone
            // to a process started later.
            if (pid != self && processAlive(pid) && ownedByLiveProcess(root + entry.name + "/", pid)) continue;
        } else if (!keptFolder(entry.name)) {
            continue;
        }
        offerLeftover(root, entry.name);
    }
}

}  // namespace

void journalOpen(const std::string& systemFolder) {
    const std::string root = runtime::withPathDelimiter(systemFolder) + "ntemp/";
    std::error_code ec;
    fs::create_directories(runtime::hostPath(root), ec);
    if (ec) throw runtime::EInOutError(root, ec.value());
    takeCareOfLeftovers(root);
    own = Journal{};
    const std::string number = std::to_string(static_cast<long>(::getpid()));
    own.folder = root + number + "/";
    // Whatever still stands under this process's number (a journal whose
    // folder could not be moved aside when it was kept) moves aside rather
    // than being taken over, and the user is told where.
    if (anythingAt(own.folder)) {
        const std::string kept = keptFolderName(root, number);
        if (!keepAside(own.folder, kept)) throw runtime::EInOutError(own.folder, EEXIST);
        tellKept(kept, pathsOf(readJournal(kept + "/").entries));
    }
    fs::create_directories(runtime::hostPath(own.folder), ec);
    if (ec) throw runtime::EInOutError(own.folder, ec.value());
    runtime::writeFileAtomic(own.folder + ownerFileName,
                             runtime::processStartTime(static_cast<long>(::getpid())) + "\r\n");
    writeIndex(own);
    C2::TempNatalDataDir = own.folder;
    C2::TempDataDirFile = own.folder + journalIndexName;
    C2::TempDataFileNumber = 0;
    keepAfterClose = false;
    active = true;
}

void journalClose() {
    if (!active) return;
    active = false;
    if (!keepAfterClose) removeFolder(own.folder);
    keepAfterClose = false;
    own = Journal{};
}

bool journalActive() { return active; }

void NatalDataTempCeck(const std::string& path) {
    if (!active) return;
    const std::string full = fullPath(path);
    bool journalled = std::any_of(own.entries.begin(), own.entries.end(),
                                  [&](const Entry& e) { return !e.rename && e.path == full; });
    if (!journalled && runtime::fileExists(full)) {
        Entry e;
        e.number = copyName(own.entries.size());
        e.path = full;
        e.taken = localTimeText();
        runtime::writeFileAtomic(own.folder + e.number, runtime::readFileBytes(full));
        own.entries.push_back(e);
        try {
            writeIndex(own);
        } catch (...) {
            own.entries.pop_back();
            throw;
        }
    }
    runtime::setCurrentFolder(C1::CurrentDir);
}

void journalWritten(const std::string& path) {
    if (!active) return;
    const std::string full = fullPath(path);
    for (Entry& e : own.entries) {
        if (e.rename || e.path != full) continue;
        e.written = fingerprintOf(full);
        writeIndex(own);
        return;
    }
}

void journalDelete(const std::string& path) {
    NatalDataTempCeck(path);
    std::error_code ec;
    if (!fs::remove(runtime::hostPath(path), ec) || ec) throw runtime::EInOutError(path, ec ? ec.value() : ENOENT);
    journalWritten(path);
}

bool journalRename(const std::string& from, const std::string& to) {
    const std::string source = fullPath(from);
    fs::path to_(to);
    // The new name is kept as typed: only its folder is looked up.
    const std::string target = (fs::path(fullPath(to_.parent_path().string())) / to_.filename()).string();
    // Names differing only in letter case count as the same file, as the
    // birth-data folders are shared with systems that do not tell them apart.
    fs::path t(target);
    auto existing = platform::findFile(t.parent_path().string(), t.filename().string());
    if (existing && fs::path(*existing).lexically_normal().string() != source) return false;
    if (!active) return platform::renameNoReplace(source, target);
    // The index names the rename before it happens, so that no rename is
    // ever left without its undo.
    Entry e;
    e.rename = true;
    e.path = source;
    e.target = target;
    own.entries.push_back(e);
    try {
        writeIndex(own);
    } catch (const runtime::EInOutError&) {
        own.entries.pop_back();
        return false;
    }
    if (platform::renameNoReplace(source, target)) return true;
    own.entries.pop_back();
    try {
        writeIndex(own);
    } catch (const runtime::EInOutError&) {
    }
    return false;
}

std::vector<std::string> journalRestore(std::vector<std::string>* changed) {
    if (!active) return {};
    Restored r = restore(own, Whose::Own);
    keepAfterClose = !r.failed.empty();
    if (changed) *changed = std::move(r.changed);
    return r.failed;
}

void NatalDataRestore() {
    std::vector<std::string> changed;
    std::vector<std::string> failed = journalRestore(&changed);
    Restored r;
    r.failed = std::move(failed);
    r.changed = std::move(changed);
    report(r);
    runtime::setCurrentFolder(C1::CurrentDir);
}

// The index is kept as raw bytes, so that paths survive whole whatever
// characters they hold.
std::string journalIndexBytes(const std::vector<JournalEntry>& entries) {
    std::string bytes;
    for (const Entry& e : entries) bytes += indexLine(e) + "\r\n";
    return bytes;
}

std::vector<JournalEntry> parseJournalIndex(std::string_view bytes) {
    std::vector<JournalEntry> entries;
    for (const std::string& line : runtime::splitLines(bytes)) {
        Entry e;
        if (parseIndexLine(line, e)) entries.push_back(e);
    }
    return entries;
}

}  // namespace dialogs
