#include "ringlabels.h"

#include "chart3/settings/mainwindow_iface.h"
#include "chartstate.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"

namespace chart3 {

namespace {

constexpr int kToneCaption = 427;    // 13 tones
constexpr int kSealCaption = 440;    // 20 seals
constexpr int kColourCaption = 460;  // 4 colours

// The caption of a name, "" for a negative index.
std::string nameOf(int first, std::int64_t index) {
    if (index < 0) return "";
    return Form001().CommonCaptions()[static_cast<std::size_t>(first + index)];
}

// Month terms of the tone and of the seal; months outside 2 to 12 take
// those of January.
std::int64_t toneTerm(int month) {
    static const int terms[13] = {2, 2, 7, 9, 1, 5, 10, 1, 5, 10, 1, 6, 10};
    return month >= 1 && month <= 12 ? terms[month] : 2;
}

std::int64_t sealTerm(int month) {
    static const int terms[13] = {18, 18, 9, 17, 8, 18, 9, 19, 5, 16, 6, 17, 7};
    return month >= 1 && month <= 12 ? terms[month] : 18;
}

}  // namespace

void RingPointLabel(std::int32_t point, std::int32_t ring, std::string& label) {
    label = "   ";
    if (ring == 0) label = "n";
    if (ring == 1) label = "p";
    label += point < 24 ? "1" : "2";
    if (ring == 2) label = "t ";
}

void RingCalendarText(std::int32_t code, std::string& line) { RingCalendarText(code, CurrentTab, line); }

void RingCalendarText(std::int32_t code, std::int32_t tab, std::string& line) {
    line.clear();
    if (code == 2 || code == 3) {
        line = std::string(23, ' ');
        return;
    }
    const ChartVal& t = ChartTab[tab];
    const dialogs::NatalDataRecord* record = nullptr;
    if (code == 0) record = &t.NData1[0];
    if (code == 1) record = &t.NData2[0];
    if (code == 4) record = &t.TData;
    if (!record) return;

    const double zone = Form001().BaseSettei().ddu;
    const astro::EphmerisTime moment = astro::DYDTtoEphmerisTime(record->Dymd, record->Dhms, zone, 0);
    double year, month, day, hours, minutes, seconds;
    astro::EphmerisTimeToYYMMDDHHMSSCDYDT(moment, zone, 0, year, month, day, hours, minutes, seconds, WorkDate,
                                          WorkTime);
    const int m = static_cast<int>(month);
    const bool beforeYearStart = month < 7 || (month == 7 && day < 26);
    const bool yearStarted = month == 7 && day > 25;

    const std::int64_t s = astro::Trunc(year + 10) - (beforeYearStart ? 1 : 0);
    const std::int64_t e = yearStarted ? -26 : toneTerm(m);
    const std::int64_t tone = astro::Trunc(day + static_cast<double>(s + e)) % 13;

    const std::int64_t z = astro::Trunc(year + 3) - (beforeYearStart ? 1 : 0);
    const std::int64_t u = (z % 4) * 5 + 4;
    const std::int64_t r = yearStarted ? -26 : sealTerm(m);
    const std::int64_t seal = astro::Trunc(day + static_cast<double>(u + r)) % 20;
    const std::int64_t colour = seal % 4;

    line = nameOf(kColourCaption, colour) + nameOf(kToneCaption, tone) + nameOf(kSealCaption, seal);
}

}  // namespace chart3
