#include "runtime/damagedfile.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

namespace runtime {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kShownCharacters = 32;

std::string keptAsBackup(const DamagedFileWording& w) {
    return "このファイルは" + w.values + "、" + w.when + "に .bak として残します。";
}

}  // namespace

std::optional<std::string> readSettingsBytes(const std::string& path, SettingsFileRead& result) {
    result = {};
    std::error_code ec;
    // The status only: a named pipe is never opened here.
    const fs::file_status status = fs::status(hostPath(path), ec);
    if (status.type() == fs::file_type::not_found) {
        result.missing = true;
        return std::nullopt;
    }
    if (status.type() == fs::file_type::directory) {
        result.kind = SettingsFileRead::Kind::Folder;
        return std::nullopt;
    }
    if (!ec && status.type() != fs::file_type::regular) {
        result.kind = SettingsFileRead::Kind::Other;
        return std::nullopt;
    }
    try {
        return readFileBytes(path);
    } catch (const EInOutError& e) {
        result.readError = e.code() != 0 ? e.code() : EIO;
    }
    return std::nullopt;
}

bool endsInLineEnd(const std::string& bytes) {
    return !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
}

std::string shownValue(const std::string& text) {
    std::size_t chars = 0, i = 0;
    for (; i < text.size() && chars < kShownCharacters; ++chars) {
        const auto lead = static_cast<unsigned char>(text[i]);
        i += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    return i < text.size() ? text.substr(0, i) + "…" : text;
}

std::string refusedChoice(const std::string& what, const std::string& text, long long least, long long greatest) {
    return what + "「" + shownValue(text) + "」は " + IntToStr(least) + " から " + IntToStr(greatest) +
           " までの番号ではないため使えません";
}

std::string refusedWhole(const std::string& what, const std::string& text, long long least, long long greatest) {
    return what + "「" + shownValue(text) + "」は " + IntToStr(least) + " から " + IntToStr(greatest) +
           " までの整数ではないため使えません";
}

std::string refusedNumber(const std::string& what, const std::string& text, double least, double greatest) {
    return what + "「" + shownValue(text) + "」は " + FloatToStr(least) + " から " + FloatToStr(greatest) +
           " までの数ではないため使えません";
}

std::string damagedFileMessage(const std::string& fullPath, const SettingsFileRead& r, const DamagedFileWording& w) {
    // The set a file holds, in brackets, is followed by no blank.
    const std::string name = w.part.empty() ? fullPath + " " : fullPath + "（" + w.part + "）";
    const std::string line = IntToStr(r.badLine) + " 行目";
    if (r.kind == SettingsFileRead::Kind::Folder)
        return name + "はファイルではなくフォルダーです。" + w.values + "、" + w.when +
               "にこのフォルダーは名前に .bak を付けて残します。";
    if (r.kind == SettingsFileRead::Kind::Other)
        return name + "はファイルではありません（名前付きパイプなど）。" + w.values + "、" + w.when +
               "にこれは名前に .bak を付けて残します。";
    if (r.readError == EACCES || r.readError == EPERM)
        return name + "を読み込めません（読み取りの許可がありません）。" + keptAsBackup(w);
    if (r.readError != 0) return name + "を読み込めません（読み込みの途中でエラーが起きました）。" + keptAsBackup(w);
    if (!r.lacking.empty() && r.badLine == 0) return name + "は空です。" + keptAsBackup(w);
    if (!r.lacking.empty())
        return name + "は " + line + "で終わっていて、" + r.lacking + " の行がありません。" + keptAsBackup(w);
    if (!r.refused.empty()) return name + "の " + line + "の" + r.refused + "。" + keptAsBackup(w);
    if (r.cut) return name + "は " + line + "の数の途中で切れています。" + keptAsBackup(w);
    return name + "の " + line + "が読めませんでした。" + keptAsBackup(w);
}

bool keepAsBackup(const std::string& fullPath, bool contentsRead) {
    const fs::path file = fullPath;
    const fs::path backup = fullPath + ".bak";
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return true;  // nothing left to keep
    if (contentsRead && status.type() == fs::file_type::regular &&
        fs::copy_file(file, backup, fs::copy_options::overwrite_existing, ec) && !ec)
        return true;
    ec.clear();
    fs::rename(file, backup, ec);
    return !ec;
}

std::string noBackupMessage(const std::string& fullPath) {
    return fullPath + " を .bak として残せなかったため、書き換えずにそのまま残します。";
}

std::string DamagedFileKeeper::noteRead(const std::string& fullPath, const SettingsFileRead& read,
                                        const DamagedFileWording& wording) {
    path_ = fullPath;
    if (!read.damaged()) {
        state_ = State::Sound;
        return {};
    }
    state_ = read.contentsRead() ? State::DamagedContents : State::DamagedUnreadable;
    return damagedFileMessage(fullPath, read, wording);
}

bool DamagedFileKeeper::readyToWrite(std::string& message) {
    message.clear();
    if (state_ == State::LeftAlone) return false;
    if (state_ == State::Sound) return true;
    if (!keepAsBackup(path_, state_ == State::DamagedContents)) {
        state_ = State::LeftAlone;
        message = noBackupMessage(path_);
        return false;
    }
    state_ = State::Sound;
    return true;
}

}  // namespace runtime
