#include "runtime/textfile.h"

#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// The six letters or digits mkostemp puts at the end of a temporary name.
bool isUniqueSuffix(std::string_view s) {
    return s.size() == 6 &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// The mark of the writer's temporary files (see textfile.h): only names
// with it are ever taken for one.
constexpr std::string_view kTemporaryMark = ".keb32tmp-";

// What a temporary file's name adds to the target's name whole: the dot in
// front, the mark and the six letters.
constexpr std::size_t kWholeNameCost = 1 + kTemporaryMark.size() + 6;

// The sixteen hexadecimal digits of a long name's fingerprint (FNV-1a, 64
// bits) and the "-" before the six letters.
constexpr std::size_t kFingerprintDigits = 16;
constexpr std::size_t kShortenedNameCost = kWholeNameCost + kFingerprintDigits + 1;

std::string fingerprintOf(std::string_view target) {
    std::uint64_t h = fnv1a(target);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string digits(kFingerprintDigits, '0');
    for (std::size_t i = kFingerprintDigits; i-- > 0; h >>= 4) digits[i] = kDigits[h & 15];
    return digits;
}

bool isFingerprint(std::string_view s) {
    return s.size() == kFingerprintDigits &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The longest name the file system of folder takes.
std::size_t longestNameIn(const fs::path& folder) {
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// The name of a temporary file of target: "." target mark, then `unique`
// (six letters or digits; "XXXXXX" for mkostemp to fill in). A target too
// long for that in a folder whose names take at most `longest` bytes is
// shortened to its beginning, cut before a character of UTF-8, followed by
// its fingerprint: "." beginning mark fingerprint "-" unique.
std::string temporaryName(std::string_view target, std::string_view unique, std::size_t longest) {
    std::string name = ".";
    if (target.size() + kWholeNameCost <= longest) {
        name += target;
        name += kTemporaryMark;
    } else {
        std::size_t kept = longest > kShortenedNameCost ? std::min(target.size(), longest - kShortenedNameCost) : 0;
        while (kept > 0 && kept < target.size() && (static_cast<unsigned char>(target[kept]) & 0xC0) == 0x80) --kept;
        name += target.substr(0, kept);
        name += kTemporaryMark;
        name += fingerprintOf(target);
        name += '-';
    }
    name += unique;
    return name;
}

// A temporary file's name taken apart: the target, whole or its beginning,
// and the fingerprint of a shortened one.
struct TemporaryNameParts {
    std::string_view target;
    std::optional<std::string_view> fingerprint;
};

// The parts of a name made by temporaryName; nothing for any other name.
std::optional<TemporaryNameParts> partsOfTemporary(std::string_view name) {
    if (name.size() < kWholeNameCost + 1 || name[0] != '.') return std::nullopt;
    if (!isUniqueSuffix(name.substr(name.size() - 6))) return std::nullopt;
    if (name.substr(name.size() - kWholeNameCost + 1, kTemporaryMark.size()) == kTemporaryMark)
        return TemporaryNameParts{name.substr(1, name.size() - kWholeNameCost), std::nullopt};
    if (name.size() < kShortenedNameCost || name[name.size() - 7] != '-') return std::nullopt;
    const std::string_view fingerprint = name.substr(name.size() - 7 - kFingerprintDigits, kFingerprintDigits);
    if (!isFingerprint(fingerprint) ||
        name.substr(name.size() - kShortenedNameCost + 1, kTemporaryMark.size()) != kTemporaryMark)
        return std::nullopt;
    return TemporaryNameParts{name.substr(1, name.size() - kShortenedNameCost), fingerprint};
}

// True when name is that of a temporary file of target: its whole name, or
// a beginning of it with its fingerprint.
bool isTemporaryOf(std::string_view name, std::string_view target) {
    const std::optional<TemporaryNameParts> parts = partsOfTemporary(name);
    if (!parts) return false;
    if (!parts->fingerprint) return parts->target == target;
    return target.substr(0, parts->target.size()) == parts->target && *parts->fingerprint == fingerprintOf(target);
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the temporary file at path when it is a regular file of the
// running user whose writer is gone: its writer holds a lock on it from
// creation to commit, so a lock this process gets on it means no writer is
// at work on it, in whatever process, pid namespace or machine. The lock is
// taken on the file as opened and held while the name is removed, and the
// name must still be that file: a writer that created it and had not locked
// it yet sees it gone and makes another. Where no lock can be had at all
// the file stays.
void removeIfWriterGone(const fs::path& path) {
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) return;
    FdGuard f;
    // Opened for writing where it can be: over NFS an exclusive lock needs it.
    f.fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (f.fd < 0 && errno == EACCES)
        f.fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (f.fd < 0) return;
    struct stat opened {};
    if (::fstat(f.fd, &opened) != 0 || !sameFile(opened, named)) return;
    if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0) return;  // its writer is at work
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0 || !sameFile(now, opened)) return;
    ::unlink(path.c_str());
}

// Removes the temporary files of target left in folder by writers that are
// gone; those of writers at work stay.
void removeStaleTemporaries(const fs::path& folder, const std::string& target) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const std::string name = it->path().filename().string();
        if (isTemporaryOf(name, target)) removeIfWriterGone(it->path());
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
// hidden name that keeps the target's name (or its beginning) only as its
// middle part, so it never carries the target's extension; written, then either put in place
// over the target or removed. Every failure removes it and raises
// EInOutError with the target's name.
class AtomicTemp {
public:
    explicit AtomicTemp(std::string_view path) : name_(path), target_(hostPath(path)) {
        folder_ = target_.parent_path();
        if (folder_.empty()) folder_ = ".";
        const std::string target = target_.filename().string();
        removeStaleTemporaries(folder_, target);
        const std::size_t longest = longestNameIn(folder_);
        // Locked from its creation until it is put in place or removed. A
        // clean-up that removed it before the lock was taken leaves this
        // process a file without a name: another is made.
        for (int attempt = 0; fd_ < 0; ++attempt) {
            std::string tmpl = (folder_ / temporaryName(target, "XXXXXX", longest)).string();
            FdGuard f;
            f.fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
            if (f.fd < 0) throw EInOutError(name_, errno);
            // On a file system without locks the flock fails: the clean-ups
            // get no lock on the file either and leave it alone.
            int locked;
            do {
                locked = ::flock(f.fd, LOCK_EX);
            } while (locked != 0 && errno == EINTR);
            struct stat opened {};
            struct stat named {};
            if (::fstat(f.fd, &opened) != 0) throw EInOutError(name_, errno);
            if (::lstat(tmpl.c_str(), &named) == 0 && sameFile(opened, named)) {
                fd_ = f.fd;
                f.fd = -1;
                tmp_ = tmpl;
            } else if (attempt >= 100) {
                throw EInOutError(name_, EEXIST);
            }
        }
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
    // target's permissions carry over. The file stays open, and so locked,
    // until it has its new name: a clean-up never takes it for one left.
    void commit() {
        struct stat st {};
        mode_t mode = (::stat(target_.c_str(), &st) == 0) ? (st.st_mode & 07777) : defaultFileMode();
        if (::fchmod(fd_, mode) != 0) fail(errno);
        if (::fsync(fd_) != 0) fail(errno);
        if (::rename(tmp_.c_str(), target_.c_str()) != 0) fail(errno);
        tmp_.clear();
        // The contents are on disk already (fsync): the file is in place
        // whatever the close says.
        ::close(fd_);
        fd_ = -1;

        // Make the rename itself durable.
        int dfd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }

    // As commit, but only where nothing stands under the target's name (a
    // link, which never replaces): false, the temporary file removed, when
    // something does.
    bool commitNew() {
        if (::fchmod(fd_, defaultFileMode()) != 0) fail(errno);
        if (::fsync(fd_) != 0) fail(errno);
        if (::link(tmp_.c_str(), target_.c_str()) != 0) {
            if (errno != EEXIST) fail(errno);
            discard();
            return false;
        }
        discard();  // the temporary name only: the file stays under the target's
        int dfd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        return true;
    }

    // Removes and closes the temporary file; nothing when already done.
    void discard() noexcept {
        if (!tmp_.empty()) ::unlink(tmp_.c_str());
        tmp_.clear();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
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
        if (partsOfTemporary(it->path().filename().string())) removeIfWriterGone(it->path());
    }
}

void writeFileAtomic(std::string_view path, std::string_view bytes) {
    AtomicTemp file(path);
    file.write(bytes);
    file.commit();
}

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash) {
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool writeNewFileAtomic(std::string_view path, std::string_view bytes) {
    AtomicTemp file(path);
    file.write(bytes);
    return file.commitNew();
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
