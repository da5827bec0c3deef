/*
 * Shows a four-pillars chart window and rebuilds its page whenever a menu command changes what it
 * depends on. The constructor builds the menu bar and wires each item to a click handler.
 * ProgramStartUp then loads the set names, colour set 0 and the texts. CRTOut calls ComputeChart
 * to fill Chart and ChartShown, then draws the pillar table and, only when the chart was computed,
 * the cycle table. Handlers change the shared state (ChosenYear, Colours, Dorrin, the luck-cut
 * check) and then call CRTOut, so the page always shows the current state.
 */
#include "sichuwindow.h"

#include <QMenu>
#include <QMenuBar>
#include <memory>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/menu.h"
#include "platform/settingsfiles.h"
#include "runtime/numbers.h"
#include "runtime/sjis.h"
#include "shared/astro/timescales.h"
#include "siccolor.h"
#include "sicsetu.h"

namespace KEB32sichu1 {

using platform::TColor;

std::string setWrittenMessage(const std::string& fullPath) { return "色設定ファイル" + fullPath + "を書き込みました｡"; }

// Keeps only the low 24 bits and drops the top byte, so 0xFF123456 becomes 0x123456.
TColor pageColour(std::uint32_t colour) { return static_cast<TColor>(colour & 0xFFFFFFu); }

namespace {

// A top-level command of the menu bar.
platform::MenuItem* barItem(TForm1* form, const char* name, const char* caption) {
    // The item is created without a parent and then parented to the form, so the form owns it; the
    // item is also added straight to the bar as a command.
    auto* item = new platform::MenuItem(name, caption, nullptr);
    item->setParent(form);
    form->MainMenu1->addAction(item);
    return item;
}

// Unlike barItem, this adds a drop-down submenu; the name set here is the object name, not the
// caption.
QMenu* barMenu(TForm1* form, const char* name, const char* caption) {
    QMenu* menu = form->MainMenu1->addMenu(platform::qs(caption));
    menu->setObjectName(name);
    return menu;
}

std::string num(double v, const char* pattern) { return runtime::FormatFloat(pattern, v); }

}  // namespace

// FormCreate runs last, once every menu item and the client size exist.
TForm1::TForm1() : EasternFrame("Form1") {
    SetCaption(kCaption);
    platform::setApplicationTitle(kApplicationTitle);
    factorTextRule = eastern::FactorTextRule::Plain;
    ChosenYear = platform::Now().year;
    auto wire = [](platform::MenuItem* item, std::function<void()> handler) { item->OnClick = std::move(handler); };

    Subject1 = barItem(this, "Subject1", "出生変更");
    wire(Subject1, [this] { SubjectClick(); });
    YearBack1 = barItem(this, "YearBack1", "流年-");
    wire(YearBack1, [this] { YearBackClick(); });
    YearForward1 = barItem(this, "YearForward1", "流年+");
    wire(YearForward1, [this] { YearForwardClick(); });
    Setumei1 = barItem(this, "Setumei1", "説明");
    wire(Setumei1, [this] { SetumeiClick(); });
    Print1 = barItem(this, "Print1", "印刷");
    wire(Print1, [this] { Print1Click(); });

    ColourSelect1 = barMenu(this, "ColourSelect1", "色指定");
    ColourEdit1 = barMenu(this, "ColourEdit1", "色設定");
    // Both submenus get one item per colour set, captioned with the default names until
    // CaptionSetItems replaces them. Each lambda captures its own n by value, so the third item
    // passes 2.
    for (int n = 0; n < sichu::kColourSetCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        ColourSelectItems[i] =
            new platform::MenuItem("ColourSelect" + std::to_string(n + 1), sichu::kDefaultSetNames[i], ColourSelect1);
        wire(ColourSelectItems[i], [this, n] { ColourSelectClick(n); });
        ColourEditItems[i] =
            new platform::MenuItem("ColourEdit" + std::to_string(n + 1), sichu::kDefaultSetNames[i], ColourEdit1);
        wire(ColourEditItems[i], [this, n] { ColourEditClick(n); });
    }

    Version1 = barMenu(this, "Version1", "ﾊﾞｰｼﾞｮﾝ");
    VersionItem1 = new platform::MenuItem("VersionItem1", "ﾊﾞｰｼﾞｮﾝ", Version1);
    wire(VersionItem1, [this] { VersionClick(); });
    Dorrin1 = new platform::MenuItem("Dorrin1", "dorrin Mode", Version1);
    wire(Dorrin1, [this] { DorrinClick(); });
    LuckCut1 = new platform::MenuItem("LuckCut1", "大運切除", Version1);
    wire(LuckCut1, [this] { LuckCutClick(); });

    Exit1 = barItem(this, "Exit1", "終了");
    wire(Exit1, [this] { Exit1Click(); });

    SetClientSize(882, 620);
    FormCreate();
}

std::string TForm1::systemPath(const std::string& name) const { return tavoBaseSettei.SYSTEMDAT + name; }

// SetNames.size() bounds the loop, so it must not exceed the length of the two item arrays.
void TForm1::CaptionSetItems() {
    for (std::size_t i = 0; i < SetNames.size(); ++i) {
        ColourSelectItems[i]->SetCaption(SetNames[i]);
        ColourEditItems[i]->SetCaption(SetNames[i]);
    }
}

bool TForm1::readyToWriteSetNames() {
    return platform::readyToWriteSettings(setNamesFile_, systemPath(sichu::kSetNamesFile),
                                          runtime::judgeBy(sichu::readSetNames));
}

// Same check as for the names file, with the set's current name passed as the part it concerns.
bool TForm1::readyToWriteColourSet(int n) {
    const auto i = static_cast<std::size_t>(n);
    return platform::readyToWriteSettings(colourSetFiles_[i], systemPath(sichu::colourSetFileName(n)),
                                          runtime::judgeBy(sichu::readColourSet), SetNames[i]);
}

// Colours takes whatever readColourSet returns, even if the read is reported as damaged; `read`
// records how the read went, for the optional report.
void TForm1::LoadColourSet(int n, bool tell) {
    const auto set = static_cast<std::size_t>(n);
    const std::string path = systemPath(sichu::colourSetFileName(n));
    runtime::SettingsFileRead read;
    Colours = sichu::readColourSet(path, &read);
    if (tell) {
        runtime::DamagedFileWording wording;
        wording.values = "初期の色を使い";
        wording.when = "この色設定を登録するとき";
        wording.part = SetNames[set];
        platform::tellSettingsRead(colourSetFiles_[set], path, read, wording);
    }
    CurrentSet = n;
    // Unchecks every other set, so exactly one select item shows as checked.
    for (int i = 0; i < sichu::kColourSetCount; ++i) ColourSelectItems[static_cast<std::size_t>(i)]->SetChecked(i == n);
}

void TForm1::ProgramStartUp() {
    // 1. The set names, or the defaults.
    runtime::SettingsFileRead read;
    SetNames = sichu::readSetNames(systemPath(sichu::kSetNamesFile), &read);
    runtime::DamagedFileWording wording;
    // The extra wording is set only when the names read differ from the defaults.
    if (SetNames != sichu::kDefaultSetNames) wording.values = "読めた名前のほかは初期の名前で始め";
    wording.when = "色設定を登録するとき";
    platform::tellSettingsRead(setNamesFile_, systemPath(sichu::kSetNamesFile), read, wording);
    CaptionSetItems();
    // 2.
    LoadColourSet(0);
    // 3.
    LuckCut1->SetChecked(true);
    // 4. A missing or short file ends the start-up with the I/O error.
    Texts = sichu::readSichuTexts(systemPath(sichu::kTextsFile));
    // 5. (6, CRTOut, follows in the frame.)
    ChosenYear = platform::Now().year;
}

// Reads the subject data, the luck-cut check and ChosenYear, so it must run again after any of
// them changes. ChartShown is true only when the engine returns code 0.
void TForm1::ComputeChart() {
    sichu::FourPillarsInput in;
    in.moment = astro::DYDTtoEphmerisTime(DataDate, DataTime, ddu, 0);
    in.longitude = DataLon;
    in.zone = ddu;
    in.sex = DataSex;
    in.luckCut = LuckCut1->Checked();
    in.chosenYear = ChosenYear;
    in.colours = Colours;
    sichu::ComputeFourPillars(in, ephemerisSun(), Chart);
    ChartShown = Chart.engine.code == 0;
}

void TForm1::CRTOut() {
    ComputeChart();
    // The page background comes from the current colour set, masked to 24 bits.
    platform::Canvas& c = SetUpPage(eastern::kFourPillarsPage, pageColour(Colours[sichu::colourBackground]));
    c.Font.Name = "ＭＳ ゴシック";
    // Texts leave the page under them as it is, so no text cell covers a
    // rule (a printer's cells reach above the text's top).
    c.Brush.Style = platform::BrushStyle::Clear;
    DrawPillarTable();
    // When the chart is not shown, DrawPillarTable prints its own fallback line instead.
    if (ChartShown) DrawCycleTable();
    FinishPage();
}

// `right` is passed as the first member of the last argument; every drawn text goes through here,
// so every colour is masked by pageColour.
void TForm1::text(const std::string& s, std::uint32_t colour, double x, double y, double right) {
    TextOutScreenOrPrinter(s, pageColour(colour), x, y, 1.0, {right, 0});
}

void TForm1::starList(const std::vector<std::int32_t>& stars, std::uint32_t colour, double y) {
    const double u = Unit;
    double x = 15 * u;
    // Names are placed left to right from 15u. For example, a name of 4 bytes moves x on by 5 × u
    // / 2 = 2.5u.
    for (std::int32_t s : stars) {
        const std::string name = sichu::kSpecialStarNames[static_cast<std::size_t>(s)];
        text(name, colour, x, y);
        // Each name takes its width in bytes of its CP932 form, plus a blank.
        x += static_cast<double>(runtime::sjisByteLength(name) + 1) * u / 2;
    }
}

void TForm1::DrawPillarTable() {
    const double u = Unit;
    const std::uint32_t line = Colours[sichu::colourLine];
    // Six rules sit 1 unit above rows at odd multiples of 1.2u. k = 0 gives 1.2u − 1, above the
    // first pillar row; k = 4 lies above the life-palace row at 9 × 1.2u; k = 5 closes the table
    // at 11 × 1.2u − 1.
    for (int k = 0; k <= 5; ++k) {
        const int y = static_cast<int>((2 * k + 1) * 1.2 * u) - 1;
        // On paper the rules end as far from the right edge as the margin
        // shifts them from the left: where the page's texts end.
        LineScreenOrPrinter(pageColour(line), platform::PenStyle::Solid, eastern::PenMode::Copy, 0, y,
                            PageWidth - (Printing ? 2 * PrintMargin : 0), y);
    }
    // Line 0: the subject, the birth moment, the palaces and the void branches.
    text(DataName, line, 2 * u, 0, 10 * u - u / 2);
    text(num(DataDate, "00000000") + " " + num(DataTime, "000000"), line, 10 * u, 0, 25 * u);
    // On a failed computation only the header and one line are drawn, and Chart is not read past
    // this point.
    if (!ChartShown) {
        text(unservedEphemerisLine(), line, 2 * u, 1.2 * u);
        return;
    }
    const auto& p = Chart.engine.pillars;
    const auto name = [](const auto& table, std::int32_t i) { return std::string(table[static_cast<std::size_t>(i)]); };
    // The void pair is voidBranch mod 12 and the next branch mod 12, so a voidBranch of 11 names
    // branches 11 and 0.
    text(name(sichu::kPalaceNames, Chart.keishaPalace) + "宮" + "傾斜  " + name(sichu::kPalaceNames, Chart.shinPalace) +
             "宮" + "身  " + name(eastern::kBranchNames, Chart.voidBranch % 12) +
             name(eastern::kBranchNames, (Chart.voidBranch + 1) % 12) + "空亡",
         line, 25 * u, 0);

    // Each pillar i fills two rows, at (2i+1) × 1.2u and (2i+2) × 1.2u; pillar 0 uses 1.2u and
    // 2.4u.
    for (std::size_t i = 0; i < 4; ++i) {
        const double y1 = (2 * static_cast<double>(i) + 1) * 1.2 * u;
        const double y2 = (2 * static_cast<double>(i) + 2) * 1.2 * u;
        text(sichu::kPillarLabels[i], line, 0.5 * u, y1);
        text(name(eastern::kStemNames, p[i].stem), line, 2 * u, y1);
        text(name(eastern::kBranchNames, p[i].branch), line, 3 * u, y1);
        text(name(sichu::kStarDigits, p[i].star), line, 4 * u, y1);
        text(name(eastern::kStemNames, Chart.hidden[i]), line, 5.5 * u, y1);
        text(name(sichu::kTenGodNames, Chart.stemGod[i]), Chart.godColour[static_cast<std::size_t>(Chart.stemGod[i])],
             7 * u, y1);
        // The month's hidden stem names the pattern: its god keeps the line
        // colour.
        const std::uint32_t hiddenColour =
            i == eastern::pillarMonth ? line : Chart.godColour[static_cast<std::size_t>(Chart.hiddenGod[i])];
        text(name(sichu::kTenGodNames, Chart.hiddenGod[i]), hiddenColour, 9 * u, y1);
        text(name(sichu::kStageNames, Chart.stage[i]), line, 12 * u, y1);
        starList(Chart.goodStars[i], Colours[sichu::colourGreatGood], y1);

        // Halving the sexagenary index makes consecutive indices share an entry; 6 and 7 both give
        // entry 3.
        text(name(sichu::kNattinNames, Chart.sexagenary[i] / 2), line, 2 * u, y2);
        text("自" + name(sichu::kOwnStageWords, Chart.sexagenary[i]), line, 12 * u, y2);
        starList(Chart.badStars[i], Colours[sichu::colourGreatBad], y2);
    }
    // The life palace.
    const double y9 = 9 * 1.2 * u, y10 = 10 * 1.2 * u;
    text(std::string("命") + "宮", line, 0.5 * u, y9);
    text(name(eastern::kBranchNames, Chart.palaceBranch), line, 3 * u, y9);
    text(name(sichu::kStageNames, Chart.stage[sichu::columnPalace]), line, 12 * u, y9);
    starList(Chart.goodStars[sichu::columnPalace], Colours[sichu::colourGreatGood], y9);
    starList(Chart.badStars[sichu::columnPalace], Colours[sichu::colourGreatBad], y10);
    // The mark appears only for a negative latitude while Dorrin is off.
    if (DataLat < 0 && !Dorrin) text(kMonthReversedMark, line, 0.5 * u, y10);
}

// Draws 12 rows, each with three column groups: a luck pillar, a year around ChosenYear and a
// month from Chart.monthBase. Branches in the void pair are drawn in the great-bad colour.
void TForm1::DrawCycleTable() {
    const double u = Unit;
    const std::uint32_t line = Colours[sichu::colourLine];
    const std::uint32_t bad = Colours[sichu::colourGreatBad];
    const auto name = [](const auto& table, std::int64_t i) { return std::string(table[static_cast<std::size_t>(i)]); };
    const std::int32_t v1 = Chart.voidBranch % 12, v2 = (Chart.voidBranch + 1) % 12;
    const auto branchColour = [&](std::int32_t b) { return b == v1 || b == v2 ? bad : line; };
    const auto god = [&](std::int32_t g, double x, double y) {
        text(name(sichu::kTenGodNames, g), Chart.godColour[static_cast<std::size_t>(g)], x, y);
    };
    const auto stage = [&](std::int32_t s, double x, double y) {
        text(name(sichu::kStageNames, s), sichu::StageColour(Colours, s), x, y);
    };
    const auto palace = [&](std::int32_t pl, double x, double y) {
        text(name(sichu::kPalaceNames, pl), sichu::PalaceColour(Colours, pl), x, y);
    };
    const auto word = [&](std::int32_t branch, double x, double y) {
        const std::int32_t w = sichu::CycleWordOf(Chart, branch);
        text(name(sichu::kCycleWords, w), sichu::CycleWordColour(Colours, w), x, y);
    };

    for (int r = 0; r < 12; ++r) {
        const auto ri = static_cast<std::size_t>(r);
        // Rows start below the pillar table; r = 0 gives y = 13.31u.
        const double y = 1.1 * u * (r + 12.1);
        // The luck pillar.
        const sichu::LuckPillar& l = Chart.luck[ri];
        // With startAge 5, row 0 reads 000-005 and row 1 reads 006-015; each later row spans ten
        // years ending at 10r + startAge.
        const int b = 10 * r + Chart.startAge;
        const int a = r == 0 ? 0 : b - 9;
        text(num(a, "000") + "-" + num(b, "000"), line, 0.2 * u, y);
        text(name(eastern::kStemNames, l.stem) + name(eastern::kBranchNames, l.branch) +
                 name(sichu::kStarDigits, l.star),
             line, 4 * u, y);
        god(l.god, 7 * u, y);
        stage(l.stage, 9 * u, y);
        palace(l.palace, 11 * u, y);
        // The year.
        const std::int64_t Y = static_cast<std::int64_t>(ChosenYear) - 5 + r;
        const sichu::CycleRow& a1 = Chart.annual[ri];
        const std::int32_t yb = eastern::branchOf(Y - 1804);
        text(num(static_cast<double>(Y), "0000") + "年", line, 12.5 * u, y);
        text(name(eastern::kStemNames, eastern::stemOf(Y - 1804)), line, 15.7 * u, y);
        text(name(eastern::kBranchNames, yb), branchColour(yb), 16.7 * u, y);
        // floorMod keeps the result in 0..8, so the digit index runs 1..9 even for years before
        // 1802.
        text(name(sichu::kStarDigits, 9 - eastern::floorMod(Y - 1802, 9)), line, 17.7 * u, y);
        god(a1.god, 18.7 * u, y);
        stage(a1.stage, 20.7 * u, y);
        palace(a1.palace, 22.7 * u, y);
        word(yb, 23.7 * u, y);
        // The month.
        const std::int64_t m = static_cast<std::int64_t>(Chart.monthBase) + r;
        const sichu::CycleRow& m1 = Chart.monthly[ri];
        const std::int32_t mb = eastern::branchOf(m);
        // Row 0 is month 02 of ChosenYear; row 11 wraps to month 01 of ChosenYear + 1.
        text(num(r == 11 ? ChosenYear + 1 : ChosenYear, "0000") + "年" + num(r == 11 ? 1 : r + 2, "00") + "月", line,
             26 * u, y);
        text(name(eastern::kStemNames, eastern::stemOf(m)), line, 31.5 * u, y);
        text(name(eastern::kBranchNames, mb), branchColour(mb), 32.5 * u, y);
        text(name(sichu::kStarDigits, 9 - eastern::floorMod(m - 1, 9)), line, 33.5 * u, y);
        god(m1.god, 34.5 * u, y);
        stage(m1.stage, 36.5 * u, y);
        palace(m1.palace, 38.5 * u, y);
        word(mb, 39.5 * u, y);
    }
}

void TForm1::SubjectClick() { ChangeSubject(); }

// ComputeChart reads ChosenYear, so the redraw also recomputes the year and month rows.
void TForm1::YearBackClick() {
    --ChosenYear;
    CRTOut();
}

void TForm1::YearForwardClick() {
    ++ChosenYear;
    CRTOut();
}

void TForm1::SetumeiClick() {
    // The dialog receives the current Chart, Texts and ChartShown and is destroyed when the
    // handler returns.
    auto form = std::make_unique<KEB32sicsetu::TForm30>(Chart, Texts, ChartShown, this);
    form->ShowModal();
}

void TForm1::ColourSelectClick(int n) {
    LoadColourSet(n);
    CRTOut();
}

void TForm1::ColourEditClick(int n) {
    // The editor gets the whole form and the set index. Resetting it before CRTOut destroys the
    // dialog before the page is redrawn with the form's current colours.
    auto form = std::make_unique<KEB32siccolor::TForm3>(*this, n);
    form->ShowModal();
    form.reset();
    CRTOut();
}

void TForm1::VersionClick() { VersionBox(kVersionLine); }

// Dorrin is read by DrawPillarTable for the month mark, and the menu check mirrors it.
void TForm1::DorrinClick() {
    Dorrin = !Dorrin;
    Dorrin1->SetChecked(Dorrin);
    CRTOut();
}

// The check state itself is the only record of luck cut; ComputeChart reads it back.
void TForm1::LuckCutClick() {
    LuckCut1->SetChecked(!LuckCut1->Checked());
    CRTOut();
}

}  // namespace KEB32sichu1
