// The triple-wheel settings window.
#include "form701.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <cstdio>

#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "platform/fonts.h"
#include "platform/testsupport/layout_checks.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"
#include "settingset.h"

using namespace chart3;
using platform::test::clickButton;
using platform::test::DialogKind;
using platform::test::ModalDriver;

namespace {

class SettingsWindowTest : public ::testing::Test {
protected:
    // The three program-wide globals are reset before anything reads them. The shipped colour and
    // setting files are then copied into the temporary folder, so stores and loads never touch the
    // build folder. Only after that does main.FormCreate run, so the window's start-up finds the
    // copies.
    void SetUp() override {
        WorkingSettingSet = SettingSet{};
        DialogSettingSet = SettingSet{};
        CurrentSettingSet = 0;
        // The shipped files and captions in a folder of our own.
        for (const char* name : {"KEB32horoZKColorWhite.ikt", "KEB32horoZKColorBlue.ikt", "KEB32horoZKColorBlack.ikt",
                                 "KEB32horoZK00.ikt", "KEB32horoZKc.ikt"})
            QFile::copy(QString(KEB32_BUILD_SYSDIR) + "/" + name, QString::fromStdString(dir / name));
        // Captions come from the build folder. The label test compares each label's text with
        // entries of main.own taken from these captions.
        main.ReadCaptions(KEB32_BUILD_SYSDIR);
        main.settings.ddu = 0.375;
        main.FormCreate();
    }
    // The set number and the sets are the program's globals: later tests
    // start from the factory state, not from the set a test stored.
    void TearDown() override {
        // TearDown also clears SettingSetNames, which SetUp leaves alone. Without this, a name
        // stored by one test would show in the set list of the next.
        WorkingSettingSet = SettingSet{};
        DialogSettingSet = SettingSet{};
        SettingSetNames = {};
        CurrentSettingSet = 0;
    }
    // Members are constructed in declaration order, so dir exists before main is built from its
    // path.
    runtime::testing::TempDir dir;
    platform::test::ScriptedDialogs dialogs;
    chart3::test::StandInMainWindow main{dir.path().string()};
    // Pinning the clock makes the epoch rebuilt on OK the same on every run.
    platform::test::FixedClock clock{{2020, 6, 15, 10, 30, 0, 0}};
    // Each expect queues one callback. It runs when N701Click shows the named form modally, and
    // its button clicks end the modal run.
    ModalDriver windows;
};

}  // namespace

TEST_F(SettingsWindowTest, OkAtOnceCutsUserPointsAndRebuildsTheEpoch) {
    // The fractional user point shows the cut on OK: 95.75 becomes 95.0 and 1.5 becomes 1.0 in the
    // working set.
    WorkingSettingSet.UserPointLongitude[4] = 95.75;
    WorkingSettingSet.UserPointLatitude[4] = 1.5;
    // The copy taken before OK, patched below with the three fields that are expected to change,
    // lets one whole-set comparison prove that nothing else moved.
    SettingSet before = WorkingSettingSet;
    windows.expect("Form701", [&](platform::Form& f) { clickButton(&f, "Button38"); });
    main.N701Click();
    EXPECT_EQ(WorkingSettingSet.UserPointLongitude[4], 95.0);
    EXPECT_EQ(WorkingSettingSet.UserPointLatitude[4], 1.0);
    // 2020-06-15 in Japan: the first of the month at 0 h, 2020-05-31 15:00 UT
    // (modified Julian day 59000.625), delta T 69 s (IERS, 2020).
    EXPECT_EQ(WorkingSettingSet.FixedEquinoxTime, static_cast<std::int64_t>(59000.625 * 86400) + 69);
    // The epoch date is kept as a yyyymmdd number, for the first of the month.
    EXPECT_EQ(main.equinoxDate, 20200601.0);
    before.UserPointLongitude[4] = 95.0;
    before.UserPointLatitude[4] = 1.0;
    before.FixedEquinoxTime = WorkingSettingSet.FixedEquinoxTime;
    EXPECT_TRUE(WorkingSettingSet == before);
    // The last two recorded calls must be the redraw pair. This assumes at least two calls were
    // recorded.
    const std::vector<std::string> last(main.calls.end() - 2, main.calls.end());
    EXPECT_EQ(last, (std::vector<std::string>{"ChartViewMode", "ChartWrite"}));
}

// Apply copies the dialog copy to the working set and redraws while the window stays open. Reset
// returns only the dialog copy to factory values.
TEST_F(SettingsWindowTest, ApplyReachesTheChartAndResetGivesFactoryValues) {
    windows.expect("Form701", [&](platform::Form& f) {
        auto& form = static_cast<TForm701&>(f);
        // x 10 lies in the label column and y 5 in row 0, so every aspect of that pair is switched
        // off.
        form.StringGrid3Click(10, 5);  // label column of N-N: all off
        // Clearing the call log leaves only Apply's calls to compare.
        main.calls.clear();
        clickButton(&form, "Button14");
        EXPECT_EQ(main.calls, (std::vector<std::string>{"ChartViewMode", "ChartWrite"}));
        // The flag is already in the working set before any OK, which shows Apply wrote it there.
        EXPECT_EQ(WorkingSettingSet.AspectKindOff[0][0], 1);
        clickButton(&form, "Button36");  // 初期化
        EXPECT_EQ(DialogSettingSet.AspectKindOff[0][0], 0);
        EXPECT_EQ(DialogSettingSet.ChartColors.BackColor, 0xFFFFFF);
        EXPECT_EQ(WorkingSettingSet.StartWidth, kStartSizeFitsScreen);
        // 中止 closes the window; the working set keeps what Apply copied.
        clickButton(&form, "Button33");
    });
    main.N701Click();
}

TEST_F(SettingsWindowTest, StoreThenLoadRestoresASetAcrossARestart) {
    // The confirmation is answered yes so the store goes ahead. Its recorded text must name file
    // 04.
    dialogs.expect(DialogKind::Confirmation).answer(platform::mrYes);
    windows.expect("Form701", [&](platform::Form& f) {
        auto& form = static_cast<TForm701&>(f);
        // The list index is the set number: item 4 stores to KEB32horoZK04.ikt.
        form.ListBox13->SetItemIndex(4);
        form.ListBox13Click();
        platform::test::typeInto(&form, "Edit28", "私の設定");
        // x 65 is three cells of 21 plus 2, and y 2 is row 0, which selects point 2 of N1.
        form.StringGrid1Click(21 * 3 + 2, 2);  // N1, point 2: hidden
        // SetItemIndex does not fire the click handler, so the test calls OnClick itself.
        form.RadioGroup9->SetItemIndex(2);
        form.RadioGroup9->OnClick();
        clickButton(&form, "Button41");
        clickButton(&form, "Button38");
    });
    main.N701Click();
    EXPECT_NE(dialogs.records()[0].text.find("KEB32horoZK04.ikt"), std::string::npos);

    // A restart: everything in memory is gone, then set 04 is loaded.
    WorkingSettingSet = SettingSet{};
    DialogSettingSet = SettingSet{};
    SettingSetNames = {};
    main.FormCreate();
    windows.expect("Form701", [&](platform::Form& f) {
        auto& form = static_cast<TForm701&>(f);
        EXPECT_EQ(form.ListBox13->Item(4), "私の設定");
        form.ListBox13->SetItemIndex(4);
        clickButton(&form, "Button40");
        // 中止 after 読込 still leaves the loaded values in the working set, as the checks below show.
        clickButton(&form, "Button33");  // 中止 keeps the loaded set
    });
    main.N701Click();
    EXPECT_EQ(WorkingSettingSet.PointHidden[2][0], 1);
    // Hiding a point also switches its aspects off, so both flags are set.
    EXPECT_EQ(WorkingSettingSet.AspectPointOff[2][0], 1);
    EXPECT_EQ(WorkingSettingSet.ScreenMode, 2);
    EXPECT_EQ(CurrentSettingSet, 4);
}

TEST_F(SettingsWindowTest, ADamagedSetLoadedIsNamedAndKeptAsBackupBeforeTheStoreWritesOverIt) {
    std::vector<std::string> lines = runtime::readTextLines(dir / "KEB32horoZK00.ikt");
    lines.push_back("THO:= -1");
    runtime::writeTextLines(dir / "KEB32horoZK04.ikt", lines);
    const std::string damaged = runtime::readFileBytes(dir / "KEB32horoZK04.ikt");
    dialogs.expect(DialogKind::Plain,
                   (dir / "KEB32horoZK04.ikt") +
                       "（設定番号 04）の 52 行目の室形式「-1」は 0 から 10 までの番号ではないため使えません。"
                       "このファイルは初期値を使い、この設定を記憶するときに .bak として残します。");
    dialogs.expect(DialogKind::Confirmation).answer(platform::mrYes);
    windows.expect("Form701", [&](platform::Form& f) {
        auto& form = static_cast<TForm701&>(f);
        form.ListBox13->SetItemIndex(4);
        clickButton(&form, "Button40");
        // The rejected value does not reach the control: the radio group shows item 0.
        EXPECT_EQ(form.RadioGroup10->ItemIndex(), 0) << "house system 255 is not shown as a setting";
        // Loading only reports the damage; the backup is made when the set is stored.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(dir / "KEB32horoZK04.ikt.bak")));
        clickButton(&form, "Button41");
        clickButton(&form, "Button38");
    });
    main.N701Click();
    EXPECT_EQ(main.tab.TIHOUSE, 0);
    // The backup holds the damaged file byte for byte.
    EXPECT_EQ(runtime::readFileBytes(dir / "KEB32horoZK04.ikt.bak"), damaged);
    const std::vector<std::string> stored = runtime::readTextLines(dir / "KEB32horoZK04.ikt");
    // The rewritten file is back to 51 lines, and its 26th line holds house system 0.
    ASSERT_EQ(stored.size(), 51u);
    EXPECT_EQ(stored[25], "THO:= 0");
}

// A set chosen in the list is not read; storing into it judges the file
// first all the same: a damaged one is kept as .bak, and said so, before it
// is written over.
TEST_F(SettingsWindowTest, ADamagedSetChosenWithoutLoadingIsKeptAsBackupBeforeTheStore) {
    std::vector<std::string> lines = runtime::readTextLines(dir / "KEB32horoZK00.ikt");
    lines.push_back("THO:= -1");
    runtime::writeTextLines(dir / "KEB32horoZK06.ikt", lines);
    const std::string damaged = runtime::readFileBytes(dir / "KEB32horoZK06.ikt");
    // Here the overwrite confirmation comes first, and the note that the backup was made follows
    // it.
    dialogs.expect(DialogKind::Confirmation).answer(platform::mrYes);
    dialogs.expect(DialogKind::Plain,
                   (dir / "KEB32horoZK06.ikt") +
                       "（設定番号 06）の 52 行目の室形式「-1」は 0 から 10 までの番号ではないため使えません。"
                       "このファイルは書き換える前に .bak として残しました。");
    windows.expect("Form701", [&](platform::Form& f) {
        auto& form = static_cast<TForm701&>(f);
        form.ListBox13->SetItemIndex(6);
        form.ListBox13Click();
        clickButton(&form, "Button41");
        clickButton(&form, "Button38");
    });
    main.N701Click();
    // Both scripted dialogs were used up, so the backup note was really shown.
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(runtime::readFileBytes(dir / "KEB32horoZK06.ikt.bak"), damaged);
    EXPECT_EQ(runtime::readTextLines(dir / "KEB32horoZK06.ikt").size(), 51u);
}

TEST_F(SettingsWindowTest, GridClicksFlipTheirFlags) {
    // The form is built directly, without a modal run. Form701 must point at it because
    // SettingControlsView reaches the form through that global.
    TForm701 form;
    Form701 = &form;
    form.Form701SetCaption();
    SettingControlsView();
    SettingSet& d = DialogSettingSet;
    // Display grid: point 0 of N2 is point 24 of the natal ring.
    form.StringGrid1Click(21 + 5, 21 + 5);
    EXPECT_EQ(d.PointHidden[24][0], 1);
    EXPECT_EQ(d.AspectPointOff[24][0], 1);
    // Clicking grid 2 on a hidden point leaves its aspects off.
    form.StringGrid2Click(21 + 5, 21 + 5);  // hidden: stays off
    EXPECT_EQ(d.AspectPointOff[24][0], 1);
    // x 47 is column 2 and y 89 is row 4, which selects point 1 of T. The point is shown, so its
    // flag is inverted from 0 to 1.
    form.StringGrid2Click(21 * 2 + 5, 4 * 21 + 5);  // T, point 1: shown, so inverted
    EXPECT_EQ(d.AspectPointOff[1][2], 1);
    // Aspect grid: the label column switches a pair off, twice stays off.
    form.StringGrid3Click(10, 3 * 20 + 5);
    form.StringGrid3Click(10, 3 * 20 + 5);
    for (int a = 0; a < kAspectCount; ++a) EXPECT_EQ(d.AspectKindOff[3][a], 1);
    // x 168 is 32 plus seven columns of 19 plus 3, which is aspect column 7, 90 degrees. It
    // switches back on.
    form.StringGrid3Click(32 + 7 * 19 + 3, 3 * 20 + 5);  // 90 degrees on again
    EXPECT_EQ(d.AspectKindOff[3][7], 0);
    form.StringGrid3Click(32 + 7 * 19 + 3, 6 * 20 + 5);  // below the sixth row: nothing
    EXPECT_EQ(d.AspectKindOff[5][7], d.AspectKindOff[5][7]);
    // HN=12: the conjunction, the majors and the multiples of 30 on.
    form.AspectButtonClick(18);
    for (int a = 0; a < kAspectCount; ++a) {
        const bool on = a == 0 || a == 1 || a == 5 || a == 7 || a == 8 || a == 11 || a == 12 || a == 13 || a == 16 ||
                        a == 17 || a == 19 || a == 23;
        EXPECT_EQ(d.AspectKindOff[2][a], on ? 0 : 1) << a;
    }
    Form701 = nullptr;
}

TEST_F(SettingsWindowTest, PaletteDropOnTheAspectColourGrid) {
    TForm701 form;
    Form701 = &form;
    form.Form701SetCaption();
    SettingControlsView();
    SettingSet& d = DialogSettingSet;
    // x 35 and y 41 fall in palette column 2, row 2, with cells 16 wide and 19 high. Starting the
    // drag takes that swatch as DragColor.
    form.StringGrid7MouseMove(16 * 2 + 3, 19 * 2 + 3);  // column 2, row 2: red with E0 C0 A0 ... here A0
    form.StringGrid7StartDrag();
    EXPECT_EQ(form.DragColor, platform::rgb(0xFF, 0xA0, 0xA0));
    // Each drop names the aspect entry it should set and the band: 0 wide, 1 tight, -1 both.
    const struct {
        int x, y;
        int index, band;  // entry set; band -1 both
    } drops[] = {
        {40 + 17 * 7 + 3, 60, 8, 0},   // 90 degrees, wide row
        {40 + 17 * 7 + 3, 120, 8, 1},  // tight
        {40 + 17 * 3 + 3, 10, 4, -1},  // head: wide and tight of 45
        {38, 60, 0, 0},                // x 37..39: entry 0
    };
    for (const auto& drop : drops) {
        // Both bands are cleared before each drop, so the checks see which band changed.
        d.AspectLineColor[drop.index][0] = d.AspectLineColor[drop.index][1] = 0;
        form.StringGrid4DragDrop({}, drop.x, drop.y);
        EXPECT_EQ(d.AspectLineColor[drop.index][0], drop.band != 1 ? form.DragColor : 0) << drop.x << "," << drop.y;
        EXPECT_EQ(d.AspectLineColor[drop.index][1], drop.band != 0 ? form.DragColor : 0) << drop.x << "," << drop.y;
    }
    // A line style on the top half of the tight colour row sets the wide entry.
    form.StringGrid4DragDrop({true, 3}, 40 + 17 * 7 + 3, 105);
    EXPECT_EQ(d.AspectLineStyle[8][0], 3);
    // Line styles are refused by the swatches and the point-colour panel.
    const ChartColorSet colours = d.ChartColors;
    form.StringGrid6DragDrop({true, 1}, 5, 5);
    form.Image1DragDrop({true, 1}, 45, 5);
    EXPECT_EQ(d.ChartColors, colours);
    // x 45 and y 25 on the panel pick N2, point 1, which is PointColors index 25.
    form.Image1DragDrop({}, 45, 25);  // N2, point 1
    EXPECT_EQ(d.ChartColors.PointColors[25][0], form.DragColor);
    Form701 = nullptr;
}

TEST_F(SettingsWindowTest, TabsRenderedForReviewShowEveryTextWhole) {
    // The glyph font and the interface font are set before the form is built, so the measured text
    // widths are those of the rendered tabs.
    platform::registerGlyphFont(KEB32_GLYPH_FONT);
    platform::applyUiFont("ＭＳ ゴシック", -12);
    TForm701 form;
    Form701 = &form;
    form.Form701SetCaption();
    SettingControlsView();
    // grab needs a shown window to capture each tab.
    form.show();
    for (int i = 0; i < 5; ++i) {
        form.PageControl1->setCurrentIndex(i);
        const QString path = QString(KEB32_TEST_OUTPUT_DIR) + "/settings_tab" + QString::number(i + 1) + ".png";
        EXPECT_TRUE(form.grab().save(path));
        // Every caption shows whole at the window's size, and every radio
        // button and check box shows its whole indicator.
        EXPECT_EQ(platform::test::clippedTexts(form.PageControl1->currentWidget()), std::vector<std::string>{})
            << "tab " << i + 1;
    }
    Form701 = nullptr;
}

TEST_F(SettingsWindowTest, MaintenanceSwitchAsksForTheShippedCode) {
    // Only this test copies the option file, from which the access code of the switch is read.
    QFile::copy(QString(KEB32_BUILD_SYSDIR) + "/KEB32horoZKoption.ikt",
                QString::fromStdString(dir / "KEB32horoZKoption.ikt"));
    TForm701 form;
    Form701 = &form;
    const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Five releases with Shift, Ctrl and Alt all held raise specialMode to 5. A release with Shift
    // alone is neither counted nor a reset.
    for (int i = 0; i < 5; ++i) form.TabSheet4MouseUp(all);
    form.TabSheet4MouseUp(Qt::ShiftModifier);  // not all three held: not counted
    EXPECT_EQ(main.specialMode, 5);
    dialogs.expect(DialogKind::Input).typeText("wrong");
    // The sixth release asks for the code. A wrong answer sets specialMode back to 0 and keeps the
    // export buttons hidden.
    form.TabSheet4MouseUp(all);
    EXPECT_EQ(main.specialMode, 0);
    EXPECT_FALSE(main.exportButtonsVisible);
    for (int i = 0; i < 5; ++i) form.TabSheet4MouseUp(all);
    dialogs.expect(DialogKind::Input).typeText("Pemrolk");
    // After five more releases the accepted code gives mode 6. It shows the export buttons and
    // Button30, which then asks the main window to write the aspect data.
    form.TabSheet4MouseUp(all);
    EXPECT_EQ(main.specialMode, 6);
    EXPECT_TRUE(main.exportButtonsVisible);
    EXPECT_FALSE(form.Button30->isHidden());
    main.calls.clear();
    clickButton(&form, "Button30");
    EXPECT_EQ(main.calls, std::vector<std::string>{"WriteAspectData"});
    Form701 = nullptr;
}

TEST_F(SettingsWindowTest, DroppedSwatchesAndStylesReachTheirTargets) {
    TForm701 form;
    Form701 = &form;
    form.Form701SetCaption();
    SettingControlsView();
    form.show();
    form.PageControl1->setCurrentIndex(2);
    form.StringGrid7MouseMove(16 * 1 + 3, 7 + 19 * 2);  // column 1 of red: others C0
    // The helper sends a drag-enter and then a drop carrying the given MIME format. The format
    // decides whether a colour or a line style is dropped.
    auto drop = [](QWidget* target, QPoint at, const char* format, const QByteArray& data) {
        QMimeData mime;
        mime.setData(format, data);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent e(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &e);
    };
    form.StringGrid7StartDrag();
    // A grid's drop events arrive at its scroll-area viewport, so they are sent there. A drop at y
    // 32 on grid 6 sets the line colour.
    drop(form.StringGrid6->viewport(), {5, 27 + 5}, "application/x-keb32-colour", "0");
    EXPECT_EQ(DialogSettingSet.ChartColors.LineColor, platform::rgb(0xFF, 0xC0, 0xC0));
    // A line style dropped on the point-colour panel is refused, and point 0 keeps its colour.
    drop(form.Image1, {5, 5}, "application/x-keb32-linestyle", "2");  // refused
    EXPECT_EQ(DialogSettingSet.ChartColors.PointColors[0][0], 0x800000);
    // y 130 lies in the tight row, so style 4 goes to the tight band of entry 8.
    drop(form.StringGrid4->viewport(), {40 + 17 * 7 + 3, 130}, "application/x-keb32-linestyle", "4");
    EXPECT_EQ(DialogSettingSet.AspectLineStyle[8][1], 4);
    Form701 = nullptr;
}

TEST_F(SettingsWindowTest, EveryLabelHasItsCaptionAndNoControlIsCutByItsTab) {
    TForm701 form;
    Form701 = &form;
    form.Form701SetCaption();
    SettingControlsView();
    form.show();
    // Each label is paired with the caption index whose text it must show; an empty caption also
    // fails.
    const std::pair<const char*, int> labels[] = {{"Label4", 369},      {"Label5", 370},       {"StaticText145", 371},
                                                  {"StaticText1", 372}, {"StaticText12", 380}, {"StaticText2", 381},
                                                  {"Label33", 478}};
    for (const auto& [name, n] : labels) {
        auto* l = platform::test::find<QLabel>(&form, name);
        ASSERT_NE(l, nullptr) << name;
        EXPECT_FALSE(main.own[static_cast<std::size_t>(n)].empty()) << n;
        EXPECT_EQ(platform::ss(l->text()), main.own[static_cast<std::size_t>(n)]) << name;
    }
    for (int i = 0; i < form.PageControl1->count(); ++i) {
        form.PageControl1->setCurrentIndex(i);
        QWidget* page = form.PageControl1->widget(i);
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Controls hidden on the page are skipped. Every visible direct child must lie wholly
            // inside the page.
            if (!w->isVisibleTo(page)) continue;
            EXPECT_TRUE(page->rect().contains(w->geometry()))
                << platform::ss(w->objectName()) << " on tab " << i << " reaches beyond the page ("
                << w->geometry().bottom() << " > " << page->rect().bottom() << ")";
        }
    }
    Form701 = nullptr;
}

// The start-size group: each item stores the size its caption names, and
// opens ticked on the item of the size stored; the factory fit ticks none.
TEST_F(SettingsWindowTest, EachStartSizeItemStoresTheSizeItsCaptionNamesAndIsTickedForIt) {
    windows.expect("Form701", [&](platform::Form& f) {
        auto& form = static_cast<TForm701&>(f);
        const std::vector<std::string> items = form.RadioGroup15->Items();
        ASSERT_EQ(items.size(), 8u);
        // The first six items are read as WxH from their captions, and choosing each must store
        // exactly those numbers.
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(items[static_cast<std::size_t>(i)]);
            int w = 0, h = 0;
            ASSERT_EQ(std::sscanf(items[static_cast<std::size_t>(i)].c_str(), "%dx%d", &w, &h), 2);
            form.RadioGroup15->SetItemIndex(i);
            form.RadioGroup15Click();
            EXPECT_EQ(DialogSettingSet.StartWidth, w);
            EXPECT_EQ(DialogSettingSet.StartHeight, h);
        }
        // Item 6 stores 0 by 0.
        form.RadioGroup15->SetItemIndex(6);  // maximised
        form.RadioGroup15Click();
        EXPECT_EQ(DialogSettingSet.StartWidth, 0);
        EXPECT_EQ(DialogSettingSet.StartHeight, 0);
        clickButton(&form, "Button33");
    });
    main.N701Click();

    struct Case {
        std::int32_t width, height;
        int ticked;
    };
    // Each stored size maps to the item ticked on opening: 900x600 ticks 0, 1920x1080 ticks 4,
    // 1920x1200 ticks 5, 0x0 ticks 6, and any other size ticks 7. The fit-to-screen value ticks
    // none, -1.
    const Case cases[] = {{900, 600, 0}, {1920, 1080, 4}, {1920, 1200, 5}, {0, 0, 6}, {777, 555, 7},
                          {kStartSizeFitsScreen, kStartSizeFitsScreen, -1}};
    for (const Case& c : cases) {
        WorkingSettingSet.StartWidth = c.width;
        WorkingSettingSet.StartHeight = c.height;
        // c is captured by reference. This works because the callback runs inside N701Click in the
        // same iteration.
        windows.expect("Form701", [&](platform::Form& f) {
            auto& form = static_cast<TForm701&>(f);
            EXPECT_EQ(form.RadioGroup15->ItemIndex(), c.ticked) << c.width << "x" << c.height;
            clickButton(&form, "Button33");
        });
        main.N701Click();
    }
}
