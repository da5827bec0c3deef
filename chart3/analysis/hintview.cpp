#include "hintview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart3/render/drawtarget.h"
#include "chart3/render/primitives.h"
#include "chart3/settings/settingset.h"
#include "charthints.h"
#include "hinttexts.h"

namespace chart3 {

namespace {

constexpr double kTextSize = 0.95;
constexpr double kWidthUnits = 39.0;
constexpr int kTextLines = 5;
// Where the six fields of an aspect line start, in units.
constexpr double kFieldX[6] = {0.0, 1.0, 2.0, 4.5, 5.5, 6.5};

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
        const std::int32_t house = PointHouse(point, request.target / 100);
        // A point in no house shows the file's first record.
        const std::size_t first = house < 1 ? 0 : PointInHouseRecordStart(house, record);
        return HintRecord(ReadHintTextFile(fileOf(request, "P_IN_H")), first);
    }
    return HintRecord(ReadHintTextFile(fileOf(request, "PLANETS")), PlanetsRecordStart(request.kind, record));
}

}  // namespace

double HintView(DrawTarget& target, int width, int height, const HintRequest& request) {
    DrawUnitKeeper keeper;
    const ChartColorSet& colours = WorkingSettingSet.ChartColors;

    std::vector<std::string> textLines;
    std::vector<HintLine> aspectLines;
    std::string missing;
    if (request.kind == kHintAspects) {
        const HintTextFile file = ReadHintTextFile(fileOf(request, "aspects"));
        if (!file.found) missing = MissingHintFileLine(file.path);
        aspectLines = AspectHintList(request.target, AspectTexts(file));
    } else {
        textLines = textRecord(request);
    }
    const int lineCount = request.kind == kHintAspects
                              ? static_cast<int>(aspectLines.size()) + (missing.empty() ? 0 : 1)
                              : kTextLines;
    double u = static_cast<double>(height) / std::max(1, lineCount);
    u = std::min(u, static_cast<double>(width) / kWidthUnits);

    target.SetTextFace(kChartFace);
    target.SetTextBrush(colours.BackColor);
    target.Fill(0, 0, width, height, colours.BackColor);
    DrawUnit = u;
    if (request.kind != kHintAspects) {
        for (std::size_t i = 0; i < textLines.size(); ++i)
            CanvasTextWrite(target, textLines[i], colours.LineColor, 0.0, std::trunc(static_cast<double>(i) * u),
                            kTextSize);
        return u;
    }
    std::size_t row = 0;
    if (!missing.empty()) CanvasTextWrite(target, missing, colours.LineColor, 0.0, 0.0, kTextSize), ++row;
    for (const HintLine& line : aspectLines) {
        const double y = std::trunc(static_cast<double>(row++) * u);
        const std::int32_t fieldColours[6] = {colours.PointColor, colours.LineColor, line.colour,
                                              colours.PointColor, colours.PointColor, colours.LineColor};
        for (std::size_t f = 0; f < line.fields.size(); ++f) {
            if (line.fields[f].empty()) continue;
            CanvasTextWrite(target, line.fields[f], fieldColours[f], std::trunc(kFieldX[f] * u), y, kTextSize);
        }
    }
    return u;
}

}  // namespace chart3
