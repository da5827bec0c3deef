#include "runtime/sjis.h"

#include "runtime/exceptions.h"

#include <iconv.h>
#include <cerrno>

namespace runtime {

namespace {

// One conversion descriptor per direction and thread, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    iconv_t get() {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw EConvertError(
                "シフトJIS（CP932）の文字変換が使えないため、ファイルを読み書きできません。"
                "システムに CP932 の変換（glibc の gconv モジュール）を入れてください。");
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // initial state
        return cd_;
    }

private:
    iconv_t cd_;
};

iconv_t toSjis() {
    thread_local Converter c("CP932", "UTF-8");
    return c.get();
}

iconv_t fromSjis() {
    thread_local Converter c("UTF-8", "CP932");
    return c.get();
}

bool isAscii(std::string_view s) {
    for (unsigned char ch : s)
        if (ch >= 0x80) return false;
    return true;
}

// Length of the UTF-8 sequence starting with lead byte b (1 for an invalid
// lead byte, so that it is skipped alone).
std::size_t utf8SequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    return 1;
}

enum class Unencodable { Throw, Question, Count };

// At most this many characters on either side of a character that cannot
// be written are shown with it.
constexpr std::size_t kContextCharacters = 10;

// The start of the character `back` characters before `at` (or 0).
std::size_t charactersBefore(std::string_view text, std::size_t at, std::size_t back) {
    while (at > 0 && back > 0) {
        --at;
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) --back;
    }
    return at;
}

// The end of the character `ahead` characters after `at` (or the end).
std::size_t charactersAfter(std::string_view text, std::size_t at, std::size_t ahead) {
    while (at < text.size() && ahead > 0) {
        at += utf8SequenceLength(static_cast<unsigned char>(text[at]));
        --ahead;
    }
    return at < text.size() ? at : text.size();
}

// What the user is told about a character that a Shift-JIS file cannot
// hold: the character, the text around it (so that the name or the field
// is recognised), and what to do.
std::string unencodableMessage(std::string_view text, std::size_t at, std::size_t length) {
    const std::size_t from = charactersBefore(text, at, kContextCharacters);
    const std::size_t to = charactersAfter(text, at + length, kContextCharacters);
    std::string around = from > 0 ? "…" : "";
    around += std::string(text.substr(from, to - from));
    if (to < text.size()) around += "…";
    return "「" + std::string(text.substr(at, length)) + "」はシフトJISにない文字のため、ファイルに書けません（「" +
           around + "」の中）。この文字を別の文字に置き換えてから、もう一度やり直してください。";
}

// What the user is told about bytes that are no UTF-8 character.
std::string brokenMessage(std::string_view text, std::size_t at) {
    const std::size_t from = charactersBefore(text, at, kContextCharacters);
    const std::string where =
        at == 0 ? std::string("先頭")
                : "「" + std::string(from > 0 ? "…" : "") + std::string(text.substr(from, at - from)) + "」の後";
    return "文字として読めないデータがあるため、ファイルに書けません（" + where +
           "）。そこにある文字を消して入れ直してから、もう一度やり直してください。";
}

// Whether a whole, well-formed UTF-8 sequence starts at `at`.
bool wholeSequence(std::string_view text, std::size_t at) {
    const std::size_t length = utf8SequenceLength(static_cast<unsigned char>(text[at]));
    if (length < 2 || at + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
    return true;
}

// Converts UTF-8 to CP932. With Count nothing is stored and only the byte
// count is returned in `count`.
bool encode(std::string_view in, std::string* out, std::size_t* count, Unencodable mode) {
    if (isAscii(in)) {
        if (out) out->assign(in);
        if (count) *count = in.size();
        return true;
    }
    iconv_t cd = toSjis();
    char buf[1024];
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    std::size_t total = 0;
    if (out) out->clear();
    while (srcLeft > 0) {
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        std::size_t produced = sizeof buf - dstLeft;
        total += produced;
        if (out) out->append(buf, produced);
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ (unrepresentable or invalid) or EINVAL (truncated sequence)
        if (mode == Unencodable::Throw) {
            const std::size_t at = static_cast<std::size_t>(src - in.data());
            const std::size_t length = utf8SequenceLength(static_cast<unsigned char>(*src));
            if (errno == EILSEQ && wholeSequence(in, at)) throw EConvertError(unencodableMessage(in, at, length));
            throw EConvertError(brokenMessage(in, at));
        }
        std::size_t skip = utf8SequenceLength(static_cast<unsigned char>(*src));
        if (skip > srcLeft) skip = srcLeft;
        // A valid multibyte character skips whole; an invalid byte alone.
        if (skip > 1) {
            for (std::size_t i = 1; i < skip; ++i) {
                if ((static_cast<unsigned char>(src[i]) & 0xC0) != 0x80) {
                    skip = 1;
                    break;
                }
            }
        }
        src += skip;
        srcLeft -= skip;
        total += 1;
        if (out) out->push_back('?');
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    if (count) *count = total;
    return true;
}

}  // namespace

std::string utf8ToSjis(std::string_view utf8) {
    std::string out;
    encode(utf8, &out, nullptr, Unencodable::Throw);
    return out;
}

std::string utf8ToSjisLossy(std::string_view utf8) {
    std::string out;
    encode(utf8, &out, nullptr, Unencodable::Question);
    return out;
}

bool sjisEncodable(std::string_view utf8) {
    try {
        std::size_t n = 0;
        encode(utf8, nullptr, &n, Unencodable::Throw);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

std::size_t sjisByteLength(std::string_view utf8) {
    std::size_t n = 0;
    encode(utf8, nullptr, &n, Unencodable::Count);
    return n;
}

std::string sjisToUtf8(std::string_view sjis) {
    if (isAscii(sjis)) return std::string(sjis);
    iconv_t cd = fromSjis();
    std::string out;
    out.reserve(sjis.size() * 3 / 2 + 4);
    char buf[1024];
    char* src = const_cast<char*>(sjis.data());
    std::size_t srcLeft = sjis.size();
    while (srcLeft > 0) {
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, sizeof buf - dstLeft);
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        out.append("\xEF\xBF\xBD");  // U+FFFD for the offending byte
        ++src;
        --srcLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

}  // namespace runtime
