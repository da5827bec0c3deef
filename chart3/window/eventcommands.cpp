// The event searches of the natal and transit menus: each moves a ring of
// the current tab to the moon phase, season, personal cycle, progressed
// lunation or return near its moment, names the ring after the event and
// redraws.
#include "chart3/render/eventsearch.h"
#include "chart3/render/pointcoordinate.h"
#include "chart3/render/revolutiondates.h"
#include "chart3/render/ringtime.h"
#include "form001.h"
#include "platform/image.h"
#include "platform/menu.h"

namespace chart3 {

namespace {

// Indices into ChartPoints[point][ring][pane]: every search here reads pane 1, the Sun and Moon
// rows, and the natal, progressed and transit rings.
constexpr std::int32_t kPane = 1;
constexpr std::int32_t kSun = 0, kMoon = 1;
constexpr std::int32_t kNatal = 0, kProgressed = 1, kTransit = 2;

// Caption entries of the event names: common (moon phases, returns) and own
// (seasons, personal cycles, re-sets, progressed lunations).
constexpr int kCommonNatalPhase = 46;     // 46 .. 49
constexpr int kCommonTransitPhase = 490;  // 490 .. 493
constexpr int kCommonSolarReturn = 495;   // 496 progressed solar, 497 lunar, 498 progressed lunar
constexpr int kOwnNextNewMoon = 46;
constexpr int kOwnSeason = 52;  // 52 .. 55
constexpr int kOwnPhaseReset = 179;
constexpr int kOwnProgressedReset = 198;     // 198 back, 199 forward
constexpr int kOwnProgressedLunation = 271;  // 271 .. 275
constexpr int kOwnPersonalSeason = 91;       // 91 .. 94
constexpr int kOwnPersonalLunation = 96;     // 96 .. 99
constexpr int kOwnRevolutionHeading = 89;

// Maps a menu index 0..4 to a target angle; for example, index 2 gives 180. In the tests, from
// just after a new moon, index 0 lands one lunation back and index 4 one lunation on, so 0 and 360
// are not the same target to the searches.
double targetOf(int index) { return 90.0 * index; }  // 0, 90, 180, 270, 360

}  // namespace

// Binds each menu item, looked up by name, to its click handler. The handlers only run after this
// call. items_.at throws std::out_of_range for any name the menu lacks. Binding again replaces the
// earlier OnClick, because the lambda is moved into it.
void TForm001::connectEventCommands() {
    auto bind = [this](const char* name, std::function<void()> f) { items_.at(name)->OnClick = std::move(f); };
    bind("N211", [this] { N211Click(); });
    bind("N212", [this] { N212Click(); });
    bind("N213", [this] { N213Click(); });
    bind("N214", [this] { N214Click(); });
    bind("N215", [this] { N215Click(); });
    bind("N221", [this] { N221Click(); });
    bind("N222", [this] { N222Click(); });
    bind("N223", [this] { N223Click(); });
    bind("N224", [this] { N224Click(); });
    bind("N225", [this] { N225Click(); });
    bind("N311", [this] { N311Click(); });
    bind("N312", [this] { N312Click(); });
    bind("N313", [this] { N313Click(); });
    bind("N314", [this] { N314Click(); });
    bind("N315", [this] { N315Click(); });
    bind("N316", [this] { N316Click(); });
    bind("N317", [this] { N317Click(); });
    bind("N318", [this] { N318Click(); });
    bind("N319", [this] { N319Click(); });
    bind("N360", [this] { N360Click(); });
    bind("N361", [this] { N361Click(); });
    bind("N362", [this] { N362Click(); });
    bind("N363", [this] { N363Click(); });
    bind("N364", [this] { N364Click(); });
    bind("N321", [this] { N321Click(); });
    bind("N322", [this] { N322Click(); });
    bind("N323", [this] { N323Click(); });
    bind("N324", [this] { N324Click(); });
    bind("N325", [this] { N325Click(); });
    bind("N331", [this] { N331Click(); });
    bind("N332", [this] { N332Click(); });
    bind("N333", [this] { N333Click(); });
    bind("N334", [this] { N334Click(); });
    bind("N335", [this] { N335Click(); });
    bind("N336", [this] { N336Click(); });
    bind("N337", [this] { N337Click(); });
    bind("N338", [this] { N338Click(); });
    bind("N339", [this] { N339Click(); });
    bind("N341", [this] { N341Click(); });
    bind("N342", [this] { N342Click(); });
    bind("N343", [this] { N343Click(); });
    bind("N344", [this] { N344Click(); });
    bind("N345", [this] { N345Click(); });
    bind("N346", [this] { N346Click(); });
    bind("N347", [this] { N347Click(); });
    bind("N348", [this] { N348Click(); });
    bind("N349", [this] { N349Click(); });
    bind("N350", [this] { N350Click(); });
}

namespace {

// What the searches of one command share: the current tab, its zone, the
// transit place and the ring write of the transit ring.
struct EventCommand {
    // The tab reference is taken once from CurrentTab, so every read and write of one command goes
    // to the tab current at construction. The search place is the transit ring's longitude and
    // latitude, even for the natal searches.
    explicit EventCommand(TForm001& form)
        : main(form), tab(ChartTab[CurrentTab]), zone(form.tavoBaseSettei.ddu), place{tab.TData.Dlon, tab.TData.Dlat} {}

    astro::EphmerisTime natalMoment() const { return RingMoment(tab.NData1[0], zone); }
    astro::EphmerisTime transitMoment() const { return RingMoment(tab.TData, zone); }
    // The callback captures this, so it is valid only while the EventCommand lives; each search
    // uses it within its own command. After N211 the test finds the transit ring at the natal
    // result's moment, so a search may move the transit ring through it.
    TransitWriter transitWriter() {
        return [this](astro::EphmerisTime m) { RingWrite(m, zone, tab.TData); };
    }
    // Read from the chart as last computed, not recomputed here; ChartWrite must already have
    // drawn the current tab.
    double natalSun() const { return ChartPoints[kSun][kNatal][kPane].LP; }

    // The result through the working pair into the natal ring: named, the
    // remark emptied.
    void natalResult(astro::EphmerisTime moment, const std::string& name) {
        // RingWriteWork fills the WorkDate and WorkTime globals, which the next two lines copy, so
        // it must come first.
        RingWriteWork(moment, zone);
        dialogs::NatalDataRecord& n = tab.NData1[0];
        n.Dymd = WorkDate;
        n.Dhms = WorkTime;
        n.Dnam = name;
        n.Dnay.clear();
        // The redraw recomputes ChartPoints, which the next command's natalSun and returnEstimate
        // read.
        main.ChartWrite();
    }
    // The result into the transit ring, named, with the transit mode given.
    void transitResult(astro::EphmerisTime moment, const std::string& name, std::uint8_t mode = 0) {
        RingWriteWork(moment, zone);
        tab.TData.Dymd = WorkDate;
        tab.TData.Dhms = WorkTime;
        tab.TData.Dnam = name;
        // Mode 0 is a plain transit. returnEstimate passes 1 to 4, which the redraw uses to find
        // the exact return.
        tab.TITRAN = mode;
        main.ChartWrite();
    }
    // OwnCaption and CommonCaption are separate tables, so the same number names different events.
    // For example, 46 is the next new moon in one and the first natal phase in the other.
    std::string own(int n) const { return main.OwnCaption[static_cast<std::size_t>(n)]; }
    std::string common(int n) const { return main.CommonCaption[static_cast<std::size_t>(n)]; }

    TForm001& main;
    ChartVal& tab;
    double zone;
    SearchPlace place;
};

// The search starts at the natal moment. Only index 4 clears the transit mode; indices 0 to 3
// leave TITRAN as it was. For example, index 2 searches for 180 degrees and is named common(48);
// index 4 is named own(46).
void natalPhase(TForm001& form, int index) {
    EventCommand c(form);
    const astro::EphmerisTime found = MoonPhaseSearch(c.natalMoment(), targetOf(index), c.place, c.transitWriter());
    if (index == 4) c.tab.TITRAN = 0;
    c.natalResult(found, index == 4 ? c.own(kOwnNextNewMoon) : c.common(kCommonNatalPhase + index));
}

// Index 0 and index 4 use the spring-equinox searches, and 1 to 3 use SeasonSearch at 90, 180 or
// 270. Index 4 is named like index 0, since 4 % 4 is 0. The transit mode is not touched here,
// unlike transitSeason. In the test, N221 from an equinox moment lands one tropical year back.
void natalSeason(TForm001& form, int index) {
    EventCommand c(form);
    const astro::EphmerisTime start = c.natalMoment();
    astro::EphmerisTime found;
    if (index == 0)
        found = SpringEquinoxSearch(start, c.place, false);
    else if (index == 4)
        found = NextSpringEquinoxSearch(start, c.place, false);
    else
        found = SeasonSearch(start, targetOf(index), c.place);
    c.natalResult(found, c.own(kOwnSeason + index % 4));
}

// TITRAN is cleared before the search starts, and transitResult writes 0 again. Index 4 reuses the
// name of index 0 (490 + 4 % 4 = 490).
void transitPhase(TForm001& form, int index) {
    EventCommand c(form);
    c.tab.TITRAN = 0;
    const astro::EphmerisTime found = MoonPhaseSearch(c.transitMoment(), targetOf(index), c.place, c.transitWriter());
    c.transitResult(found, c.common(kCommonTransitPhase + index % 4));
}

void transitSeason(TForm001& form, int index) {
    EventCommand c(form);
    c.tab.TITRAN = 0;
    const astro::EphmerisTime start = c.transitMoment();
    astro::EphmerisTime found;
    if (index == 0)
        found = SpringEquinoxSearch(start, c.place, true);
    else if (index == 4)
        found = NextSpringEquinoxSearch(start, c.place, true);
    else
        found = SeasonSearch(start, targetOf(index), c.place);
    c.transitResult(found, c.own(kOwnSeason + index % 4));
}

// Searches, from the transit moment, for the moon phase of the natal moment, evaluated at the
// natal place. Next picks the direction. Both directions share one name.
void phaseReset(TForm001& form, bool next) {
    EventCommand c(form);
    c.tab.TITRAN = 0;
    const dialogs::NatalDataRecord& n = c.tab.NData1[0];
    const astro::EphmerisTime found =
        MoonPhaseResetSearch(c.transitMoment(), c.natalMoment(), {n.Dlon, n.Dlat}, next, c.place, c.transitWriter());
    c.transitResult(found, c.own(kOwnPhaseReset));
}

// The search is given the tab index rather than the tab, which is the same tab CurrentTab named
// when c was built. In the test, the progressed elongation ends equal to the natal one. With the
// ephemeris file missing, the search still ends, and the redraw shows the outside-ephemeris
// message once.
void progressedReset(TForm001& form, bool forwards) {
    EventCommand c(form);
    c.tab.TITRAN = 0;
    const astro::EphmerisTime found =
        ProgressedPhaseResetSearch(CurrentTab, c.transitMoment(), forwards, c.transitWriter());
    c.transitResult(found, c.own(kOwnProgressedReset + (forwards ? 1 : 0)));
}

// Unlike the other transit searches, this one takes the zone and no place. Each of the five
// indices has its own name, 271 to 275. In the test the result lands on a whole ten-minute mark.
void progressedLunation(TForm001& form, int index) {
    EventCommand c(form);
    c.tab.TITRAN = 0;
    const astro::EphmerisTime found =
        ProgressedLunationSearch(CurrentTab, c.transitMoment(), targetOf(index), c.zone, c.transitWriter());
    c.transitResult(found, c.own(kOwnProgressedLunation + index));
}

// The target angle is measured from the natal Sun of the last computed chart. Indices 0 and 4
// share own(91).
void personalSeason(TForm001& form, int index) {
    EventCommand c(form);
    c.tab.TITRAN = 0;
    const astro::EphmerisTime found = PersonalSeasonSearch(c.transitMoment(), targetOf(index), c.natalSun(), c.place);
    c.transitResult(found, c.own(kOwnPersonalSeason + index % 4));
}

// The same as personalSeason, with the lunation search and names 96 to 99. In the test, index 4,
// targeting 360, ends at 0 degrees from the natal Sun.
void personalLunation(TForm001& form, int index) {
    EventCommand c(form);
    c.tab.TITRAN = 0;
    const astro::EphmerisTime found = PersonalLunationSearch(c.transitMoment(), targetOf(index), c.natalSun(), c.place);
    c.transitResult(found, c.own(kOwnPersonalLunation + index % 4));
}

// Return estimates: the transit Sun or Moon against the natal or progressed
// one of the chart drawn last; the transit mode then has the driver search
// the exact return.
void returnEstimate(TForm001& form, ReturnBody body, bool progressed, bool forwards, double shift) {
    EventCommand c(form);
    // Sun returns use selector 0; Moon returns use the current CoordSystem for both coordinates.
    const std::int32_t point = body == ReturnBody::Sun ? kSun : kMoon;
    const std::int32_t selector = body == ReturnBody::Sun ? 0 : CoordSystem;
    ReturnEstimateInput in;
    in.body = body;
    in.forwards = forwards;
    in.transit = PointCoordinate(ChartPoints[point][kTransit][kPane], selector);
    // Both positions come from pane 1 of the chart drawn last, so they belong to the tab shown
    // before this command.
    in.reference = PointCoordinate(ChartPoints[point][progressed ? kProgressed : kNatal][kPane], selector);
    in.shift = shift;
    const astro::EphmerisTime found = ReturnEstimate(c.transitMoment(), in);
    // 1 solar, 2 progressed solar, 3 lunar, 4 progressed lunar return.
    const std::uint8_t mode = (body == ReturnBody::Sun ? 1 : 3) + (progressed ? 1 : 0);
    // For example, a progressed lunar return gives name 495 + 2 + 1 = 498 and mode 3 + 1 = 4,
    // which matches the test of N338.
    const int name = kCommonSolarReturn + (body == ReturnBody::Sun ? 0 : 2) + (progressed ? 1 : 0);
    c.transitResult(found, c.common(name), mode);
}

// Used by all four Sun return items. Among the Moon items only N334 has a nonzero shift.
constexpr double kSolarShift = 0.0001;

}  // namespace

void TForm001::N211Click() { natalPhase(*this, 0); }
void TForm001::N212Click() { natalPhase(*this, 1); }
void TForm001::N213Click() { natalPhase(*this, 2); }
void TForm001::N214Click() { natalPhase(*this, 3); }
void TForm001::N215Click() { natalPhase(*this, 4); }
void TForm001::N221Click() { natalSeason(*this, 0); }
void TForm001::N222Click() { natalSeason(*this, 1); }
void TForm001::N223Click() { natalSeason(*this, 2); }
void TForm001::N224Click() { natalSeason(*this, 3); }
void TForm001::N225Click() { natalSeason(*this, 4); }
void TForm001::N311Click() { transitPhase(*this, 0); }
void TForm001::N312Click() { transitPhase(*this, 1); }
void TForm001::N313Click() { transitPhase(*this, 2); }
void TForm001::N314Click() { transitPhase(*this, 3); }
void TForm001::N315Click() { transitPhase(*this, 4); }
// False searches the previous phase re-set and true the next. The same false and true pattern,
// back and forward, holds for N318 and N319.
void TForm001::N316Click() { phaseReset(*this, false); }
void TForm001::N317Click() { phaseReset(*this, true); }
void TForm001::N318Click() { progressedReset(*this, false); }
void TForm001::N319Click() { progressedReset(*this, true); }
void TForm001::N360Click() { progressedLunation(*this, 0); }
void TForm001::N361Click() { progressedLunation(*this, 1); }
void TForm001::N362Click() { progressedLunation(*this, 2); }
void TForm001::N363Click() { progressedLunation(*this, 3); }
void TForm001::N364Click() { progressedLunation(*this, 4); }
void TForm001::N321Click() { transitSeason(*this, 0); }
void TForm001::N322Click() { transitSeason(*this, 1); }
void TForm001::N323Click() { transitSeason(*this, 2); }
void TForm001::N324Click() { transitSeason(*this, 3); }
void TForm001::N325Click() { transitSeason(*this, 4); }
// The returns, paired as minus and plus, in this order: natal solar, natal lunar, progressed
// solar, progressed lunar.
void TForm001::N331Click() { returnEstimate(*this, ReturnBody::Sun, false, false, kSolarShift); }
void TForm001::N332Click() { returnEstimate(*this, ReturnBody::Sun, false, true, kSolarShift); }
void TForm001::N333Click() { returnEstimate(*this, ReturnBody::Moon, false, false, 0.0); }
void TForm001::N334Click() { returnEstimate(*this, ReturnBody::Moon, false, true, 0.00004); }
void TForm001::N335Click() { returnEstimate(*this, ReturnBody::Sun, true, false, kSolarShift); }
void TForm001::N336Click() { returnEstimate(*this, ReturnBody::Sun, true, true, kSolarShift); }
void TForm001::N337Click() { returnEstimate(*this, ReturnBody::Moon, true, false, 0.0); }
void TForm001::N338Click() { returnEstimate(*this, ReturnBody::Moon, true, true, 0.0); }
void TForm001::N341Click() { personalSeason(*this, 0); }
void TForm001::N342Click() { personalSeason(*this, 1); }
void TForm001::N343Click() { personalSeason(*this, 2); }
void TForm001::N344Click() { personalSeason(*this, 3); }
void TForm001::N345Click() { personalSeason(*this, 4); }
void TForm001::N346Click() { personalLunation(*this, 0); }
void TForm001::N347Click() { personalLunation(*this, 1); }
void TForm001::N348Click() { personalLunation(*this, 2); }
void TForm001::N349Click() { personalLunation(*this, 3); }
void TForm001::N350Click() { personalLunation(*this, 4); }

void TForm001::N339Click() {
    // Nothing is drawn without a tab, or on a plain transit chart (TITRAN 0). In the test, drawing
    // happens only after a return item has set the mode.
    if (CurrentTab < 0 || ChartTab[CurrentTab].TITRAN == 0) return;
    RevolutionDatesDraw(CurrentTab, OwnCaption[kOwnRevolutionHeading], tavoBaseSettei.ddu);
    // The image is refreshed so the drawn dates show.
    Images[0]->update();
}

}  // namespace chart3
