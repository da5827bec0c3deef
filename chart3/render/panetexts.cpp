/*
 * Writes every text of a chart pane. For the wheel views 0–7, these are the footer notes: the
 * local time name, the equinox or true/mean and apparent words, and the harmonic notes. Every view
 * then gets the headers of the natal, second natal and transit rings. Finally, view 8 gets the
 * list view, and the other views get the side table columns chosen by view and VgamenMem.
 * Positions are given in DrawUnit steps and turned into pixels at the call, and captions are
 * looked up by index in the common and own caption tables.
 */
#include "panetexts.h"

#include <string>

#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "chartstate.h"
#include "listcolumns.h"
#include "pointrows.h"
#include "primitives.h"
#include "runtime/numbers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"
#include "wheellabels.h"

namespace chart3 {

namespace {

// Both lookups take a fixed caption index; every caption below is chosen by such a number.
const std::string& common(int n) { return Form001().CommonCaptions()[static_cast<std::size_t>(n)]; }
const std::string& own(int n) { return Form001().OwnCaptions()[static_cast<std::size_t>(n)]; }

// A name of a list, "" for a value outside it.
std::string listName(int first, std::int64_t value, std::int64_t count) {
    // E.g. listName(200, 3, 10) gives common(203); values -1 or 10 give "".
    return value >= 0 && value < count ? common(first + static_cast<int>(value)) : std::string();
}

// Systems 0–10 map to captions 220–230; system 11 uses caption 192, since listName would return ""
// for it.
std::string houseName(std::int64_t system) { return system == 11 ? common(192) : listName(220, system, 11); }
std::string progressionName(std::int64_t method) { return listName(200, method, 10); }
std::string transitName(std::int64_t mode) { return listName(210, mode, 10); }
std::string nodeName(std::int64_t kind) { return listName(323, kind, 3); }

// Text in the line colour at a position in DrawUnit steps; e.g. x 24 with DrawUnit 10 is 240 px.
void text(const std::string& s, std::int32_t pane, double x, double y, double size) {
    CanvasTextWrite(s, WorkingSettingSet.ChartColors.LineColor, pane, x * DrawUnit, y * DrawUnit, size);
}

// `date` and `time` are the civil date and time as numbers such as 19870616 and 120000, which the
// headers print.
struct Civil {
    double date = 0, time = 0, year = 0, month = 0;
};

// Converts with the base settings' ddu; day, hours, minutes and seconds are discarded.
Civil civilOf(astro::EphmerisTime moment) {
    Civil c;
    double day, hours, minutes, seconds;
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(moment, Form001().BaseSettei().ddu, 0, c.year, c.month, day, hours, minutes,
                                          seconds, c.date, c.time);
    return c;
}

// The equinox epoch is shown to the month only, with day 1 always written.
std::string equinoxText() {
    const Civil c = civilOf(EquinoxEpoch);
    return runtime::FloatToStr(c.year) + "/" + runtime::FloatToStr(c.month) + "/1";
}

std::string trueMeanWord() {
    const std::uint8_t mode = Form001().BaseSettei().BUNTEN;
    // BUNTEN 1 or 3 selects caption 397; any other mode selects 396.
    return common(mode == 1 || mode == 3 ? 397 : 396);
}

std::string apparentWord() {
    const std::uint8_t mode = Form001().BaseSettei().BUNTEN;
    // BUNTEN 0 or 1 selects caption 399; any other mode selects 398.
    return common(mode == 0 || mode == 1 ? 399 : 398);
}

// The harmonic notes on three lines from y.
void harmonicNotes(const ChartVal& t, std::int32_t pane, double x, double y, double step) {
    // dhp 24 writes no point note; values 0–47 prefix the point's glyph, and any other value
    // writes the note without a glyph.
    if (t.dhp != 24) {
        const std::string glyph = t.dhp >= 0 && t.dhp < 48 ? PointGlyphText[static_cast<std::size_t>(t.dhp)] : "";
        text(glyph + common(405), pane, x, y, 0.8);
    }
    if (t.HMN > 1) {
        // Without the point note, the harmonic number lines move up one step to y.
        const double at = t.dhp == 24 ? y : y + step;
        text(common(401) + runtime::FloatToStr(t.HMN) + "   ", pane, x, at, 0.8);
        // HMNT 1 selects caption 403, 2 selects 404, and anything else 402.
        text(common(t.HMNT == 1 ? 403 : t.HMNT == 2 ? 404 : 402), pane, x, at + step, 0.8);
    }
}

std::string headerText(const char* prefix, double date, double time) {
    // E.g. "N", 19870616, 120000 gives "N 19870616 120000": the positive date format begins with a
    // space.
    return prefix + runtime::FormatFloat(" 00000000;-00000000", date) + " " + runtime::FormatFloat("000000", time);
}

// A natal header line: the record, or the composite's name.
void natalHeader(const dialogs::NatalDataRecord& r, const char* prefix, std::int32_t gousei, std::int32_t kind,
                 std::int32_t pane, double x0, double y, double compositeY) {
    const double u = DrawUnit;
    // A plain chart writes its date and time at x0 and its name 8 units right of it.
    if (gousei == 0) {
        DateTimeTextWrite(prefix, pane, r.Dymd, r.Dhms, 0.8, x0, y * u);
        CanvasTextWrite(r.Dnam, WorkingSettingSet.ChartColors.LineColor, pane, x0 + 8 * u, y * u, 0.8);
        return;
    }
    // A composite writes one line at x 1 instead: type 0 its name alone, type 1 the computed
    // NatalMoment with caption 176, and other types nothing.
    if (kind == 0) text(own(175), pane, 1, compositeY, 1);
    if (kind == 1) {
        const Civil c = civilOf(NatalMoment);
        text(headerText("N", c.date, c.time) + " " + own(176), pane, 1, compositeY, 1);
    }
}

void ringHeaders(const ChartVal& t, std::int32_t pane) {
    const double u = DrawUnit;
    // The header column starts at 22 units in the list view and 24 otherwise, truncated to whole
    // pixels.
    const double x0 = static_cast<double>(astro::Trunc((t.Vgamen == 8 ? 22 : 24) * u));
    if (t.Vgamen != 4) natalHeader(t.NData1[0], "N1", t.Gousei, t.Gouseitype, pane, x0, 0, 0);
    // The second header is left out in view 4 and when VgamenMem is 1, except in the list view.
    if ((t.Vgamen != 4 && t.VgamenMem != 1) || t.Vgamen == 8)
        natalHeader(t.NData2[0], "N2", t.Gousei2, t.Gouseitype2, pane, x0, 0.8, 1);
    if (t.Vgamen != 2) {
        // TITRAN 5 or more is converse: the header shows the transit mirrored about the natal
        // moment (natal day 100, transit day 110 → day 90), and an "R" line at x 1 gives the real
        // transit moment.
        const bool converse = t.TITRAN >= 5;
        const Civil c = civilOf(converse ? 2 * NatalMoment - TransitMoment : TransitMoment);
        DateTimeTextWrite("T ", pane, c.date, c.time, 0.8, x0, 1.6 * u);
        CanvasTextWrite(t.TData.Dnam, WorkingSettingSet.ChartColors.LineColor, pane, x0 + 8 * u, 1.6 * u, 0.8);
        if (converse) {
            const Civil r = civilOf(TransitMoment);
            DateTimeTextWrite("R", pane, r.date, r.time, 0.8, 1 * u, 1.6 * u);
        }
    }
}

// Full and Short call ListColumnModeWrite with mode 1 and 0, Head writes the column's head only,
// and ShortOnly its short form.
enum class Col { Full, Short, Head, ShortOnly };

void column(Col kind, std::int32_t c, std::int32_t tab, std::int32_t pane, double x) {
    const double u = DrawUnit;
    // Every column starts at row 2.4 units with text size 0.6, at x truncated to a whole pixel.
    const double px = static_cast<double>(astro::Trunc(x * u));
    switch (kind) {
        case Col::Full:
            ListColumnModeWrite(c, tab, pane, px, 2.4 * u, 0.6, 1);
            break;
        case Col::Short:
            ListColumnModeWrite(c, tab, pane, px, 2.4 * u, 0.6, 0);
            break;
        case Col::Head:
            ListColumnHeadWrite(c, tab, pane, px, 2.4 * u, 0.6);
            break;
        case Col::ShortOnly:
            ListColumnShortWrite(c, tab, pane, px, 2.4 * u, 0.6);
            break;
    }
}

void sideTables(const ChartVal& t, std::int32_t tab, std::int32_t pane) {
    // PrecisionFlag pushes later columns right; e.g. with d 1 the five short columns of view 0
    // start at 29, 33.2, 37.5, 41.7 and 46 units.
    const double d = WorkingSettingSet.PrecisionFlag;
    // Any VgamenMem other than 0 or 1 is treated as 2.
    const std::int32_t mem = t.VgamenMem == 0 || t.VgamenMem == 1 ? t.VgamenMem : 2;
    auto c = [&](Col k, std::int32_t col, double x) { column(k, col, tab, pane, x); };
    switch (t.Vgamen) {
        case 0:
        case 1:
            text(houseName(t.TIHOUSE), pane, 24, 25.4, 0.6);
            text(common(407) + "=" + progressionName(t.TIPROG), pane, 23, 26.1, 0.6);
            text(common(408) + "=" + transitName(t.TITRAN), pane, 23, 26.8, 0.6);
            text(glyphText(15) + glyphText(16) + "=" + nodeName(WorkingSettingSet.NodeKind), pane, 23, 27.5, 0.6);
            // The progressed and transit harmonic numbers are written only for a chart that is not
            // a composite.
            if (t.Gousei < 1) {
                if (t.hnp > 1) text(common(407) + "HN=" + runtime::FloatToStr(t.hnp), pane, 22, 24.7, 0.6);
                if (t.hnt > 1) text(common(408) + "HN=" + runtime::FloatToStr(t.hnt), pane, 22, 25.4, 0.6);
            }
            if (mem == 0) {
                c(Col::Short, 0, 29);
                c(Col::Short, 1, 32.5 + 0.7 * d);
                c(Col::Short, 2, 36 + 1.5 * d);
                c(Col::Short, 3, 39.5 + 2.2 * d);
                c(Col::Short, 4, 43 + 3 * d);
            } else if (mem == 1) {
                c(Col::Full, 0, 29);
                c(Col::Full, 2, 36 + 0.3 * d);
                c(Col::Full, 4, 43 + 0.6 * d);
            } else {
                c(Col::Head, 0, 29);
                c(Col::ShortOnly, 1, 32.5 + 0.7 * d);
                c(Col::Head, 2, 36 + 1.5 * d);
                c(Col::ShortOnly, 3, 39.5 + 2.2 * d);
                c(Col::Short, 4, 43 + 3 * d);
            }
            break;
        case 2:
        case 3: {
            // View 2 starts at column 0 and view 3 at column 2; both take the column after it too.
            const std::int32_t first = t.Vgamen == 2 ? 0 : 2;
            if (mem == 0) {
                c(Col::Full, first, 29);
                c(Col::Full, first + 1, 36 + 0.3 * d);
            } else if (mem == 1)
                c(Col::Full, first, 29);
            else {
                c(Col::Head, first, 29);
                c(Col::Full, first + 1, 36 + 0.3 * d);
            }
            break;
        }
        case 4:
            // View 4 shows only column 4.
            c(Col::Full, 4, 29);
            break;
        case 5:
            if (mem == 0) {
                c(Col::Full, 0, 29);
                c(Col::Full, 1, 36 + 0.3 * d);
                c(Col::Full, 4, 43 + 0.6 * d);
            } else if (mem == 1) {
                c(Col::Full, 0, 29);
                c(Col::Full, 4, 36 + 0.3 * d);
            } else {
                c(Col::Head, 0, 29);
                c(Col::Full, 1, 36 + 0.3 * d);
                c(Col::Full, 4, 43 + 0.6 * d);
            }
            break;
        case 6:
            if (mem == 0) {
                c(Col::Short, 0, 29);
                c(Col::Short, 1, 32.5 + 0.7 * d);
                c(Col::Short, 2, 36 + 1.5 * d);
                c(Col::Short, 3, 39.5 + 2.2 * d);
            } else if (mem == 1) {
                c(Col::Full, 0, 29);
                c(Col::Full, 2, 36 + 0.3 * d);
            } else {
                c(Col::Full, 1, 29);
                c(Col::Full, 3, 36 + 0.3 * d);
            }
            break;
        case 7:
            if (mem == 0) {
                c(Col::Full, 2, 29);
                c(Col::Full, 3, 36 + 0.3 * d);
                c(Col::Full, 4, 43 + 0.6 * d);
            } else if (mem == 1) {
                c(Col::Full, 2, 29);
                c(Col::Full, 4, 36 + 0.3 * d);
            } else {
                c(Col::Full, 3, 29);
                c(Col::Full, 4, 36 + 0.3 * d);
            }
            break;
        default:
            break;
    }
}

void listView(const ChartVal& t, std::int32_t tab, std::int32_t pane) {
    const astro::UtavoBaseSettei& base = Form001().BaseSettei();
    text("LT=" + base.DTIMENAME, pane, 0, 0, 0.7);
    // Mode 4 writes caption 400 and the equinox date on two lines; the other modes write the
    // true/mean and apparent words side by side.
    if (base.BUNTEN == 4) {
        text(common(400), pane, 0, 0.8, 0.6);
        text(equinoxText(), pane, 0, 1.6, 0.6);
    } else {
        text(trueMeanWord(), pane, 0, 0.8, 0.7);
        text(apparentWord(), pane, 0.8, 0.8, 0.7);
    }
    text(common(407) + "=" + progressionName(t.TIPROG), pane, 6, 0, 0.6);
    text(common(408) + "=" + transitName(t.TITRAN), pane, 6, 0.8, 0.6);
    text(houseName(t.TIHOUSE), pane, 6, 1.6, 0.6);
    text(glyphText(15) + glyphText(16) + "=" + nodeName(WorkingSettingSet.NodeKind), pane, 12, 0, 0.6);
    harmonicNotes(t, pane, 18, 0, 0.8);
    const double u = DrawUnit;
    const double d = WorkingSettingSet.PrecisionFlag;
    // Columns 0, 2 and 4 start at 2, 16 + 1.5d and 30 + 3d units; e.g. with d 0 and DrawUnit 10
    // they are at 20, 160 and 300 px.
    for (int i = 0; i < 3; ++i)
        ListColumnWrite(2 * i, tab, pane, static_cast<double>(astro::Trunc((14 * i + 2 + 1.5 * i * d) * u)), 2.4 * u,
                        0.6);
    // Columns 1 and 3 sit between them, at 9 + 0.7d and 23 + 2.2d units.
    for (int i = 0; i < 2; ++i)
        ListColumnWrite(2 * i + 1, tab, pane, static_cast<double>(astro::Trunc((14 * i + 9 + (1.5 * i + 0.7) * d) * u)),
                        2.4 * u, 0.6);
}

}  // namespace

void PaneTextsDraw(std::int32_t tab, std::int32_t pane) {
    const ChartVal& t = ChartTab[tab];
    // The list view (8) gets its own header texts in listView instead of this footer.
    if (t.Vgamen >= 0 && t.Vgamen <= 7) {
        const astro::UtavoBaseSettei& base = Form001().BaseSettei();
        text("LT=" + base.DTIMENAME, pane, 0.2, 27.2, 0.8);
        if (base.BUNTEN == 4) {
            text(common(400) + equinoxText(), pane, 0.2, 28, 0.7);
        } else {
            text(trueMeanWord(), pane, 0, 25.6, 0.7);
            text(apparentWord(), pane, 0, 26.4, 0.7);
        }
        harmonicNotes(t, pane, 0.5, 3, 1);
        const int v = t.Vgamen;
        // The progressed harmonic number is shown in views 1, 2, 3 and 5, the transit one also in
        // view 6, and neither for a composite.
        if ((v == 1 || v == 2 || v == 3 || v == 5) && t.Gousei < 1 && t.hnp > 1)
            text(common(407) + "HN=" + runtime::FloatToStr(t.hnp), pane, 26, 24.6, 0.8);
        if ((v == 1 || v == 2 || v == 3 || v == 5 || v == 6) && t.Gousei < 1 && t.hnt > 1)
            text(common(408) + "HN=" + runtime::FloatToStr(t.hnt), pane, 26, 25.6, 0.8);
    }
    // Headers are written for every view; a view outside 0–8 gets nothing else, since sideTables
    // draws nothing for it.
    ringHeaders(t, pane);
    if (t.Vgamen == 8) {
        listView(t, tab, pane);
    } else {
        sideTables(t, tab, pane);
    }
}

}  // namespace chart3
