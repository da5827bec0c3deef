/*
 * Draws the cells of the position tables, a point row and a house column, from the computed chart
 * of a pane. PlanetRowWriteOpt reads one coordinate through PointCoordinate, splits it with
 * positionPieces into up to four pieces (degrees or hours, sign or sector glyph, number or
 * minutes, seconds) and writes them left to right at fixed widths, then the direction and
 * topocentric marks, the companion coordinate and the cross mark. Formats follow the PrecisionFlag
 * and NumberStyle of WorkingSettingSet, and colours its ChartColors. PointGlyphText is shared
 * state: entries 23 and 47 take the ring's user-point mark only while one row is drawn and are set
 * back on both exits.
 */
#include "pointrows.h"

#include <cmath>

#include "chart3/settings/aspecttables.h"
#include "chart3/settings/settingset.h"
#include "chartstate.h"
#include "dialguard.h"
#include "pointcoordinate.h"
#include "primitives.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"

namespace chart3 {

namespace {

const char* const kDegreeMark = "\xEF\xBE\x9F";  // "ﾟ", half width
// The colour every text of a hidden point's row is drawn in, overriding point, value, sign and
// line colours alike.
const std::int32_t kGrey = 127 | (127 << 8) | (127 << 16);

// Points 24 to 47 are the second chart's and reuse the first chart's 24 glyphs, so entry 30 holds
// the glyph of 6.
std::array<std::string, 48> makePointGlyphs() {
    std::array<std::string, 48> t;
    for (int i = 0; i < 48; ++i) t[static_cast<std::size_t>(i)] = glyphText(i % 24);
    return t;
}

std::array<std::string, 12> makeSignGlyphs() {
    std::array<std::string, 12> t;
    for (int i = 0; i < 12; ++i) t[static_cast<std::size_t>(i)] = glyphText(0x2F + i);
    return t;
}

// All rows read the tab in view, so CurrentTab must name the chart whose ChartPoints and CuspTable
// were computed.
const ChartVal& currentTab() { return ChartTab[CurrentTab]; }

// The text of a sector or sign index; "" outside 0 to 11.
const std::string& entryOf(const std::array<std::string, 12>& table, std::int64_t index) {
    // Returns a reference, so the empty string must be a static to outlive the call; a negative or
    // too large sign index draws nothing rather than reading outside the table.
    static const std::string none;
    return index >= 0 && index < 12 ? table[static_cast<std::size_t>(index)] : none;
}

// The mark that stands in for point 23 (47) of a ring kind: by the ring's
// user-point kind (rings N1, N2, P1, P2, T).
void setUserPointMark(std::int32_t point, std::int32_t ring) {
    // Only the two user-point slots change; any other point keeps its fixed glyph.
    if (point != 23 && point != 47) return;
    // Each ring has two slots, the first chart's point 23 then the second chart's 47: ring 1 and
    // point 23 give slot 2, ring 0 and point 47 slot 1. Larger rings clamp to the last slot.
    const int slot = std::min(ring * 2 + (point == 47 ? 1 : 0), kUserPointCount - 1);
    PointGlyphText[static_cast<std::size_t>(point)] = UserPointMark(WorkingSettingSet.UserPointKind[slot]);
}

struct Piece {
    std::string text;
    // Each piece keeps its width even when its text is empty, so the columns after it stay in
    // place from row to row.
    double width = 0.0;  // in u
};

// The four position pieces of a value v of a row, by precision, number
// form and selector (see the table of the row's layout).
void positionPieces(double v, std::int32_t selector, bool dial, std::array<Piece, 4>& p) {
    // Slot 0 holds degrees or hours, slot 1 the sign or sector glyph, slot 2 the main number or
    // minutes, slot 3 the seconds; a slot a branch leaves unset stays empty.
    const SettingSet& w = WorkingSettingSet;
    const std::int32_t cap = w.PrecisionFlag;
    // Only an ecliptic value on a dial is shown as a plain 0 to 360 figure without a sign glyph.
    const bool dialRow = selector == kCoordEcliptic && dial;
    if (w.PrecisionFlag == 0) {
        // Truncates to hundredths rather than rounding: 123.456 becomes 123.45, whose sign index 4
        // and in-sign degrees 3.45 give "03.45".
        const double g = astro::Int(v * 100.0) / 100.0;
        if (w.NumberStyle == 0) {
            if (dialRow) {
                p[2] = {runtime::FormatFloat("000.00", g), 2.9};
            } else if (selector == kCoordEcliptic) {
                p[1] = {entryOf(SignGlyphText, astro::signC(g)), 1.2};
                p[2] = {runtime::FormatFloat("00.00", astro::DC30(g, cap)), 2.6};
            } else if (selector == kCoordEquatorial) {
                p[2] = {runtime::FormatFloat("000.00", g), 3.2};
            } else if (selector == kCoordHouse) {
                p[1] = {entryOf(HouseSectorText, astro::signC(g)), 1.2};
                p[2] = {runtime::FormatFloat("00.00", astro::DC30(g, cap)), 2.6};
            }
        } else if (w.NumberStyle == 1) {
            double deg, min, sec;
            // DEGREED splits the untruncated value: 123.456 gives 123 degrees and 27.36 minutes,
            // shown as "27".
            astro::DEGREED(v, deg, min, sec);
            if (dialRow) {
                p[0] = {runtime::FormatFloat(std::string("000") + kDegreeMark, deg), 2.0};
                p[2] = {runtime::FormatFloat("00", min), 1.2};
            } else if (selector == kCoordEcliptic) {
                p[0] = {runtime::FormatFloat("00", astro::DC30(deg, cap)), 1.1};
                p[1] = {entryOf(SignGlyphText, astro::signC(v)), 1.2};
                p[2] = {runtime::FormatFloat("00", min), 1.2};
            } else if (selector == kCoordEquatorial) {
                double h, m, s;
                // Hours and minutes of right ascension: 123.456 degrees is 8.2304 h, so 8h and
                // 13.824 minutes, truncated to tenths as "13.8m".
                astro::DEGREEH(v, h, m, s);
                p[0] = {runtime::FormatFloat("00h", h), 1.6};
                p[2] = {runtime::FormatFloat("00.0m", astro::Int((s / 60.0 + m) * 10.0) / 10.0), 2.7};
            } else if (selector == kCoordHouse) {
                p[0] = {runtime::FormatFloat("00", astro::DC30(deg, cap)), 1.0};
                p[1] = {entryOf(HouseSectorText, astro::signC(v)), 1.2};
                p[2] = {runtime::FormatFloat("00", min), 1.2};
            }
        }
        // Any other number form leaves all four pieces empty, so the row keeps only its glyph and
        // marks.
        return;
    }
    // A precision other than 0 or 1 gives no pieces at all.
    if (w.PrecisionFlag != 1) return;
    // Four decimals, truncated: 123.456 keeps 123.4560, whose seconds 21.6 show as "21\"" after
    // Int.
    const double k = astro::Int(v * 10000.0) / 10000.0;
    if (w.NumberStyle == 0) {
        if (dialRow) {
            p[2] = {runtime::FormatFloat("000.0000", k), 3.4};
        } else if (selector == kCoordEcliptic) {
            p[1] = {entryOf(SignGlyphText, astro::signC(k)), 1.6};
            p[2] = {runtime::FormatFloat("00.0000", astro::DC30(k, cap)), 3.5};
        } else if (selector == kCoordEquatorial) {
            p[2] = {runtime::FormatFloat("000.0000", astro::DC360(k)), 4.5};
        } else if (selector == kCoordHouse) {
            p[1] = {entryOf(HouseSectorText, astro::Trunc(k / 30.0)), 1.6};
            p[2] = {runtime::FormatFloat("00.0000", astro::DC30(k, cap)), 3.5};
        }
    } else if (w.NumberStyle == 1) {
        double deg, min, sec;
        astro::DEGREED(k, deg, min, sec);
        // Minutes and seconds are truncated to whole numbers here, unlike the precision-0 branch
        // above, which formats the raw minutes.
        const std::string minutes = runtime::FormatFloat("00", astro::Int(min)) + "'";
        const std::string seconds = runtime::FormatFloat("00", astro::Int(sec)) + "\"";
        if (dialRow) {
            p[0] = {runtime::FormatFloat(std::string("000") + kDegreeMark, astro::Int(deg)), 2.0};
            p[2] = {minutes, 1.5};
            p[3] = {seconds, 1.5};
        } else if (selector == kCoordEcliptic) {
            p[0] = {runtime::FormatFloat("00", astro::Int(astro::DC30(deg, cap))), 1.1};
            p[1] = {entryOf(SignGlyphText, astro::signC(k)), 1.0};
            p[2] = {minutes, 1.5};
            p[3] = {seconds, 1.5};
        } else if (selector == kCoordEquatorial) {
            double h, m, s;
            astro::DEGREEH(k, h, m, s);
            p[0] = {runtime::FormatFloat("00h", h), 1.6};
            p[2] = {runtime::FormatFloat("00m", m), 1.6};
            p[3] = {runtime::FormatFloat("00.0s", s), 2.5};
        } else if (selector == kCoordHouse) {
            p[0] = {runtime::FormatFloat("00", astro::DC30(deg, cap)), 1.0};
            p[1] = {entryOf(HouseSectorText, astro::signC(k)), 1.2};
            p[2] = {runtime::FormatFloat("00", min) + "'", 1.5};
            p[3] = {runtime::FormatFloat("00", sec) + "\"", 1.5};
        }
    }
}

// The companion coordinate's text and width (in u); "" when the number
// form has none.
Piece companionText(double c) {
    const SettingSet& w = WorkingSettingSet;
    if (w.NumberStyle == 0) {
        // Three format sections give a plus sign, a minus sign or a leading blank for zero, so
        // every companion value has the same width.
        if (w.PrecisionFlag == 0) return {runtime::FormatFloat("+00.00;-00.00; 00.00", c), 2.3};
        if (w.PrecisionFlag == 1) return {runtime::FormatFloat("+00.0000;-00.0000; 00.0000", c), 3.1};
        return {};
    }
    if (w.NumberStyle != 1) return {};
    double deg, min, sec;
    std::string sign;
    // DEGREEL returns the sign separately from the magnitudes: -5.25 becomes "-05", the degree
    // mark and "15'".
    astro::DEGREEL(c, deg, min, sec, sign);
    std::string t = sign + runtime::FormatFloat("00", deg) + kDegreeMark + runtime::FormatFloat("00", min) + "'";
    if (w.PrecisionFlag == 0) return {t, 1.5};
    if (w.PrecisionFlag == 1) return {t + runtime::FormatFloat("00", sec) + "\"", 3.0};
    return {};
}

// The cross mark of a longitude: within 10 degrees of the start of a
// cardinal, fixed or mutable sign, or none of them.
const char* crossMark(double l) {
    // Ten degrees are added before the 30-degree step inside each 90 is taken: 95.5 gives 105 mod
    // 90 = 15, step 1, "Ｃ"; 355 wraps to 5, step 0, "Ｃ"; 25 gives step 3, "Ｆ"; 50 step 6, "Ｍ"; 40
    // step 5, "Ｎ".
    const std::int64_t k = (astro::Trunc(astro::DC360(l + 10.0)) % 90) / 10;
    if (k == 0 || k == 1) return "Ｃ";
    if (k == 3 || k == 4) return "Ｆ";
    if (k == 6 || k == 7) return "Ｍ";
    return "Ｎ";
}

// firstRow 0 reads the first chart's cusps and kCuspRows2 the second chart's; x and y are the
// top-left of the column, and rows are 1.05 u apart.
void houseColumn(std::int32_t firstRow, std::int32_t ring, std::int32_t pane, double s, double y, double x) {
    const SettingSet& w = WorkingSettingSet;
    const double u = s * DrawUnit;
    const std::int32_t line = w.ChartColors.LineColor;
    const std::int32_t sign = w.ChartColors.SignColor;
    const std::int32_t value = w.ChartColors.ValueColor;
    const bool campanus = currentTab().TIHOUSE == 1;
    for (std::int32_t i = 0; i < 12; ++i) {
        const double yi = y + i * 1.05 * u;
        // Campanus rows are half houses, so only even rows get a number, i / 2 + 1, giving six
        // numbers over twelve rows.
        if (campanus) {
            if (i % 2 == 0) CanvasTextWrite(runtime::IntToStr(i / 2 + 1), line, pane, x, yi, s);
        } else {
            // Numbers 1 to 9 are shifted half a unit so their single digit lines up with the right
            // digit of 10 to 12.
            CanvasTextWrite(runtime::IntToStr(i + 1), line, pane, i <= 8 ? x + 0.5 * u : x, yi, s);
        }
        // Unread state is asked through the chart's first point, 0 or 24, since house cusps have
        // no point of their own; the number is already drawn, so the row keeps its label.
        if (PointUnread(firstRow == 0 ? 0 : 24, ring, pane)) continue;  // no cusps of an unread ring
        const double c = CuspTable.at(static_cast<std::size_t>(firstRow + i)).at(static_cast<std::size_t>(ring));
        if (w.NumberStyle == 0) {
            const double signAt = campanus ? 0.7 : 1.3;
            const double numberAt = campanus ? 1.8 : 2.3;
            std::string number;
            if (w.PrecisionFlag == 0) {
                // As for point rows, cusps are truncated before DC30 gives the degrees within the
                // sign: 10.5 shows as "10.50".
                number = runtime::FormatFloat("00.00", astro::DC30(astro::Int(c * 100.0) / 100.0, w.PrecisionFlag));
            } else if (w.PrecisionFlag == 1) {
                number =
                    runtime::FormatFloat("00.0000", astro::DC30(astro::Int(c * 10000.0) / 10000.0, w.PrecisionFlag));
            } else {
                // Any other precision leaves just the house number on each row.
                continue;
            }
            CanvasTextWrite(entryOf(SignGlyphText, astro::signC(c)), sign, pane, x + signAt * u, yi, s);
            CanvasTextWrite(number, value, pane, x + numberAt * u, yi, s);
        } else {
            if (w.PrecisionFlag != 0 && w.PrecisionFlag != 1) continue;
            double deg, min, sec;
            astro::DEGREED(c, deg, min, sec);
            // Degrees come first here, then the sign, then minutes, so a cusp of 10.5 reads "10",
            // the first sign, "30".
            CanvasTextWrite(runtime::FormatFloat("00", astro::DC30(deg, w.PrecisionFlag)), value, pane, x + 1.3 * u, yi,
                            s);
            CanvasTextWrite(entryOf(SignGlyphText, astro::signC(deg)), sign, pane, x + 2.3 * u, yi, s);
            if (w.PrecisionFlag == 0) {
                CanvasTextWrite(runtime::FormatFloat("00", min), value, pane, x + 3.3 * u, yi, s);
            } else {
                CanvasTextWrite(runtime::FormatFloat("00", min) + "'", value, pane, x + 3.3 * u, yi, s);
                CanvasTextWrite(runtime::FormatFloat("00", sec) + "\"", value, pane, x + 4.8 * u, yi, s);
            }
        }
    }
}

}  // namespace

// Built once at start-up; rows write to entries 23 and 47 and set them back to glyph 0x17
// afterwards.
std::array<std::string, 48> PointGlyphText = makePointGlyphs();

std::string UserPointMark(std::int32_t kind) {
    switch (kind) {
        case 1:
            return "Ｕ";
        case 2:
            return "Ds";
        case 3:
            return glyphText(0x1E);
        case 4:
            return "Av";
        default:
            return glyphText(0x17);
    }
}
const std::array<std::string, 12> SignGlyphText = makeSignGlyphs();
// House-coordinate values pick their sector by 30-degree steps, the same index as a sign.
const std::array<std::string, 12> HouseSectorText = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩", "⑪", "⑫"};

void PlanetRowWriteOpt(std::int32_t point, std::int32_t selector, std::int32_t ring, std::int32_t shortRow,
                       std::int32_t pane, double size, double y, double x) {
    const SettingSet& w = WorkingSettingSet;
    const ChartVal& tab = currentTab();
    const std::size_t pt = static_cast<std::size_t>(point);
    const std::size_t rk = static_cast<std::size_t>(ring);
    std::int32_t pointColour = w.ChartColors.PointColors[pt][rk];
    std::int32_t valueColour = w.ChartColors.ValueColor;
    std::int32_t signColour = w.ChartColors.SignColor;
    std::int32_t lineColour = w.ChartColors.LineColor;
    // A hidden point still gets its row, every part of it in grey, so the table keeps one row per
    // point.
    if (w.PointHidden[pt][rk] == 1) pointColour = valueColour = signColour = lineColour = kGrey;
    const double s = size == 0.0 ? 1.0 : size;
    const double u = s * DrawUnit;

    // ChartPoints is indexed point, ring, then pane; .at checks the first two indexes, the pane
    // index is not checked.
    const astro::PlanetPointData& data = ChartPoints.at(pt).at(rk)[pane];
    const double coordinate = PointCoordinate(data, selector);
    const bool dial = tab.HMNT == 2;
    // On a dial the coordinate goes through DialPosition with the tab's harmonic; otherwise it is
    // brought into 0 to 360.
    const double v = dial ? DialPosition(tab.HMN, coordinate) : astro::DC360(coordinate);

    // The mark must be in place before the glyph is written, which is the only part drawn from
    // PointGlyphText.
    setUserPointMark(point, ring);
    CanvasTextWrite(PointGlyphText[pt], pointColour, pane, x, y, s);
    // A ring the ephemeris could not serve has no values to show.
    if (PointUnread(point, ring, pane)) {
        // Reset here too, because this early return would otherwise leave the user-point mark for
        // the next row.
        PointGlyphText[23] = glyphText(0x17);
        PointGlyphText[47] = glyphText(0x17);
        return;
    }

    std::array<Piece, 4> pieces;
    positionPieces(v, selector, dial, pieces);
    // Pieces start 1.2 u right of the glyph, snapped to a whole pixel; with DrawUnit 10 and size 1
    // that is x 12.
    const double x1 = static_cast<double>(pixelOf(x + 1.2 * u));
    double at = x1;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].text.empty()) {
            CanvasTextWrite(pieces[i].text, i == 1 ? signColour : valueColour, pane, at, y, s);
        }
        // Widths add up even for empty pieces: "03.45" in Leo gives 0 + 1.2 + 2.6 + 0 = 3.8 u, so
        // the pieces end at 50.
        at += pieces[i].width * u;
    }

    // The marks start 0.2 × size² units after the pieces: 50 + 2 = 52 at size 1.
    const double xm = static_cast<double>(pixelOf(at + 0.2 * s * s * DrawUnit));
    // Plain means an undivided chart with no harmonic above 1; only then does the natal ring show
    // its companion coordinate.
    const bool plain = tab.dhp == 24 && tab.HMN <= 1.0;
    // The natal ring of a divided chart with a harmonic of at least 1 gets no direction mark at
    // all.
    if (!(ring == 0 && tab.dhp != 24 && tab.HMN >= 1.0)) {
        static const char* const directions[] = {" ", "R", "S"};
        // DR 0 draws a blank, 1 "R", 2 "S"; any other value draws an empty text, which still takes
        // a draw call.
        const char* mark = data.DR >= 0 && data.DR <= 2 ? directions[data.DR] : "";
        CanvasTextWrite(mark, pointColour, pane, xm, y + 0.15 * s * DrawUnit, 0.8 * s);
    }
    // Point 1 under parallax mode 1 gets "*" at the same x as the direction mark, a little lower.
    if (point == 1 && w.ParallaxMode == 1) {
        CanvasTextWrite("*", pointColour, pane, xm, y + 0.15 * s * s * DrawUnit, 0.8 * s);
    }

    if (shortRow != 1) {
        double x2 = static_cast<double>(pixelOf(xm + 0.6 * u));
        // The companion is the next selector: declination for longitude, latitude for right
        // ascension.
        const double c = PointCoordinate(data, selector + 1);
        // Values beyond ±90 are not shown, and a dial shows no companion; the natal ring shows one
        // only in a plain chart.
        if ((plain || ring != 0) && !dial && std::fabs(c) <= 90.0) {
            const Piece companion = companionText(c);
            if (!companion.text.empty()) {
                CanvasTextWrite(companion.text, valueColour, pane, x2, y, s);
                x2 += companion.width * u;
            }
        }
        // Only the natal ring of a harmonic or divided chart gets the cross mark, taken from the
        // raw coordinate, not the dial value.
        if (ring == 0 && !plain && !dial) {
            CanvasTextWrite(crossMark(coordinate), lineColour, pane, pixelOf(x2 + 0.4 * u), pixelOf(y + 0.2 * u), s);
        }
    }

    // Reset on the normal exit as well, so the user-point mark lasts exactly one row.
    PointGlyphText[23] = glyphText(0x17);
    PointGlyphText[47] = glyphText(0x17);
}

void PlanetRowWrite(std::int32_t point, std::int32_t selector, std::int32_t ring, std::int32_t pane, double size,
                    double y, double x) {
    PlanetRowWriteOpt(point, selector, ring, 0, pane, size, y, x);
}

void HouseColumnWrite(std::int32_t ring, std::int32_t pane, double size, double y, double x) {
    houseColumn(0, ring, pane, size, y, x);
}

void HouseColumnWrite2(std::int32_t ring, std::int32_t pane, double size, double y, double x) {
    houseColumn(kCuspRows2, ring, pane, size, y, x);
}

}  // namespace chart3
