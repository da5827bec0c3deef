#include "runtime/exceptions.h"

#include "runtime/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace runtime {

namespace {

// The common causes in the user's words; any other keeps its number.
const char* causeOf(int code) {
    switch (code) {
        case ENOENT:
            return "ファイルまたはフォルダーが見つかりません";
        case EACCES:
        case EPERM:
            return "アクセスが許可されていません";
        case EROFS:
            return "書き込みできない場所です";
        case ENOSPC:
        case EDQUOT:
            return "ディスクの空きがありません";
        case EISDIR:
            return "フォルダーです";
        case ENOTDIR:
            return "途中にフォルダーでないものがあります";
        case EEXIST:
            return "同じ名前のものがすでにあります";
        case ENAMETOOLONG:
            return "名前が長すぎます";
        case EMFILE:
        case ENFILE:
            return "開いているファイルが多すぎます";
        case EIO:
            return "装置の読み書きに失敗しました";
        case EBUSY:
            return "使用中です";
        default:
            return nullptr;
    }
}

// What stands under a name that is there but is no regular file.
const char* notAFileWords(FileProblem problem) {
    return problem == FileProblem::Folder ? "ファイルではなくフォルダーです" : "ファイルではありません（名前付きパイプなど）";
}

// The cause of a failure to find a file, after a look at what stands under
// its name: a folder or a named pipe is no file, but is there.
const char* notFoundCause(const std::string& path) {
    const FileProblem problem = fileProblemOf(path);
    if (problem == FileProblem::Folder || problem == FileProblem::NotAFile) return notAFileWords(problem);
    return causeOf(ENOENT);
}

std::string describe(const std::string& path, int code) {
    std::string s = "ファイルの入出力に失敗しました";
    if (code != 0) {
        const char* cause = code == ENOENT ? notFoundCause(path) : causeOf(code);
        s += "（";
        s += cause ? std::string(cause) + "、" : std::string();
        s += "エラー番号 " + std::to_string(code) + "）";
    }
    s += "：" + fullFilePath(path);
    return s;
}

}  // namespace

FileProblem fileProblemOf(std::string_view path) {
    std::string host;
    try {
        host = hostPath(path).string();
    } catch (...) {
        host = std::string(path);
    }
    struct stat st {};
    if (host.empty() || ::stat(host.c_str(), &st) != 0) {
        if (errno == EACCES) return FileProblem::NotReadable;
        return FileProblem::Missing;
    }
    if (S_ISDIR(st.st_mode)) return FileProblem::Folder;
    if (!S_ISREG(st.st_mode)) return FileProblem::NotAFile;
    int fd;
    do {
        fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno == ENOENT ? FileProblem::Missing : FileProblem::NotReadable;
    ::close(fd);
    return FileProblem::None;
}

std::string fullFilePath(std::string_view path) {
    if (path.empty()) return std::string();
    try {
        return absoluteHostPath(path).string();
    } catch (...) {
        return std::string(path);
    }
}

std::string fileProblemText(std::string_view path, FileProblem problem) {
    const std::string full = fullFilePath(path);
    switch (problem) {
        case FileProblem::None:
            return full;
        case FileProblem::Missing:
            return full + " が見つかりません。";
        case FileProblem::Folder:
        case FileProblem::NotAFile:
            return full + " は" + notAFileWords(problem) + "。";
        case FileProblem::NotReadable:
            return full + " を読み込めません（読み取りの許可がありません）。";
        case FileProblem::Cut:
            return full + " は途中で切れています。";
        case FileProblem::Empty:
            return full + " は空です。";
        case FileProblem::Damaged:
            return full + " は壊れています（読める形式ではありません）。";
    }
    return full;
}

EInOutError::EInOutError(std::string path, int code)
    : std::runtime_error(describe(path, code)), path_(std::move(path)), code_(code) {}

EInOutError::EInOutError(std::string path, int code, const std::string& what)
    : std::runtime_error(what), path_(std::move(path)), code_(code) {}

EInOutError EInOutError::damaged(std::string path, const std::string& what, int code) {
    // The message names the file by its full path, whatever folder was
    // current when it was named.
    const std::string full = fullFilePath(path);
    std::string text = (what.empty() ? std::string("ファイル") : what) + "が壊れているか、読める形式ではありません：" + full;
    return EInOutError(std::move(path), code != 0 ? code : EIO, text);
}

}  // namespace runtime
