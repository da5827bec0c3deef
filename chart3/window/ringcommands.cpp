// The ring and time commands of the natal and transit menus: the birth-data
// store, the date-time and calendar dialogs, places and names, the transit
// moment for one tab or all, the date-time steps and the cut to the hour.
#include <QCheckBox>
#include <filesystem>
#include <memory>
#include <system_error>

#include "chart3/render/ringtime.h"
#include "chart3/settings/settingset.h"
#include "form001.h"
#include "form205.h"
#include "form998.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "shared/dialogs/datetime.h"
#include "shared/dialogs/natalselect.h"
#include "shared/dialogs/places.h"

namespace chart3 {

namespace {

// Own caption entries of these commands.
constexpr int kOwnNatalCalendar = 40;
constexpr int kOwnNatalPlace = 41;
constexpr int kOwnNatalName = 42;
constexpr int kOwnCompositeMembers = 43;
constexpr int kOwnTransitCalendar = 62;
constexpr int kOwnTransitPlace = 63;
constexpr int kOwnTransitName = 64;

// Text of the check box in the transit date-time dialog; N304Click passes it and gets the box
// state back through the flag it passes by reference.
constexpr const char* kAllTransits = "全ての経過に適用する";

// The step items: natal item, transit item, years, days, seconds.
struct StepItem {
    const char* natal;
    const char* transit;
    std::int64_t years, days, seconds;
};

// Each row binds one natal item and one transit item to the same amount; the first six rows move
// forward and the last six move back. The three amounts reach StepRing separately, so a day step
// keeps the clock time. The tests show N274 taking 2016-12-31 12:00 to 2017-01-01 12:00 across the
// inserted second, N276 taking 2024-02-29 to 2025-03-01, and N283 taking 00:30 on 2024-01-05 to
// 23:30 on 2024-01-04.
constexpr StepItem kStepItems[] = {
    {"N271", "N371", 0, 0, 1},  {"N272", "N372", 0, 0, 60},  {"N273", "N373", 0, 0, 3600},
    {"N274", "N374", 0, 1, 0},  {"N275", "N375", 0, 7, 0},   {"N276", "N376", 1, 0, 0},
    {"N281", "N381", 0, 0, -1}, {"N282", "N382", 0, 0, -60}, {"N283", "N383", 0, 0, -3600},
    {"N284", "N384", 0, -1, 0}, {"N285", "N385", 0, -7, 0},  {"N286", "N386", -1, 0, 0},
};

// Dialogs of the birth-data store may leave another folder current.
void backToProgramFolder() { platform::setCurrentFolder(platform::programFolder()); }

}  // namespace

// Wires the step table and the listed commands to their menu items. items_.at throws
// std::out_of_range for a name that is not in the menu, so every name used here has to exist
// there. Each step lambda holds its own copy of the table row.
void TForm001::connectRingCommands() {
    auto bind = [this](const char* name, std::function<void()> f) { items_.at(name)->OnClick = std::move(f); };
    for (const StepItem& s : kStepItems) {
        bind(s.natal, [this, s] { shortcutdatachaangeN(s.years, s.days, s.seconds); });
        bind(s.transit, [this, s] { shortcutdatachaangeT(s.years, s.days, s.seconds); });
    }
    bind("N390", [this] { N390Click(); });
    bind("N202", [this] { N202Click(); });
    bind("N252", [this] { N252Click(); });
    bind("N302", [this] { N302Click(); });
    bind("N204", [this] { N204Click(); });
    bind("N254", [this] { N254Click(); });
    bind("N205", [this] { N205Click(); });
    bind("N255", [this] { N255Click(); });
    bind("N305", [this] { N305Click(); });
    bind("N206", [this] { N206Click(); });
    bind("N207", [this] { N207Click(); });
    bind("N208", [this] { N208Click(); });
    bind("N230", [this] { N230Click(); });
    bind("N304", [this] { N304Click(); });
    bind("N306", [this] { N306Click(); });
    bind("N307", [this] { N307Click(); });
    bind("N308", [this] { N308Click(); });
    bind("N309", [this] { N309Click(); });
    bind("N203", [this] { N203Click(); });
    bind("N253", [this] { N253Click(); });
    bind("N303", [this] { N303Click(); });
}

// --- Time steps ------------------------------------------------------------------------

void TForm001::shortcutdatachaangeN(std::int64_t deltayear, std::int64_t deltadate, std::int64_t deltatime) {
    // Only slot 0 of the first natal set moves; the member slots of a composite stay as they are,
    // and the transit mode and name are not touched.
    StepRing(ChartTab[CurrentTab].NData1[0], deltayear, deltadate, deltatime, tavoBaseSettei.ddu);
    ChartWrite();
}

void TForm001::shortcutdatachaangeT(std::int64_t deltayear, std::int64_t deltadate, std::int64_t deltatime) {
    ChartVal& tab = ChartTab[CurrentTab];
    // The mode is mapped before the ring moves. The tests show modes 3, 0 and 4 becoming 0, and
    // modes 5, 6, 7 and 9 becoming 5.
    tab.TITRAN = TransitModeAfterChange(tab.TITRAN);
    tab.TData.Dnam.clear();
    StepRing(tab.TData, deltayear, deltadate, deltatime, tavoBaseSettei.ddu);
    ChartWrite();
}

void TForm001::N390Click() {
    dialogs::NatalDataRecord& t = ChartTab[CurrentTab].TData;
    // Only Dhms is replaced; the date, name and TITRAN stay. For example, 104731 on 20240105
    // becomes 100000.
    t.Dhms = HourTruncatedTime(t.Dymd, t.Dhms, tavoBaseSettei.ddu);
    ChartWrite();
}

// --- The birth-data store ----------------------------------------------------------------

void TForm001::loadNatalSet(bool second) {
    // CoisNatalData(true) runs the selection dialog, and Dcan on its result tells whether the
    // choice was confirmed. The folder is reset before that check, so a cancel also leaves the
    // program folder current.
    const dialogs::NatalDataRecord chosen = dialogs::CoisNatalData(true);
    backToProgramFolder();
    if (!chosen.Dcan) return;
    // The chosen records are read aside first: a failed read changes nothing.
    // A hand-over file gone after the selection is a failed read too.
    auto records = std::make_unique<dialogs::NatalDataRecordSet1000>();
    // NatDTempRead fills the set from the hand-over file and returns the highest record index, so
    // one chosen record gives 0 and three give 2. A negative result is a failed read. A file that
    // is not there takes the same branch without any read being tried.
    const std::int32_t n = runtime::fileExists(ProgramFolder + kHandOverFile) ? NatDTempRead(*records) : -2;
    // On failure the tab's records, mode and tab name stay as they were, and nothing is redrawn.
    if (n < 0) {
        platform::ShowMessage(own(kCaptionFileFailed));
        return;
    }
    ChartVal& tab = ChartTab[CurrentTab];
    // The second set keeps its own Gouseitype2; only the first set takes its kind from the working
    // settings. So N252 under CompositeMethod 0 still names a kind-1 set as a midpoint composite.
    if (second) {
        tab.Gousei2 = n;
        tab.NData2 = *records;
        if (n > 0) tab.NData2[0].Dnam = own(tab.Gouseitype2 != 0 ? kCaptionMidpointComposite : kCaptionMeanComposite);
    } else {
        tab.Gousei = n;
        tab.NData1 = *records;
        tab.Gouseitype = WorkingSettingSet.CompositeMethod;
        // For a composite, the name in slot 0 is replaced by the caption of its kind: midpoint for
        // a non-zero kind, mean for zero.
        if (n > 0) tab.NData1[0].Dnam = own(tab.Gouseitype != 0 ? kCaptionMidpointComposite : kCaptionMeanComposite);
        // Only a single first-set record renames the tab, and only when the settings do not fix
        // tab names. A composite keeps the old tab name.
        if (n == 0 && WorkingSettingSet.TabNameFixed == 0) {
            tab.TabName = tab.NData1[0].Dnam;
            TabSet();
        }
    }
    // Loading either set puts the transit mode back to 0.
    tab.TITRAN = 0;
    ChartWrite();
    // Runs after the redraw so that items depending on the composite state follow the new Gousei;
    // the tests show N208 enabled for a composite.
    RefreshMenuChecks();
}

void TForm001::N202Click() { loadNatalSet(false); }

void TForm001::N252Click() { loadNatalSet(true); }

void TForm001::N302Click() {
    // The selection rewrites the hand-over file. The file as it stood (or
    // its absence) is kept here and put back whatever the user chose, so
    // the next program started still takes its own subject; no other file
    // is touched.
    const std::string handOver = ProgramFolder + kHandOverFile;
    const bool existed = runtime::fileExists(handOver);
    const std::string kept = existed ? runtime::readFileBytes(handOver) : std::string();
    // Rewrites the file through writeFileAtomic only when it is gone or its bytes differ. When it
    // did not exist it is removed; std::filesystem::remove on a path that is not there sets no
    // error, so that case returns true. An EInOutError from the read or the write turns into
    // false.
    auto restore = [&]() -> bool {
        try {
            if (existed) {
                if (!runtime::fileExists(handOver) || runtime::readFileBytes(handOver) != kept)
                    runtime::writeFileAtomic(handOver, kept);
                return true;
            }
            std::error_code ec;
            std::filesystem::remove(handOver, ec);
            return !ec;
        } catch (const runtime::EInOutError&) {
            return false;
        }
    };
    dialogs::NatalDataRecord chosen;
    // Any exception out of the dialog still resets the folder and puts the file back before it is
    // passed on. restore's result is not checked on that path.
    try {
        chosen = dialogs::CoisNatalData(false);
    } catch (...) {
        backToProgramFolder();
        restore();
        throw;
    }
    backToProgramFolder();
    // A failed restore is reported, but a confirmed record is still taken into the transit ring.
    if (!restore()) platform::ShowMessage(own(kCaptionFileFailed));
    if (!chosen.Dcan) return;
    ChartVal& tab = ChartTab[CurrentTab];
    // The whole record replaces TData, including name, place, date and time, and the mode goes
    // back to 0.
    tab.TData = chosen;
    tab.TITRAN = 0;
    ChartWrite();
}

// --- Date and time ------------------------------------------------------------------------

void TForm001::dateTimeEntry(dialogs::NatalDataRecord& ring) {
    bool checked = false;
    // DyDtDataIn is seeded from the ring and writes its result into WorkDate and WorkTime. A
    // return of 0 leaves the ring as it was and skips the redraw. Here false and an empty text
    // take the place of the true and kAllTransits that N304Click passes.
    if (dialogs::DyDtDataIn(ring.Dymd, ring.Dhms, tavoBaseSettei.ddu, 0, false, "", WorkDate, WorkTime, DayNumber,
                            checked) == 0)
        return;
    ring.Dymd = WorkDate;
    ring.Dhms = WorkTime;
    ChartWrite();
}

void TForm001::N204Click() { dateTimeEntry(ChartTab[CurrentTab].NData1[0]); }

void TForm001::N254Click() { dateTimeEntry(ChartTab[CurrentTab].NData2[0]); }

void TForm001::N304Click() {
    ChartVal& tab = ChartTab[CurrentTab];
    bool all = false;
    if (dialogs::DyDtDataIn(tab.TData.Dymd, tab.TData.Dhms, tavoBaseSettei.ddu, 0, true, kAllTransits, WorkDate,
                            WorkTime, DayNumber, all) == 1) {
        tab.TData.Dymd = WorkDate;
        tab.TData.Dhms = WorkTime;
        if (all)
            for (std::int32_t i = 0; i < TabCount; ++i) {
                ChartTab[i].TData.Dymd = WorkDate;
                ChartTab[i].TData.Dhms = WorkTime;
            }
    }
    ChartWrite();
}

void TForm001::calendarEntry(dialogs::NatalDataRecord& ring) {
    // WorkDate and WorkTime carry the ring into the calendar and back. The tests show a cancelled
    // calendar leaving them as seeded, so the write-back below then keeps the ring unchanged,
    // though it still redraws.
    WorkDate = ring.Dymd;
    WorkTime = ring.Dhms;
    {
        auto calendar = std::make_unique<TForm205>();
        // Form205 points at the dialog only while it is shown, and is reset before the unique_ptr
        // destroys the dialog at the end of the block.
        Form205 = calendar.get();
        calendar->FormCreate();
        calendar->SetCaption(own(kOwnNatalCalendar));
        calendar->ShowModal();
        Form205 = nullptr;
    }
    ring.Dymd = WorkDate;
    ring.Dhms = WorkTime;
    ChartWrite();
}

void TForm001::N205Click() { calendarEntry(ChartTab[CurrentTab].NData1[0]); }

void TForm001::N255Click() { calendarEntry(ChartTab[CurrentTab].NData2[0]); }

void TForm001::N305Click() {
    ChartVal& tab = ChartTab[CurrentTab];
    WorkDate = tab.TData.Dymd;
    WorkTime = tab.TData.Dhms;
    {
        auto calendar = std::make_unique<TForm205>();
        Form205 = calendar.get();
        calendar->FormCreate();
        calendar->SetCaption(own(kOwnTransitCalendar));
        // Only the transit calendar enables the all-tabs box. CalendarAllTransits is zeroed first,
        // so a value left from an earlier showing cannot spread the date to all tabs.
        calendar->CheckBox1->setEnabled(true);
        CalendarAllTransits = 0;
        calendar->ShowModal();
        Form205 = nullptr;
    }
    // These steps also run when the calendar is cancelled. The name is emptied and the mode rule
    // is applied even though the date is kept; for example, mode 3 becomes 0.
    tab.TData.Dnam.clear();
    tab.TData.Dymd = WorkDate;
    tab.TData.Dhms = WorkTime;
    // The all-tabs branch also covers protected tabs. It copies the already emptied name and
    // empties every TabName; the tests show the redraw then naming the current tab after its natal
    // ring while the others stay unnamed.
    if (CalendarAllTransits == 1)
        for (std::int32_t i = 0; i < TabCount; ++i) {
            ChartTab[i].TData.Dymd = WorkDate;
            ChartTab[i].TData.Dhms = WorkTime;
            ChartTab[i].TData.Dnam = tab.TData.Dnam;
            ChartTab[i].TabName.clear();
        }
    TabSet();
    tab.TITRAN = TransitModeAfterChange(tab.TITRAN);
    ChartWrite();
}

// --- Places and names ---------------------------------------------------------------------

namespace {

// Takes the place only from a confirmed choice. Longitude, latitude and both place texts are
// copied; name, date and time stay.
void takePlace(const dialogs::NatPoDataRecord& place, dialogs::NatalDataRecord& ring) {
    if (!place.Dcan) return;
    ring.Dlon = place.Dlon;
    ring.Dlat = place.Dlat;
    ring.Dnat = place.Dnat;
    ring.Dnay = place.Dnay;
}

}  // namespace

void TForm001::N206Click() {
    takePlace(dialogs::CoisNatPoData(own(kOwnNatalPlace)), ChartTab[CurrentTab].NData1[0]);
    // The folder reset and the redraw run even after a cancelled choice.
    backToProgramFolder();
    ChartWrite();
}

void TForm001::N306Click() {
    takePlace(dialogs::CoisNatPoData(own(kOwnTransitPlace)), ChartTab[CurrentTab].TData);
    backToProgramFolder();
    ChartWrite();
}

void TForm001::N207Click() {
    std::string& name = ChartTab[CurrentTab].NData1[0].Dnam;
    // InputQuery edits the name in place. The tests show a cancel keeping the old name and an
    // empty text being taken. The tab name is not rebuilt.
    platform::InputQuery(own(kOwnNatalName), own(kCaptionEnterName), name);
    ChartWrite();
}

void TForm001::N307Click() {
    std::string& name = ChartTab[CurrentTab].TData.Dnam;
    platform::InputQuery(own(kOwnTransitName), own(kCaptionEnterName), name);
    ChartWrite();
}

// --- The transit moment --------------------------------------------------------------------

void TForm001::N308Click() {
    ChartVal& tab = ChartTab[CurrentTab];
    const platform::LocalDateTime now = platform::Now();
    // The clock is packed into the ring's number form: 2024-03-20 15:30:05 gives 2024*10000 +
    // 3*100 + 20 = 20240320 and 15*10000 + 30*100 + 5 = 153005.
    tab.TData.Dymd = now.year * 10000.0 + now.month * 100.0 + now.day;
    tab.TData.Dhms = now.hour * 10000.0 + now.minute * 100.0 + now.second;
    // TransitMoment is recomputed from the new ring using ddu; no other command in this file
    // touches it.
    TransitMoment = RingMoment(tab.TData, tavoBaseSettei.ddu);
    tab.TITRAN = TransitModeAfterChange(tab.TITRAN);
    tab.TData.Dnam.clear();
    ChartWrite();
}

void TForm001::N309Click() {
    // The current values are copied out first because the loop also rewrites the current tab.
    // WorkDate and WorkTime keep the copy afterwards.
    const ChartVal& current = ChartTab[CurrentTab];
    WorkDate = current.TData.Dymd;
    WorkTime = current.TData.Dhms;
    const std::string name = current.TData.Dnam;
    for (std::int32_t i = 0; i < TabCount; ++i) {
        ChartVal& tab = ChartTab[i];
        // Protected tabs keep their transit and their tab name. The others are named with the
        // natal name followed by the transit name, with no separator.
        if (tab.Hogo) continue;
        tab.TData.Dymd = WorkDate;
        tab.TData.Dhms = WorkTime;
        tab.TData.Dnam = name;
        tab.TabName = tab.NData1[0].Dnam + tab.TData.Dnam;
    }
    TabSet();
    ChartWrite();
}

// --- Natal sets across tabs ----------------------------------------------------------------

void TForm001::N208Click() {
    const ChartVal& tab = ChartTab[CurrentTab];
    auto list = std::make_unique<TForm998>();
    Form998 = list.get();
    Form998SetCaption(*list);
    list->SetCaption(own(kOwnCompositeMembers));
    // The first line is the name of slot 0. Rows for slots 0 through Gousei follow, kept below
    // kCompositeMemberLimit, so slot 0 appears both by name and as row 0. Each row gives index,
    // date, time, N latitude, E longitude and the two place texts.
    list->ListBox1->Add(tab.NData1[0].Dnam);
    for (std::int32_t i = 0; i <= tab.Gousei && i < kCompositeMemberLimit; ++i) {
        const dialogs::NatalDataRecord& r = tab.NData1[static_cast<std::size_t>(i)];
        list->ListBox1->Add(runtime::IntToStr(i) + "  " + runtime::FloatToStr(r.Dymd) + "  " +
                            runtime::FloatToStr(r.Dhms) + "  N" + runtime::FloatToStr(r.Dlat) + " E" +
                            runtime::FloatToStr(r.Dlon) + " " + r.Dnat + "  " + r.Dnay);
    }
    list->ShowModal();
    Form998 = nullptr;
}

void TForm001::N230Click() {
    ChartVal& current = ChartTab[CurrentTab];
    // Every taken tab gets the settings' composite kind. The current tab gets it only inside the
    // loop, so only when at least one other tab is taken; its tab name is left as it is.
    const std::int32_t method = WorkingSettingSet.CompositeMethod;
    for (std::int32_t i = 0; i < TabCount; ++i) {
        if (i == CurrentTab || ChartTab[i].Hogo) continue;
        ChartVal& tab = ChartTab[i];
        current.Gouseitype = method;
        // Slot 0 is copied whole. For a composite, member slots 1..Gousei follow and slot 0 of the
        // target is renamed by kind. A single current ring sets Gousei 0, which turns a composite
        // target into a single one.
        tab.NData1[0] = current.NData1[0];
        tab.Gouseitype = method;
        tab.Gousei = current.Gousei;
        if (current.Gousei > 0) {
            for (std::int32_t r = 1; r <= current.Gousei && r < kCompositeMemberLimit; ++r)
                tab.NData1[static_cast<std::size_t>(r)] = current.NData1[static_cast<std::size_t>(r)];
            tab.NData1[0].Dnam = own(current.Gouseitype != 0 ? kCaptionMidpointComposite : kCaptionMeanComposite);
        }
        tab.TabName = tab.NData1[0].Dnam + tab.TData.Dnam;
    }
    TabSet();
    ChartWrite();
}

void TForm001::N261Click() {
    ChartVal& tab = ChartTab[CurrentTab];
    // The two record sets swap as wholes; Gousei, Gousei2 and both kinds stay where they were, as
    // the tests expect.
    std::swap(tab.NData1, tab.NData2);
    ChartWrite();
}

}  // namespace chart3
