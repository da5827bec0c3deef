#include "runtime/exceptions.h"

#include "runtime/paths.h"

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

std::string describe(const std::string& path, int code) {
    std::string s = "ファイルの入出力に失敗しました";
    if (code != 0) {
        const char* cause = causeOf(code);
        s += "（";
        s += cause ? std::string(cause) + "、" : std::string();
        s += "エラー番号 " + std::to_string(code) + "）";
    }
    s += "：" + path;
    return s;
}

}  // namespace

EInOutError::EInOutError(std::string path, int code)
    : std::runtime_error(describe(path, code)), path_(std::move(path)), code_(code) {}

EInOutError::EInOutError(std::string path, int code, const std::string& what)
    : std::runtime_error(what), path_(std::move(path)), code_(code) {}

EInOutError EInOutError::damaged(std::string path, const std::string& what, int code) {
    // The message names the file by its full path, whatever folder was
    // current when it was named.
    std::string full = path;
    try {
        full = absoluteHostPath(path).string();
    } catch (...) {
    }
    std::string text = (what.empty() ? std::string("ファイル") : what) + "が壊れているか、読める形式ではありません：" + full;
    return EInOutError(std::move(path), code != 0 ? code : EIO, text);
}

}  // namespace runtime
