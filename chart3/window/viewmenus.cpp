// The main window's view menu ("表示": coordinates, views, the natal
// exchange, the calendar line), aspect menu ("座相": aspect lines,
// comparison mode, aspect filter) and harmonic menu ("調波").
#include <QComboBox>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "chart3/render/chartdriver.h"
#include "chart3/settings/settingset.h"
#include "chart3/windows/harmonictables.h"
#include "chart3/windows/harmonicwindows.h"
#include "form001.h"
#include "platform/menu.h"
#include "showwindow.h"

namespace chart3 {

namespace {

// Row 6 is the only row NACheckOut closes in full; rows 0 to 5 are only ever opened by a filter,
// never closed.
constexpr int kFilterRow = 6;     // the row of AspectKindOff the filter fills
// Families 0 to 12, one menu item each; filterItem maps family k to "NA" plus 100 + k, so family 4
// is "NA104".
constexpr int kFamilyCount = 13;  // NA100 to NA112

std::string filterItem(std::int32_t family) { return "NA" + std::to_string(100 + family); }

// Entries into OwnCaptions() for the harmonic window's title; kAddey, kK and kDial are the values
// stored in HMNT, and kJupiter is the dhp offered when the tab has none in range.
constexpr int kOwnAddeyCaption = 102;
constexpr int kOwnKCaption = 103;
constexpr std::int32_t kAddey = 1;
constexpr std::int32_t kK = 0;
constexpr std::int32_t kDial = 2;
constexpr std::int32_t kJupiter = 5;

// The tab's harmonic fields that a harmonic window may keep: saved into the
// tab's slot of ChartTabCopy before the window, taken back after it.
void saveHarmonics(std::int32_t t) {
    ChartTabCopy[t].dhp = ChartTab[t].dhp;
    ChartTabCopy[t].HMN = ChartTab[t].HMN;
    ChartTabCopy[t].HMNT = ChartTab[t].HMNT;
}

void restoreHarmonics(std::int32_t t) {
    ChartTab[t].dhp = ChartTabCopy[t].dhp;
    ChartTab[t].HMN = ChartTabCopy[t].HMN;
    ChartTab[t].HMNT = ChartTabCopy[t].HMNT;
}

}  // namespace

void TForm001::connectViewCommands() {
    // items_.at throws std::out_of_range for a name the menu does not hold, so a mistyped item
    // name fails at once rather than binding nothing.
    auto bind = [this](const std::string& name, std::function<void()> f) { items_.at(name)->OnClick = std::move(f); };
    bind("N101", [this] { CoordinateCommand(0); });
    bind("N102", [this] { CoordinateCommand(2); });
    bind("N103", [this] { CoordinateCommand(4); });
    bind("N110", [this] { ViewCommand(0); });
    bind("N111", [this] { N111Click(); });
    bind("N112", [this] { ViewCommand(2); });
    bind("N113", [this] { ViewCommand(3); });
    bind("N114", [this] { ViewCommand(4); });
    bind("N116", [this] { ViewCommand(5); });
    bind("N117", [this] { ViewCommand(6); });
    bind("N118", [this] { ViewCommand(7); });
    bind("N115", [this] { ViewCommand(8); });
    bind("N131", [this] { N131Click(); });
    bind("N130", [this] { N130Click(); });
    bind("NA00", [this] { NA00Click(); });
    bind("NA01", [this] { NA01Click(); });
    bind("NA02", [this] { NA02Click(); });
    // k is captured by value, so each of the 13 items keeps its own family.
    for (std::int32_t k = 0; k < kFamilyCount; ++k) bind(filterItem(k), [this, k] { AspectFilterCommand(k); });
    bind("N401", [this] { N401Click(); });
    bind("N402", [this] { N402Click(); });
    bind("N403", [this] { N403Click(); });
    bind("N404", [this] { N404Click(); });
    bind("N405", [this] { N405Click(); });
    bind("N406", [this] { N406Click(); });
    bind("N407", [this] { N407Click(); });
}

// The tick marks of the coordinate and view items follow at once, on
// whichever tab is current.
void TForm001::CoordinateCommand(std::int32_t system) {
    // CoordSystem is one value for every tab, whereas ViewCommand stores Vgamen in the current tab
    // only.
    CoordSystem = system;
    ChartWrite();
    RefreshMenuChecks();
}

void TForm001::ViewCommand(std::int32_t view) {
    ChartTab[CurrentTab].Vgamen = view;
    ChartWrite();
    RefreshMenuChecks();
}

void TForm001::N111Click() {
    // Composite count and kind are swapped with the records, so a second exchange gives back the
    // first state exactly.
    ChartVal& tab = ChartTab[CurrentTab];
    // The records go with their composite count and kind.
    std::swap(tab.NData1, tab.NData2);
    std::swap(tab.Gousei, tab.Gousei2);
    std::swap(tab.Gouseitype, tab.Gouseitype2);
    ChartWrite();
    RefreshMenuChecks();
}

void TForm001::N130Click() {
    // A dial (HMNT 2) cycles 0, 1, 2; any other tab toggles 0 and 1, and a 2 left from a dial goes
    // to (2 + 1) % 2 = 1.
    const std::int32_t states = ChartTab[CurrentTab].HMNT == 2 ? 3 : 2;
    AspectLineMode = (AspectLineMode + 1) % states;
    tick("N130", AspectLineMode != 0);
    ChartWrite();
}

void TForm001::N131Click() {
    // The modulo turns any leftover value into 0 or 1: 3 gives 0 and 2 gives 1.
    DreamspellFlag = (DreamspellFlag + 1) % 2;
    tick("N131", DreamspellFlag == 1);
    ChartWrite();
}

void TForm001::NA00Click() {
    AspectCompareMode = 0;
    tick("NA00", true);
    tick("NA01", false);
    ChartWrite();
}

void TForm001::NA01Click() {
    AspectCompareMode = 1;
    tick("NA01", true);
    tick("NA00", false);
    ChartWrite();
}

void TForm001::NACheckOut() {
    // Every filter tick is cleared before a caller ticks one, so at most one filter item is
    // ticked.
    for (std::int32_t k = 0; k < kFamilyCount; ++k) items_.at(filterItem(k))->SetChecked(false);
    // Row 6 is closed whole; AspectFilterCommand reopens only the chosen family in it, and NA02
    // leaves it closed.
    std::fill(std::begin(WorkingSettingSet.AspectKindOff[kFilterRow]),
              std::end(WorkingSettingSet.AspectKindOff[kFilterRow]), std::uint8_t{1});
}

void TForm001::NA02Click() {
    // -1 means no filter; the settings copy replaces every row, then NACheckOut closes row 6
    // again.
    AspectFilter = -1;
    // sizeof counts bytes, which equals the element count because AspectKindOff holds
    // std::uint8_t.
    std::copy(&DialogSettingSet.AspectKindOff[0][0],
              &DialogSettingSet.AspectKindOff[0][0] + sizeof DialogSettingSet.AspectKindOff,
              &WorkingSettingSet.AspectKindOff[0][0]);
    NACheckOut();
    ChartWrite();
}

void TForm001::AspectFilterCommand(std::int32_t family) {
    AspectFilter = family;
    std::copy(&DialogSettingSet.AspectKindOff[0][0],
              &DialogSettingSet.AspectKindOff[0][0] + sizeof DialogSettingSet.AspectKindOff,
              &WorkingSettingSet.AspectKindOff[0][0]);
    NACheckOut();
    // Codes k and 24 - k are one family; 0 and 12 stand alone.
    for (int row = 0; row <= kFilterRow; ++row) {
        // Rows 0 to 6 are opened for the family; family 4 opens codes 4 and 20, family 0 only code
        // 0, and family 12 opens code 12 twice. Row 7 and beyond keep the settings copy.
        WorkingSettingSet.AspectKindOff[row][family] = 0;
        if (family != 0) WorkingSettingSet.AspectKindOff[row][24 - family] = 0;
    }
    items_.at(filterItem(family))->SetChecked(true);
    ChartWrite();
}

void TForm001::N401Click() { HarmonicNumberCommand(kAddey, kOwnAddeyCaption); }

void TForm001::N402Click() { HarmonicNumberCommand(kK, kOwnKCaption); }

// The window's outcome is whatever ChartTabCopy holds for this tab when it closes.
// restoreHarmonics copies it back, so the kind written into the copy reaches HMNT even on a
// cancel.
void TForm001::HarmonicNumberCommand(std::int32_t kind, int captionEntry) {
    const std::int32_t t = CurrentTab;
    saveHarmonics(t);
    // The negated test also catches 1.0, zero, negatives and NaN, all of which get 5.
    if (!(ChartTab[t].HMN > 1.0)) ChartTab[t].HMN = 5.0;
    ChartTabCopy[t].HMNT = kind;
    showAnalysisWindow<TForm401>(Form401, [&](TForm401& f) {
        f.SetCaption(OwnCaptions()[captionEntry]);
        f.SetClientSize(f.width(), kForm401NatalHeight);
        f.HarmonicDialogPrepare();
    });
    restoreHarmonics(t);
    ChartWrite();
}

void TForm001::N403Click() {
    const std::int32_t t = CurrentTab;
    saveHarmonics(t);
    // Any dhp outside 0 to 23, including the 24 that N405 stores, opens the list on kJupiter.
    if (ChartTab[t].dhp < 0 || ChartTab[t].dhp > 23) ChartTab[t].dhp = kJupiter;
    showAnalysisWindow<TForm403>(Form403, [&](TForm403& f) {
        f.Form403SetCaption();
        f.ComboBox1->setCurrentIndex(ChartTab[t].dhp);
    });
    restoreHarmonics(t);
    ChartWrite();
}

void TForm001::N404Click() {
    const std::int32_t t = CurrentTab;
    saveHarmonics(t);
    // A tab already on the dial keeps its number; any other gets 4 before HMNT is set to the dial.
    if (ChartTab[t].HMNT != kDial) ChartTab[t].HMN = 4.0;
    ChartTab[t].HMNT = kDial;
    showAnalysisWindow<TForm404>(Form404, [](TForm404& f) { f.Form404SetCaption(); });
    restoreHarmonics(t);
    ChartWrite();
}

// Only HMN, hnt and HMNT are saved and cleared; dhp and hnp stay as they are.
void TForm001::PlainHarmonicsAround(const std::function<void()>& show) {
    const std::int32_t t = CurrentTab;
    ChartTabCopy[t].HMN = ChartTab[t].HMN;
    ChartTabCopy[t].hnt = ChartTab[t].hnt;
    ChartTabCopy[t].HMNT = ChartTab[t].HMNT;
    ChartTab[t].HMN = 0.0;
    ChartTab[t].hnt = 0.0;
    ChartTab[t].HMNT = 0;
    // The first pane is recomputed before the window opens, so the table windows read plain
    // positions.
    ChartCompute(t, kPaneFirst);
    show();
    ChartTab[t].HMN = ChartTabCopy[t].HMN;
    ChartTab[t].hnt = ChartTabCopy[t].hnt;
    ChartTab[t].HMNT = ChartTabCopy[t].HMNT;
    // Recomputing after the restore puts the harmonic chart back into the pane's points; there is
    // no ChartWrite, so no pane is redrawn.
    ChartCompute(t, kPaneFirst);
}

void TForm001::N406Click() {
    PlainHarmonicsAround([] {
        showAnalysisWindow<TForm406>(Form406, [](TForm406& f) {
            f.HarmonicTablePrepare();
            f.HarmonicTableCompute();
            f.HarmonicTableWrite();
        });
    });
}

void TForm001::N407Click() {
    PlainHarmonicsAround(
        [] { showAnalysisWindow<TForm407>(Form407, [](TForm407& f) { f.DividedHarmonicTableWrite(); }); });
}

void TForm001::N405Click() {
    ChartVal& tab = ChartTab[CurrentTab];
    // Only the current tab is reset: dhp 24 with HMN 1 and HMNT 0 is the no-harmonic state used
    // throughout.
    tab.dhp = 24;
    tab.HMN = 1.0;
    tab.hnp = 0.0;
    tab.hnt = 0.0;
    tab.HMNT = 0;
    ChartWrite();
}

}  // namespace chart3
