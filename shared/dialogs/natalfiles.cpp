// Birth-data files: formats, checks, readers and the writer.
#include "natalfiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "natjournal.h"
#include "platform/dialogs.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "shared/astro/geoplace.h"
#include "shared/astro/helpers.h"
#include "shared/astro/settings.h"
#include "shared/astro/timescales.h"

namespace fs = std::filesystem;

namespace dialogs {

runtime::FirstUseArray<NatalDataRecord, natalStoreSize> BornData;
runtime::FirstUseArray<NatalDataRecord, natalStoreSize> BornDataS;
runtime::FirstUseArray<NatalDataRecord, 1001> BornDataT;
NatalDataRecord BornDataK;

namespace {

// Code points of a UTF-8 text (continuation bytes are not counted).
std::size_t charCount(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Byte offset of code point `index` (or the end).
std::size_t byteOffsetOfChar(std::string_view s, std::size_t index) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == index) return i;
            ++chars;
        }
    }
    return s.size();
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The sex a record's sex character gives: a digit its value, anything else
// 0 (a record saved without a choice wrote "-1").
std::int32_t sexOfCharacter(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// The next blank-separated token from `pos` on.
std::string_view nextToken(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    std::size_t start = pos;
    while (pos < line.size() && !isBlank(line[pos])) ++pos;
    return line.substr(start, pos - start);
}

bool parseNumber(std::string_view token, double& value) {
    if (token.empty()) return false;
    try {
        value = runtime::StrToFloat(token);
        return true;
    } catch (const runtime::EConvertError&) {
        return false;
    }
}

// The first line's record count. False when it is not an integer.
bool parseCount(std::string_view line, std::int32_t& count) {
    std::size_t pos = 0;
    std::string_view token = nextToken(line, pos);
    if (token.empty()) return false;
    try {
        count = runtime::StrToInt(token);
        return true;
    } catch (const runtime::EConvertError&) {
        return false;
    }
}

// The user's words for the four numbers of a record, in their order.
constexpr const char* kNumberNames[4] = {"日付", "時刻", "経度", "緯度"};

// The number of a record line that cannot be read: its index (0 date to 3
// latitude) and its text; empty when it is missing (the texts stand where
// it should).
struct UnreadableNumber {
    int index = 0;
    std::string_view text;
};

// The four numbers of a NAT record line and the text after them, cut to
// natalTextLimit characters. `cut` tells whether the text was longer.
bool parseNumbers(std::string_view line, double (&numbers)[4], std::string& text, bool& cut,
                  UnreadableNumber* unreadable = nullptr) {
    std::size_t pos = 0;
    for (int k = 0; k < 4; ++k) {
        const std::string_view token = nextToken(line, pos);
        if (!parseNumber(token, numbers[k])) {
            if (unreadable) *unreadable = {k, token.starts_with('"') ? std::string_view() : token};
            return false;
        }
    }
    std::string_view rest = line.substr(pos);
    cut = charCount(rest) > static_cast<std::size_t>(natalTextLimit);
    text.assign(rest.substr(0, byteOffsetOfChar(rest, natalTextLimit)));
    return true;
}

// The text of the blank-separated token `n` (from 0) of a line.
std::string_view tokenAt(std::string_view line, int n) {
    std::size_t pos = 0;
    std::string_view token;
    for (int k = 0; k <= n; ++k) token = nextToken(line, pos);
    return token;
}

// A record left out for its place, named by what could be read of it.
RefusedPlace refusedRecord(int line, std::string name, std::string why) {
    return RefusedPlace{line, std::move(name), std::move(why)};
}

bool textPartLooksLikeRecord(std::string_view text) {
    return text.size() >= 2 && text[0] == ' ' && text[1] == '"' && text.find("\",\"") != std::string_view::npos;
}

// The text part of a record line whose numbers cannot be read: from the
// blank before its first double quote on (empty when there is none).
std::string_view textPartOfDamagedLine(std::string_view line) {
    const std::size_t quote = line.find('"');
    if (quote == std::string_view::npos || quote == 0 || line[quote - 1] != ' ') return {};
    return line.substr(quote - 1);
}

// A NAT record line whose numbers cannot be read, refused with the name its
// texts give.
RefusedPlace unreadableNatLine(int line, std::string_view text, const UnreadableNumber& unreadable) {
    NatalDataRecord named;
    parseNatalTexts(textPartOfDamagedLine(text), named);
    return unreadableRecord(line, named.Dnam, kNumberNames[unreadable.index], unreadable.text);
}

std::string extensionLower(std::string_view fileName) {
    std::size_t dot = fileName.rfind('.');
    std::size_t slash = fileName.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    std::string ext(fileName.substr(dot));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::optional<std::vector<std::string>> tryReadLines(const std::string& path) {
    try {
        return runtime::readTextLines(path);
    } catch (const runtime::EInOutError&) {
        return std::nullopt;
    }
}

// What a NAT file check finds in the count line and the first record.
struct NatHead {
    bool readable = false;  // count line (and first record, when present) read
    std::int32_t count = 0;
    bool recordLike = false;  // first record's text looks like a record
};

NatHead inspectNat(const std::vector<std::string>& lines) {
    using namespace KEB32tavocommC1;
    NatHead head;
    if (lines.empty() || !parseCount(lines[0], head.count)) return head;
    if (head.count == 0 && lines.size() < 2) {
        head.readable = true;
        return head;
    }
    if (lines.size() < 2) return head;
    double numbers[4];
    std::string text;
    bool cut = false;
    if (!parseNumbers(lines[1], numbers, text, cut)) {
        // A first record whose numbers cannot be read, with a record's
        // texts, is a damaged record of a birth-data file: the readers name it.
        head.recordLike = textPartLooksLikeRecord(textPartOfDamagedLine(lines[1]));
        head.readable = head.recordLike;
        return head;
    }
    yymmdd = numbers[0];
    hhmmss = numbers[1];
    DataLon = numbers[2];
    DataLat = numbers[3];
    head.readable = true;
    head.recordLike = textPartLooksLikeRecord(text);
    return head;
}

std::string natLineOf(const NatalDataRecord& civil, double ddu);
bool csvRecordSurvives(const std::vector<std::string_view>& fields, const NatalDataRecord& civil, double ddu);

// Puts a record read into its slot. The readers never touch Dcan.
void storeRecord(NatalDataRecord& slot, NatalDataRecord&& read) {
    read.Dcan = slot.Dcan;
    slot = std::move(read);
}

// Reads NAT lines into a store. Returns the count read (or -1 when the
// count line cannot be read) and sets `incomplete` when the file holds more
// than was taken; a record that cannot be read is refused.
std::int32_t readNatLines(const std::vector<std::string>& lines, NatalDataStore& store, double ddu,
                          std::int32_t calendarFlag, bool& incomplete, std::vector<RefusedPlace>& refused) {
    incomplete = false;
    std::int32_t count = 0;
    if (lines.empty() || !parseCount(lines[0], count)) return -1;
    if (count < 0) return count;
    if (count > natalReadLimit) {
        count = natalReadLimit;
        incomplete = true;
    }
    if (lines.size() - 1 > static_cast<std::size_t>(count)) {
        // Lines beyond the count are not read; only a blank tail is harmless.
        for (std::size_t i = static_cast<std::size_t>(count) + 1; i < lines.size(); ++i)
            if (lines[i].find_first_not_of(" \t") != std::string::npos) incomplete = true;
    }
    std::int32_t stored = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(i) + 1 >= lines.size()) {
            // The count line promised more records than the file holds.
            incomplete = true;
            return stored;
        }
        double numbers[4];
        std::string text;
        bool cut = false;
        UnreadableNumber unreadable;
        const std::string& line = lines[static_cast<std::size_t>(i) + 1];
        if (!parseNumbers(line, numbers, text, cut, &unreadable)) {
            refused.push_back(unreadableNatLine(i + 2, line, unreadable));
            incomplete = true;
            continue;
        }
        if (std::string why = refusedPlaceReason(numbers[2], numbers[3], tokenAt(line, 2), tokenAt(line, 3));
            !why.empty()) {
            NatalDataRecord named;
            parseNatalTexts(text, named);
            refused.push_back(refusedRecord(i + 2, named.Dnam, std::move(why)));
            incomplete = true;
            continue;
        }
        NatalDataRecord r;
        r.Dymd = numbers[0];
        r.Dhms = numbers[1];
        r.Dlon = numbers[2];
        r.Dlat = numbers[3];
        if (!parseNatalTexts(text, r) || cut) incomplete = true;
        natalUniversalToCivil(r, ddu, calendarFlag);
        // A line the writer would not give back as it stands (a remark
        // holding the field end, text after the sex, a sex of -1, a date or
        // time that does not exist) would be changed by the next write.
        if (natLineOf(r, ddu) != line) incomplete = true;
        storeRecord(store[static_cast<std::size_t>(stored++)], std::move(r));
    }
    return stored;
}

// Reads CSV lines into a store; the count, with `incomplete` set when a line
// was bad or the store was full.
std::int32_t readCsvLines(const std::vector<std::string>& lines, NatalDataStore& store, double ddu,
                          std::int32_t calendarFlag, bool& incomplete, std::vector<RefusedPlace>& refused) {
    incomplete = false;
    std::int32_t count = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        if (line.find_first_not_of(" \t") == std::string::npos) continue;  // blank line
        if (count >= natalStoreSize) {
            incomplete = true;
            break;
        }
        std::vector<std::string_view> fields;
        std::string_view rest(line);
        for (;;) {
            std::size_t comma = rest.find(',');
            fields.push_back(rest.substr(0, comma));
            if (comma == std::string_view::npos) break;
            rest = rest.substr(comma + 1);
        }
        if (fields.size() < 8) {
            // Fewer than seven commas: not a record line.
            incomplete = true;
            continue;
        }
        // Each record is made afresh: a line that cannot be read leaves
        // nothing of itself or of an earlier record in the store.
        const int lineNumber = static_cast<int>(index) + 1;
        NatalDataRecord r;
        r.Dnam = astro::Extract34(fields[5]);
        double* const numbers[4] = {&r.Dymd, &r.Dhms, &r.Dlon, &r.Dlat};
        int unreadable = -1;
        for (int k = 0; k < 4 && unreadable < 0; ++k)
            if (!parseNumber(astro::Extract34(fields[static_cast<std::size_t>(k)]), *numbers[k])) unreadable = k;
        if (unreadable >= 0) {
            refused.push_back(unreadableRecord(lineNumber, r.Dnam, kNumberNames[unreadable],
                                               astro::Extract34(fields[static_cast<std::size_t>(unreadable)])));
            incomplete = true;
            continue;
        }
        if (std::string why =
                refusedPlaceReason(r.Dlon, r.Dlat, astro::Extract34(fields[2]), astro::Extract34(fields[3]));
            !why.empty()) {
            refused.push_back(refusedRecord(lineNumber, r.Dnam, std::move(why)));
            incomplete = true;
            continue;
        }
        r.Dnat = astro::Extract34(fields[4]);
        r.Dnay = astro::Extract34(fields[6]);
        // The sex is read as the NAT reader reads it, from the field freed of
        // its quotes and blanks as the other fields are ("1" of a line whose
        // every field is quoted, " 1"): a sex of -1 or none reads as 0 and
        // never costs the record.
        const std::string sex = astro::Extract34(fields[7]);
        r.Dsex = sexOfCharacter(sex.empty() ? '\0' : sex[0]);
        natalUniversalToCivil(r, ddu, calendarFlag);
        // A record the writer would give back otherwise (fields beyond the
        // eighth, text after the sex digit, a sex that is no digit, a date
        // that does not exist) would be changed by the next write.
        if (!csvRecordSurvives(fields, r, ddu)) incomplete = true;
        storeRecord(store[static_cast<std::size_t>(count++)], std::move(r));
    }
    return count;
}

const char* const readFailureText = "出生データファイルでないか読み込みに失敗しました。";

}  // namespace

double natalZone() { return astro::KEB32tavocommA1::tavoBaseSettei.ddu; }

namespace {

// At most this many records left out are named one by one in a message.
constexpr std::size_t kNamedRefusedRecords = 10;
// At most this many characters of a number's text or a name are repeated in a message.
constexpr std::size_t kShownCharacters = 32;

// A text of a file as a message repeats it: cut short with "…" (a damaged
// file may hold a line of megabytes).
std::string shownText(std::string_view text) {
    if (charCount(text) <= kShownCharacters) return std::string(text);
    return std::string(text.substr(0, byteOffsetOfChar(text, kShownCharacters))) + "…";
}

}  // namespace

std::string refusedPlaceReason(double longitude, double latitude, std::string_view longitudeText,
                               std::string_view latitudeText) {
    std::string why;
    if (!astro::UsableLongitude(longitude))
        why = "経度「" + shownText(longitudeText) + "」は -180 から 180 までの数ではありません";
    if (!astro::UsableLatitude(latitude))
        why += (why.empty() ? "" : "、") + std::string("緯度「") + shownText(latitudeText) +
               "」は -90 から 90 までの数ではありません";
    return why;
}

RefusedPlace unreadableRecord(int line, std::string name, std::string_view field, std::string_view text) {
    std::string why = text.empty() ? std::string(field) + "がありません"
                                   : std::string(field) + "「" + shownText(text) + "」は数値として読めません";
    return RefusedPlace{line, std::move(name), std::move(why), true};
}

std::string refusedPlacesMessage(const std::string& path, const std::vector<RefusedPlace>& refused) {
    const bool placesOnly =
        std::none_of(refused.begin(), refused.end(), [](const RefusedPlace& r) { return r.unreadable; });
    std::string text =
        runtime::absoluteHostPath(path).string() + (placesOnly ? " の次の記録は場所が壊れているため読み込みません。"
                                                               : " の次の記録は壊れているため読み込みません。");
    // A record whose name could not be read (none in the file, or a line
    // that fails before it) is named by its line alone.
    for (std::size_t k = 0; k < refused.size() && k < kNamedRefusedRecords; ++k)
        text += "\n" + runtime::IntToStr(refused[k].line) + " 行目" +
                (refused[k].name.empty() ? std::string() : "「" + shownText(refused[k].name) + "」") + "：" +
                refused[k].why + "。";
    if (refused.size() > kNamedRefusedRecords)
        text +=
            "\nほか " + runtime::IntToStr(static_cast<std::int64_t>(refused.size() - kNamedRefusedRecords)) + " 件。";
    return text;
}

namespace {

// The memory the readers tell through now; none: every read tells.
DamageTold* damageToldNow = nullptr;

// The hash of the lines, each ended by a line feed.
std::uint64_t digestOf(const std::vector<std::string>& lines) {
    std::uint64_t h = runtime::kFnv1aOffsetBasis;
    for (const std::string& line : lines) h = runtime::fnv1a("\n", runtime::fnv1a(line, h));
    return h;
}

}  // namespace

bool DamageTold::first(const std::string& message, const std::vector<std::string>& lines) {
    std::pair<std::string, std::uint64_t> entry{message, digestOf(lines)};
    if (std::find(told_.begin(), told_.end(), entry) != told_.end()) return false;
    told_.push_back(std::move(entry));
    return true;
}

TellDamageOnce::TellDamageOnce() {
    if (damageToldNow) return;
    own_ = std::make_unique<DamageTold>();
    damageToldNow = own_.get();
    outermost_ = true;
}

TellDamageOnce::TellDamageOnce(DamageTold& memory) {
    if (damageToldNow) return;
    damageToldNow = &memory;
    outermost_ = true;
}

TellDamageOnce::~TellDamageOnce() {
    if (outermost_) damageToldNow = nullptr;
}

void tellRefusedRecords(const std::string& path, const std::vector<RefusedPlace>& refused,
                        const std::vector<std::string>& lines) {
    if (refused.empty()) return;
    const std::string message = refusedPlacesMessage(path, refused);
    if (damageToldNow && !damageToldNow->first(message, lines)) return;
    platform::ShowMessage(message);
}

bool isCsvFileName(std::string_view fileName) { return extensionLower(fileName) == ".csv"; }

namespace {

// Why a record cannot be written: the field and, in the user's words, what
// in it the format cannot carry.
struct RecordFault {
    std::string field;   // "Dnam", "Dnat" or "Dnay"
    std::string reason;  // what the field holds that the file cannot
    std::string change;  // what to change; empty: the field
};

// The first character of `text` that Shift-JIS cannot encode.
std::string firstUnencodable(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = byteOffsetOfChar(std::string_view(text).substr(i), 1);
        const std::string c = text.substr(i, n);
        if (!runtime::sjisEncodable(c)) return c;
        i += n;
    }
    return {};
}

std::optional<RecordFault> recordFault(const NatalDataRecord& record, bool csv) {
    struct Field {
        const char* name;
        const std::string* text;
    };
    const Field fields[] = {{"Dnat", &record.Dnat}, {"Dnam", &record.Dnam}, {"Dnay", &record.Dnay}};
    for (const Field& f : fields) {
        const std::string& t = *f.text;
        if (t.find_first_of("\r\n") != std::string::npos) return RecordFault{f.name, "改行が入っています"};
        if (!runtime::sjisEncodable(t))
            return RecordFault{f.name, "「" + firstUnencodable(t) + "」はシフトJISにない文字です"};
        if (csv) {
            // The CSV reader cuts at every comma and reads double quotes as blanks.
            if (t.find(',') != std::string::npos) return RecordFault{f.name, "カンマ（,）は CSV ファイルに書けません"};
            if (t.find('"') != std::string::npos)
                return RecordFault{f.name, "二重引用符（\"）は CSV ファイルに書けません"};
        } else if (f.text == &record.Dnay) {
            if (t.find("\",") != std::string::npos)
                return RecordFault{f.name, "二重引用符とカンマの並び（\",）はこのファイルに書けません"};
        } else if (t.find("\",\"") != std::string::npos) {
            return RecordFault{f.name, "二重引用符とカンマの並び（\",\"）はこのファイルに書けません"};
        }
    }
    if (!csv) {
        // The reader takes at most natalTextLimit characters after the numbers.
        NatalDataRecord probe = record;
        probe.Dymd = 0;
        probe.Dhms = 0;
        probe.Dlon = 0;
        probe.Dlat = 0;
        std::string line = natalRecordLineNAT(probe);
        double numbers[4];
        std::string text;
        bool cut = false;
        if (!parseNumbers(line, numbers, text, cut) || cut)
            return RecordFault{
                "Dnay", "出生地・姓名・備考を合わせた長さが " + std::to_string(natalTextLimit) + " 文字を超えています",
                "どれかを短く"};
    }
    return std::nullopt;
}

// At most this many characters of a record's name are shown in a message.
constexpr std::size_t kShownNameCharacters = 20;

// The field as the record entry dialog names it.
const char* fieldName(const std::string& field) {
    return field == "Dnam" ? "姓名" : field == "Dnat" ? "出生地" : "備考";
}

// The fault of record `index` (from 0) of a store in the user's words: the
// record, the field, what the file cannot carry and what to do; empty when
// the record can be written.
std::string natalRecordProblemText(const NatalDataRecord& record, std::int32_t index, bool csv) {
    const std::optional<RecordFault> fault = recordFault(record, csv);
    if (!fault) return {};
    // A fault of one field names it; the length is that of all three.
    const bool oneField = fault->change.empty();
    std::string name = record.Dnam;
    if (charCount(name) > kShownNameCharacters)
        name = name.substr(0, byteOffsetOfChar(name, kShownNameCharacters)) + "…";
    return std::to_string(index + 1) + " 件目の「" + name + "」" +
           (oneField ? "の" + std::string(fieldName(fault->field)) : "") + "：" + fault->reason + "。" +
           (oneField ? fieldName(fault->field) + std::string("を直") : fault->change) +
           "してから、もう一度やり直してください。";
}

}  // namespace

std::optional<std::string> natalRecordProblem(const NatalDataRecord& record, bool csv) {
    if (std::optional<RecordFault> fault = recordFault(record, csv)) return fault->field;
    return std::nullopt;
}

std::string natalRecordLineNAT(const NatalDataRecord& u) {
    std::string line;
    line += runtime::FormatFloat("00000000", u.Dymd) + " ";
    line += runtime::FormatFloat("000000", u.Dhms) + " ";
    line += runtime::FormatFloat(" 000.000 ;-000.000 ", u.Dlon);
    line += runtime::FormatFloat(" 000.000 ;-000.000 ", u.Dlat);
    line += "\"" + u.Dnat + "\",\"" + u.Dnam + "\",\"" + u.Dnay + "\",";
    line += runtime::IntToStr(u.Dsex);
    return line;
}

std::string natalRecordLineCSV(const NatalDataRecord& u) {
    std::string line;
    line += runtime::FormatFloat("00000000", u.Dymd) + ",";
    line += runtime::FormatFloat("000000", u.Dhms) + ",";
    line += runtime::FormatFloat(" 000.000;-000.000", u.Dlon) + ",";
    line += runtime::FormatFloat(" 000.000;-000.000", u.Dlat) + ",";
    line += "\"" + u.Dnat + "\",\"" + u.Dnam + "\",\"" + u.Dnay + "\",";
    line += runtime::IntToStr(u.Dsex);
    return line;
}

namespace {

// The line the writer makes of a record held in civil time.
std::string natLineOf(const NatalDataRecord& civil, double ddu) {
    NatalDataRecord u = civil;
    natalCivilToUniversal(u, ddu);
    return natalRecordLineNAT(u);
}

std::string csvLineOf(const NatalDataRecord& civil, double ddu) {
    NatalDataRecord u = civil;
    natalCivilToUniversal(u, ddu);
    return natalRecordLineCSV(u);
}

bool csvRecordSurvives(const std::vector<std::string_view>& fields, const NatalDataRecord& civil, double ddu) {
    // CSV files come from other programs too, quoted or not and with numbers
    // in their own spelling: what must survive is each field's value.
    const std::string line = csvLineOf(civil, ddu);
    std::vector<std::string_view> again;
    std::string_view rest(line);
    for (;;) {
        const std::size_t comma = rest.find(',');
        again.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    if (fields.size() != again.size()) return false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string a = astro::Extract34(fields[i]), b = astro::Extract34(again[i]);
        double x = 0, y = 0;
        if (i < 4 ? !(parseNumber(a, x) && parseNumber(b, y) && x == y) : a != b) return false;
    }
    return true;
}

}  // namespace

bool parseNatalTexts(std::string_view text, NatalDataRecord& r) {
    // The place starts after the first double quote among the first 101
    // characters (or at character 101 when there is none).
    std::size_t limit = byteOffsetOfChar(text, 100);
    std::size_t quote = text.find('"');
    std::size_t p = (quote != std::string_view::npos && quote <= limit) ? quote : limit;
    std::size_t start = std::min(p + 1, text.size());
    std::size_t e = text.find("\",\"", start);
    if (e == std::string_view::npos) {
        r.Dnat.assign(text.substr(start));
        r.Dnam.clear();
        r.Dnay.clear();
        r.Dsex = 0;
        return false;
    }
    r.Dnat.assign(text.substr(start, e - start));
    std::size_t nameStart = e + 3;
    std::size_t e2 = text.find("\",\"", nameStart);
    if (e2 == std::string_view::npos) {
        r.Dnam.assign(text.substr(nameStart));
        r.Dnay.clear();
        r.Dsex = 0;
        return false;
    }
    r.Dnam.assign(text.substr(nameStart, e2 - nameStart));
    std::size_t remarkStart = e2 + 3;
    std::size_t q = text.find("\",", remarkStart);
    if (q == std::string_view::npos) {
        r.Dnay.assign(text.substr(remarkStart));
        r.Dsex = 0;
        return false;
    }
    r.Dnay.assign(text.substr(remarkStart, q - remarkStart));
    r.Dsex = sexOfCharacter(q + 2 < text.size() ? text[q + 2] : '\0');
    return true;
}

bool parseNatalRecordLine(std::string_view line, NatalDataRecord& record) {
    double numbers[4];
    std::string text;
    bool cut = false;
    if (!parseNumbers(line, numbers, text, cut)) return false;
    record.Dymd = numbers[0];
    record.Dhms = numbers[1];
    record.Dlon = numbers[2];
    record.Dlat = numbers[3];
    return parseNatalTexts(text, record);
}

void natalCivilToUniversal(NatalDataRecord& r, double ddu) {
    double d = astro::DYDTtoJuliandays(r.Dymd, r.Dhms, ddu, 0);
    double y, m, dd, h, mi, s, date, time;
    astro::JuliandaystoDYDT(d, 0, 0, y, m, dd, h, mi, s, date, time);
    r.Dymd = date;
    r.Dhms = time;
}

void natalUniversalToCivil(NatalDataRecord& r, double ddu, std::int32_t calendarFlag) {
    double d = astro::DYDTtoJuliandays(r.Dymd, r.Dhms, 0, calendarFlag);
    double y, m, dd, h, mi, s, date, time;
    astro::JuliandaystoDYDT(d, ddu, calendarFlag, y, m, dd, h, mi, s, date, time);
    r.Dymd = date;
    r.Dhms = time;
}

int readHandOverFile(std::string_view path, NatalDataRecordSet1000& records, double ddu) {
    auto lines = tryReadLines(std::string(path));
    if (!lines) return -1;
    int count = 0;
    std::vector<RefusedPlace> refused;
    for (std::size_t index = 0; index < lines->size(); ++index) {
        if (count >= handOverLimit) break;
        const std::string& line = (*lines)[index];
        if (line.find_first_not_of(" \t") == std::string::npos) continue;  // blank line
        double numbers[4];
        std::string text;
        bool cut = false;
        UnreadableNumber unreadable;
        if (!parseNumbers(line, numbers, text, cut, &unreadable)) {
            refused.push_back(unreadableNatLine(static_cast<int>(index) + 1, line, unreadable));
            continue;
        }
        NatalDataRecord r;
        r.Dymd = numbers[0];
        r.Dhms = numbers[1];
        r.Dlon = numbers[2];
        r.Dlat = numbers[3];
        if (!parseNatalTexts(text, r)) continue;
        if (std::string why = refusedPlaceReason(r.Dlon, r.Dlat, tokenAt(line, 2), tokenAt(line, 3)); !why.empty()) {
            refused.push_back(refusedRecord(static_cast<int>(index) + 1, r.Dnam, std::move(why)));
            continue;
        }
        natalUniversalToCivil(r, ddu);
        records[static_cast<std::size_t>(count++)] = std::move(r);
    }
    tellRefusedRecords(std::string(path), refused, *lines);
    return count;
}

void writeHandOverFile(std::string_view path, const NatalDataRecord* records, int count, double ddu) {
    runtime::AtomicTextWriter out{std::string(path)};
    for (int i = 0; i < count; ++i) {
        NatalDataRecord u = records[i];
        natalCivilToUniversal(u, ddu);
        out.writeLine(natalRecordLineNAT(u));
    }
    out.commit();
}

// ---------------------------------------------------------------------------
// The selection dialog's unit.

// The record counts of both units and the selection unit's scalars are C
// data symbols as well; default visibility lets the shared library export them.
#define KEB32_EXPORTED_DATA __attribute__((visibility("default")))
extern "C" {
KEB32_EXPORTED_DATA std::int32_t KEB32tavocommC1_maxnatnumber = 0;
KEB32_EXPORTED_DATA std::int32_t KEB32tavocommC2_maxnatnumber = -2;
}

namespace KEB32tavocommC1 {

extern "C" {
KEB32_EXPORTED_DATA double Jd = 0, yymmdd = 0, hhmmss = 0, YY = 0, MM = 0, DD = 0, HH = 0, MS = 0, SC = 0, DY = 0,
                           DT = 0, DataLon = 0, DataLat = 0;
KEB32_EXPORTED_DATA std::int32_t EPT = 0;
KEB32_EXPORTED_DATA std::int32_t maxlennam = 0, maxlensiz = 0;
KEB32_EXPORTED_DATA std::uint8_t NatalFileViewType = 0;
KEB32_EXPORTED_DATA std::int32_t ColumnToSortA = 0, ColumnToSortB = 0;
KEB32_EXPORTED_DATA std::int32_t ListBoxMouseX = 0, ListBoxMouseY = 0;
}
std::int32_t& maxnatnumber = KEB32tavocommC1_maxnatnumber;
bool natalDataIncomplete = false;
std::string CH, chz;
std::string CurrentDir;
std::string CurrentDirP;
NatCois n;
std::array<std::string, 501> LanguageDataStr;

namespace {
const char* const rejectedExtensions[] = {".exe", ".dll", ".bmp", ".mpg"};
}

bool NatalDataFileCheck(const std::string& path) {
    runtime::setCurrentFolder(runtime::folderOfPath(path));
    bool pass = false;
    std::string ext = extensionLower(path);
    bool rejected = std::any_of(std::begin(rejectedExtensions), std::end(rejectedExtensions),
                                [&](const char* e) { return ext == e; });
    if (!rejected && runtime::fileExists(path)) {
        auto lines = tryReadLines(path);
        if (lines) {
            if (ext == ".csv") {
                pass = true;
            } else {
                NatHead head = inspectNat(*lines);
                pass = (head.readable && head.count >= 0) || head.recordLike;
            }
        }
    }
    runtime::setCurrentFolder(CurrentDir);
    return pass;
}

void NatalDataReadNAT(const std::string& path) {
    if (!NatalDataFileCheck(path)) {
        maxnatnumber = -1;
        return;
    }
    auto lines = tryReadLines(path);
    std::vector<RefusedPlace> refused;
    maxnatnumber = lines ? readNatLines(*lines, BornData, natalZone(), EPT, natalDataIncomplete, refused) : -1;
    runtime::setCurrentFolder(CurrentDir);
    if (lines) tellRefusedRecords(path, refused, *lines);
}

void NatalDataReadCSV(const std::string& path) {
    if (!NatalDataFileCheck(path)) {
        maxnatnumber = -1;
        return;
    }
    auto lines = tryReadLines(path);
    std::vector<RefusedPlace> refused;
    maxnatnumber = lines ? readCsvLines(*lines, BornData, natalZone(), EPT, natalDataIncomplete, refused) : -1;
    runtime::setCurrentFolder(CurrentDir);
    if (lines) tellRefusedRecords(path, refused, *lines);
}

void NatalDataRead(const std::string& path) {
    if (!NatalDataFileCheck(path)) return;
    if (isCsvFileName(path)) {
        NatalDataReadCSV(path);
    } else {
        NatalDataReadNAT(path);
    }
}

}  // namespace KEB32tavocommC1

// ---------------------------------------------------------------------------
// The maintenance dialog's unit.

namespace KEB32tavocommC2 {

std::int32_t& maxnatnumber = KEB32tavocommC2_maxnatnumber;
bool natalDataIncomplete = false;
std::string UseNatalDataDir;
std::string TempNatalDataDir;
std::array<std::string, 501>& LanguageDataStr = KEB32tavocommC1::LanguageDataStr;

namespace {

// The file a check or read looks at. The journal's copies never stand in
// for a file: a user's file may well carry a copy's name.
std::string effectivePath(const std::string& folder, const std::string& fileName) {
    return runtime::withPathDelimiter(folder) + fileName;
}

bool checkFile(const std::string& full) {
    if (!runtime::fileExists(full)) return false;
    auto lines = tryReadLines(full);
    if (!lines) return false;
    if (isCsvFileName(full)) return true;
    std::int32_t count = 0;
    if (lines->empty() || !parseCount((*lines)[0], count) || count < 0) return false;
    if (count == 0) return true;
    NatHead head = inspectNat(*lines);
    if (!head.readable || head.count < 0) return false;
    return head.count == 0 || head.recordLike;
}

void failRead() {
    maxnatnumber = -1;
    BornDataS[0].Dnam = readFailureText;
}

}  // namespace

bool NatalDataFileCheck(const std::string& folder, const std::string& fileName) {
    return checkFile(effectivePath(folder, fileName));
}

void NatalDataReadNAT(const std::string& path) {
    if (!NatalDataFileCheck(runtime::withPathDelimiter(runtime::folderOfPath(path)), runtime::fileNameOfPath(path))) {
        failRead();
        return;
    }
    auto lines = tryReadLines(path);
    std::vector<RefusedPlace> refused;
    maxnatnumber =
        lines ? readNatLines(*lines, BornDataS, natalZone(), KEB32tavocommC1::EPT, natalDataIncomplete, refused) : -1;
    if (maxnatnumber == -1) failRead();
    if (lines) tellRefusedRecords(path, refused, *lines);
}

void NatalDataReadCSV(const std::string& path) {
    if (!NatalDataFileCheck(runtime::withPathDelimiter(runtime::folderOfPath(path)), runtime::fileNameOfPath(path))) {
        failRead();
        return;
    }
    auto lines = tryReadLines(path);
    std::vector<RefusedPlace> refused;
    maxnatnumber =
        lines ? readCsvLines(*lines, BornDataS, natalZone(), KEB32tavocommC1::EPT, natalDataIncomplete, refused) : -1;
    if (maxnatnumber == -1) failRead();
    if (lines) tellRefusedRecords(path, refused, *lines);
}

void NatalDataRead(const std::string& folder, const std::string& fileName) {
    std::string full = effectivePath(folder, fileName);
    if (!checkFile(full)) {
        maxnatnumber = -1;
        return;
    }
    if (isCsvFileName(full)) {
        NatalDataReadCSV(full);
    } else {
        NatalDataReadNAT(full);
    }
}

bool NatalDataWrite(const std::string& fileName) {
    std::string path = runtime::withPathDelimiter(UseNatalDataDir) + fileName;
    NatalDataTempCeck(path);  // an I/O error here reaches the caller; nothing is written
    bool csv = isCsvFileName(fileName);
    bool written = false;
    std::string refused;  // why a record cannot be written, in the user's words
    try {
        runtime::AtomicTextWriter out(path);
        if (!csv) out.writeLine(runtime::IntToStr(std::max(maxnatnumber, 0)));
        double ddu = natalZone();
        for (std::int32_t i = 0; i < maxnatnumber; ++i) {
            const NatalDataRecord& r = BornDataS[static_cast<std::size_t>(i)];
            refused = natalRecordProblemText(r, i, csv);
            if (!refused.empty()) break;
            NatalDataRecord u = r;
            natalCivilToUniversal(u, ddu);
            out.writeLine(csv ? natalRecordLineCSV(u) : natalRecordLineNAT(u));
        }
        if (refused.empty()) {
            out.commit();
            written = true;
            journalWritten(path);
        }
    } catch (const runtime::EInOutError&) {
    } catch (const runtime::EConvertError&) {
    }
    // A record the file cannot carry leaves the file as it was; the message
    // says which and what to change.
    if (!written) platform::ShowMessage(refused.empty() ? LanguageDataStr[117] : LanguageDataStr[117] + "\n" + refused);
    runtime::setCurrentFolder(KEB32tavocommC1::CurrentDir);
    return written;
}

}  // namespace KEB32tavocommC2

}  // namespace dialogs
