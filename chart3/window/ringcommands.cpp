// The ring and time commands of the natal and transit menus: the date-time
// steps and the cut to the hour.
#include "chart3/render/ringtime.h"
#include "form001.h"
#include "platform/menu.h"

namespace chart3 {

namespace {

// The step items: natal item, transit item, years, days, seconds.
struct StepItem {
    const char* natal;
    const char* transit;
    std::int64_t years, days, seconds;
};

constexpr StepItem kStepItems[] = {
    {"N271", "N371", 0, 0, 1},  {"N272", "N372", 0, 0, 60},  {"N273", "N373", 0, 0, 3600},
    {"N274", "N374", 0, 1, 0},  {"N275", "N375", 0, 7, 0},   {"N276", "N376", 1, 0, 0},
    {"N281", "N381", 0, 0, -1}, {"N282", "N382", 0, 0, -60}, {"N283", "N383", 0, 0, -3600},
    {"N284", "N384", 0, -1, 0}, {"N285", "N385", 0, -7, 0},  {"N286", "N386", -1, 0, 0},
};

}  // namespace

void TForm001::connectRingCommands() {
    auto bind = [this](const char* name, std::function<void()> f) { items_.at(name)->OnClick = std::move(f); };
    for (const StepItem& s : kStepItems) {
        bind(s.natal, [this, s] { shortcutdatachaangeN(s.years, s.days, s.seconds); });
        bind(s.transit, [this, s] { shortcutdatachaangeT(s.years, s.days, s.seconds); });
    }
    bind("N390", [this] { N390Click(); });
}

void TForm001::shortcutdatachaangeN(std::int64_t deltayear, std::int64_t deltadate, std::int64_t deltatime) {
    StepRing(ChartTab[CurrentTab].NData1[0], deltayear, deltadate, deltatime, tavoBaseSettei.ddu);
    ChartWrite();
}

void TForm001::shortcutdatachaangeT(std::int64_t deltayear, std::int64_t deltadate, std::int64_t deltatime) {
    ChartVal& tab = ChartTab[CurrentTab];
    tab.TITRAN = TransitModeAfterChange(tab.TITRAN);
    tab.TData.Dnam.clear();
    StepRing(tab.TData, deltayear, deltadate, deltatime, tavoBaseSettei.ddu);
    ChartWrite();
}

void TForm001::N390Click() {
    dialogs::NatalDataRecord& t = ChartTab[CurrentTab].TData;
    t.Dhms = HourTruncatedTime(t.Dymd, t.Dhms, tavoBaseSettei.ddu);
    ChartWrite();
}

}  // namespace chart3
