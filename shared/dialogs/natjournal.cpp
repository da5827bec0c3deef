// The maintenance dialog's undo journal.
#include "natjournal.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "natalfiles.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "runtime/exceptions.h"
#include "runtime/paths.h"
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
constexpr int leftoverJournalCaption = 128;

struct Entry {
    bool rename = false;
    std::string number;  // copy: name of the copy in the journal folder
    std::string path;    // copy: the journalled file; rename: the old name
    std::string target;  // rename: the new name
};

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
std::string fullPath(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(runtime::hostPath(path), ec);
    return (ec ? fs::path(path) : p).lexically_normal().string();
}

std::string copyName(std::size_t index) {
    std::string digits = std::to_string(index);
    return std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

std::string indexLine(const Entry& e) {
    return e.rename ? renameMark + e.path + "\t" + e.target : e.number + e.path;
}

bool parseIndexLine(const std::string& line, Entry& e) {
    if (line.rfind(renameMark, 0) == 0) {
        std::size_t tab = line.find('\t');
        if (tab == std::string::npos) return false;
        e.rename = true;
        e.path = line.substr(4, tab - 4);
        e.target = line.substr(tab + 1);
        return true;
    }
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits < 4 || digits == line.size()) return false;
    e.number = line.substr(0, digits);
    e.path = line.substr(digits);
    return true;
}

// The index is kept as raw bytes, so that paths survive whole whatever
// characters they hold.
void writeIndex(const Journal& j) {
    std::string bytes;
    for (const Entry& e : j.entries) bytes += indexLine(e) + "\r\n";
    runtime::writeFileAtomic(j.folder + journalIndexName, bytes);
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
    for (const std::string& line : runtime::splitLines(bytes)) {
        Entry e;
        if (parseIndexLine(line, e)) j.entries.push_back(e);
    }
    return j;
}

// Restores a journal's entries, newest first; keeps the entries that fail.
std::vector<std::string> restore(Journal& j) {
    std::vector<std::string> failed;
    std::vector<Entry> kept;
    for (auto it = j.entries.rbegin(); it != j.entries.rend(); ++it) {
        const Entry& e = *it;
        bool ok = false;
        if (e.rename) {
            ok = platform::renameNoReplace(e.target, e.path);
        } else {
            try {
                runtime::writeFileAtomic(e.path, runtime::readFileBytes(j.folder + e.number));
                ok = true;
            } catch (const runtime::EInOutError&) {
            }
        }
        if (!ok) {
            failed.push_back(e.path);
            kept.insert(kept.begin(), e);
        }
    }
    j.entries = kept;
    try {
        writeIndex(j);
    } catch (const runtime::EInOutError&) {
    }
    return failed;
}

void reportFailures(const std::vector<std::string>& failed) {
    if (failed.empty()) return;
    std::string text = C2::LanguageDataStr[restoreFailedCaption];
    for (const std::string& path : failed) text += "\n" + path;
    platform::MessageDlg(text, platform::MessageKind::Error, platform::mbOK);
}

void removeFolder(const std::string& folder) {
    std::error_code ec;
    fs::remove_all(runtime::hostPath(folder), ec);
}

bool processAlive(long pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Journals of programs that ended with their dialog open: offered for
// restoring, removed only once the user has seen them.
void takeCareOfLeftovers(const std::string& root) {
    const long self = static_cast<long>(::getpid());
    for (const platform::FolderEntry& entry : platform::listFolder(root)) {
        if (!entry.isFolder || entry.name.empty() ||
            !std::all_of(entry.name.begin(), entry.name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        long pid = std::strtol(entry.name.c_str(), nullptr, 10);
        if (pid != self && processAlive(pid)) continue;  // another program's open dialog
        Journal left = readJournal(root + entry.name + "/");
        if (left.entries.empty()) {
            removeFolder(left.folder);
            continue;
        }
        std::string text = C2::LanguageDataStr[leftoverJournalCaption];
        for (const Entry& e : left.entries) text += "\n" + e.path;
        if (platform::MessageDlg(text, platform::MessageKind::Confirmation, platform::mbYesNo) == platform::mrYes) {
            std::vector<std::string> failed = restore(left);
            reportFailures(failed);
            if (!failed.empty()) continue;  // kept for another try
        }
        removeFolder(left.folder);
    }
}

void makeProgramFolderCurrent() {
    if (!C1::CurrentDir.empty()) platform::setCurrentFolder(C1::CurrentDir);
}

}  // namespace

void journalOpen(const std::string& systemFolder) {
    const std::string root = runtime::withPathDelimiter(systemFolder) + "ntemp/";
    std::error_code ec;
    fs::create_directories(runtime::hostPath(root), ec);
    if (ec) throw runtime::EInOutError(root, ec.value());
    takeCareOfLeftovers(root);
    own = Journal{};
    own.folder = root + std::to_string(static_cast<long>(::getpid())) + "/";
    fs::create_directories(runtime::hostPath(own.folder), ec);
    if (ec) throw runtime::EInOutError(own.folder, ec.value());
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
        runtime::writeFileAtomic(own.folder + e.number, runtime::readFileBytes(full));
        own.entries.push_back(e);
        try {
            writeIndex(own);
        } catch (...) {
            own.entries.pop_back();
            throw;
        }
    }
    makeProgramFolderCurrent();
}

void journalDelete(const std::string& path) {
    NatalDataTempCeck(path);
    std::error_code ec;
    if (!fs::remove(runtime::hostPath(path), ec) || ec) throw runtime::EInOutError(path, ec ? ec.value() : ENOENT);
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

std::vector<std::string> journalRestore() {
    if (!active) return {};
    std::vector<std::string> failed = restore(own);
    keepAfterClose = !failed.empty();
    return failed;
}

void NatalDataRestore() {
    reportFailures(journalRestore());
    makeProgramFolderCurrent();
}

}  // namespace dialogs
