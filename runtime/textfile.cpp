#include "runtime/textfile.h"

#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/process.h"
#include "runtime/sjis.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>

namespace runtime {

namespace fs = std::filesystem;

namespace {

// Closes a descriptor on scope exit unless released.
struct FdGuard {
    int fd = -1;
    ~FdGuard() {
        if (fd >= 0) ::close(fd);
    }
};

// A temporary file of an atomic write by an older version of the writer
// (named without its owner) older than this was left by a writer that died
// (a live write takes seconds); the next write of the same target removes it.
constexpr std::int64_t kStaleTemporarySeconds = 60 * 60;

// The six letters or digits mkostemp puts at the end of a temporary name.
bool isUniqueSuffix(std::string_view s) {
    return s.size() == 6 &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool allDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The start of a temporary name of target written by this process: the
// owner's process id and start time, so that a later writer can tell the
// temporary files of dead writers from those of living ones.
std::string temporaryPrefix(const std::string& target) {
    const long pid = static_cast<long>(::getpid());
    return "." + target + "." + std::to_string(pid) + "-" + processStartTime(pid) + ".";
}

// A temporary file named by temporaryPrefix: the target it was for and
// its writer, taken from the end of the name (a target's name may hold
// dots, digits and dashes itself).
struct OwnedTemporary {
    std::string_view target;
    long pid = 0;
    std::string_view start;
};

std::optional<OwnedTemporary> ownedTemporary(std::string_view name) {
    // "." target "." pid "-" start "." six
    constexpr std::size_t kSuffix = 7;  // "." and six letters or digits
    if (name.size() < 1 + 1 + 1 + 3 + kSuffix || name[0] != '.') return std::nullopt;
    if (name[name.size() - kSuffix] != '.' || !isUniqueSuffix(name.substr(name.size() - kSuffix + 1)))
        return std::nullopt;
    const std::string_view owner = name.substr(0, name.size() - kSuffix);
    const std::size_t dot = owner.rfind('.');
    if (dot == std::string_view::npos || dot < 2) return std::nullopt;  // no target before it
    const std::string_view writer = owner.substr(dot + 1);
    const std::size_t dash = writer.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view pid = writer.substr(0, dash);
    const std::string_view start = writer.substr(dash + 1);
    if (!allDigits(pid) || pid.size() > 9 || !allDigits(start)) return std::nullopt;
    OwnedTemporary t{owner.substr(1, dot - 1), std::stol(std::string(pid)), start};
    if (t.pid <= 0) return std::nullopt;
    return t;
}

// True while the writer that named a temporary file runs. A process of
// that id started at another time took the id over after the writer ended;
// where the start time cannot be read the process counts as the writer as
// long as it exists.
bool writerRuns(const OwnedTemporary& t) {
    const std::string start = processStartTime(t.pid);
    if (!start.empty()) return start == t.start;
    return !(::kill(static_cast<pid_t>(t.pid), 0) == -1 && errno == ESRCH);
}

// What a name in the target's folder is to the writer of target.
enum class Temporary {
    None,      // not a temporary file of target
    Unowned,   // "." + target + "." + six letters or digits (older writers)
    DeadOwner, // "." + target + "." + pid "-" start "." + six: that process is gone
    LiveOwner, // the same of a process still running
};

Temporary temporaryKind(std::string_view name, const std::string& target) {
    const std::string prefix = "." + target + ".";
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return Temporary::None;
    if (isUniqueSuffix(name.substr(prefix.size()))) return Temporary::Unowned;
    const std::optional<OwnedTemporary> owned = ownedTemporary(name);
    if (!owned || owned->target != target) return Temporary::None;
    return writerRuns(*owned) ? Temporary::LiveOwner : Temporary::DeadOwner;
}

// True for a regular file (not a link, a folder or anything else).
bool isRegularFile(const fs::path& path, struct stat& st) {
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Removes the temporary files of target left in folder by writers that
// died: those whose owner is gone at once, those of older writers after an
// hour.
void removeStaleTemporaries(const fs::path& folder, const std::string& target) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return;
    const std::int64_t now = static_cast<std::int64_t>(::time(nullptr));
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const Temporary kind = temporaryKind(it->path().filename().string(), target);
        if (kind == Temporary::None || kind == Temporary::LiveOwner) continue;
        struct stat st {};
        if (!isRegularFile(it->path(), st)) continue;
        if (kind == Temporary::Unowned && now - static_cast<std::int64_t>(st.st_mtime) < kStaleTemporarySeconds)
            continue;
        ::unlink(it->path().c_str());
    }
}

mode_t defaultFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

std::string readFileBytes(std::string_view path) {
    const fs::path host = hostPath(path);
    FdGuard f;
    // Without blocking: a FIFO in place of the file would wait for a writer
    // for good. Only a regular file is read; anything else counts as missing.
    do {
        f.fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (f.fd < 0 && errno == EINTR);
    if (f.fd < 0) throw EInOutError(std::string(path), errno);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) throw EInOutError(std::string(path), errno);
    if (!S_ISREG(st.st_mode)) throw EInOutError(std::string(path), ENOENT);
    std::string data;
    if (st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EInOutError(std::string(path), errno);
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) throw EInOutError(std::string(path), errno);
    return data;
}

std::vector<std::string> splitLines(std::string_view contents) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < contents.size()) {
        const std::size_t end = contents.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            lines.emplace_back(contents.substr(pos));
            break;
        }
        lines.emplace_back(contents.substr(pos, end - pos));
        pos = end + 1;
        if (contents[end] == '\r' && pos < contents.size() && contents[pos] == '\n') ++pos;
    }
    return lines;
}

std::vector<std::string> readSjisLines(std::string_view path) { return splitLines(readFileBytes(path)); }

std::vector<std::string> readTextLines(std::string_view path) {
    std::vector<std::string> lines = readSjisLines(path);
    for (std::string& l : lines) l = sjisToUtf8(l);
    return lines;
}

TextFileReader::TextFileReader(std::string_view path) : path_(path), lines_(readSjisLines(path)) {}

bool TextFileReader::eof() const noexcept { return next_ >= lines_.size(); }

bool TextFileReader::seekEof() {
    while (next_ < lines_.size()) {
        const std::string& line = lines_[next_];
        while (column_ < line.size() && (line[column_] == ' ' || line[column_] == '\t')) ++column_;
        if (column_ < line.size()) return false;
        ++next_;
        column_ = 0;
    }
    return true;
}

bool TextFileReader::readSjisLine(std::string& sjis) {
    if (eof()) return false;
    std::string& line = lines_[next_++];
    sjis = column_ == 0 ? std::move(line) : line.substr(std::min(column_, line.size()));
    column_ = 0;
    return true;
}

bool TextFileReader::readLine(std::string& utf8) {
    std::string sjis;
    if (!readSjisLine(sjis)) return false;
    utf8 = sjisToUtf8(sjis);
    return true;
}

std::string TextFileReader::nextToken() {
    if (seekEof()) throw EInOutError(path_, ENODATA);
    const std::string& line = lines_[next_];
    const std::size_t start = column_;
    while (column_ < line.size() && line[column_] != ' ' && line[column_] != '\t') ++column_;
    return line.substr(start, column_ - start);
}

std::int32_t TextFileReader::readInteger() {
    const std::string token = nextToken();
    try {
        return StrToInt(token);
    } catch (const EConvertError&) {
        throw EInOutError(path_, EINVAL);
    }
}

double TextFileReader::readReal() {
    const std::string token = nextToken();
    try {
        return StrToFloat(token);
    } catch (const EConvertError&) {
        throw EInOutError(path_, EINVAL);
    }
}

namespace {

// The temporary file of one atomic write: created beside the target under a
// hidden name that keeps the target's name only as its middle part, so it
// never carries the target's extension; written, then either put in place
// over the target or removed. Every failure removes it and raises
// EInOutError with the target's name.
class AtomicTemp {
public:
    explicit AtomicTemp(std::string_view path) : name_(path), target_(hostPath(path)) {
        folder_ = target_.parent_path();
        if (folder_.empty()) folder_ = ".";
        removeStaleTemporaries(folder_, target_.filename().string());
        std::string tmpl = (folder_ / (temporaryPrefix(target_.filename().string()) + "XXXXXX")).string();
        fd_ = ::mkostemp(tmpl.data(), O_CLOEXEC);
        if (fd_ < 0) throw EInOutError(name_, errno);
        tmp_ = tmpl;
    }
    ~AtomicTemp() { discard(); }
    AtomicTemp(const AtomicTemp&) = delete;
    AtomicTemp& operator=(const AtomicTemp&) = delete;

    bool open() const { return fd_ >= 0; }

    void write(std::string_view bytes) {
        const char* p = bytes.data();
        std::size_t left = bytes.size();
        while (left > 0) {
            ssize_t n = ::write(fd_, p, left);
            if (n < 0) {
                if (errno == EINTR) continue;
                fail(errno);
            }
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }

    // Flushes the file to disk and renames it over the target; an existing
    // target's permissions carry over.
    void commit() {
        struct stat st {};
        mode_t mode = (::stat(target_.c_str(), &st) == 0) ? (st.st_mode & 07777) : defaultFileMode();
        if (::fchmod(fd_, mode) != 0) fail(errno);
        if (::fsync(fd_) != 0) fail(errno);
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) fail(errno);
        if (::rename(tmp_.c_str(), target_.c_str()) != 0) fail(errno);
        tmp_.clear();

        // Make the rename itself durable.
        int dfd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }

    // Closes and removes the temporary file; nothing when already done.
    void discard() noexcept {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (!tmp_.empty()) ::unlink(tmp_.c_str());
        tmp_.clear();
    }

private:
    [[noreturn]] void fail(int code) {
        discard();
        throw EInOutError(name_, code);
    }

    std::string name_;
    fs::path target_;
    fs::path folder_;
    std::string tmp_;
    int fd_ = -1;
};

}  // namespace

void removeTemporariesOfDeadWriters(std::string_view folder) {
    fs::path host = folder.empty() ? fs::path(".") : hostPath(folder);
    if (host.empty()) host = ".";
    std::error_code ec;
    fs::directory_iterator it(host, ec);
    if (ec) return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const std::string name = it->path().filename().string();
        const std::optional<OwnedTemporary> owned = ownedTemporary(name);
        if (!owned || writerRuns(*owned)) continue;
        struct stat st {};
        if (isRegularFile(it->path(), st)) ::unlink(it->path().c_str());
    }
}

void writeFileAtomic(std::string_view path, std::string_view bytes) {
    AtomicTemp file(path);
    file.write(bytes);
    file.commit();
}

std::string joinSjisLines(const std::vector<std::string>& utf8Lines) {
    std::string bytes;
    for (const std::string& l : utf8Lines) {
        bytes += utf8ToSjis(l);
        bytes += "\r\n";
    }
    return bytes;
}

void writeTextLines(std::string_view path, const std::vector<std::string>& utf8Lines) {
    writeFileAtomic(path, joinSjisLines(utf8Lines));
}

AtomicTextWriter::AtomicTextWriter(std::string path) : path_(std::move(path)) {}

void AtomicTextWriter::writeLine(std::string_view utf8) {
    bytes_ += utf8ToSjis(utf8);
    bytes_ += "\r\n";
}

void AtomicTextWriter::writeSjis(std::string_view sjis) { bytes_ += sjis; }

void AtomicTextWriter::commit() { writeFileAtomic(path_, bytes_); }

// The streaming form keeps its temporary file behind a pointer so that the
// header needs none of the file machinery.
struct AtomicTextStream::Temp : AtomicTemp {
    using AtomicTemp::AtomicTemp;
};

AtomicTextStream::AtomicTextStream(std::string path) : temp_(std::make_unique<Temp>(path)) {
    buffer_.reserve(kBufferBytes);
}

AtomicTextStream::~AtomicTextStream() = default;

bool AtomicTextStream::isOpen() const noexcept { return temp_ && temp_->open(); }

void AtomicTextStream::writeLine(std::string_view utf8) {
    writeSjis(utf8ToSjis(utf8));
    writeSjis("\r\n");
}

void AtomicTextStream::writeSjis(std::string_view sjis) {
    if (!isOpen()) throw EInOutError("", EBADF);
    // A block the size of the buffer or more goes out whole, after what
    // the buffer holds, without a copy.
    if (sjis.size() >= kBufferBytes) {
        if (!buffer_.empty()) flushBuffer();
        temp_->write(sjis);
        return;
    }
    buffer_ += sjis;
    if (buffer_.size() >= kBufferBytes) flushBuffer();
}

void AtomicTextStream::flushBuffer() {
    try {
        temp_->write(buffer_);
    } catch (...) {
        buffer_.clear();
        throw;
    }
    buffer_.clear();
}

void AtomicTextStream::commit() {
    if (!isOpen()) throw EInOutError("", EBADF);
    flushBuffer();
    temp_->commit();
}

void AtomicTextStream::discard() noexcept {
    buffer_.clear();
    if (temp_) temp_->discard();
}

}  // namespace runtime
