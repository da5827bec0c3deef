/*
 * Draws a Zi Wei Dou Shu chart window: twelve palace boxes on the ring of a four-by-four grid
 * around a centre block of the subject's data, with a strip of buttons at the right.
 * ProgramStartUp reads the solar-term and lunar-month tables and the two-line colours file. CRTOut
 * turns the subject's date into a day number, asks sibi::ComputeZiWeiChart for the chart and hands
 * it to CRTOutM, which sets the page up and draws each box through DrawPalaceBox. The year and
 * colour buttons end in CRTOut, while a resize only calls CRTOutM, so the stored Chart is drawn
 * again unchanged.
 */
#include "sibiwindow.h"

#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>

#include "eastern/common/sexagenary.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/handler.h"
#include "platform/settingsfiles.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"
#include "shared/dialogs/natalselect.h"

namespace KEB32sibi1 {

using platform::TColor;

namespace {

// Strips spaces, tabs and carriage returns from both ends; a line of only those gives an empty
// string, which parseInt refuses.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Accepts only a whole trimmed line as a decimal number, skipping one leading '+' because
// std::from_chars does not take it; "12x" fails because the parse must reach the string's end.
bool parseInt(const std::string& line, long long& value) {
    const std::string t = trimmed(line);
    if (t.empty()) return false;
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(begin, t.data() + t.size(), value);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

std::string num(double v, const char* pattern) { return runtime::FormatFloat(pattern, v); }

}  // namespace

// Each good value is stored through its member pointer. Only the first problem is written to the
// report, because first is taken before each line's checks. Example: a text line of 16777216
// passes the 32-bit test but not the colour range, so text stays black and the background line is
// still read.
SibiColours readSibiColours(const std::string& path, runtime::SettingsFileRead* report) {
    // The two lines in the order of the file and what the messages call them.
    static constexpr struct {
        const char* what;
        TColor SibiColours::*value;
    } kLines[] = {{"文字色", &SibiColours::text}, {"背景色", &SibiColours::background}};
    constexpr long long kGreatestColour = 0xFFFFFF;
    runtime::SettingsFileRead read;
    SibiColours c;
    if (const std::optional<std::string> bytes = runtime::readSettingsBytes(path, read)) {
        const std::vector<std::string> lines = runtime::splitLines(*bytes);
        for (std::size_t i = 0; i < std::size(kLines); ++i) {
            const int line = static_cast<int>(i) + 1;
            const bool first = !read.damaged();  // the message names the first damage
            if (i >= lines.size()) {
                // Ends here: what was read stays.
                if (first) {
                    read.badLine = static_cast<int>(lines.size());
                    read.lacking = kLines[i].what;
                }
                break;
            }
            long long v = 0;
            // The 32-bit test comes before the colour range, so a number too big for 32 bits
            // resets both colours, while one only outside 0..0xFFFFFF refuses just that colour.
            if (!parseInt(lines[i], v) || v < INT32_MIN || v > INT32_MAX) {
                // A read error: black on white.
                if (first) read.badLine = line;
                c = SibiColours{};
                break;
            }
            // Example: "255" with no line end is one line, i is 0 and a background is still due,
            // so the read stops as cut, 255 is not stored and text stays black.
            if (i + 1 == lines.size() && i + 1 < std::size(kLines) && !runtime::endsInLineEnd(*bytes)) {
                // The number ends the file with a colour still to come: the
                // file may have been cut inside it.
                if (first) {
                    read.badLine = line;
                    read.cut = true;
                }
                break;
            }
            // The refused colour keeps its default, and continue lets the next line still be read.
            if (v < 0 || v > kGreatestColour) {
                if (first) {
                    read.badLine = line;
                    read.refused = runtime::refusedWhole(kLines[i].what, trimmed(lines[i]), 0, kGreatestColour);
                }
                continue;
            }
            c.*kLines[i].value = static_cast<TColor>(v);
        }
    }
    if (report) *report = read;
    return c;
}

// Writes each colour as a decimal int right-aligned in ten characters, one per line, which
// readSibiColours parses back after trimming; 255 becomes seven spaces then "255".
void writeSibiColours(const std::string& path, const SibiColours& colours) {
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%10d", static_cast<int>(colours.text));
    std::snprintf(b, sizeof b, "%10d", static_cast<int>(colours.background));
    runtime::writeTextLines(runtime::hostPath(path).string(), {a, b});
}

// Steps through the text by UTF-8 lead bytes and adds up each character's CP932 length, stopping
// at the first character that would pass the limit. Example with 12: "廟 紫微化禄" costs 2+1+8 = 11
// bytes and is kept whole, and one more kanji would make 13 and is dropped.
std::string cutAnsi(const std::string& text, std::size_t bytes) {
    std::string out;
    std::size_t used = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::string ch = text.substr(i, len);
        const std::size_t w = runtime::sjisByteLength(ch);
        if (used + w > bytes) break;
        out += ch;
        used += w;
        i += len;
    }
    return out;
}

// Boxes run clockwise: 1 to 4 along the top row, 5 and 6 down the right column, 7 to 10 back along
// the bottom row, 11 and 12 up the left column; box must be 1..12 because it indexes the table
// directly.
BoxCell boxCell(int box) {
    static constexpr BoxCell kCells[12] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2},
                                           {3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}};
    return kCells[box - 1];
}

// Box 1 at the top-left holds branch 6 and each later box holds the next branch, so box 8 in the
// bottom row holds branch 1.
int boxBranch(int box) { return sibi::cyc(box + 5, 12); }

// Rows are 9 units plus 3 pixels apart, matching the frame DrawPalaceBox draws down to y + 9C + 3.
// Example C = 12, box 5 at (3, 1): x = trunc(414 + 6) = 420, y = trunc(108 + 2) + 3 = 113.
QPoint TForm1::boxCorner(int box, int C) {
    const BoxCell cell = boxCell(box);
    return {static_cast<int>(astro::Trunc(cell.column * C * 11.5 + 6)),
            static_cast<int>(astro::Trunc(cell.row * C * 9.0 + 2)) + 3 * cell.row};
}

// The buttons are made in strip order before layoutButtons places them, and FormCreate comes last,
// once every widget exists.
TForm1::TForm1() : EasternFrame("Form1") {
    SetCaption(kCaption);
    platform::setApplicationTitle(kApplicationTitle);
    ReadsFirstRecordOnly = true;
    NatalmemrWholeNumber = true;
    factorTextRule = eastern::FactorTextRule::FixedFace;
    PageRightStrip = kButtonStrip;
    MainMenu1->hide();

    auto button = [this](platform::Button*& b, const char* name, const char* caption, void (TForm1::*handler)()) {
        b = platform::make<platform::Button>(this, name, platform::qs(caption));
        on(b, &QPushButton::clicked, [this, handler] { (this->*handler)(); });
    };
    button(Button1, "Button1", "出　生", &TForm1::Button1Click);
    button(Button5, "Button5", "流月＋", &TForm1::Button5Click);
    button(Button4, "Button4", "流月－", &TForm1::Button4Click);
    button(Button3, "Button3", "印刷", &TForm1::Button3Click);
    button(Button7, "Button7", "文字色", &TForm1::Button7Click);
    button(Button8, "Button8", "背景色", &TForm1::Button8Click);
    button(Button2, "Button2", "設定記憶", &TForm1::Button2Click);
    StaticText157 = platform::make<QLabel>(this, "StaticText157", platform::qs("Volarin      QN    紫微斗数"));
    StaticText157->setAlignment(Qt::AlignCenter);
    StaticText157->setWordWrap(true);
    StaticText157->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The label is no button, so a click on it reaches StaticText157Click only through
    // eventFilter.
    StaticText157->installEventFilter(this);
    button(Button6, "Button6", "終了", &TForm1::Button6Click);

    DisplayYear = platform::Now().year;
    SetClientSize(624, 433);
    layoutButtons();
    FormCreate();
}

std::string TForm1::coloursPath() const { return tavoBaseSettei.SYSTEMDAT + kColoursFile; }

void TForm1::ProgramStartUp() {
    // 1. The tables, with I/O errors reported: the rest of the start-up is
    // skipped then.
    TablesRead = false;
    SolarTerms = eastern::readSolarTermTable(tavoBaseSettei.SYSTEMDAT + "sichuJD.dat");
    LunarTable = eastern::readLunarMonthTable(tavoBaseSettei.SYSTEMDAT + "KTSsmq%b.dat");
    TablesRead = true;
    // 2. The colours, black on white without the file.
    runtime::SettingsFileRead read;
    const SibiColours c = readSibiColours(coloursPath(), &read);
    runtime::DamagedFileWording wording;
    // A file that gave some non-default colour adds the wording that usable values were kept; a
    // file giving black on white adds nothing.
    if (c != SibiColours{}) wording.values = "使える値のほかは初期値で始め";
    wording.when = "「設定記憶」で書き込むとき";
    platform::tellSettingsRead(coloursFile_, coloursPath(), read, wording);
    TextColour = c.text;
    BackColour = c.background;
    // 3.
    DisplayYear = platform::Now().year;
    PageFontName = "ＭＳ ゴシック";
}

void TForm1::CRTOut() {
    // The chart is only computed when the tables were read; otherwise it is a default chart, the
    // same kind ComputeZiWeiChart returns before it sets valid.
    SubjectDayNumber = astro::DYDTtoJuliandays(DataDate, DataTime, ddu, 0);
    if (TablesRead)
        Chart = sibi::ComputeZiWeiChart(DataLon, SubjectDayNumber, DataSex, DisplayYear, LunarTable);
    else
        Chart = sibi::ZiWeiChart{};
    CRTOutM();
}

void TForm1::text(const std::string& s, double x, double y, double right) {
    TextOutScreenOrPrinter(s, TextColour, x, y, 1.0, {right, 0});
}

void TForm1::line(int x1, int y1, int x2, int y2) {
    LineScreenOrPrinter(TextColour, platform::PenStyle::Solid, eastern::PenMode::Copy, x1, y1, x2, y2);
}

platform::Canvas& TForm1::SetUpZiWeiPage() {
    // The page rule of the unit is our own: set the page up, then the unit.
    platform::Canvas& c = SetUpPage(eastern::kFourPillarsPage, BackColour);
    int W = PageWidth, H = PageHeight;
    // On paper the height is taken as the width over 1.4, and the unit fits 53 by 40 units with a
    // margin of 2.5 units. On screen it fits 46 by 36 units: a 546 by 433 page gives min(536/46,
    // 418/36) = 11. The unit never falls below 1.
    if (Printing) {
        H = static_cast<int>(astro::Trunc(W / 1.4));
        Unit = std::max(1, std::min(W / 53, H / 40));
        PrintMargin = static_cast<int>(astro::Trunc(2.5 * Unit));
    } else {
        Unit = std::max(1, std::min((W - 10) / 46, (H - 15) / 36));
        PrintMargin = 0;
    }
    const int C = Unit;
    c.Font.Name = "ＭＳ ゴシック";
    c.Font.Height = Printing ? C : -C;
    c.Brush.Style = platform::BrushStyle::Clear;
    return c;
}

void TForm1::CRTOutM() {
    SetUpZiWeiPage();
    const int C = Unit;

    // Without a valid chart the boxes are skipped and the centre block shows kOutsideTableLine.
    const bool chart = Chart.valid;
    if (chart)
        for (int box = 1; box <= 12; ++box) {
            const QPoint p = boxCorner(box, C);
            DrawPalaceBox(boxBranch(box), p.x(), p.y());
        }

    // The centre block, its texts cut half a unit before the right column's
    // boxes.
    const double centreRight = boxCorner(5, C).x() - C / 2.0;
    const auto centre = [&](const std::string& s, double x, double y) { text(s, x, y, centreRight); };
    centre(DataName, 15 * C, 12 * C);
    double y, mo, d, h, mi, s, date, time;
    astro::JuliandaystoDYDT(SubjectDayNumber, ddu, 0, y, mo, d, h, mi, s, date, time);
    centre("A.D." + num(y, "0") + "年" + num(mo, "0") + "月" + num(d, "0") + "日" + num(h, "0") + "時" + num(mi, "0") +
               "分 LT=(" + tavoBaseSettei.DTIMENAME + ")",
           15 * C, 14 * C);
    if (chart) {
        centre("旧暦" + std::to_string(Chart.lunarYear) + "年" + (Chart.leap ? "閏" : "") +
                 std::to_string(Chart.lunarMonth) + "月" + std::to_string(Chart.lunarDay) + "日" +
                 eastern::kBranchNames[static_cast<std::size_t>(Chart.hour - 1)] + "の刻",
             15 * C, 15 * C);
    } else {
        centre(kOutsideTableLine, 15 * C, 15 * C);
    }
    centre("出生地", 15 * C, 17 * C);
    centre(DataPlace, 19 * C, astro::Trunc(17.1 * C));
    // Folds the longitude into -180..180, while E or W follows the raw value: 200 gives
    // floor(380.00001 / 360) = 1 and lon = -160, shown as W160.00.
    const double lon = DataLon - 360 * std::floor((DataLon + 180.00001) / 360);
    centre(std::string(DataLat >= 0 ? "N" : "S") + num(DataLat, "00.00") + "  " +
             (DataLon >= 0 && DataLon < 180 ? "E" : "W") + num(std::fabs(lon), "00.00"),
         19 * C, 18 * C);
    if (chart)
        centre(std::string(eastern::kStemNames[static_cast<std::size_t>(Chart.yearStem - 1)]) +
                 eastern::kBranchNames[static_cast<std::size_t>(Chart.yearBranch - 1)] + "年 " +
                 std::to_string(Chart.bureau) + "局　流年斗君＝" +
                 eastern::kBranchNames[static_cast<std::size_t>(Chart.monthRuler - 1)],
             15 * C, 20 * C);
    // The program line ends 0.3 units above the top rule of the bottom row of
    // boxes, on paper as on the screen.
    const int bottomRow = boxCorner(8, C).y() - 1;
    text(std::string("ＶolarinＱＮ 紫微斗数 ") + kVersion, 20 * C, bottomRow - astro::Trunc(1.3 * C), centreRight);
    FinishPage();
}

// b is a branch 1..12 that indexes the chart's per-branch arrays directly; the text starts half a
// unit inside the left rule.
void TForm1::DrawPalaceBox(int b, int x, int y) {
    const int C = Unit;
    const auto bi = static_cast<std::size_t>(b);
    const int X1 = static_cast<int>(astro::Trunc(x + 1 + C / 2.0));
    // Every text of the box is cut at its right rule.
    const int right = static_cast<int>(astro::Trunc(x + 11.5 * C));
    const auto boxText = [&](const std::string& s, double tx, double ty) { text(s, tx, ty, right - 1); };
    // 1. The palace, its stem and branch.
    boxText(std::string("■") + sibi::kPalaceNames[static_cast<std::size_t>(Chart.palaceOf[bi])] + "宮" + "■　　" +
             eastern::kStemNames[static_cast<std::size_t>(Chart.stemOf[bi] - 1)] + eastern::kBranchNames[bi - 1],
         x + 1, y + 1);
    // 2. Ten stars in two columns.
    const std::vector<std::string>& list = Chart.starList[bi];
    // At most ten entries show, five in each column.
    for (std::size_t i = 0; i < list.size() && i < 10; ++i) {
        const double col = i < 5 ? X1 : astro::Trunc(X1 + 5.5 * C);
        boxText(cutAnsi(list[i], 12), col, y + C + 2 + static_cast<int>(i % 5) * C);
    }
    // 3. The minor-period years.
    const int A = Chart.minorAge[bi];
    const int ly = Chart.lunarYear;
    // Four years, twelve apart, from lunarYear + minorAge - 1: lunarYear 1980 with minorAge 5
    // gives 1984 1996 2008 2020.
    boxText(num(ly + A - 1, "0000") + " " + num(ly + A - 1 + 12, "0000") + " " + num(ly + A - 1 + 24, "0000") + " " +
             num(ly + A - 1 + 36, "0000"),
         X1, y + 6 * C + 2);
    // 4. The ten-year period.
    const int S = Chart.decadeStart[bi];
    boxText(
        num(ly + S - 1, "0000") + "-" + num(ly + S + 9, "0000") + " " + std::to_string(S) + "-" + std::to_string(S + 9),
        X1, y + 7 * C + 2);
    // 5. The display year's month and yearly stars.
    boxText(std::to_string(DisplayYear) + "/" + std::to_string(Chart.monthOf[bi]) + " " + Chart.yearlyText[bi], X1,
         y + 8 * C + 2);
    // 6. The frame and its rules.
    for (int yy : {y - 1, y, y + C + 1, y + 6 * C + 2, y + 7 * C + 2, y + 8 * C + 2, y + 9 * C + 3, y + 9 * C + 2})
        line(x, yy, right, yy);
    for (int xx : {x, x - 1, right, right - 1}) line(xx, y, xx, y + 9 * C + 3);
}

void TForm1::Button1Click() {
    const dialogs::NatalDataRecord r = dialogs::CoisNatalData(true);
    platform::setCurrentFolder(ProgramDir);
    if (r.Dcan == 1) {
        takeSubject(r);
        CRTOut();
    }
    CRTOut();
}

void TForm1::Button5Click() {
    ++DisplayYear;
    CRTOut();
}

void TForm1::Button4Click() {
    --DisplayYear;
    CRTOut();
}

void TForm1::Button3Click() { Print1Click(); }

void TForm1::Button7Click() {
    if (const auto colour = platform::dialogs().colour(TextColour)) TextColour = *colour;
    CRTOut();
}

void TForm1::Button8Click() {
    if (const auto colour = platform::dialogs().colour(BackColour)) BackColour = *colour;
    CRTOut();
}

void TForm1::Button2Click() {
    // The file on disk is judged with readSibiColours itself before anything is written over it.
    if (!platform::readyToWriteSettings(coloursFile_, coloursPath(), runtime::judgeBy(readSibiColours))) return;
    try {
        writeSibiColours(coloursPath(), {TextColour, BackColour});
    } catch (const std::exception&) {
    }
}

void TForm1::StaticText157Click() { VersionBox(std::string("         紫微斗数 ") + kVersion); }

void TForm1::Button6Click() { Exit1Click(); }

// Seven buttons 28 pixels high every 34 pixels from y = 8, then the 64-pixel label at 8 + 7 × 34 =
// 246 and Button6 at 318, each 70 wide in the 78-pixel strip.
void TForm1::layoutButtons() {
    if (!Button1) return;
    const int x = width() - kButtonStrip + 4, w = kButtonStrip - 8;
    int y = 8;
    for (platform::Button* b : {Button1, Button5, Button4, Button3, Button7, Button8, Button2}) {
        b->setGeometry(x, y, w, 28);
        y += 34;
    }
    StaticText157->setGeometry(x, y, w, 64);
    Button6->setGeometry(x, y + 72, w, 28);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    // Resizing redraws the current results without recomputing.
    platform::Form::resizeEvent(event);
    layoutButtons();
    // Nothing is drawn while printing, without Image1, or while ProgramDir is empty.
    if (Image1 && !Printing && ProgramDir.size()) platform::guarded([this] { CRTOutM(); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StaticText157 && event->type() == QEvent::MouseButtonRelease) {
        platform::guarded([this] { StaticText157Click(); });
        return true;
    }
    return EasternFrame::eventFilter(watched, event);
}

}  // namespace KEB32sibi1
