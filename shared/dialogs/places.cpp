/*
 * Loads Shift JIS place lists into NatPoData and lets the user pick a place from them, type
 * coordinates or click the map. A line holds longitude, latitude, name and remark; a remark with
 * kLinkMark makes the row a link whose remark is the stem of a sub-list, so natpointdatafilename
 * and natpointdatafileDepth track the open lists and natpointdatafileDepthnumber the row left at
 * each level. NatPoDataRead refills NatPoData and redraws the open window through openList; row 0
 * is the back row, so row k shows NatPoData[k - 1]. Every choice fills NatdataTemp and closes the
 * window, and CoisNatPoData returns it.
 */
#include "places.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

#include "dialog_controls.h"
#include "natalfiles.h"
#include "placemap.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "shared/astro/geoplace.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"

// Default symbol visibility for the extern "C" data below, keeping it reachable by name from
// outside the library.
#define KEB32_EXPORTED_DATA __attribute__((visibility("default")))

namespace dialogs {

using platform::Button;
using platform::make;
using platform::qs;
using platform::ss;

namespace {

// Double quotes among this many leading bytes of a line count as blanks.
constexpr std::size_t kQuotedPrefix = 101;
// The four characters that mark a sub-list link in a remark.
constexpr std::string_view kLinkMark = "p\\na";
// Blanks a row puts after a name at most.
constexpr int kMostBlanks = 22;
// Stem of the root list.
constexpr const char* kRootStem = "NATALPO";

// Any byte up to the space, control characters included, counts as a blank at either end.
std::string trimBlanks(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return std::string(s.substr(b, e - b));
}

// Pads to two digits: 5 gives "05".
std::string twoDigits(std::int64_t n) {
    std::string s = runtime::IntToStr(n);
    return n < 10 ? "0" + s : s;
}

// Formats one integer through a printf format; snprintf cuts anything past the 32-byte buffer.
std::string printed(const char* format, long long n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

// A fraction of a minute this close below a whole minute counts as that
// minute: the binary form of a decimal coordinate falls a hair short of it
// (35.05 - 35 is 0.0499999..., which would show as 2 minutes, not 3).
constexpr double kMinuteTolerance = 1e-7;

// Whole degrees and whole minutes of |value|.
void degreesMinutes(double value, std::int64_t& degrees, std::int64_t& minutes) {
    // The sign is dropped here; callers add S, W or a minus themselves.
    double a = value < 0 ? -value : value;
    degrees = astro::Trunc(a);
    // 35.05 gives 35 degrees and 0.0499999... × 60 = 2.99999..., which the tolerance lifts to 3
    // minutes.
    minutes = astro::Trunc((a - astro::Int(a)) * 60 + kMinuteTolerance);
    // A fraction that the tolerance lifts to 60 minutes carries into the degrees: 10.99999999999
    // gives 11 degrees 0 minutes.
    if (minutes >= 60) {
        ++degrees;
        minutes -= 60;
    }
}

// A coordinate text (trimmed) as a number; false for a text that is none.
bool readCoordinate(const std::string& text, double& value) {
    // StrToFloat throws EConvertError for text that is no number; an empty text is refused before
    // the call.
    if (text.empty()) return false;
    try {
        value = runtime::StrToFloat(text);
        return true;
    } catch (const runtime::EConvertError&) {
        return false;
    }
}

// Runs a handler; an error raised in it goes to the run time's error box
// and the window stays open.
// The place list while it is open.
TForm97* openList = nullptr;

}  // namespace

// The line must hold at least three commas. Quotes in its first 101 bytes become blanks, so quoted
// fields read as bare ones. The fields are longitude, latitude, name and remark, and anything
// after a fourth comma is ignored: "151.2 ,-33.87,A,B" gives 151.2, -33.87, A and B. A line
// missing a field gives nullopt. A coordinate that is no number gives nullopt when why is null, or
// the place with why set for the caller to report.
std::optional<NatPoDataRecord> parsePlaceLine(std::string_view sjisLine, std::string* why) {
    std::string s(sjisLine);
    if (std::count(s.begin(), s.end(), ',') < 3) return std::nullopt;
    for (std::size_t i = 0; i < s.size() && i < kQuotedPrefix; ++i) {
        if (s[i] == '"') s[i] = ' ';
    }
    std::size_t p = s.find_first_not_of(' ');
    if (p == std::string::npos) return std::nullopt;
    // The longitude ends at the first comma or blank after its leading blanks.
    std::size_t q = s.find_first_of(", ", p);
    if (q == std::string::npos) return std::nullopt;
    std::string lon = s.substr(p, q - p);
    // A longitude ended by a blank may have its comma after the blanks
    // ("151.2 ,-33.87"); one ended by its comma has none to pass over, and
    // a comma there ends an empty latitude ("139.5,,name").
    const bool endedByBlank = s[q] == ' ';
    p = q + 1;
    while (p < s.size() && s[p] == ' ') ++p;
    if (endedByBlank && p < s.size() && s[p] == ',') ++p;
    q = s.find(',', p);
    if (q == std::string::npos) return std::nullopt;
    std::string lat = s.substr(p, q - p);
    p = q + 1;
    q = s.find(',', p);
    if (q == std::string::npos) return std::nullopt;
    std::string name = s.substr(p, q - p);
    p = q + 1;
    q = s.find(',', p);
    std::string remark = s.substr(p, q == std::string::npos ? std::string::npos : q - p);

    NatPoDataRecord place;
    // Converted from Shift JIS before trimming, so the blanks trimmed are those of the UTF-8 text.
    place.Dnat = trimBlanks(runtime::sjisToUtf8(name));
    place.Dnay = trimBlanks(runtime::sjisToUtf8(remark));
    const std::string lonText = trimBlanks(runtime::sjisToUtf8(lon)), latText = trimBlanks(runtime::sjisToUtf8(lat));
    std::string problem;
    if (isSubListLink(place)) {
        // A link's coordinates are never used: it is a link whatever they
        // hold ("-,-,北海道,p\natjp01"); a row with coordinates shows them
        // where they are a place on the globe, else 0.
        place.Dnat = "[" + place.Dnat + "]";
        if (!readCoordinate(lonText, place.Dlon) || !readCoordinate(latText, place.Dlat) ||
            !refusedPlaceReason(place.Dlon, place.Dlat, lonText, latText).empty()) {
            place.Dlon = 0;
            place.Dlat = 0;
        }
    } else if (!readCoordinate(lonText, place.Dlon)) {
        // A coordinate that is no number (empty, "nan", "inf", "1e400")
        // makes the line damaged, never a place at 0.
        problem = unreadableRecord(0, {}, "経度", lonText).why;
    } else if (!readCoordinate(latText, place.Dlat)) {
        problem = unreadableRecord(0, {}, "緯度", latText).why;
    }
    if (why) *why = problem;
    // Without why, a damaged line is dropped; with why, the place comes back with the reason and
    // the caller decides.
    if (!problem.empty() && !why) return std::nullopt;
    return place;
}

bool isSubListLink(const NatPoDataRecord& place) { return place.Dnay.find(kLinkMark) != std::string::npos; }

// SYSTEMDAT + stem + "." + LANGUAGES when that file exists, otherwise SYSTEMDAT + stem + ".dat".
std::string placeFileName(const astro::UtavoBaseSettei& settings, const std::string& stem) {
    std::string withLanguage = settings.SYSTEMDAT + stem + "." + settings.LANGUAGES;
    if (runtime::fileExists(withLanguage)) return withLanguage;
    return settings.SYSTEMDAT + stem + ".dat";
}

std::string placeRowText(const NatPoDataRecord& place, int widestName, bool withData, bool decimal) {
    if (!withData) return place.Dnat;
    // Name widths are counted in Shift JIS bytes, so a full-width character counts as two.
    int length = static_cast<int>(runtime::sjisByteLength(place.Dnat));
    std::string row =
        place.Dnat + std::string(static_cast<std::size_t>(std::clamp(widestName - length, 0, kMostBlanks)), ' ');
    const char* ns = place.Dlat < 0 ? "S" : "N";
    const char* ew = place.Dlon < 0 ? "W" : "E";
    if (decimal) {
        double lat = place.Dlat < 0 ? -place.Dlat : place.Dlat;
        double lon = place.Dlon < 0 ? -place.Dlon : place.Dlon;
        // Adding 100.00001 to the latitude and 1000.00001 to the longitude gives every value the
        // same count of integer digits and enough decimals, so a fixed slice of the text is
        // zero-padded: 5.5 becomes 105.50001.
        row += ns + astro::copys(runtime::FloatToStr(lat + 100.00001), 2, 6) + " " + ew +
               astro::copys(runtime::FloatToStr(lon + 1000.00001), 2, 7) + " ";
    } else {
        std::int64_t d = 0, m = 0;
        degreesMinutes(place.Dlat, d, m);
        // Otherwise degrees and minutes, with the hemisphere letter in front: 35.05 north shows as
        // N35ﾟ 3'.
        row += ns + printed("%2lld", d) + "ﾟ" + printed("%2llu", m) + "' ";
        degreesMinutes(place.Dlon, d, m);
        row += ew + printed("%3lld", d) + "ﾟ" + printed("%2llu", m) + "' ";
    }
    return row + place.Dnay;
}

// Empty when both coordinates are usable; otherwise the text of the first refusal, with the
// latitude checked before the longitude.
std::string placeProblem(double longitude, double latitude) {
    // NaN is no usable number and is refused too.
    if (!astro::UsableLatitude(latitude))
        return "緯度 " + runtime::FloatToStr(latitude) +
               " の場所は計算できません。緯度は -90（南極）から 90（北極）までの数です。";
    if (!astro::UsableLongitude(longitude))
        return "経度 " + runtime::FloatToStr(longitude) +
               " の場所は計算できません。経度は -180（西経180度）から 180（東経180度）までの数です。";
    return {};
}

std::string coordinateText(double value, bool decimal) {
    if (decimal) return runtime::FloatToStr(value);
    std::int64_t d = 0, m = 0;
    degreesMinutes(value, d, m);
    // -35.05 gives "-35ﾟ03'"; the minus is added here because degreesMinutes works on the absolute
    // value.
    return (value < 0 ? "-" : "") + runtime::IntToStr(d) + "ﾟ" + twoDigits(m) + "'";
}

namespace KEB32tavocommD1 {

// The rows of the list last read, valid up to maxnPointnumber.
runtime::FirstUseArray<NatPoDataRecord, placeListSize> NatPoData;
// The stem of the list at each depth, with the root list at depth 0.
std::array<std::string, placeListDepth + 1> natpointdatafilename = {kRootStem};
NatPoDataRecord NatdataTemp;
astro::UtavoBaseSettei tavoSetteiD;
astro::CaptionTable LanguageDataStr;
std::string CurrentDir;
std::string CurrentDirP;
std::string FormCaption;
extern "C" {
// Count of places in NatPoData from the last list read.
KEB32_EXPORTED_DATA std::int32_t maxnPointnumber = 0;
// Depth of the list shown; 0 is the root.
KEB32_EXPORTED_DATA std::int32_t natpointdatafileDepth = 0;
// Row chosen at each depth, selected again when the user comes back to that level.
KEB32_EXPORTED_DATA std::int32_t natpointdatafileDepthnumber[placeListDepth + 1] = {};
// 0 shows names only; otherwise the rows carry coordinates and remark.
KEB32_EXPORTED_DATA std::uint8_t NatPoDataViewType = 0;
// Nonzero shows coordinates as decimal degrees, 0 as degrees and minutes.
KEB32_EXPORTED_DATA std::uint8_t CheckSyousu = 1;
KEB32_EXPORTED_DATA std::uint8_t NatPoFileViewType = 0;
}

// Reads a typed coordinate: an optional first letter S, W or - for negative, or N, E or + for
// positive, then degrees made of digits and points, one separator byte skipped, then minutes. The
// text goes to Shift JIS first, where the ﾟ mark that coordinateText writes is one byte, so
// "35ﾟ03'" gives 35 + 3 / 60 = 35.05 and "S35.5" gives -35.5. A text without degrees, or one worth
// exactly 0, returns false.
bool chachstr60(const std::string& text, double& value) {
    const std::string s = runtime::utf8ToSjisLossy(text);
    auto digitOrPoint = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    std::size_t p = 0;
    double sign = 1;
    if (!s.empty()) {
        char c = s[0];
        if (c == 's' || c == 'S' || c == '-' || c == 'W' || c == 'w') {
            sign = -1;
            ++p;
        } else if (c == 'n' || c == 'N' || c == '+' || c == 'E' || c == 'e') {
            ++p;
        }
    }
    std::size_t start = p;
    while (p < s.size() && digitOrPoint(s[p])) ++p;
    if (p == start) {
        value = 0;
        return false;
    }
    std::string degrees = s.substr(start, p - start);
    ++p;  // the separator, whatever it is
    std::string minutes;
    if (p < s.size()) {
        std::size_t m = p + 1;
        while (m < s.size() && digitOrPoint(s[m])) ++m;
        minutes = s.substr(p, m - p);
    }
    double deg = astro::StringToFloatN(degrees);
    double min = minutes.empty() ? 0 : astro::StringToFloatN(runtime::sjisToUtf8(minutes));
    value = sign * (deg + min / 60);
    return value != 0;
}

void NatPoDataRead() {
    // Depth is clamped so that a stray value never indexes outside natpointdatafilename.
    int depth = std::clamp(natpointdatafileDepth, 0, placeListDepth);
    const std::string& stem = natpointdatafilename[static_cast<std::size_t>(depth)];
    std::string path = placeFileName(tavoSetteiD, stem);
    runtime::setCurrentFolder(CurrentDir);
    if (runtime::fileExists(path)) {
        std::vector<std::string> lines = runtime::readSjisLines(path);
        // The count resets only when the file exists: a missing file leaves the rows of the list
        // read before.
        maxnPointnumber = 0;
        std::vector<RefusedPlace> refused;  // damaged lines, left out
        for (std::size_t index = 0; index < lines.size(); ++index) {
            // Lines past placeListSize places are not read.
            if (maxnPointnumber >= placeListSize) break;
            std::string unreadable;
            const std::optional<NatPoDataRecord> place = parsePlaceLine(lines[index], &unreadable);
            // A line without enough fields is skipped without a report.
            if (!place) continue;
            if (!unreadable.empty()) {
                // Line numbers count from 1 for the message.
                refused.push_back({static_cast<int>(index) + 1, place->Dnat, std::move(unreadable), true});
                continue;
            }
            // A readable place outside the usable range is left out too, with refusedPlaceReason's
            // text.
            if (std::string why = refusedPlaceReason(place->Dlon, place->Dlat, runtime::FloatToStr(place->Dlon),
                                                     runtime::FloatToStr(place->Dlat));
                !why.empty()) {
                refused.push_back({static_cast<int>(index) + 1, place->Dnat, std::move(why)});
                continue;
            }
            NatPoData[static_cast<std::size_t>(maxnPointnumber++)] = *place;
        }
        // All refused lines of a file go into one message.
        if (!refused.empty()) platform::ShowMessage(refusedPlacesMessage(path, refused));
    } else {
        // The missing path is shown with caption 164 after it.
        platform::ShowMessage(tavoSetteiD.SYSTEMDAT + stem + LanguageDataStr[164]);
    }
    if (openList) openList->showRows();
    runtime::setCurrentFolder(CurrentDir);
}

}  // namespace KEB32tavocommD1

namespace {
namespace D1 = KEB32tavocommD1;

constexpr int kClientWidth = 692;
constexpr int kClientHeight = 480;
constexpr int kPanelHeight = 60;

}  // namespace

// The list fills the window above a bottom panel of boxes and buttons; widgets marked
// rightAnchored keep their design x, and resizeEvent moves them as the width changes.
TForm97::TForm97() : Form("Form97") {
    setSizeGripEnabled(true);
    setMinimumSize(640, 300);
    SetClientSize(kClientWidth, kClientHeight);
    setFont(platform::uiFont("ＭＳ ゴシック", -12));

    ListBox1 = make<platform::ListBox>(this, "ListBox1");
    ListBox1->Font.Name = "ＭＳ ゴシック";
    ListBox1->SetItemHeight(16);
    panel_ = make<QWidget>(this, "Panel1");

    auto label = [this](const char* name, const char* text, int x, int y, int w) {
        return labelAt(panel_, name, text, x, y, w);
    };
    auto edit = [this](const char* name, int x, int y, int w) { return editAt(panel_, name, x, y, w); };
    auto button = [this](const char* name, const char* text, int x, int y) {
        auto* b = make<Button>(panel_, name, qs(text));
        b->setGeometry(x, y, 80, 24);
        return b;
    };
    Label1 = label("Label1", "緯度", 100, 5, 34);
    Edit1 = edit("Edit1", 134, 5, 96);
    Label2 = label("Label2", "経度", 236, 5, 34);
    Edit2 = edit("Edit2", 270, 5, 96);
    Label3 = label("Label3", "地名", 372, 5, 34);
    Edit3 = edit("Edit3", 406, 5, 112);
    Label4 = label("Label4", "備考", 372, 32, 34);
    Edit4 = edit("Edit4", 406, 32, 112);
    Label5 = label("Label5", "(-SW)00.000'", 4, 32, 96);
    Button5 = button("Button5", "小数表示", 4, 4);
    Button4 = button("Button4", "データ表示", 524, 4);
    Button3 = button("Button3", "マップ入力", 608, 4);
    Button2 = button("Button2", "中　止", 524, 31);
    Button1 = button("Button1", "決　定", 608, 31);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Edit1, Label2, Edit2, Label3, Edit3, Label4, Edit4,
                                                      Button4, Button3, Button2, Button1}) {
        w->setProperty("rightAnchored", true);
        w->setProperty("designX", w->x());
    }

    ListBox1->OnClick = [this] { ListBox1Click(); };
    ListBox1->OnDblClick = [this] { ListBox1DblClick(); };
    ListBox1->OnKeyDown = [this](QKeyEvent& key) { ListBox1KeyDown(key); };
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    openList = this;
    // Lays out the list and panel for the first size; a null event tells resizeEvent that this is
    // not a real resize.
    resizeEvent(nullptr);
}

TForm97::~TForm97() {
    if (openList == this) openList = nullptr;
}

void TForm97::resizeEvent(QResizeEvent* event) {
    if (event) Form::resizeEvent(event);
    const int w = width();
    const int h = height();
    ListBox1->setGeometry(0, 0, w, h - kPanelHeight);
    panel_->setGeometry(0, h - kPanelHeight, w, kPanelHeight);
    for (QObject* child : panel_->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->property("rightAnchored").toBool()) {
            // A widget follows the right edge: at width 792, one designed at x 524 moves to 624.
            widget->move(widget->property("designX").toInt() + w - kClientWidth, widget->y());
        }
    }
    layoutColumns();
}

void TForm97::Form97SetCaption2() {
    const astro::CaptionTable& c = D1::LanguageDataStr;
    Button1->setText(qs(c[4]));
    Button2->setText(qs(c[2]));
}

void TForm97::Form97SetCaption() {
    const astro::CaptionTable& c = D1::LanguageDataStr;
    Label1->setText(qs(c[150]));
    Label2->setText(qs(c[151]));
    Label3->setText(qs(c[152]));
    Label4->setText(qs(c[153]));
    Button3->setText(qs(c[154]));
    Button4->setText(qs(c[155]));
    // Caption 156 while decimal, 160 for degrees and minutes.
    Button5->setText(qs(c[D1::CheckSyousu ? 156 : 160]));
}

void TForm97::showRows() {
    const astro::CaptionTable& c = D1::LanguageDataStr;
    const int count = std::clamp(D1::maxnPointnumber, 0, placeListSize);
    // The name column is at least 4 bytes wide.
    int widest = 4;
    for (int k = 0; k < count; ++k) {
        widest = std::max(widest,
                          static_cast<int>(runtime::sjisByteLength(D1::NatPoData[static_cast<std::size_t>(k)].Dnat)));
    }
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(count) + 1);
    // Row 0 is the back row: blank at the root, caption 163 below it.
    rows.push_back(D1::natpointdatafileDepth == 0 ? std::string("  ") : c[163]);
    for (int k = 0; k < count; ++k) {
        rows.push_back(placeRowText(D1::NatPoData[static_cast<std::size_t>(k)], widest, D1::NatPoDataViewType != 0,
                                    D1::CheckSyousu != 0));
    }
    ListBox1->SetItems(rows);
    layoutColumns();
}

// In the name view rows flow into columns: 50 places at 20 rows a column give Int(50 / 20 + 1) = 3
// columns; the data view passes 0 instead.
void TForm97::layoutColumns() {
    // Before the window is shown the list has no size of its own yet: the
    // show event comes back here.
    if (!isVisible()) return;
    const int count = std::clamp(D1::maxnPointnumber, 0, placeListSize);
    if (count <= 0) return;
    // Both sizes are held at 1 or more, so an empty list box never divides by zero.
    int rowsPerColumn = std::max(1, ListBox1->ClientHeight() / std::max(1, ListBox1->ItemHeight()));
    int columns = static_cast<int>(astro::Int(static_cast<double>(count) / rowsPerColumn + 1));
    ListBox1->SetColumns(D1::NatPoDataViewType ? 0 : columns);
}

void TForm97::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    layoutColumns();
}

void TForm97::clearBoxes() {
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
}

void TForm97::goBack() {
    // Never goes above the root; at depth 0 this rereads the root list.
    D1::natpointdatafileDepth = std::max(D1::natpointdatafileDepth - 1, 0);
    D1::NatPoDataRead();
    int row = D1::natpointdatafileDepthnumber[D1::natpointdatafileDepth];
    // The row remembered for the level reached is selected again when the list still has it.
    if (row >= 0 && row < ListBox1->Count()) ListBox1->SetItemIndex(row);
}

void TForm97::openSubList(int row) {
    // Links below the deepest level are not followed.
    if (D1::natpointdatafileDepth >= placeListDepth) return;
    const NatPoDataRecord& link = D1::NatPoData[static_cast<std::size_t>(row - 1)];
    // The link's row is kept so that going back selects it again; the whole remark becomes the
    // stem of the list read next.
    D1::natpointdatafileDepthnumber[D1::natpointdatafileDepth] = row;
    ++D1::natpointdatafileDepth;
    D1::natpointdatafilename[static_cast<std::size_t>(D1::natpointdatafileDepth)] = link.Dnay;
    D1::NatPoDataRead();
}

void TForm97::choose(int row) {
    // The chosen place is copied with Dcan set; Close ends the window's loop so CoisNatPoData
    // returns it.
    D1::NatdataTemp = D1::NatPoData[static_cast<std::size_t>(row - 1)];
    D1::NatdataTemp.Dcan = true;
    Close();
}

void TForm97::ListBox1Click() {
    // The boxes are cleared first, so a back row or a link leaves them empty.
    clearBoxes();
    const int row = ListBox1->ItemIndex();
    // An unselected row (-1) or one past the list does nothing.
    if (row < 0 || row > D1::maxnPointnumber) return;
    if (row == 0) {
        goBack();
        return;
    }
    const NatPoDataRecord& place = D1::NatPoData[static_cast<std::size_t>(row - 1)];
    // A single click already follows a link.
    if (isSubListLink(place)) {
        openSubList(row);
        return;
    }
    const bool decimal = D1::CheckSyousu != 0;
    Edit1->setText(qs(coordinateText(place.Dlat, decimal)));
    Edit2->setText(qs(coordinateText(place.Dlon, decimal)));
    Edit3->setText(qs(place.Dnat));
    Edit4->setText(qs(place.Dnay));
}

void TForm97::ListBox1DblClick() {
    const int row = ListBox1->ItemIndex();
    // A double click never goes back; on a link it warns with caption 159 instead of choosing.
    if (row <= 0 || row > D1::maxnPointnumber) return;
    if (isSubListLink(D1::NatPoData[static_cast<std::size_t>(row - 1)])) {
        platform::WarningBox(D1::LanguageDataStr[159]);
        return;
    }
    choose(row);
}

void TForm97::ListBox1KeyDown(QKeyEvent& key) {
    const int row = ListBox1->ItemIndex();
    // Backspace goes back from any row, remembering the row it left at this level.
    if (key.key() == Qt::Key_Backspace) {
        D1::natpointdatafileDepthnumber[D1::natpointdatafileDepth] = row;
        goBack();
    } else if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        if (row < 0 || row > D1::maxnPointnumber) return;  // no row selected: nothing
        // Enter does what a click does for row 0 and for links, and chooses any other row as a
        // double click would.
        D1::natpointdatafileDepthnumber[D1::natpointdatafileDepth] = row;
        if (row == 0) {
            goBack();
        } else if (isSubListLink(D1::NatPoData[static_cast<std::size_t>(row - 1)])) {
            openSubList(row);
        } else {
            choose(row);
        }
    }
}

void TForm97::Button1Click() {
    std::string latText = trimBlanks(ss(Edit1->text()));
    std::string lonText = trimBlanks(ss(Edit2->text()));
    double lat = 0, lon = 0;
    // Edit1 is the latitude and Edit2 the longitude; a box worth exactly 0 counts as unread and is
    // refused.
    bool latRead = D1::chachstr60(latText, lat);
    bool lonRead = D1::chachstr60(lonText, lon);
    if (latText.empty() || lonText.empty() || !latRead || !lonRead) {
        platform::WarningBox(D1::LanguageDataStr[159]);
        return;
    }
    // Name and remark are taken untrimmed from their boxes.
    D1::NatdataTemp = {lon, lat, ss(Edit3->text()), ss(Edit4->text()), true};
    Close();
}

void TForm97::Button2Click() {
    D1::NatdataTemp.Dcan = false;
    Close();
}

void TForm97::Button3Click() {
    // The map runs its own loop inside this one; a map closed without confirming leaves this
    // window open.
    NatPoDataRecord point = CoisNatPoMap(D1::FormCaption);
    if (!point.Dcan) return;
    // A map point has no name or remark.
    D1::NatdataTemp = {point.Dlon, point.Dlat, {}, {}, true};
    Close();
}

void TForm97::Button4Click() {
    ListBox1->hide();
    D1::NatPoDataViewType = D1::NatPoDataViewType ? 0 : 1;
    // Rereading redraws the rows through openList in the new view.
    D1::NatPoDataRead();
    ListBox1->show();
}

void TForm97::Button5Click() {
    D1::CheckSyousu = D1::CheckSyousu ? 0 : 1;
    const bool decimal = D1::CheckSyousu != 0;
    Button5->setText(qs(D1::LanguageDataStr[decimal ? 156 : 160]));
    Label5->setText(qs(decimal ? "(-SW)00.000" : "(-SW)60?60?"));
    for (QLineEdit* box : {Edit1, Edit2}) {
        std::string t = trimBlanks(ss(box->text()));
        double v = 0;
        // Each box is rewritten in the new form from what it holds; a box that does not read, or
        // reads as 0, stays as typed.
        if (!t.empty() && D1::chachstr60(t, v)) box->setText(qs(coordinateText(v, decimal)));
    }
}

NatPoDataRecord CoisNatPoData(const std::string& caption) {
    (void)caption;  // the window shows the place list's own title
    D1::CurrentDir = platform::programFolder();
    D1::CurrentDirP = D1::CurrentDir + "/";
    runtime::setCurrentFolder(D1::CurrentDir);
    astro::TAVOsettei(D1::tavoSetteiD);
    // Each opening starts at the root: deeper stems are cleared and the depth goes back to 0.
    for (std::size_t d = 1; d < D1::natpointdatafilename.size(); ++d) D1::natpointdatafilename[d].clear();
    D1::natpointdatafilename[0] = kRootStem;
    D1::natpointdatafileDepth = 0;
    // Dcan starts false, so closing without choosing returns no place.
    D1::NatdataTemp.Dcan = false;

    NatPoDataRecord result;
    try {
        auto form = std::make_unique<TForm97>();
        // Captions are read only after the window is built; the caption calls below use them.
        astro::LanguageDataRead(astro::captionFileName(D1::tavoSetteiD, astro::kCommonCaptionStem),
                                D1::LanguageDataStr);
        form->SetCaption(D1::LanguageDataStr[149] + " Ver. 10.00");
        form->Form97SetCaption2();
        form->Form97SetCaption();
        D1::NatPoDataRead();
        form->ShowModal();
        result = D1::NatdataTemp;
    } catch (const std::exception&) {
        platform::WarningBox(D1::LanguageDataStr[157]);
        result = NatPoDataRecord{};
    }
    runtime::setCurrentFolder(D1::CurrentDir);
    return result;
}

}  // namespace dialogs
