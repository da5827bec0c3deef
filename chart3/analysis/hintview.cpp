#include "hintview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "chart3/render/chartstate.h"
#include "chart3/render/drawtarget.h"
#include "chart3/render/housecusp.h"
#include "chart3/render/primitives.h"
#include "chart3/settings/settingset.h"
#include "hinttexts.h"
#include "runtime/sjis.h"

namespace chart3 {

namespace {

constexpr double kTextSize = 0.95;
constexpr double kWidthUnits = 39.0;
// Where the six fields of an aspect line start, in units; the last one (the
// orb and the text) goes on in its own column.
constexpr std::array<double, 6> kFieldX = {0.0, 1.0, 2.0, 4.5, 5.5, 6.5};
constexpr std::size_t kTextField = 5;
// The width of a half-width character of the chart face in cells: the face
// draws its em at about cell / 1.14 (fonts.h), half of it for a one-byte
// character; a little more, for the rounding of a small cell.
constexpr double kHalfWidthPerCell = 0.45;
// Pixels kept free at the right edge.
constexpr int kRightMargin = 2;
// The smallest pitch the fit tries (pixels).
constexpr double kLeastUnit = 1.0;

// Characters that do not begin a row when the one before can go with them.
constexpr std::array<std::string_view, 16> kNoRowStart = {"、", "。", "，", "．", "・", "：", "；", "？",
                                                          "！", "ー", "）", "」", "』", "】", "〕", "…"};

// Puts DrawUnit back however the drawing ends.
class DrawUnitKeeper {
public:
    DrawUnitKeeper() : saved_(DrawUnit) {}
    ~DrawUnitKeeper() { DrawUnit = saved_; }
    DrawUnitKeeper(const DrawUnitKeeper&) = delete;
    DrawUnitKeeper& operator=(const DrawUnitKeeper&) = delete;

private:
    double saved_;
};

std::string fileOf(const HintRequest& request, const char* stem) {
    return languageFileName(request.systemFolder, stem, request.language);
}

// The eight lines of a text hint (kinds 1 to 8).
std::vector<std::string> textRecord(const HintRequest& request) {
    const std::int32_t point = request.target % 100;
    if (request.kind == kHintHouseMeaning) {
        const std::int32_t house = point < 2 ? 1 : point;
        return HintRecord(ReadHintTextFile(fileOf(request, "houses")), HouseRecordStart(house));
    }
    const std::int32_t record = HintPointRecord(point);
    if (request.kind == kHintPointInHouse) {
        // A house system without twelve houses (Egypt's sixteen divisions)
        // has no house to tell of: the hint says why, as the tables do.
        if (CurrentTab >= 0 && !HasTwelveHouseCusps(ChartTab[CurrentTab].TIHOUSE)) return {kNoHouseCuspsNote};
        const std::int32_t house = PointHouse(point, request.target / 100);
        // A point in no house shows the file's first record.
        const std::size_t first = house < 1 ? 0 : PointInHouseRecordStart(house, record);
        return HintRecord(ReadHintTextFile(fileOf(request, "P_IN_H")), first);
    }
    return HintRecord(ReadHintTextFile(fileOf(request, "PLANETS")), PlanetsRecordStart(request.kind, record));
}

// The length of the UTF-8 character that starts at text[i].
std::size_t charLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(n, text.size() - i);
}

bool noRowStart(std::string_view character) {
    return std::find(kNoRowStart.begin(), kNoRowStart.end(), character) != kNoRowStart.end();
}

// Adds the rows of a text starting at x; returns the rows taken.
int placeRows(HintLayout& layout, const std::string& text, int x, int width, std::int32_t colour) {
    const std::vector<std::string> rows = HintWrap(text, width - kRightMargin - x, layout.cell);
    for (const std::string& row : rows) {
        const int y = static_cast<int>(static_cast<double>(layout.rows) * layout.unit);
        if (!row.empty()) layout.pieces.push_back({x, y, row, colour});
        ++layout.rows;
    }
    return static_cast<int>(rows.size());
}

}  // namespace

HintContent HintContentOf(const HintRequest& request) {
    HintContent content;
    content.kind = request.kind;
    if (request.kind != kHintAspects) {
        content.textLines = textRecord(request);
        return content;
    }
    const HintTextFile file = ReadHintTextFile(fileOf(request, "aspects"));
    if (!file.found) content.textLines.push_back(MissingHintFileLine(file.path));
    content.aspectLines = AspectHintList(request.target, AspectTexts(file));
    return content;
}

std::vector<std::string> HintWrap(const std::string& text, double width, int cell) {
    std::vector<std::string> rows;
    const double half = kHalfWidthPerCell * std::max(1, cell);
    std::string row;
    double used = 0.0;
    std::size_t rowStart = 0, lastStart = 0;  // byte offsets in `text` of the row and its last character
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = charLength(text, i);
        const std::string_view character(text.data() + i, n);
        const double w = half * static_cast<double>(runtime::sjisByteLength(character));
        if (!row.empty() && used + w > width) {
            std::size_t cut = i;
            // Closing punctuation takes the character before it along,
            // unless that would leave the row empty or is punctuation too.
            const std::string_view last(text.data() + lastStart, i - lastStart);
            if (noRowStart(character) && lastStart > rowStart && !noRowStart(last)) cut = lastStart;
            rows.push_back(text.substr(rowStart, cut - rowStart));
            rowStart = cut;
            row = text.substr(cut, i - cut);
            used = half * static_cast<double>(runtime::sjisByteLength(row));
        }
        lastStart = i;
        row.append(character);
        used += w;
        i += n;
    }
    rows.push_back(text.substr(rowStart));
    return rows;
}

HintLayout HintLayoutAt(const HintContent& content, int width, double unit) {
    HintLayout layout;
    layout.unit = unit;
    layout.cell = HintTextHeight(unit);
    const ChartColorSet& colours = WorkingSettingSet.ChartColors;
    for (const std::string& line : content.textLines) placeRows(layout, line, 0, width, colours.LineColor);
    for (const HintLine& line : content.aspectLines) {
        const int y = static_cast<int>(static_cast<double>(layout.rows) * unit);
        const std::array<std::int32_t, 6> fieldColours = {colours.PointColor, colours.LineColor, line.colour,
                                                          colours.PointColor, colours.PointColor, colours.LineColor};
        for (std::size_t f = 0; f < kTextField; ++f) {
            if (line.fields[f].empty()) continue;
            layout.pieces.push_back({static_cast<int>(kFieldX[f] * unit), y, line.fields[f], fieldColours[f]});
        }
        placeRows(layout, line.fields[kTextField], static_cast<int>(kFieldX[kTextField] * unit), width,
                  fieldColours[kTextField]);
    }
    return layout;
}

int HintHeightAt(const HintContent& content, int width, double unit) {
    return static_cast<int>(std::ceil(static_cast<double>(HintLayoutAt(content, width, unit).rows) * unit));
}

int HintTextHeight(double unit) { return static_cast<int>(kTextSize * unit); }

HintLayout HintLayoutIn(const HintContent& content, int width, int height) {
    const double widest = std::max(kLeastUnit, static_cast<double>(width) / kWidthUnits);
    const auto fits = [&](double u) {
        return static_cast<double>(HintLayoutAt(content, width, u).rows) * u <= static_cast<double>(height);
    };
    if (fits(widest)) return HintLayoutAt(content, width, widest);
    // The rows' total height grows with the pitch: the largest pitch that
    // fits lies between the least one and the widest.
    double lo = kLeastUnit, hi = widest;
    for (int step = 0; step < 40 && hi - lo > 0.01; ++step) {
        const double mid = 0.5 * (lo + hi);
        (fits(mid) ? lo : hi) = mid;
    }
    return HintLayoutAt(content, width, lo);
}

double HintView(DrawTarget& target, int width, int height, const HintContent& content) {
    DrawUnitKeeper keeper;
    const ChartColorSet& colours = WorkingSettingSet.ChartColors;
    const HintLayout layout = HintLayoutIn(content, width, height);
    target.SetTextFace(kChartFace);
    target.SetTextBrush(colours.BackColor);
    target.Fill(0, 0, width, height, colours.BackColor);
    DrawUnit = layout.unit;
    for (const HintPiece& piece : layout.pieces)
        CanvasTextWrite(target, piece.text, piece.colour, piece.x, piece.y, kTextSize);
    return layout.unit;
}

double HintView(DrawTarget& target, int width, int height, const HintRequest& request) {
    return HintView(target, width, height, HintContentOf(request));
}

}  // namespace chart3
