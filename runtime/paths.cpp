/*
 * Maps suite path texts, written with "\" or "/" in any letter case, onto the host file system,
 * and handles folder texts and the current and program folders. hostPath walks a path one
 * component at a time and asks findFileCaseInsensitive for each name, in the folder resolved so
 * far. fileExists, directoryExists, absoluteHostPath and setCurrentFolder all go through hostPath.
 * The text helpers work only on strings and keep whichever delimiter the text uses; rootLength
 * stops a root from losing its delimiter. The program-folder override is one process-wide string,
 * and both guards restore the current folder with chdir when they end.
 */
#include "runtime/paths.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "runtime/exceptions.h"

namespace runtime {

namespace fs = std::filesystem;

namespace {

// Folds only the ASCII letters A-Z; every byte of 0x80 and above, including each byte of a
// multibyte UTF-8 name, must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Every backslash becomes '/', so both delimiter styles can be split on '/' alone.
std::string slashed(std::string_view p) {
    std::string s(p);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

}  // namespace

std::optional<fs::path> findFileCaseInsensitive(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    // An empty folder means the current one, but it is searched as ".".
    const fs::path dir = folder.empty() ? fs::path(".") : folder;
    fs::path exact = dir / fs::path(std::string(name));
    // symlink_status does not follow links, so a dangling symbolic link with the exact name still
    // counts as a match. For an empty folder the bare name is returned, so relative paths stay
    // relative.
    if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec)
        return folder.empty() ? fs::path(std::string(name)) : exact;
    std::optional<fs::path> found;
    fs::directory_iterator it(dir, ec);
    if (ec) return std::nullopt;
    // Directory iteration order is unspecified, so when several entries differ from `name` only in
    // case and none matches exactly, which one is returned depends on the file system.
    for (const fs::directory_entry& e : it) {
        std::string entry = e.path().filename().string();
        if (equalsIgnoringCase(entry, name)) {
            found = folder.empty() ? fs::path(entry) : folder / entry;
            break;
        }
    }
    return found;
}

fs::path hostPath(std::string_view suitePath) {
    const std::string s = slashed(suitePath);
    fs::path whole(s);
    std::error_code ec;
    // A path that already exists as written needs no lookups. Example: "/tmp/A/b.txt" is returned
    // unchanged when it exists.
    if (s.empty() || fs::exists(whole, ec)) return whole;

    fs::path result;
    std::size_t pos = 0;
    // For an absolute path the walk starts at "/". For a relative path, result starts empty, so
    // the first lookup searches the current folder.
    if (s[0] == '/') {
        result = "/";
        pos = 1;
    }
    bool searching = true;
    while (pos <= s.size()) {
        std::size_t next = s.find('/', pos);
        if (next == std::string::npos) next = s.size();
        std::string part = s.substr(pos, next - pos);
        const bool last = next == s.size();
        if (!part.empty()) {
            // "." and ".." are appended without a lookup. After the first missing component,
            // searching stops, because nothing inside a missing folder can be found. Example:
            // "x/none/langu" keeps "langu" as written even if some other folder holds "LANGU".
            if (searching && part != "." && part != "..") {
                if (auto f = findFileCaseInsensitive(result, part)) {
                    result = *f;
                } else {
                    result /= part;
                    searching = false;
                }
            } else {
                result /= part;
            }
        } else if (last && !result.empty() && next > 0) {
            result /= "";  // keep a trailing separator
        }
        if (last) break;
        pos = next + 1;
    }
    return result;
}

bool fileExists(std::string_view suitePath) {
    std::error_code ec;
    return fs::is_regular_file(hostPath(suitePath), ec);
}

bool directoryExists(std::string_view suitePath) {
    std::error_code ec;
    return fs::is_directory(hostPath(suitePath), ec);
}

bool endsWithPathDelimiter(std::string_view path) {
    return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

char pathDelimiterOf(std::string_view path) { return path.find('\\') != std::string_view::npos ? '\\' : '/'; }

std::string withPathDelimiter(std::string folder) {
    if (!folder.empty() && !endsWithPathDelimiter(folder)) folder.push_back(pathDelimiterOf(folder));
    return folder;
}

namespace {
// Length of a root at the start of a path text: "/", "\", "C:\" or "C:/".
std::size_t rootLength(std::string_view p) {
    if (p.size() >= 3 && p[1] == ':' && (p[2] == '\\' || p[2] == '/')) return 3;
    // Examples: "C:\x" gives 3, "/x" gives 1, and "C:" alone gives 0.
    if (!p.empty() && (p[0] == '/' || p[0] == '\\')) return 1;
    return 0;
}
}  // namespace

std::string withoutPathDelimiter(std::string folder) {
    const std::size_t keep = rootLength(folder);
    while (folder.size() > keep && endsWithPathDelimiter(folder)) folder.pop_back();
    return folder;
}

std::string folderOfPath(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\");
    if (cut == std::string_view::npos) return {};
    // When the last delimiter lies inside the root, the root itself is the folder: for "/a.nat",
    // cut 0 plus 1 is not above a root length of 1, which gives "/"; "C:\a.nat" gives "C:\".
    if (cut + 1 <= rootLength(path)) return std::string(path.substr(0, cut + 1));
    return withoutPathDelimiter(std::string(path.substr(0, cut)));
}

std::string fileNameOfPath(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

fs::path absoluteHostPath(std::string_view suitePath, const std::string& base) {
    fs::path path(slashed(suitePath));
    // Relative paths are joined to `base`, or to the current folder when base is empty.
    // lexically_normal then removes "." and ".." before any lookup, so "x/.." works even when x
    // does not exist, and it keeps a trailing separator.
    if (path.is_relative()) path = fs::path(slashed(base.empty() ? currentFolder() : base)) / path;
    return hostPath(path.lexically_normal().string());
}

std::string joinPath(std::string_view folder, std::string_view name) {
    return withPathDelimiter(std::string(folder)) + std::string(name);
}

namespace {
// A function-local static gives one override for the whole process, created on first use.
std::string& programFolderOverride() {
    static std::string folder;
    return folder;
}
}  // namespace

std::string programFolder() {
    if (!programFolderOverride().empty()) return programFolderOverride();
    std::error_code ec;
    // Reads the /proc/self/exe link. If that fails, the current folder stands in.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return currentFolder();
    return exe.parent_path().string();
}

// The trailing delimiter is stripped, so "dir/" and "dir" set the same folder.
void setProgramFolder(const std::string& folder) { programFolderOverride() = withoutPathDelimiter(folder); }

std::string currentFolder() {
    std::error_code ec;
    const fs::path p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

void setCurrentFolder(const std::string& folder) {
    if (folder.empty()) return;
    const fs::path host = hostPath(folder);
    // The host mapping lets "\" and any letter case reach chdir. The error carries the folder text
    // as the caller wrote it, with errno.
    if (::chdir(host.c_str()) != 0) throw EInOutError(folder, errno);
}

// previous_ is filled before the change. If setCurrentFolder throws, the object was never
// constructed, so no destructor runs; nothing needs restoring, because the failed chdir changed
// nothing.
CurrentFolderScope::CurrentFolderScope(const std::string& folder) : previous_(currentFolder()) {
    setCurrentFolder(folder);
}

CurrentFolderScope::~CurrentFolderScope() {
    // previous_ is already a host path from current_path, so it needs no mapping. A failed chdir
    // is ignored: a folder that has gone leaves the current folder as it is.
    if (!previous_.empty()) (void)::chdir(previous_.c_str());
}

CurrentFolderKeeper::CurrentFolderKeeper() : folder_(currentFolder()) {}

CurrentFolderKeeper::~CurrentFolderKeeper() {
    // currentFolder() returns "" when the current folder has been removed, so that case also
    // differs from folder_ and triggers the chdir back.
    if (!folder_.empty() && currentFolder() != folder_) (void)::chdir(folder_.c_str());
}

}  // namespace runtime
