// Japanese eras and the old lunisolar calendar.
#include "eras.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "rounding.h"
#include "timescales.h"

namespace astro {

std::array<std::string, 7> youbistr = {"水", "木", "金", "土", "日", "月", "火"};

std::array<std::string, 10> F10str = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};

std::array<std::string, 12> F12str = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

namespace {

// Day number of the first day of kyuM (593, month 1, day 1 of the old calendar).
constexpr std::int32_t kyuMFirstDay = -462312;
// Old-calendar year of that day.
constexpr std::int32_t kyuMFirstYear = 593;
// Last day shown in the old calendar (1872-12-31); the civil calendar from
// the next day on.
constexpr std::int32_t lastOldCalendarDay = 5158;
// Last day of the last era.
constexpr std::int32_t lastEraDay = 999999;
// Zone offset of Japan in days, and 09:00:00 there as hhnnss (00:00 UT).
constexpr double japanZone = 0.375;
constexpr double japanNineOClock = 90000;
// Calendar flags.
constexpr std::int32_t gregorian = 0;
constexpr std::int32_t julian = 1;

struct EraRow {
    const char* name;
    std::int32_t firstDay;  // modified Julian day of the era's first day
};

// Eras and, first, three reigns, by their first days (proleptic Gregorian
// modified Julian days). Where history leaves a gap between eras the earlier
// row runs on; 1336 to 1390 follow the Southern Court.
constexpr EraRow eraTable[] = {
    {"推古天皇", -462312}, {"舒明天皇", -449171}, {"皇極天皇", -444417}, {"大化", -443159},     {"白雉", -441450},
    {"朱鳥", -428156},     {"大宝", -422780},     {"慶雲", -421640},     {"和銅", -420309},     {"霊亀", -417514},
    {"養老", -416701},     {"神亀", -414440},     {"天平", -412431},     {"天平感宝", -405247}, {"天平勝宝", -405140},
    {"天平宝字", -402200}, {"天平神護", -399495}, {"神護景雲", -398541}, {"宝亀", -397405},     {"天応", -393653},
    {"延暦", -393045},     {"大同", -384393},     {"弘仁", -382798},     {"天長", -377939},     {"承和", -374280},
    {"嘉祥", -369014},     {"仁寿", -367964},     {"斉衡", -366663},     {"天安", -365845},     {"貞観", -365054},
    {"元慶", -358467},     {"仁和", -355627},     {"寛平", -354086},     {"昌泰", -350809},     {"延喜", -349610},
    {"延長", -341699},     {"承平", -338760},     {"天慶", -336166},     {"天暦", -332917},     {"天徳", -329074},
    {"応和", -327874},     {"康保", -326610},     {"安和", -325128},     {"天禄", -324528},     {"天延", -323174},
    {"貞元", -322236},     {"天元", -321364},     {"永観", -319754},     {"寛和", -319033},     {"永延", -318317},
    {"永祚", -317458},     {"正暦", -317016},     {"長徳", -315436},     {"長保", -314027},     {"寛弘", -312012},
    {"長和", -308906},     {"寛仁", -307343},     {"治安", -305947},     {"万寿", -304696},     {"長元", -303236},
    {"長暦", -300050},     {"長久", -298733},     {"寛徳", -297272},     {"永承", -296750},     {"天喜", -294302},
    {"康平", -292247},     {"治暦", -289705},     {"延久", -288365},     {"承保", -286406},     {"承暦", -285230},
    {"永保", -284027},     {"応徳", -282938},     {"寛治", -281786},     {"嘉保", -278972},     {"永長", -278261},
    {"承徳", -277903},     {"康和", -277276},     {"長治", -275640},     {"嘉承", -274844},     {"天仁", -273994},
    {"天永", -273304},     {"永久", -272183},     {"元永", -270479},     {"保安", -269734},     {"天治", -268264},
    {"大治", -267626},     {"天承", -265787},     {"長承", -265216},     {"保延", -264224},     {"永治", -261968},
    {"康治", -261683},     {"天養", -261010},     {"久安", -260508},     {"仁平", -258496},     {"久寿", -257107},
    {"保元", -256576},     {"平治", -255490},     {"永暦", -255205},     {"応保", -254621},     {"長寛", -254034},
    {"永万", -253232},     {"仁安", -252796},     {"嘉応", -251840},     {"承安", -251089},     {"安元", -249547},
    {"治承", -248803},     {"養和", -247346},     {"寿永", -247038},     {"元暦", -246340},     {"文治", -245870},
    {"建久", -244160},     {"正治", -240866},     {"建仁", -240200},     {"元久", -239100},     {"建永", -238296},
    {"承元", -237767},     {"建暦", -236513},     {"建保", -235512},     {"承久", -233557},     {"貞応", -232463},
    {"元仁", -231512},     {"嘉禄", -231364},     {"安貞", -230399},     {"寛喜", -229961},     {"貞永", -228842},
    {"天福", -228445},     {"文暦", -227894},     {"嘉禎", -227556},     {"暦仁", -226400},     {"延応", -226327},
    {"仁治", -225816},     {"寛元", -224861},     {"宝治", -223382},     {"建長", -222624},     {"康元", -219892},
    {"正嘉", -219734},     {"正元", -218984},     {"文応", -218584},     {"弘長", -218282},     {"文永", -217181},
    {"建治", -213108},     {"弘安", -212072},     {"正応", -208352},     {"永仁", -206426},     {"正安", -204339},
    {"乾元", -203043},     {"嘉元", -202764},     {"徳治", -201544},     {"延慶", -200870},     {"応長", -199964},
    {"正和", -199618},     {"文保", -197834},     {"元応", -197041},     {"元亨", -196367},     {"正中", -194993},
    {"嘉暦", -194474},     {"元徳", -193261},     {"元弘", -192542},     {"建武", -191636},     {"延元", -190868},
    {"興国", -189363},     {"正平", -186932},     {"建徳", -178323},     {"文中", -177517},     {"天授", -176548},
    {"弘和", -174468},     {"元中", -173299},     {"明徳", -171144},     {"応永", -169571},     {"正長", -157205},
    {"永享", -156725},     {"嘉吉", -152549},     {"文安", -151469},     {"宝徳", -149468},     {"享徳", -148378},
    {"康正", -147256},     {"長禄", -146485},     {"寛正", -145281},     {"文正", -143414},     {"応仁", -143023},
    {"文明", -142232},     {"長享", -135596},     {"延徳", -134827},     {"明応", -133766},     {"文亀", -130626},
    {"永正", -129532},     {"大永", -123132},     {"享禄", -120595},     {"天文", -119139},     {"弘治", -110669},
    {"永禄", -109807},     {"元亀", -105354},     {"天正", -104168},     {"文禄", -97100},      {"慶長", -95664},
    {"元和", -88827},      {"寛永", -85680},      {"正保", -78104},      {"慶安", -76924},      {"承応", -75267},
    {"明暦", -74327},      {"万治", -73136},      {"寛文", -72130},      {"延宝", -67587},      {"天和", -64655},
    {"貞享", -63777},      {"元禄", -62115},      {"宝永", -56462},      {"正徳", -53850},      {"享保", -51964},
    {"元文", -44722},      {"寛保", -42952},      {"延享", -41865},      {"寛延", -40280},      {"宝歴", -39054},
    {"明和", -34472},      {"安永", -31387},      {"天明", -28329},      {"寛政", -25472},      {"享和", -21062},
    {"文化", -19963},      {"文政", -14785},      {"天保", -10160},      {"弘化", -5060},       {"嘉永", -3882},
    {"安政", -1402},       {"万延", 508},         {"文久", 863},         {"元治", 1957},        {"慶応", 2357},
    {"明治", 3628},        {"大正", 19613},       {"昭和", 24874},       {"平成", 47534},       {"令和", 58604},
};
static_assert(std::size(eraTable) == 235);

// One month of kyuM, as the walk of the table finds it.
struct KyuMonth {
    std::int32_t daysBefore;  // days of kyuM before this month
    std::int32_t length;      // 29 or 30
    std::int32_t ordinal;     // consecutive month number from 1 (593, month 1)
    bool intercalary;
};

// The months of kyuM in order. The walk over the table (entry by entry,
// counting the ordinal on and taking it back for an intercalary month) is
// made once; a day is then found by a search instead of a walk per call.
const std::vector<KyuMonth>& kyuMonths() {
    static const std::vector<KyuMonth> months = [] {
        std::vector<KyuMonth> m;
        std::int32_t before = 0;
        std::int32_t ordinal = 1;
        for (std::size_t i = 0; i < kyuMSize; ++i) {
            bool intercalary = false;
            if (kyuM[i] == 0 && i + 1 < kyuMSize) {
                ++i;
                --ordinal;
                intercalary = true;
            }
            m.push_back({before, kyuM[i], ordinal, intercalary});
            before += kyuM[i];
            ++ordinal;
        }
        return m;
    }();
    return months;
}

// The month of kyuM that holds day count d (1 for the table's first day):
// the first month whose end is not before d. Callers pass days of the table
// only (up to 1872-12-31); a count past its end gives its last month.
const KyuMonth& kyuMonthOf(std::int32_t d) {
    const auto& months = kyuMonths();
    const auto it = std::lower_bound(months.begin(), months.end(), d,
                                     [](const KyuMonth& m, std::int32_t day) { return m.daysBefore + m.length < day; });
    return it == months.end() ? months.back() : *it;
}

// Old-calendar year index of an ordinal: Int((k - 1) / 12), k from 1.
std::int32_t yearIndex(std::int32_t ordinal) { return (ordinal - 1) / 12; }

// The era that holds day g, or none.
const EraRow* eraOf(std::int32_t g) {
    if (g < eraTable[0].firstDay || g > lastEraDay) {
        return nullptr;
    }
    const auto it = std::upper_bound(std::begin(eraTable), std::end(eraTable), g,
                                     [](std::int32_t day, const EraRow& row) { return day < row.firstDay; });
    return std::prev(it);
}

// A month or day as two digits: the value plus 100, its second and third
// characters.
std::string twoDigits(double v) { return std::to_string(Trunc(v) + 100).substr(1, 2); }

std::string plainInteger(double v) { return std::to_string(Trunc(v)); }

}  // namespace

std::string Qgengoi(double date, double& year, double& month, double& day) {
    const double n = DYDTtoJuliandays(date, japanNineOClock, japanZone, gregorian);
    const std::int32_t g = Floor(n);

    std::string text;
    year = 0;
    month = 0;
    day = 0;
    if (const EraRow* era = eraOf(g)) {
        // Base year: the year in which the era began, less one.
        std::int32_t baseYear = 0;
        if (era->firstDay <= lastOldCalendarDay) {
            const KyuMonth& first = kyuMonthOf(era->firstDay - kyuMFirstDay + 1);
            baseYear = kyuMFirstYear + yearIndex(first.ordinal) - 1;
        } else {
            double y, m, d, hh, mm, ss, dt, tm;
            JuliandaystoDYDT(era->firstDay, japanZone, gregorian, y, m, d, hh, mm, ss, dt, tm);
            baseYear = static_cast<std::int32_t>(Trunc(y)) - 1;
        }

        std::int32_t eraYear = 0;
        bool intercalary = false;
        if (g <= lastOldCalendarDay) {
            const std::int32_t count = g - kyuMFirstDay + 1;
            const KyuMonth& m = kyuMonthOf(count);
            const std::int32_t i = yearIndex(m.ordinal);
            eraYear = i + kyuMFirstYear - baseYear;
            intercalary = m.intercalary;
            year = kyuMFirstYear + i;
            month = m.ordinal - 12 * i;
            day = count - m.daysBefore;
        } else {
            year = Int(date / 10000);
            month = Int((date - year * 10000) / 100);
            day = Int(date - year * 10000 - month * 100);
            eraYear = static_cast<std::int32_t>(Trunc(year)) - baseYear;
        }

        text = era->name;
        text += eraYear == 1 ? std::string("元年") : std::to_string(eraYear) + "年";
        if (intercalary) {
            text += "閏";
        }
        text += twoDigits(month) + "月" + twoDigits(day) + "日";
        if (intercalary) {
            month += 100;
        }
    }

    double jy, jm, jd, hh, mm, ss, dt, tm;
    JuliandaystoDYDT(n, japanZone, julian, jy, jm, jd, hh, mm, ss, dt, tm);
    // Computed in 64 bits: 0 to 6 for every g, also a g that Floor saturated.
    const std::int64_t w = std::int64_t{g} - 7 * std::int64_t{Floor(g / 7.0)};
    const std::string& weekday = youbistr[static_cast<std::size_t>(w)];
    text += "　ユリウス暦" + plainInteger(jy) + "年" + twoDigits(jm) + "月" + twoDigits(jd) + "日 (" + weekday + ")";
    return text;
}

}  // namespace astro
