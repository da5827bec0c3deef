// The main window's exports: the aspect grid of every tab, the Sabian table
// of the natal ring, the aspect-line width and the shown chart appended to a
// birth-data file.
#include "exports.h"

#include <cerrno>
#include <vector>

#include "chart3/render/aspectfind.h"
#include "chart3/render/aspectlines.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/render/sabian.h"
#include "chart3/render/wrappers.h"
#include "form001.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"

namespace chart3 {

namespace {

// Builds the 27 aspect marks indexed by Asp + 1. Entry 0, for Asp -1, is the no-aspect mark.
// Entries 1 to 24 come from the table below, and 25 and 26 are two further codes. Entries 13 to 23
// of the table repeat entries 11 back to 1.
std::array<std::string, 27> makeAspectMarks() {
    static constexpr char32_t codes[24] = {0xE01F, 0xE024, 0xE027, 0xE025, 0xE028, 0xE020, 0xE029, 0xE021,
                                           0xE022, 0xE02A, 0xE02B, 0xE026, 0xE023, 0xE026, 0xE02B, 0xE02A,
                                           0xE022, 0xE021, 0xE029, 0xE020, 0xE028, 0xE025, 0xE027, 0xE024};
    // Encodes a code point as three UTF-8 bytes. This holds only from 0x800 to 0xFFFF, and every
    // code used here is in that range. For example, 0xE01F becomes 0xEE 0x80 0x9F.
    auto utf8 = [](char32_t c) {
        std::string s;
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
        return s;
    };
    std::array<std::string, 27> marks;
    marks[0] = "\u3000";
    // Table entry i goes to mark i + 1, leaving slot 0 for the blank.
    for (int i = 0; i < 24; ++i) marks[static_cast<std::size_t>(i + 1)] = utf8(codes[i]);
    marks[25] = utf8(0xE02C);
    marks[26] = utf8(0xE02D);
    return marks;
}

// The points of the aspect grid, in column and row order.
constexpr std::array<int, 18> kGridPoints = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20};

// The date of a tab's line in the grid: a negative date keeps its sign in
// the place of the second blank.
std::string gridDate(double date) { return runtime::FormatFloat("  00000000; -00000000", date); }

const std::string& glyphOf(int point) { return PointGlyphText[static_cast<std::size_t>(point)]; }

// Restores the mark of "no aspect" when the export ends, however it ends.
struct NoAspectMarkBlank {
    // Blanks entry 0, so cells with no aspect are written empty while the grid export runs.
    NoAspectMarkBlank() { AspectMarkText[0].clear(); }
    ~NoAspectMarkBlank() { AspectMarkText[0] = "\u3000"; }
    // Copying is deleted, so the restore runs exactly once per export.
    NoAspectMarkBlank(const NoAspectMarkBlank&) = delete;
    NoAspectMarkBlank& operator=(const NoAspectMarkBlank&) = delete;
};

// True for an empty line too, since find_first_not_of then returns npos.
bool blankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// A record line of a comma-separated birth-data file: at least eight fields,
// the first four of them numbers (date, time, longitude, latitude).
bool csvRecordLine(std::string_view line) {
    // Splits on every comma, so empty fields count. For example, "a,,b," gives four fields and an
    // empty line gives one.
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = line.find(',');
        fields.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) break;
        line = line.substr(comma + 1);
    }
    if (fields.size() < 8) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        try {
            runtime::StrToFloat(astro::Extract34(fields[i]));
        } catch (const runtime::EConvertError&) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Built during static initialisation. Entry 0 is changed and restored by NoAspectMarkBlank.
std::array<std::string, 27> AspectMarkText = makeAspectMarks();
// Indexed by ring: natal, progressed, transit.
const std::array<std::string, 3> RingLetterText = {"Ｎ", "Ｐ", "Ｔ"};

// Slashes, backslashes and colons become underscores, so the name cannot reach another folder. For
// example, "A/B" gives outputFolder + "HoroAspectData2A_B.csv". The folder is joined as is, so it
// must end with a separator.
std::string aspectGridFileName(const std::string& outputFolder, const std::string& name) {
    std::string safe = name;
    for (char& c : safe)
        if (c == '/' || c == '\\' || c == ':') c = '_';
    return outputFolder + "HoroAspectData2" + safe + ".csv";
}

// Contents are replaced only on Appended; the other two outcomes leave them as they were. A record
// that cannot be stored is refused before the file is read. In CSV mode every non-blank line must
// be a record line. The new line is then converted to SJIS and written after a CRLF, if the file
// did not already end in a line break.
AppendOutcome appendBirthRecord(std::string& contents, bool csv, const dialogs::NatalDataRecord& universal) {
    if (dialogs::natalRecordProblem(universal, csv)) return AppendOutcome::NotStorable;
    std::vector<std::string> lines = runtime::splitLines(contents);
    if (csv) {
        for (const std::string& line : lines)
            if (!blankLine(line) && !csvRecordLine(runtime::sjisToUtf8(line))) return AppendOutcome::NotBirthData;
        std::string out = contents;
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += "\r\n";
        out += runtime::utf8ToSjis(dialogs::natalRecordLineCSV(universal)) + "\r\n";
        contents = std::move(out);
        return AppendOutcome::Appended;
    }
    // Trailing blank lines are no records.
    while (!lines.empty() && blankLine(lines.back())) lines.pop_back();
    // A NAT file starts with its record count, and the count must equal the number of remaining
    // lines, each of them a parsable record. An empty file counts 0 and becomes "1" plus the new
    // record.
    std::int32_t count = 0;
    if (!lines.empty()) {
        const std::string first = runtime::sjisToUtf8(lines[0]);
        try {
            count = runtime::StrToInt(astro::Extract34(first));
        } catch (const runtime::EConvertError&) {
            return AppendOutcome::NotBirthData;
        }
        // The sign is checked before the cast, so a negative count cannot wrap to a large size.
        if (count < 0 || static_cast<std::size_t>(count) != lines.size() - 1) return AppendOutcome::NotBirthData;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            dialogs::NatalDataRecord r;
            if (!dialogs::parseNatalRecordLine(runtime::sjisToUtf8(lines[i]), r)) return AppendOutcome::NotBirthData;
        }
    }
    // The count line is rewritten. Old records are kept in their original bytes, but every line
    // ends in CRLF and trailing blank lines are dropped. For example, "2", A, B and a blank line
    // become "3", A, B and the new record.
    std::string out = runtime::IntToStr(count + 1) + "\r\n";
    for (std::size_t i = 1; i < lines.size(); ++i) out += lines[i] + "\r\n";
    out += runtime::utf8ToSjis(dialogs::natalRecordLineNAT(universal)) + "\r\n";
    contents = std::move(out);
    return AppendOutcome::Appended;
}

// --- The aspect grid ------------------------------------------------------------------

void TForm001::WriteAspectData2() {
    // The blanking lasts for the whole export and is undone however the export ends.
    NoAspectMarkBlank blank;
    double orbs[10] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0, 0.0};
    std::uint8_t flags[26] = {};
    // The file is named after the current tab's natal name, read before the loop changes
    // CurrentTab.
    const std::string path = aspectGridFileName(tavoBaseSettei.OUTPUTDAT, ChartTab[CurrentTab].NData1[0].Dnam);
    runtime::AtomicTextWriter out(path);
    out.writeLine("");
    out.writeLine(runtime::IntToStr(TabCount));
    out.writeLine("");
    for (std::int32_t t = 0; t < TabCount; ++t) {
        // Each tab is made current and pane 1 drawn so ChartPoints and TransitMoment hold that
        // tab. CurrentTab is left at the last tab afterwards.
        CurrentTab = t;
        PaneDrawer(t, 1);
        const ChartVal& tab = ChartTab[t];
        const dialogs::NatalDataRecord& natal = tab.NData1[0];
        double y, mo, d, h, mi, s, date, time;
        astro::EphmerisTimeToYYMMDDHHMSSCDYDT(TransitMoment, tavoBaseSettei.ddu, 0, y, mo, d, h, mi, s, date, time);
        // Nine ring pairs; for example, i = 5 gives a = 1, b = 2, headed "Ｐ-Ｔ".
        for (int i = 0; i < 9; ++i) {
            const int a = i / 3, b = i % 3;
            auto point = [](int p, int ring) -> const astro::PlanetPointData& {
                return ChartPoints[static_cast<std::size_t>(p)][static_cast<std::size_t>(ring)][1];
            };
            out.writeLine(runtime::IntToStr(t) + "－" + runtime::IntToStr(i));
            out.writeLine(gridDate(natal.Dymd) + " " + runtime::FormatFloat("000000", natal.Dhms) + natal.Dnam);
            out.writeLine(gridDate(date) + " " + runtime::FormatFloat("000000", time) + " " + tab.TData.Dnam);
            out.writeLine(RingLetterText[static_cast<std::size_t>(a)] + "-" +
                          RingLetterText[static_cast<std::size_t>(b)] + " Aspect ");
            std::string header = "\u3000 ";
            for (int s2 : kGridPoints) header += "," + glyphOf(s2);
            out.writeLine(header);
            for (std::size_t row = 0; row < kGridPoints.size(); ++row) {
                const int r = kGridPoints[row];
                std::string line = glyphOf(r);
                for (std::size_t j = 0; j < kGridPoints.size(); ++j) {
                    // On a same-ring grid the diagonal, a point against itself, is left empty.
                    if (a == b && j == row) {
                        line += ",";
                        continue;
                    }
                    const astro::Aspects found =
                        AspectFind(point(r, a), point(kGridPoints[j], b), CoordSystem, orbs, flags);
                    // LastAspect ends up holding the last cell written.
                    LastAspect = found;
                    line += "," + AspectMarkText[static_cast<std::size_t>(found.Asp + 1)];
                }
                // Each row ends with the sign glyph and the degree within the sign of its point on
                // ring a.
                const double lambda = point(r, a).LP;
                line += "," + SignGlyphText[static_cast<std::size_t>(astro::signC(lambda))] +
                        runtime::FormatFloat("00.00", astro::DC30(lambda, 0));
                out.writeLine(line);
            }
            std::string signs = "\u3000 ", degrees = "\u3000 ", hundredths = "\u3000 ";
            for (int s2 : kGridPoints) {
                const double lambda = point(s2, b).LP;
                signs += "," + SignGlyphText[static_cast<std::size_t>(astro::signC(lambda))] + " ";
                degrees += "," + runtime::FormatFloat("00", astro::Int(astro::DC30(lambda, 0))) + ".";
                // The hundredths come from the longitude's own fraction; for example, 45.678 gives
                // 67.
                hundredths += "," + runtime::FormatFloat("00", astro::Int((lambda - astro::Int(lambda)) * 100.0)) + " ";
            }
            out.writeLine(signs);
            out.writeLine(degrees);
            out.writeLine(hundredths);
            out.writeLine("");
        }
    }
    out.commit();
}

// --- The Sabian table of the natal ring ---------------------------------------------------

std::vector<std::string> TForm001::SabianTableLines() {
    static constexpr struct {
        double offset;
        const char* label;
    } rows[14] = {{0, "   0ﾟ "},   {90, " +90ﾟ "},  {-90, " -90ﾟ "},  {180, "+180ﾟ "}, {60, " +60ﾟ "},
                  {-60, " -60ﾟ "}, {120, "+120ﾟ "}, {-120, "-120ﾟ "}, {150, "+150ﾟ "}, {-150, "-150ﾟ "},
                  {72, " +72ﾟ "},  {-72, " -72ﾟ "}, {144, "+144ﾟ "},  {-144, "-144ﾟ "}};
    const dialogs::NatalDataRecord& natal = ChartTab[CurrentTab].NData1[0];
    std::vector<std::string> lines;
    lines.push_back(runtime::FormatFloat("00000000", natal.Dymd) + " " + runtime::FormatFloat("000000", natal.Dhms) +
                    " " + natal.Dnam);
    // 24 points times 14 offsets gives 336 lines after the heading. They are read from the natal
    // ring of pane 1 as last computed.
    for (int p = 0; p < 24; ++p) {
        const double lambda = ChartPoints[static_cast<std::size_t>(p)][0][1].LP;
        for (const auto& row : rows) {
            // For example, 350.5 plus 90 normalises to 80.5, and its text is the one at degree 80.
            const auto d = static_cast<std::size_t>(astro::Trunc(astro::DC360(lambda + row.offset)));
            lines.push_back(glyphOf(p) + row.label + SabianTable[d % kSabianDegrees]);
        }
    }
    return lines;
}

std::string TForm001::SabianTableFileName() const {
    // Returns the first unused name, Hsab0000 onward; from 10000 the number has five digits. The
    // name is only checked, not reserved. When all 100000 exist, EInOutError with EEXIST is
    // thrown.
    for (int n = 0; n < 100000; ++n) {
        const std::string path = tavoBaseSettei.OUTPUTDAT + "Hsab" + runtime::FormatFloat("0000", n) + ".txt";
        if (!runtime::fileExists(path)) return path;
    }
    throw runtime::EInOutError(tavoBaseSettei.OUTPUTDAT + "Hsab", EEXIST);
}

// --- The aspect-line width ---------------------------------------------------------------

void TForm001::N603Click() {
    const std::string text = platform::InputBox(own(kCaptionLineWidthTitle), own(kCaptionLineWidthPrompt),
                                                runtime::IntToStr(AspectLineWidth));
    // For example, "2.7" gives 2. Zero becomes 1; other values, negative ones too, are stored
    // truncated.
    const std::int64_t width = astro::Trunc(SafeStrToFloat(text));
    AspectLineWidth = width == 0 ? 1 : static_cast<std::int32_t>(width);
}

// --- The shown chart appended to a birth-data file -------------------------------------------

void TForm001::N605Click() {
    ChartVal& tab = ChartTab[CurrentTab];
    // A nonzero ring index of the shown view selects the transit record, otherwise the first natal
    // record.
    dialogs::NatalDataRecord& shown = ViewRingIndex(tab.Vgamen) != 0 ? tab.TData : tab.NData1[0];
    dialogs::NatalDataRecord universal = shown;
    // The copy is converted to universal time; the shown record stays in civil time.
    dialogs::natalCivilToUniversal(universal, tavoBaseSettei.ddu);
    // The edited name goes into the shown record itself, so it stays even if the save is then
    // cancelled. Dsex is set on the copy only.
    shown.Dnam = platform::InputBox(own(125), own(kCaptionEnterName), shown.Dnam);
    universal.Dnam = shown.Dnam;
    universal.Dsex = 2;

    platform::FileRequest request;
    request.save = true;
    request.initialDir = tavoBaseSettei.NATALDATA;
    request.filter = "All Data files (*.*)|*.*";
    request.appends = true;  // the record goes at the end of the chosen file
    const std::optional<std::string> chosen = platform::dialogs().file(request);
    const std::string program = platform::programFolder();
    if (!chosen) {
        // Every exit, cancelled or not, sets the current folder back to the program folder.
        platform::setCurrentFolder(program);
        return;
    }
    bool failed = false;
    try {
        // A file that does not exist yet is treated as empty. It is written only on Appended.
        std::string contents = runtime::fileExists(*chosen) ? runtime::readFileBytes(*chosen) : std::string();
        switch (appendBirthRecord(contents, dialogs::isCsvFileName(*chosen), universal)) {
            case AppendOutcome::Appended:
                runtime::writeFileAtomic(*chosen, contents);
                break;
            case AppendOutcome::NotBirthData:
                platform::ShowMessage(own(kCaptionNotBirthDataFile));
                break;
            case AppendOutcome::NotStorable:
                platform::ShowMessage(own(kCaptionRecordNotStorable));
                break;
        }
    } catch (const std::exception&) {
        // Any std::exception from reading, appending or writing gives the one failure message
        // after the catch.
        failed = true;
    }
    if (failed) platform::ShowMessage(own(kCaptionFileFailed));
    platform::setCurrentFolder(program);
}

}  // namespace chart3
