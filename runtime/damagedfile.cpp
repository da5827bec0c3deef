#include "runtime/damagedfile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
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

namespace {

// The file and what is wrong with it, the first sentence of its messages;
// `name` is the path followed by a blank or by the set it holds.
std::string damageSentence(const std::string& name, const SettingsFileRead& r) {
    const std::string line = IntToStr(r.badLine) + " 行目";
    if (r.kind == SettingsFileRead::Kind::Folder) return name + "はファイルではなくフォルダーです。";
    if (r.kind == SettingsFileRead::Kind::Other) return name + "はファイルではありません（名前付きパイプなど）。";
    if (r.readError == EACCES || r.readError == EPERM) return name + "を読み込めません（読み取りの許可がありません）。";
    if (r.readError != 0) return name + "を読み込めません（読み込みの途中でエラーが起きました）。";
    if (!r.lacking.empty() && r.badLine == 0) return name + "は空です。";
    if (!r.lacking.empty()) return name + "は " + line + "で終わっていて、" + r.lacking + " の行がありません。";
    if (!r.refused.empty()) return name + "の " + line + "の" + r.refused + "。";
    if (r.cut) return name + "は " + line + "の数の途中で切れています。";
    return name + "の " + line + "が読めませんでした。";
}

std::string namedWith(const std::string& fullPath, const std::string& part) {
    // The set a file holds, in brackets, is followed by no blank.
    return part.empty() ? fullPath + " " : fullPath + "（" + part + "）";
}

// What is kept where: the thing itself under a name with the suffix (a
// folder or another thing in place of the file), else the file.
std::string keptThing(const SettingsFileRead& r, const std::string& suffix) {
    if (r.kind == SettingsFileRead::Kind::Folder) return "このフォルダーは名前に " + suffix + " を付けて";
    if (r.kind == SettingsFileRead::Kind::Other) return "これは名前に " + suffix + " を付けて";
    return " " + suffix + " として";
}

// ".bak", then ".bak.1" to ".bak.99".
constexpr int kBackupNames = 100;

std::string backupCandidate(const std::string& fullPath, int k) {
    return k == 0 ? fullPath + ".bak" : fullPath + ".bak." + std::to_string(k);
}

// Something stands under the name (a link to nothing too).
bool taken(const std::string& name) {
    std::error_code ec;
    return fs::symlink_status(name, ec).type() != fs::file_type::not_found;
}

// The file under the name holds these bytes.
bool holds(const std::string& name, const std::string& bytes) {
    std::error_code ec;
    if (!taken(name) || fs::file_size(name, ec) != bytes.size() || ec) return false;
    try {
        return readFileBytes(name) == bytes;
    } catch (const EInOutError&) {
        return false;
    }
}

}  // namespace

std::string damagedFileMessage(const std::string& fullPath, const SettingsFileRead& r, const DamagedFileWording& w,
                               const std::string& backupSuffix) {
    const std::string thing = keptThing(r, backupSuffix);
    const std::string kept = r.kind == SettingsFileRead::Kind::File
                                 ? "このファイルは" + w.values + "、" + w.when + "に" + thing + "残します。"
                                 : w.values + "、" + w.when + "に" + thing + "残します。";
    return damageSentence(namedWith(fullPath, w.part), r) + kept;
}

std::string keptBeforeWriteMessage(const std::string& fullPath, const SettingsFileRead& r, const std::string& part,
                                   const std::string& backupSuffix) {
    const std::string thing = keptThing(r, backupSuffix);
    const std::string kept = r.kind == SettingsFileRead::Kind::File
                                 ? "このファイルは書き換える前に" + thing + "残しました。"
                                 : "書き換える前に" + thing + "残しました。";
    return damageSentence(namedWith(fullPath, part), r) + kept;
}

std::string backupName(const std::string& fullPath, const std::optional<std::string>& contents) {
    for (int k = 0; k < kBackupNames; ++k) {
        const std::string name = backupCandidate(fullPath, k);
        if (!taken(name) || (contents && holds(name, *contents))) return name;
    }
    return {};
}

bool keepAsBackup(const std::string& fullPath, const std::optional<std::string>& contents, std::string& keptAs) {
    keptAs.clear();
    for (int k = 0; k < kBackupNames; ++k) {
        const std::string name = backupCandidate(fullPath, k);
        if (contents) {
            // A copy, put in place only under a free name; one that came
            // there meanwhile is looked at as any other.
            bool written = false;
            if (!taken(name)) {
                try {
                    written = writeNewFileAtomic(name, *contents);
                } catch (const EInOutError&) {
                    return false;
                }
            }
            if (written || holds(name, *contents)) {
                keptAs = name;
                return true;
            }
            continue;
        }
        // The thing itself, renamed, never over another.
        if (taken(name)) continue;
        if (::renameat2(AT_FDCWD, fullPath.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
            keptAs = name;
            return true;
        }
        if (errno == EEXIST) continue;
        return errno == ENOENT && !taken(fullPath);  // nothing left to keep
    }
    return false;
}

std::string noBackupMessage(const std::string& fullPath) {
    return fullPath + " を .bak として残せなかったため、書き換えずにそのまま残します。";
}

std::string DamagedFileKeeper::noteRead(const std::string& fullPath, const SettingsFileRead& read,
                                        const DamagedFileWording& wording) {
    path_ = fullPath;
    told_.clear();
    leftAlone_ = false;
    if (!read.damaged()) return {};
    std::optional<std::string> contents;
    if (read.contentsRead()) {
        SettingsFileRead again;
        contents = readSettingsBytes(fullPath, again);
    }
    told_ = backupName(fullPath, contents);
    if (told_.empty()) told_ = fullPath + ".bak";  // none left: the write will say so
    return damagedFileMessage(fullPath, read, wording, told_.substr(fullPath.size()));
}

bool DamagedFileKeeper::readyToWrite(const std::string& fullPath, const DamageJudge& judge, std::string& message,
                                     const std::string& part) {
    message.clear();
    if (leftAlone_ && fullPath == path_) return false;
    // The bytes before the judgement: a file another program replaces in
    // between is judged as it then stands, and a damaged file is copied as
    // the bytes that were there when it was judged or before.
    SettingsFileRead status;
    const std::optional<std::string> contents = readSettingsBytes(fullPath, status);
    if (status.missing) return true;
    const SettingsFileRead read = judge(fullPath);
    if (!read.damaged()) return true;
    std::string keptAs;
    if (!keepAsBackup(fullPath, contents, keptAs)) {
        path_ = fullPath;
        told_.clear();
        leftAlone_ = true;
        message = noBackupMessage(fullPath);
        return false;
    }
    if (!keptAs.empty() && !(fullPath == path_ && keptAs == told_))
        message = keptBeforeWriteMessage(fullPath, read, part, keptAs.substr(fullPath.size()));
    path_ = fullPath;
    told_ = keptAs;
    leftAlone_ = false;
    return true;
}

}  // namespace runtime
