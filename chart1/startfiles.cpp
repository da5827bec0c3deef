/*
 * Provides the shared steps for reading a start file and keeping it when it is damaged.
 * readStartFile checks the path's status before reading, so a missing path, folder or other
 * non-regular file is reported without being opened; a failed read leaves an errno in the result.
 * damagedFileMessage turns that result, together with what the parser filled in, into one message.
 * The messages promise the damaged file is kept as .bak when the program closes; keepAsBackup does
 * this by copying or renaming, and noBackupMessage reports when it fails.
 */
#include "chart1/startfiles.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

namespace KEB32horon001 {

namespace fs = std::filesystem;

namespace {

const char* const kKeptAsBackup = "このファイルは初期値で始め、閉じるときに .bak として残します。";
// Longest value, in characters, that a message shows before cutting it off with an ellipsis.
constexpr std::size_t kShownCharacters = 32;

}  // namespace

std::optional<std::string> readStartFile(const std::string& path, StartFileRead& result) {
    result = {};
    std::error_code ec;
    // The status only: a named pipe is never opened here.
    const fs::file_status status = fs::status(runtime::hostPath(path), ec);
    if (status.type() == fs::file_type::not_found) {
        result.missing = true;
        return std::nullopt;
    }
    if (status.type() == fs::file_type::directory) {
        result.kind = StartFileRead::Kind::Folder;
        return std::nullopt;
    }
    if (!ec && status.type() != fs::file_type::regular) {
        result.kind = StartFileRead::Kind::Other;
        return std::nullopt;
    }
    try {
        return runtime::readFileBytes(path);
    } catch (const runtime::EInOutError& e) {
        // An error code of 0 becomes EIO so that a nonzero readError always marks a failed read.
        result.readError = e.code() != 0 ? e.code() : EIO;
    }
    return std::nullopt;
}

bool endsInLineEnd(const std::string& bytes) {
    // Either CR or LF counts as a line end; an empty file has no line end.
    return !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
}

std::string fullPathOf(const std::string& suitePath) { return runtime::absoluteHostPath(suitePath).string(); }

std::string shownValue(const std::string& text) {
    std::size_t chars = 0, i = 0;
    for (; i < text.size() && chars < kShownCharacters; ++chars) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The UTF-8 lead byte gives the character's length: under 0x80 one byte, under 0xE0 two,
        // under 0xF0 three, otherwise four.
        i += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    return i < text.size() ? text.substr(0, i) + "…" : text;
}

std::string damagedFileMessage(const std::string& path, const StartFileRead& r) {
    // Checks go from the most basic cause to the most specific: kind, read error, missing key,
    // refused value, cut number, then any unreadable line.
    if (r.kind == StartFileRead::Kind::Folder)
        return path +
               " はファイルではなくフォルダーです。初期値で始め、閉じるときにこのフォルダーは名前に .bak "
               "を付けて残します。";
    if (r.kind == StartFileRead::Kind::Other)
        return path +
               " はファイルではありません（名前付きパイプなど）。初期値で始め、閉じるときにこれは名前に .bak "
               "を付けて残します。";
    if (r.readError == EACCES || r.readError == EPERM)
        return path + " を読み込めません（読み取りの許可がありません）。" + kKeptAsBackup;
    if (r.readError != 0) return path + " を読み込めません（読み込みの途中でエラーが起きました）。" + kKeptAsBackup;
    // A missing key with no line read means the file was empty.
    if (!r.lacking.empty() && r.badLine == 0) return path + " は空です。" + kKeptAsBackup;
    if (!r.lacking.empty())
        return path + " は " + runtime::IntToStr(r.badLine) + " 行目で終わっていて、" + r.lacking +
               " の行がありません。" + kKeptAsBackup;
    if (!r.refused.empty())
        return path + " の " + runtime::IntToStr(r.badLine) + " 行目の" + r.refused + "。" + kKeptAsBackup;
    if (r.cut) return path + " は " + runtime::IntToStr(r.badLine) + " 行目の数の途中で切れています。" + kKeptAsBackup;
    return path + " の " + runtime::IntToStr(r.badLine) + " 行目が読めませんでした。" + kKeptAsBackup;
}

bool keepAsBackup(const std::string& fullPath, bool contentsRead) {
    const fs::path file = fullPath;
    const fs::path backup = fullPath + ".bak";
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return true;  // nothing left to keep
    // Only a regular file whose contents were read is copied; a folder, a pipe or an unreadable
    // file is renamed instead, and a failed copy also falls back to a rename.
    if (contentsRead && status.type() == fs::file_type::regular &&
        fs::copy_file(file, backup, fs::copy_options::overwrite_existing, ec) && !ec)
        return true;
    ec.clear();
    fs::rename(file, backup, ec);
    // A false result means the file is still in place; noBackupMessage then says it is left
    // unchanged.
    return !ec;
}

std::string noBackupMessage(const std::string& fullPath) {
    return fullPath + " を .bak として残せなかったため、書き換えずにそのまま残します。";
}

}  // namespace KEB32horon001
