// Text files in the system ANSI code page (CP932): reading into UTF-8 lines,
// writing UTF-8 lines as CP932 with CR LF line ends, and the atomic writer
// through which every file the suite rewrites whole is written.
//
// Paths are suite paths (see paths.h): "\" separators and any letter case.
// Failures raise EInOutError with the path as given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// All bytes of a file. Throws EInOutError when it cannot be opened or read;
// anything but a regular file (a folder, a FIFO, a device) counts as a
// missing file (code ENOENT), and the open never waits.
std::string readFileBytes(std::string_view path);

// Splits file contents into lines. A line ends at CR LF, LF or CR alone; a
// last line without a line end is a line too; a file ending in a line end
// has no empty line after it.
std::vector<std::string> splitLines(std::string_view contents);

// The lines of a CP932 text file, as they stand (CP932 bytes), for readers
// that cut lines by byte columns.
std::vector<std::string> readSjisLines(std::string_view path);

// The lines of a CP932 text file, converted to UTF-8.
std::vector<std::string> readTextLines(std::string_view path);

// A CP932 text file read as the Pascal text-file reader does: whole lines,
// or numbers separated by blanks, tabs and line ends, followed by the rest
// of their line.
class TextFileReader {
public:
    // Opens and reads the file; throws EInOutError when that fails.
    explicit TextFileReader(std::string_view path);

    // True when every line has been read.
    bool eof() const noexcept;
    // Skips blanks, tabs and line ends; true when nothing else is left.
    bool seekEof();
    // The rest of the current line in UTF-8 (the whole line when nothing of
    // it was read), then moves to the next line; false at the end.
    bool readLine(std::string& utf8);
    // The same as CP932 bytes.
    bool readSjisLine(std::string& sjis);
    // The next number: blanks, tabs and line ends are skipped, then the text
    // up to the next blank, tab or line end is converted. Throws EInOutError
    // with code EINVAL when it is not a number and ENODATA when the file
    // has no further text.
    std::int32_t readInteger();
    double readReal();

private:
    std::string nextToken();

    std::string path_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;    // current line
    std::size_t column_ = 0;  // bytes of it already read
};

// Writes a file whole and atomically: the bytes go to a temporary file in
// the same folder, which is flushed to disk and then renamed over the
// target, so the target holds either its old or its new contents. An
// existing file keeps its permissions. Throws EInOutError; the temporary
// file is removed on failure.
//
// A temporary file is named
//
//     "." target ".keb32tmp-" six letters or digits
//
// (".Timeasp.asp.keb32tmp-a1B2c3" for Timeasp.asp), a mark of the suite's
// own that no file of the user has by chance. A target whose name is too
// long for that in its folder (past 238 bytes where names take 255) gives
// its beginning instead, then the mark, the name's fingerprint (16
// hexadecimal digits), "-" and the six letters: every name the folder takes
// can be written, and two names alike up to their last byte never take each
// other's temporary files for their own. The writer holds a lock on its
// temporary file (flock) from its creation until it is put in place or
// removed; a writer that is killed loses the lock with its process. The
// clean-ups remove only regular files named so, of the running user, on
// which they get that lock: a temporary file of a writer at work stays, in
// whatever process, pid namespace or machine it runs, and so does every
// other file, the unmarked temporary files of earlier versions too. Before
// writing, the writer removes the temporary files of the same target left by
// writers that are gone.
void writeFileAtomic(std::string_view path, std::string_view bytes);

// The 64-bit FNV-1a hash of `bytes`, going on from `hash` (so that a text
// given in pieces hashes as a whole); a fingerprint of contents, not a
// protection against anyone.
inline constexpr std::uint64_t kFnv1aOffsetBasis = 14695981039346656037ull;
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = kFnv1aOffsetBasis);

// As writeFileAtomic, but the file is put in place only where nothing
// stands under its name, never over anything: false (nothing written) when
// something does, also when it came there during the write.
bool writeNewFileAtomic(std::string_view path, std::string_view bytes);

// Removes from a folder (a suite path; "" is the current folder) the
// temporary files of atomic writes whose writer is gone, whatever file they
// were for (see writeFileAtomic): a writer killed in a long run leaves its
// temporary file, which may be large, until its own target is written
// again. A folder that cannot be read is left as it is.
void removeTemporariesOfDeadWriters(std::string_view folder);

// The CP932 form of UTF-8 lines, each ended by CR LF. Throws EConvertError
// when a line cannot be written in CP932.
std::string joinSjisLines(const std::vector<std::string>& utf8Lines);

// Writes UTF-8 lines as a CP932 text file with CR LF line ends, atomically.
// Throws EConvertError (nothing written) when a line cannot be written in
// CP932, EInOutError when writing fails.
void writeTextLines(std::string_view path, const std::vector<std::string>& utf8Lines);

// A text file written line by line and put in place atomically by commit().
// Lines are collected in memory; a writer destroyed without commit() leaves
// the target untouched.
class AtomicTextWriter {
public:
    explicit AtomicTextWriter(std::string path);
    // Appends a UTF-8 line (converted to CP932, ended by CR LF). Throws
    // EConvertError when it cannot be written in CP932.
    void writeLine(std::string_view utf8);
    // Appends CP932 bytes as they stand.
    void writeSjis(std::string_view sjis);
    // Writes the file (writeFileAtomic).
    void commit();

private:
    std::string path_;
    std::string bytes_;
};

// The streaming form of the atomic writer, for a file made line by line over
// a long run: the lines go, as they come, into the temporary file beside the
// target (through a small buffer), and commit() flushes it and renames it
// over the target. Until then the target keeps its old contents, so a reader
// sees the old file or the whole new one, never part of a run. A stream
// destroyed or discarded without commit() removes its temporary file and
// leaves the target untouched.
class AtomicTextStream {
public:
    // Creates the temporary file. Throws EInOutError (with the target's
    // name) when it cannot be created.
    explicit AtomicTextStream(std::string path);
    ~AtomicTextStream();
    AtomicTextStream(const AtomicTextStream&) = delete;
    AtomicTextStream& operator=(const AtomicTextStream&) = delete;

    // True until commit() or discard().
    bool isOpen() const noexcept;
    // Appends a UTF-8 line (converted to CP932, ended by CR LF). Throws
    // EConvertError when it cannot be written in CP932.
    void writeLine(std::string_view utf8);
    // Appends CP932 bytes as they stand.
    void writeSjis(std::string_view sjis);
    // Puts the file in place. A failure of a write or of the commit raises
    // EInOutError; the temporary file is then gone and the target unchanged.
    void commit();
    // Drops the temporary file.
    void discard() noexcept;

private:
    static constexpr std::size_t kBufferBytes = 1 << 16;
    struct Temp;
    void flushBuffer();

    std::unique_ptr<Temp> temp_;
    std::string buffer_;
};

}  // namespace runtime
