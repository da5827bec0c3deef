/*
 * One shared column routine draws everything; the four public writers differ only in the row kind
 * and the flags they pass it. The routine reads chart state prepared elsewhere: the tab's records,
 * ChartPoints for the Sun-Moon angle, and the house and point row writers for the rest. Every part
 * is placed on a grid of q = size times DrawUnit below y. The title is always drawn, and the data
 * parts stop early for out-of-range columns and for second-chart columns without a second chart.
 */
#include "listcolumns.h"

#include <algorithm>
#include <string>

#include "chart3/settings/aspecttables.h"
#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "chartstate.h"
#include "pointcoordinate.h"
#include "pointrows.h"
#include "primitives.h"
#include "ringlabels.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "wheellabels.h"

namespace chart3 {

namespace {

// Column c takes caption 192 + c from the window's own captions.
constexpr int kTitleCaption = 192;
// The text size of everything but the title; the row spacing still follows the caller's size.
constexpr double kRowSize = 0.6;

// Full and Short choose between the two point-row writers; None leaves out the 24 point rows.
enum class Rows { Full, Short, None };

// The characters of a UTF-8 text.
std::size_t characterCount(const std::string& text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a three-byte
    // character counts once: nine bytes of three characters give 3.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void column(std::int32_t c, std::int32_t tab, std::int32_t pane, double x, double y, double size, Rows rows,
            bool sunMoon, bool houses, bool calendar) {
    const double q = size * DrawUnit;
    const std::int32_t line = WorkingSettingSet.ChartColors.LineColor;
    // Computed in 64 bits so that adding to a negative or very large c cannot overflow; any index
    // outside the table gives an empty title.
    const std::int64_t title = std::int64_t{kTitleCaption} + c;
    const astro::CaptionTable& own = Form001().OwnCaptions();
    CanvasTextWrite(title >= 0 && title < static_cast<std::int64_t>(own.size()) ? own[static_cast<std::size_t>(title)]
                                                                                : std::string(),
                    line, pane, x, y, size);
    // The title is drawn even for columns outside 0 to 4, and then the routine returns.
    if (c < 0 || c > 4) return;

    const ChartVal& t = ChartTab[tab];
    const bool second = c == 1 || c == 3;
    // A tab without a second chart has nothing to show under its titles.
    if (second && !HasSecondChart(t)) return;
    // Column 4 uses the transit record, even columns the first chart's record, and odd columns the
    // second chart's.
    const dialogs::NatalDataRecord& record = c == 4 ? t.TData : (c % 2 == 0 ? t.NData1[0] : t.NData2[0]);
    LatitudeTextWrite("", pane, kRowSize, record.Dlat, x, y + q);
    LongitudeTextWrite("", pane, kRowSize, record.Dlon, x, y + 2 * q);
    CanvasTextWrite(record.Dnat, line, pane, x, y + 3 * q, kRowSize);

    // The ring follows from the column: columns 0 and 1 give ring 0, 2 and 3 give ring 1, 4 gives
    // ring 2.
    const std::int32_t ring = c / 2;
    // The second chart's points start at index 24 of ChartPoints.
    const std::int32_t first = second ? 24 : 0;
    if (rows != Rows::None) {
        for (std::int32_t p = first; p < first + 24; ++p) {
            // The point rows begin at row 4, under the title and three place lines; the 24 rows
            // end at row 27, which leaves rows 28 and 29 for the Sun-Moon lines.
            const double rowY = y + (p - first + 4) * q;
            if (rows == Rows::Full) {
                PlanetRowWrite(p, CoordSystem, ring, pane, kRowSize, rowY, x);
            } else {
                PlanetRowWriteOpt(p, CoordSystem, ring, 1, pane, kRowSize, rowY, x);
            }
        }
    }
    if (sunMoon && !PointUnread(first, ring, pane)) {
        const double sun = PointCoordinate(
            ChartPoints[static_cast<std::size_t>(first)][static_cast<std::size_t>(ring)][pane], CoordSystem);
        const double moon = PointCoordinate(
            ChartPoints[static_cast<std::size_t>(first + 1)][static_cast<std::size_t>(ring)][pane], CoordSystem);
        // The Moon's distance ahead of the Sun, folded into [0, 360): a Sun at 350 and a Moon at
        // 10 give 20.
        const double angle = astro::DC360(moon - sun);
        CanvasTextWrite(
            glyphText(0) + "-" + glyphText(1) + " " + runtime::FormatFloat("000\xEF\xBE\x9F", astro::Int(angle)), line,
            pane, x, y + 28 * q, kRowSize);
        // The lunar day is the whole part of angle / 360 times 28, plus 1: an angle of 180 gives
        // 14 + 1 = 15, and 359.5 gives 27 + 1 = 28.
        CanvasTextWrite(runtime::FormatFloat("00", astro::Int(angle / 360.0 * 28.0) + 1) + "/28", line, pane, x,
                        y + 29 * q, kRowSize);
    }
    if (houses) {
        if (second) {
            // The house column starts at row 30, below the Sun-Moon lines.
            HouseColumnWrite2(ring, pane, kRowSize, y + 30 * q, x);
        } else {
            HouseColumnWrite(ring, pane, kRowSize, y + 30 * q, x);
        }
    }
    if (calendar && DreamspellFlag == 1) {
        std::string text;
        RingCalendarText(c, tab, text);
        const std::size_t n = characterCount(text);
        // The calendar text is sized 3.2 / n, capped at 0.7: three characters stay at 0.7, 23 give
        // about 0.14, and an empty text gets 0.7.
        const double calendarSize = n == 0 ? 0.7 : std::min(3.2 / static_cast<double>(n), 0.7);
        CanvasTextWrite(text, line, pane, x, y + 42.5 * q, calendarSize);
    }
}

}  // namespace

void ListColumnWrite(std::int32_t c, std::int32_t tab, std::int32_t pane, double x, double y, double size) {
    column(c, tab, pane, x, y, size, Rows::Full, true, true, true);
}

void ListColumnModeWrite(std::int32_t c, std::int32_t tab, std::int32_t pane, double x, double y, double size,
                         std::int32_t mode) {
    // Only mode 1 gives full point rows; any other mode gives short ones.
    column(c, tab, pane, x, y, size, mode == 1 ? Rows::Full : Rows::Short, true, true, true);
}

void ListColumnShortWrite(std::int32_t c, std::int32_t tab, std::int32_t pane, double x, double y, double size) {
    // Without the house column.
    column(c, tab, pane, x, y, size, Rows::Short, true, false, true);
}

void ListColumnHeadWrite(std::int32_t c, std::int32_t tab, std::int32_t pane, double x, double y, double size) {
    // Without point rows, Sun-Moon lines or calendar line.
    column(c, tab, pane, x, y, size, Rows::None, false, true, false);
}

}  // namespace chart3
