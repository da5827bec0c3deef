/*
 * Builds and runs the main chart window. The constructor lays out the menu bar, two popups, the
 * tab strip and a splitter grid of four image panes; buildMenus and connectCommands create the
 * menu items from mainWindowMenus and bind their commands. FormCreate is the start-up order: basic
 * settings, captions, handed-over records, setting set, tabs, window size, then either a
 * command-line chart or a plain redraw, with formReady_ false until near the end so resizes draw
 * nothing. Tabs live in the global ChartTab with TabCount and CurrentTab, and TabSet rebuilds the
 * strip from them; ChartWrite draws the current tab and, by screen mode, the following ones.
 */
#include "form001.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "chart3/render/panedraw.h"
#include "chart3/render/wrappers.h"
#include "chart3/settings/form140.h"
#include "chart3/settings/form701.h"
#include "chart3/settings/form702.h"
#include "chart3/settings/settingset.h"
#include "chart3/settings/shortcuts.h"
#include "menus.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "shared/astro/timescales.h"
#include "shared/dialogs/basicsettings.h"
#include "shared/dialogs/natalfiles.h"
#include "tabstrip.h"

namespace chart3 {

namespace {

double todayDate() {
    const platform::LocalDateTime n = platform::Now();
    // The date as a number yyyymmdd: 20 March 2024 gives 20240320.
    return n.year * 10000.0 + n.month * 100.0 + n.day;
}

double nowTime() {
    const platform::LocalDateTime n = platform::Now();
    // The time as a number hhmmss: 15:30:05 gives 153005.
    return n.hour * 10000.0 + n.minute * 100.0 + n.second;
}

// Failed ephemeris reads of every redraw while one lives make at most one
// message, shown by Report (when no outer one collects them) or never.
class EphemerisFailures {
public:
    // Keeps the failure count at creation and whether an outer scope already collects, then turns
    // collecting on; the destructor puts the outer flag back, also when the scope is left by an
    // exception.
    EphemerisFailures() : before_(EphemerisReadFailures), outer_(EphemerisFailuresCollected) {
        EphemerisFailuresCollected = true;
    }
    ~EphemerisFailures() { EphemerisFailuresCollected = outer_; }
    EphemerisFailures(const EphemerisFailures&) = delete;
    EphemerisFailures& operator=(const EphemerisFailures&) = delete;

    // Speaks only for the outermost scope and only when the count moved. In CommandLineChart,
    // ChartWrite's inner scope sees outer_ true and stays silent, so its failures reach the outer
    // Report as one message. Resetting before_ lets a later Report tell only new failures.
    void Report() {
        EphemerisFailuresCollected = outer_;
        if (!outer_ && EphemerisReadFailures != before_) {
            // A file that cannot serve any moment is named, with what is wrong with it.
            const std::string problem = astro::ephemerisFileProblemText(Form001().BaseSettei().EPHEMERIS);
            // An empty problem text means the file itself is readable, so the moment lies outside
            // it and the fixed message is shown.
            platform::ShowMessage(problem.empty() ? std::string(kOutsideEphemerisMessage)
                                                  : problem + "読めない円は点も表の値も描きません。");
        }
        before_ = EphemerisReadFailures;
    }

private:
    std::int64_t before_;
    bool outer_;
};

}  // namespace

// The code is the rate's position in the table plus one: rate 8 gives 4, and a rate not listed
// gives 0.
std::int32_t StepCodeFromRate(std::int32_t rate) {
    static constexpr std::int32_t rates[] = {2, 4, 5, 8, 10, 20, 50, 100, 200, 500};
    for (std::int32_t i = 0; i < 10; ++i)
        if (rates[i] == rate) return i + 1;
    return 0;
}

std::int32_t RateFromStepCode(std::int32_t code) {
    static constexpr std::int32_t rates[] = {2, 4, 5, 8, 10, 20, 50, 100, 200, 500};
    // The inverse of StepCodeFromRate; code 0 or any code outside 1 to 10 gives rate 1.
    return code >= 1 && code <= 10 ? rates[code - 1] : 1;
}

// Natal name and transit name joined with no separator: "山田" and "経過" give "山田経過".
std::string DefaultTabName(const ChartVal& tab) { return tab.NData1[0].Dnam + tab.TData.Dnam; }

// --- Construction ------------------------------------------------------------------

TForm001::TForm001() : Form("Form001") {
    SetCaption(kApplicationTitle);
    setMinimumSize(640, 400);
    SetKeyPreview(true);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The menu bar goes into the layout's menu-bar slot, above the tab strip and the chart area.
    MainMenu1 = platform::make<QMenuBar>(this, "MainMenu1");
    layout->setMenuBar(MainMenu1);
    PopupMenu1 = platform::make<QMenu>(this, "PopupMenu1");
    PopupMenu2 = platform::make<QMenu>(this, "PopupMenu2");

    TabSet1 = platform::make<TabStrip>(this, "TabSet1");
    TabSet1->PopupMenu = PopupMenu2;
    layout->addWidget(TabSet1);

    Panel7 = platform::make<QWidget>(this, "Panel7");
    layout->addWidget(Panel7, 1);
    auto* l7 = new QVBoxLayout(Panel7);
    l7->setContentsMargins(0, 0, 0, 0);
    // Splitter1 stacks two rows: Panel1 holds panes 1 and 2, Panel2 panes 3 and 4; pane n draws
    // into Images[n - 1].
    Splitter1 = platform::make<QSplitter>(Panel7, "Splitter1", Qt::Vertical);
    l7->addWidget(Splitter1);
    Panel1 = platform::make<QSplitter>(Splitter1, "Panel1", Qt::Horizontal);
    Panel2 = platform::make<QSplitter>(Splitter1, "Panel2", Qt::Horizontal);
    const char* panelNames[] = {"Panel3", "Panel4", "Panel5", "Panel6"};
    const char* imageNames[] = {"Image1", "Image2", "Image3", "Image4"};
    for (int i = 0; i < 4; ++i) {
        QSplitter* row = i < 2 ? Panel1 : Panel2;
        PanePanels[static_cast<std::size_t>(i)] = platform::make<QWidget>(row, panelNames[i]);
        auto* pl = new QVBoxLayout(PanePanels[static_cast<std::size_t>(i)]);
        pl->setContentsMargins(0, 0, 0, 0);
        auto* image = platform::make<platform::Image>(PanePanels[static_cast<std::size_t>(i)], imageNames[i]);
        // A zero minimum lets the splitters shrink a pane's image to nothing.
        image->setMinimumSize(0, 0);
        pl->addWidget(image);
        Images[static_cast<std::size_t>(i)] = image;
    }
    for (QSplitter* s : {Splitter1, Panel1, Panel2}) {
        s->setChildrenCollapsible(true);
        s->setHandleWidth(3);
    }
    // Handle 1 is the one between the two panes of a row; a QSplitter never shows its handle 0.
    Panel1->handle(1)->setObjectName("Splitter2");
    Panel2->handle(1)->setObjectName("Splitter3");
    // A splitter dragged by hand resizes panes: their charts are drawn anew at
    // the new sizes.
    for (QSplitter* s : {Splitter1, Panel1, Panel2})
        on(s, &QSplitter::splitterMoved, [this] {
            // Drags before start-up has finished draw nothing.
            if (formReady_) ChartWrite();
        });
    // The chart popup on panes 1 and 2.
    for (int i = 0; i < 2; ++i) {
        platform::Image* image = Images[static_cast<std::size_t>(i)];
        image->setContextMenuPolicy(Qt::CustomContextMenu);
        on(image, &QWidget::customContextMenuRequested, [this, image](const QPoint& at) {
            // Pane 2 always opens PopupMenu1 on a right click; pane 1 only while PopupMenu1Auto is
            // set.
            if (image != Images[0] || PopupMenu1Auto) PopupMenu1->exec(image->mapToGlobal(at));
        });
    }

    Button1 = platform::make<platform::Button>(PanePanels[0], "Button1", platform::qs("クリップボートへ"));
    Button2 = platform::make<platform::Button>(PanePanels[0], "Button2", platform::qs("座相出力"));
    Button1->setGeometry(8, 8, 120, 25);
    Button2->setGeometry(8, 36, 120, 25);
    // The export buttons stay hidden until SetExportButtonsVisible shows them.
    Button1->hide();
    Button2->hide();

    Timer1 = platform::make<QTimer>(this, "Timer1");
    // While this timer runs, ChartWrite draws only pane 1 unless AnimationAllPanes is set.
    Timer1->setInterval(200);

    // The items must exist before connectCommands: bind looks each name up with at, which throws
    // for a name not built.
    buildMenus();
    connectCommands();
    connectExportsAndPointer();

    TabSet1->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        TabSet1MouseDown(b, m, x, y);
    };
    TabSet1->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) { TabSet1MouseUp(b, x, y); };
    TabSet1->OnDragOver = [this](int x, int y) { TabSet1DragOver(x, y); };
    TabSet1->OnDragDrop = [this](int x, int y) { TabSet1DragDrop(x, y); };
    TabSet1->OnEndDrag = [this] { TabSet1EndDrag(); };

    // The drawer can be replaced, as the tests do to record draws.
    PaneDrawer = [](std::int32_t tab, std::int32_t pane) { PaneDraw(tab, pane); };
    resize(1000, 700);
    // The window makes itself the current Form001 and chart window and keeps the ones before it,
    // which the destructor puts back in reverse order.
    previousForm_ = setForm001(this);
    previousChartWindow_ = setChartWindow(this);
}

TForm001::~TForm001() {
    setChartWindow(previousChartWindow_);
    setForm001(previousForm_);
}

void TForm001::buildMenus() {
    // The items that open a submenu: those named as some entry's parent.
    std::set<std::string_view> parents;
    // A first pass collects every parent name, so the second knows which items need a submenu; a
    // parent must come before its children, or submenus_.at throws.
    for (const MenuEntry& e : mainWindowMenus()) parents.insert(e.parent);
    for (const MenuEntry& e : mainWindowMenus()) {
        const std::string parent = e.parent;
        QMenu* menu = nullptr;
        if (parent == "PopupMenu1")
            menu = PopupMenu1;
        else if (parent == "PopupMenu2")
            menu = PopupMenu2;
        else if (!parent.empty())
            menu = submenus_.at(parent);
        // A separator with no parent menu is dropped.
        if (std::string(e.name) == "-") {
            if (menu) menu->addSeparator();
            continue;
        }
        // The hidden items sit in no menu; their shortcuts still work.
        const bool hidden = std::string(e.name) == "N020" || std::string(e.name) == "N021";
        // N020 and N021 are put in no menu but are added to the window below, so only their
        // shortcuts reach them.
        auto* item = new platform::MenuItem(e.name, e.caption, hidden ? nullptr : menu);
        if (hidden) {
            item->setParent(this);
        } else if (!menu) {
            item->setParent(MainMenu1);
            MainMenu1->addAction(item);
        }
        items_[e.name] = item;
        addAction(item);  // shortcuts work wherever the window has the focus
        // An entry naming itself as parent gets no submenu of its own.
        if (parent != e.name && parents.count(e.name) != 0) {
            auto* sub = new QMenu(this);
            sub->setObjectName(platform::qs(std::string(e.name) + "Menu"));
            item->setMenu(sub);
            submenus_[e.name] = sub;
        }
    }
}

void TForm001::connectCommands() {
    // Throws std::out_of_range for a name buildMenus did not create.
    auto bind = [this](const char* name, std::function<void()> f) { items_.at(name)->OnClick = std::move(f); };
    connectViewCommands();
    connectFunctionMenu();
    bind("N001", [this] { N001Click(); });
    bind("N002", [this] { N002Click(); });
    bind("N010", [this] { N010Click(); });
    bind("N011", [this] { N011Click(); });
    bind("N012", [this] { N012Click(); });
    bind("N020", [this] { N020Click(); });
    // Each tab command is bound twice: once to its main-menu item and once to its tab-strip popup
    // item.
    bind("N2001", [this] { N020Click(); });
    bind("N021", [this] { N021Click(); });
    bind("N2002", [this] { N021Click(); });
    bind("N030", [this] { N030Click(); });
    bind("N2010", [this] { N030Click(); });
    bind("N031", [this] { N031Click(); });
    bind("N2011", [this] { N031Click(); });
    bind("N040", [this] { N040Click(); });
    bind("N2020", [this] { N040Click(); });
    bind("N099", [this] { Close(); });
    bind("N900", [this] { Close(); });
    bind("N141", [this] { N141Click(); });
    for (int i = 0; i < kOfferedSizeCount; ++i)
        bind(kSizeItems[i], [this, i] { SizeImage(kSizeItems[i], kOfferedSizes[i].width, kOfferedSizes[i].height); });
    bind("N148", [this] { N148Click(); });
    bind("N149", [this] { N149Click(); });
    bind("N701", [this] { N701Click(); });
    bind("N702", [this] { N702Click(); });
    bind("N151", [this] { ScreenModeCommand(0); });
    bind("N152", [this] { ScreenModeCommand(1); });
    bind("N153", [this] { ScreenModeCommand(2); });
    bind("N154", [this] { ScreenModeCommand(3); });
    connectRingCommands();
    connectAnimation();
    connectEventCommands();
}

std::string TForm001::own(int n) const { return OwnCaption[static_cast<std::size_t>(n)]; }

// Gives nullptr for an unknown name, where tick and the other lookups throw.
platform::MenuItem* TForm001::MenuItemNamed(const std::string& name) {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

void TForm001::tick(const char* name, bool on) { items_.at(name)->SetChecked(on); }

void TForm001::itemsUnticked(std::initializer_list<const char*> names) {
    for (const char* n : names) tick(n, false);
}

// --- Window state in the setting set ---------------------------------------------------

std::int32_t& TForm001::ScreenMode() { return WorkingSettingSet.ScreenMode; }
// These return references into WorkingSettingSet, so an assignment through them changes the
// setting set itself.
std::int32_t& TForm001::WindowWidth() { return WorkingSettingSet.StartWidth; }
std::int32_t& TForm001::WindowHeight() { return WorkingSettingSet.StartHeight; }
std::int32_t& TForm001::StartTab() { return WorkingSettingSet.StartView; }

// --- Start-up --------------------------------------------------------------------------

void TForm001::readBasicSettings() {
    // A nonzero result means the basic settings are missing: the user is told, the settings dialog
    // runs, the working folder returns to the program folder and the settings are applied; if that
    // fails too, start-up goes on after a second message.
    if (dialogs::KEB32tavocommB1::readBasicSettingsAtStart(tavoBaseSettei) != 0) {
        platform::ShowMessage("基本設定の必要があります");
        dialogs::KEB32tavocommB1::BasicTAVOSettei(tavoBaseSettei);
        platform::setCurrentFolder(platform::programFolder());
        if (astro::TAVOsettei(tavoBaseSettei) != 0)
            platform::ShowMessage("基本設定の必要があります。正常な動作ができません");
    }
}

void TForm001::setCaptions() {
    SetCaption(own(0));
    for (const MenuEntry& e : mainWindowMenus())
        if (e.ownCaption >= 0 && std::string(e.name) != "-") items_.at(e.name)->SetCaption(own(e.ownCaption));
}

std::int32_t TForm001::NatDTempRead(dialogs::NatalDataRecordSet1000& records) {
    // The hand-over file sits in the program folder; with no file the count stays 0.
    const std::string path = ProgramFolder + kHandOverFile;
    int count = 0;
    if (runtime::fileExists(path)) {
        count = dialogs::readHandOverFile(path, records, tavoBaseSettei.ddu);
        // A failed read gives -2; FormCreate then treats it as no records read.
        if (count < 0) return -2;
    }
    // With nothing read, record 0 is the present moment and the result is 0.
    if (count == 0) {
        records[0].Dymd = todayDate();
        records[0].Dhms = nowTime();
        return 0;
    }
    // The index of the last record: three records give 2.
    return count - 1;
}

void TForm001::FormCreate(const std::vector<std::string>& args) {
    formReady_ = false;
    // 1. The program folder.
    ProgramFolder = runtime::withPathDelimiter(platform::programFolder());
    // 2. Fresh tabs; the second chart's points never show in the transit ring.
    for (ChartVal& tab : ChartTab) {
        tab.Gousei = 0;
        tab.Hogo = false;
    }
    for (SettingSet* set : {&WorkingSettingSet, &DialogSettingSet})
        for (int p = 24; p < kPointCount; ++p) {
            set->PointHidden[p][2] = 1;
            set->AspectPointOff[p][2] = 1;
        }
    ChartTab[0].dhp = 24;
    ChartTab[0].HMN = 1.0;
    // 3. Basic settings.
    readBasicSettings();
    // 4. Caption files and the texts of the analysis windows.
    astro::LanguageDataRead(astro::captionFileName(tavoBaseSettei, astro::kCommonCaptionStem), CommonCaption);
    astro::LanguageDataRead(astro::captionFileName(tavoBaseSettei, FileStem), OwnCaption);
    // Fixed caption ranges: Arabic parts from 231 and 251 (20 each), half sums from 271 (12) and
    // 283 (40).
    for (int i = 0; i < 20; ++i) {
        ArabicPartTextA[static_cast<std::size_t>(i)] = CommonCaption[static_cast<std::size_t>(231 + i)];
        ArabicPartTextB[static_cast<std::size_t>(i)] = CommonCaption[static_cast<std::size_t>(251 + i)];
    }
    for (int i = 0; i < 12; ++i)
        HalfSumTextA[static_cast<std::size_t>(i)] = CommonCaption[static_cast<std::size_t>(271 + i)];
    for (int i = 0; i < 40; ++i)
        HalfSumTextB[static_cast<std::size_t>(i)] = CommonCaption[static_cast<std::size_t>(283 + i)];
    // 5. Captions.
    setCaptions();
    // 6. The handed-over records; a failed read counts as none read.
    ChartVal& tab0 = ChartTab[0];
    auto handedOver = std::make_unique<dialogs::NatalDataRecordSet1000>();
    std::int32_t read = NatDTempRead(*handedOver);
    tab0.NData1 = *handedOver;
    if (read < 0) {
        tab0.NData1[0].Dymd = todayDate();
        tab0.NData1[0].Dhms = nowTime();
        read = 0;
    }
    // Gousei is the last record's index: two records give 1, which ChartWrite treats as a
    // composite and names by its caption.
    tab0.Gousei = read;
    // The setting is read as a number and its whole part compared, so "1" and "1.7" both start
    // with the present moment.
    if (static_cast<long long>(runtime::StrToFloatDef(tavoBaseSettei.NATALMEMR, 0.0)) == 1) {
        dialogs::NatalDataRecord& r = tab0.NData1[0];
        r.Dymd = todayDate();
        r.Dhms = nowTime();
        r.Dnam.clear();
        r.Dnat.clear();
        r.Dnay.clear();
        r.Dlon = 0.0;
        r.Dlat = 0.0;
        // A single chart of the present moment, whatever the hand-over held.
        tab0.Gousei = 0;
    }
    // 7. Transit of tab 0.
    tab0.TData.Dymd = todayDate();
    tab0.TData.Dhms = nowTime();
    // 8. Setting set and the catalogue of set names.
    CurrentSettingSet = SettingSetNumber;
    SettingSetRead(SettingSetNumber);
    SettingCatalogRead();
    // 9. Start-up tabs.
    StartupTabsRead();
    if (StartTab() < 0 || StartTab() >= TabCount) StartTab() = 0;
    TabSet();
    TabSet1->SetTabIndex(StartTab());
    CurrentTab = StartTab();
    // 10. The fixed equinox: the first day of the present month.
    const double firstOfMonth = std::floor(todayDate() / 100.0) * 100.0 + 1.0;
    EquinoxEpoch = astro::DYDTtoEphmerisTime(firstOfMonth, 0, tavoBaseSettei.ddu, 0);
    fixedEquinoxDate_ = firstOfMonth;
    // 11.
    tick("N130", AspectLineMode != 0);
    // 12.
    ViewFastForm001();
    // 13.
    CurrentTab = StartTab();
    TabSet1->SetTabIndex(CurrentTab);
    // Runs while formReady_ is false, so the resize it sends draws nothing.
    takeSizeGivenWhileHidden();
    formReady_ = true;
    // 14.
    if (args.size() >= 2) {
        CommandLineChart(args);
    } else {
        ChartViewMode();
        ChartWrite();
    }
}

void TForm001::takeSizeGivenWhileHidden() {
    // A window sized while hidden is told its new size only when it is next
    // shown; the chart drawn at that size below would then be drawn a second
    // time, identically, by the resize handler. Tell the window now, while it
    // is not ready and the handler draws nothing; a size the screen gives it
    // on showing still reaches the handler.
    if (!testAttribute(Qt::WA_PendingResizeEvent)) return;
    QResizeEvent resized(size(), QSize());
    QApplication::sendEvent(this, &resized);
    setAttribute(Qt::WA_PendingResizeEvent, false);
}

void TForm001::ViewFastForm001() {
    ShortcutDataRead(kShortcutFile);
    ShortcutMenuSet();
    const std::int32_t bg = WorkingSettingSet.ChartColors.BackColor;
    QPalette p = palette();
    // The colour is stored with red in the low byte: 0xFF0000 gives pure blue.
    p.setColor(QPalette::Window, QColor(bg & 0xff, (bg >> 8) & 0xff, (bg >> 16) & 0xff));
    Panel7->setAutoFillBackground(true);
    Panel7->setPalette(p);
    // Three start sizes: fitted to the screen, maximized (width 0 or N148 ticked), or the stored
    // width and height kept on the screen.
    if (WindowWidth() == kStartSizeFitsScreen) {
        fitStartSize();
    } else if (WindowWidth() == 0 || items_.at("N148")->Checked()) {
        showMaximized();
        itemsUnticked({"N141", "N142", "N143", "N144", "N145", "N146", "N147", "N149"});
        tick("N148", true);
    } else {
        const bool wasVisible = isVisible();
        // showNormal would show a hidden window; a window hidden at start-up is hidden again so it
        // stays hidden until ShowModal.
        if (wasVisible) hide();
        showNormal();
        if (!wasVisible) hide();
        sizeWithinScreen(WindowWidth(), WindowHeight());
        if (wasVisible) show();
    }
    CoordSystem = 0;
    tick("N101", true);
    itemsUnticked({"N102", "N103"});
    items_.at("N208")->setEnabled(false);
    tick("N131", DreamspellFlag == 1);
    if (CurrentTab >= 0) ChartTab[CurrentTab].TData.Dnam.clear();
    RefreshMenuChecks();
}

void CommandLinePlace(const std::vector<std::string>& args, dialogs::NatalDataRecord& transit) {
    constexpr std::size_t kLongitude = 7, kLatitude = 8, kPlaceName = 9;
    // Longitude and latitude are arguments 7 and 8 and the place name is argument 9; with fewer
    // than nine arguments nothing changes.
    if (args.size() <= kLatitude) return;
    double longitude = 0, latitude = 0;
    try {
        longitude = runtime::StrToFloat(args[kLongitude]);
        latitude = runtime::StrToFloat(args[kLatitude]);
    } catch (const runtime::EConvertError&) {
        return;  // no place given: the tab's transit place stays
    }
    // A place out of range leaves the transit place as it was: latitude up to 90 and longitude up
    // to 360 either way, so "135.5" and "34.7" are taken and "95" as latitude is not.
    if (!std::isfinite(longitude) || !std::isfinite(latitude) || std::fabs(latitude) > 90 ||
        std::fabs(longitude) > 360)
        return;
    transit.Dlon = longitude;
    transit.Dlat = latitude;
    // Without a tenth argument the place name is cleared.
    transit.Dnat = args.size() > kPlaceName ? args[kPlaceName] : std::string();
}

void TForm001::CommandLineChart(const std::vector<std::string>& args) {
    // The redraws below draw one chart: a moment outside the ephemeris is
    // told once.
    EphemerisFailures failures;
    TabCopySource = CurrentTab;
    AddTab();
    CurrentTab = TabCount - 1;
    ChartVal& tab = ChartTab[CurrentTab];
    tab = ChartTab[TabCopySource];
    tab.HMNT = 0;
    tab.HMN = 1.0;
    tab.dhp = 24;
    // StrToFloat throws for a date or time that is no number; RunMainChartProgram catches it and
    // ends the program.
    tab.TData.Dymd = runtime::StrToFloat(args[0]);
    tab.TData.Dhms = runtime::StrToFloat(args[1]);
    std::string words;
    // Arguments 2 to 6 are joined with no separator: "a" and "b" give "ab", the transit name.
    for (std::size_t i = 2; i < 7 && i < args.size(); ++i) words += args[i];
    tab.TabName = tab.NData1[0].Dnam + words;
    tab.TData.Dnam = words;
    CommandLinePlace(args, tab.TData);
    // The strip was built before the name was given.
    TabSet();
    // The chart is drawn at the tab's own view and then again after the tab is set to view 0 in
    // screen mode 0.
    ChartWrite();
    tab.Vgamen = 0;
    ScreenMode() = 0;
    ChartViewMode();
    ChartWrite();
    RefreshMenuChecks();
    failures.Report();
}

// --- Tab store -------------------------------------------------------------------------

void TForm001::TabSet() {
    std::vector<std::string> captions;
    for (int i = 0; i < TabCount; ++i) {
        const ChartVal& tab = ChartTab[i];
        // A protected tab is marked with "*".
        captions.push_back((tab.Hogo ? "*" : "") + tab.TabName);
    }
    // The last entry, at index TabCount, is the "＋" tab; releasing the mouse on it adds a tab.
    captions.push_back(" ＋ ");
    TabSet1->SetTabs(std::move(captions));
    TabSet1->SetTabIndex(CurrentTab);
}

void TForm001::AddTab() {
    // The limit is tested before anything is written.
    if (TabCount >= kTabLimit) {
        // At the limit the last tab is made current and drawn instead.
        platform::ShowMessage(own(kCaptionTabLimit));
        TabSet();
        CurrentTab = TabCount - 1;
        ChartWrite();
        return;
    }
    const std::int32_t n = TabCount;
    ChartVal& added = ChartTab[n];
    // With no current tab the new tab is the present moment, transit equal to natal; otherwise it
    // copies TabCopySource.
    if (CurrentTab < 0) {
        added.NData1[0].Dymd = todayDate();
        added.NData1[0].Dhms = nowTime();
        added.TData.Dymd = added.NData1[0].Dymd;
        added.TData.Dhms = added.NData1[0].Dhms;
        added.HMNT = 0;
        added.HMN = 1.0;
        added.dhp = 24;
    } else {
        added = ChartTab[TabCopySource];
    }
    if (added.TabName.empty()) added.TabName = DefaultTabName(added);
    ++TabCount;
    TabSet();
    CurrentTab = TabCount - 1;
    ChartWrite();
}

void TForm001::DelTab() {
    // With no tab current there is nothing to delete.
    if (CurrentTab >= 0 && TabCount > 1) {
        // Tabs after the deleted one move down one place, and any moved tab with no name gets its
        // default one.
        for (std::int32_t i = CurrentTab + 1; i < TabCount; ++i) {
            ChartTab[i - 1] = ChartTab[i];
            if (ChartTab[i - 1].TabName.empty()) ChartTab[i - 1].TabName = DefaultTabName(ChartTab[i - 1]);
        }
        --TabCount;
        // Deleting tab 2 of three leaves two tabs with tab 1 current.
        if (CurrentTab > TabCount - 1) CurrentTab = TabCount - 1;
        TabSet();
    }
    // Redraws even when there is no tab to delete.
    ChartWrite();
}

void TForm001::N020Click() {
    TabCopySource = CurrentTab;
    AddTab();
}

void TForm001::N021Click() {
    TabCopySource = CurrentTab;
    DelTab();
}

void TForm001::N030Click() {
    ChartTab[CurrentTab].Hogo = true;
    TabSet();
}

void TForm001::N031Click() {
    ChartTab[CurrentTab].Hogo = false;
    TabSet();
}

void TForm001::N040Click() {
    ChartVal& tab = ChartTab[CurrentTab];
    const std::string answer = platform::InputBox(own(kCaptionRenameTab), own(kCaptionEnterName), tab.TabName);
    if (answer != tab.TabName) {
        tab.TabName = answer;
        TabSet();
    }
}

void TForm001::TabSet1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    CurrentTab = TabSet1->TabIndex();
    TabCopySource = CurrentTab;
    // With the left button a drag may follow, so the release picks the tab.
    if (button == Qt::LeftButton) return;  // a drag may follow
    const int hit = TabSet1->ItemAtPos(x, y);
    if (hit < 0 || hit >= TabCount) return;
    CurrentTab = hit;
    TabSet1->SetTabIndex(hit);
    TabCopySource = hit;
    ChartWrite();
    RefreshMenuChecks();
}

void TForm001::TabSet1MouseUp(Qt::MouseButton, int x, int y) {
    const int hit = TabSet1->ItemAtPos(x, y);
    // A click past the "＋" tab leaves no tab current, and ChartWrite then draws nothing.
    CurrentTab = hit;
    if (hit == TabCount) {
        AddTab();
        return;
    }
    if (hit > TabCount) CurrentTab = -1;
    if (CurrentTab >= 0) TabSet1->SetTabIndex(CurrentTab);
    ChartWrite();
    RefreshMenuChecks();
}

void TForm001::TabSet1DragOver(int x, int y) {
    const int from = TabSet1->TabIndex();
    const int to = TabSet1->ItemAtPos(x, y);
    if (to < 0 || to >= TabCount) return;
    TabSet1->ClearBar();
    const QRect r = TabSet1->ItemRect(to);
    // The bar goes right of the target when a tab moves right, left of it when moving left; on its
    // own tab nothing shows.
    if (to > from)
        TabSet1->ShowBar(r.right() + 6, r.right() + 9);
    else if (to < from)
        TabSet1->ShowBar(r.left() - 5, r.left() - 1);
}

void TForm001::TabSet1DragDrop(int x, int y) { MoveTab(TabSet1->TabIndex(), TabSet1->ItemAtPos(x, y)); }

void TForm001::MoveTab(int from, int to) {
    if (to < 0 || to >= TabCount || from < 0 || from >= TabCount) return;
    // Entry -1 holds the moved tab while the others shift. With four tabs ABCD, moving 0 to 2
    // shifts to BCDD, then puts A at 2: BCAD.
    ChartTab[-1] = ChartTab[from];
    for (std::int32_t i = from + 1; i < TabCount; ++i) ChartTab[i - 1] = ChartTab[i];
    for (std::int32_t i = TabCount - 2; i >= to; --i) ChartTab[i + 1] = ChartTab[i];
    ChartTab[to] = ChartTab[-1];
    CurrentTab = to;
    TabSet();
    TabSet1->SetTabIndex(to);
}

void TForm001::TabSet1EndDrag() {
    CurrentTab = TabSet1->TabIndex();
    ChartWrite();
}

// --- Redraw ------------------------------------------------------------------------------

void TForm001::ChartWrite() {
    // With no current tab nothing is drawn.
    if (CurrentTab <= -1) return;
    const std::int32_t t = CurrentTab;
    ChartVal& tab = ChartTab[t];
    if (tab.Gousei > 0)
        tab.NData1[0].Dnam = own(tab.Gouseitype == 0 ? kCaptionMeanComposite : kCaptionMidpointComposite);
    if (tab.TabName.empty()) {
        tab.TabName = DefaultTabName(tab);
        TabSet();
    }
    // Failed reads of every pane of this redraw make one message.
    EphemerisFailures failures;
    PaneDrawer(t, 1);
    const bool further = !Timer1->isActive() || AnimationAllPanes;
    if (further) {
        // Mode 1 draws tabs t to t + 3 into panes 1 to 4, mode 2 tab t + 1 into pane 3 below, mode
        // 3 tab t + 1 into pane 2 beside; mode 0 draws pane 1 only.
        switch (ScreenMode()) {
            case 1:
                PaneDrawer(t + 1, 2);
                PaneDrawer(t + 2, 3);
                PaneDrawer(t + 3, 4);
                break;
            case 2:
                PaneDrawer(t + 1, 3);
                break;
            case 3:
                PaneDrawer(t + 1, 2);
                break;
            default:
                break;
        }
    }
    // update only schedules a repaint of each image.
    for (platform::Image* image : Images) image->update();
    TabSet1->SetTabIndex(t);
    failures.Report();
}

void TForm001::settleChartArea() {
    // A hidden window (start-up, the screen-mode and size commands) lays out its
    // controls only when it is shown again, and even a shown window resizes the
    // splitter inside the chart area only after the window's own resize handler
    // has run. Place the chart area and its splitter at the window's size now, so
    // that the pane sizes read next are the ones the window will show.
    for (QLayout* l : {layout(), Panel7->layout()}) {
        l->invalidate();
        l->activate();
    }
}

void TForm001::ChartViewMode() {
    settleChartArea();
    const int h7 = Panel7->height();
    switch (ScreenMode()) {
        case 0:
        case 3:
            // Modes 0 and 3 give the top row all the height, modes 1 and 2 split it: 701 pixels
            // give 350 and 351.
            Splitter1->setSizes({h7, 0});
            break;
        case 1:
        case 2:
            Splitter1->setSizes({h7 / 2, h7 - h7 / 2});
            break;
        default:
            break;
    }
    // Both rows span the chart area's width once the rows are placed.
    const int w1 = Panel1->width();
    const int w2 = Panel2->width();
    switch (ScreenMode()) {
        case 0:
            Panel1->setSizes({w1, 0});
            // The same widths set again are laid out at the row's new height.
            Panel2->setSizes(Panel2->sizes());  // unchanged widths at the new height
            break;
        case 1:
            Panel1->setSizes({w1 / 2, w1 - w1 / 2});
            Panel2->setSizes({w2 / 2, w2 - w2 / 2});
            break;
        case 2:
            Panel1->setSizes({w1, 0});
            Panel2->setSizes({w2, 0});
            break;
        case 3:
            Panel1->setSizes({w1 / 2, w1 - w1 / 2});
            Panel2->setSizes(Panel2->sizes());
            break;
        default:
            break;
    }
    // The images take their panels' new sizes now, so that the redraw that
    // follows draws at them, also while the window is hidden.
    for (QWidget* panel : PanePanels) panel->layout()->setGeometry(panel->rect());
}

void TForm001::FormResize() {
    // Resizes during construction and start-up draw nothing.
    if (!formReady_) return;
    if (specialMode_ != 0)
        SetCaption(own(0) + " " + std::to_string(Images[0]->width()) + "x" + std::to_string(Images[0]->height()));
    ChartViewMode();
    // A new size draws the same moments: a failure to read them was told
    // when they were set, and is not told again on every step of a resize.
    EphemerisFailures sameMoments;
    ChartWrite();
}

void TForm001::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    platform::guarded([this] { FormResize(); });
}

void TForm001::FormMouseUp() {
    // The size at a mouse release is kept in the setting set as the window's start size.
    WindowHeight() = height();
    WindowWidth() = width();
}

void TForm001::mouseReleaseEvent(QMouseEvent* event) {
    Form::mouseReleaseEvent(event);
    platform::guarded([this] { FormMouseUp(); });
}

void TForm001::RefreshMenuChecks() {
    tick("N101", CoordSystem == 0);
    tick("N102", CoordSystem == 2);
    tick("N103", CoordSystem == 4);
    tick("NA00", AspectCompareMode == 0);
    tick("NA01", AspectCompareMode != 0);
    itemsUnticked({"N110", "N112", "N113", "N114", "N115", "N116", "N117", "N118"});
    const ChartVal& tab = ChartTab[CurrentTab];
    static const std::map<std::int32_t, const char*> viewItems = {{0, "N110"}, {2, "N112"}, {3, "N113"}, {4, "N114"},
                                                                  {5, "N116"}, {6, "N117"}, {7, "N118"}, {8, "N115"}};
    // Views 1 and any value not listed tick none of the view items.
    if (auto it = viewItems.find(tab.Vgamen); it != viewItems.end()) tick(it->second, true);
    tick("N131", DreamspellFlag == 1);
    const char* modes[] = {"N151", "N152", "N153", "N154"};
    for (int m = 0; m < 4; ++m) tick(modes[m], ScreenMode() == m);
    // Composite actions only for a composite tab; a protected tab disables N200 and N300.
    items_.at("N208")->setEnabled(tab.Gousei > 0);
    items_.at("N201")->setEnabled(tab.Gousei <= 0);
    items_.at("N200")->setEnabled(!tab.Hogo);
    items_.at("N300")->setEnabled(!tab.Hogo);
}

// --- Screen mode and window size ---------------------------------------------------------

void TForm001::ScreenModeCommand(int mode) {
    // The window is hidden while the panes are laid out and drawn, then shown once.
    HideWindow();
    ScreenMode() = mode;
    RefreshMenuChecks();
    ChartViewMode();
    ChartWrite();
    ShowWindow();
}

void TForm001::N141Click() { showMinimized(); }

void TForm001::SizeImage(const char* item, int w, int h) {
    // The frame is what the window adds around pane 1: a 1000-wide window with a 980-wide image
    // has a 20-pixel frame, so an 800-wide image asks for 820.
    const int frameW = width() - Images[0]->width();
    const int frameH = height() - Images[0]->height();
    if (isMaximized()) showNormal();
    HideWindow();
    const std::string name = item;
    // Only N143 and N144 mark the window ready here.
    if (name == "N143" || name == "N144") formReady_ = true;
    sizeWithinScreen(frameW + w, frameH + h);
    CentreOnScreen();
    // Laid out at the new size before anything is drawn into the panes.
    ChartViewMode();  // the panes at the new size while the window is hidden
    Images[0]->move(0, 0);
    Images[0]->SetPictureSize(ClientWidth(), ClientHeight());
    itemsUnticked({"N141", "N142", "N143", "N144", "N145", "N146", "N147", "N148", "N149"});
    tick(item, true);
    ChartWrite();
    ShowWindow();
}

void TForm001::N148Click() {
    showMaximized();
    ChartViewMode();
    Images[0]->SetPictureSize(ClientWidth(), ClientHeight());
    itemsUnticked({"N141", "N142", "N143", "N144", "N145", "N146", "N147", "N149"});
    tick("N148", true);
    ChartWrite();
    ShowWindow();
}

void TForm001::N149Click() {
    // The frame and size are kept for the size dialog, and the window is not ready while the
    // dialog runs.
    frameWidth_ = width() - Images[0]->width();
    frameHeight_ = height() - Images[0]->height();
    savedFormWidth_ = width();
    savedFormHeight_ = height();
    if (isMaximized()) showNormal();
    formReady_ = false;
    auto form = std::make_unique<TForm140>();
    Form140 = form.get();
    form->Form140SetCaption();
    // Height over width: 700 over 1000 gives 0.7.
    windowRatio_ = static_cast<double>(height()) / width();
    form->StaticText1->setText(platform::qs(std::to_string(width()) + "X" + std::to_string(height())));
    form->ShowModal();
    Form140 = nullptr;
    form.reset();
    itemsUnticked({"N141", "N142", "N143", "N144", "N145", "N146", "N147", "N148"});
    tick("N149", true);
    ShowWindow();
}

// --- Settings commands -------------------------------------------------------------------

void TForm001::N701Click() { RunSettingsWindow(*this); }

void TForm001::N702Click() { RunShortcutWindow(); }

// --- The chart's window interface ----------------------------------------------------------

QImage& TForm001::PaneImage(int pane) { return Images.at(static_cast<std::size_t>(pane - 1))->Picture(); }
int TForm001::PaneWidth(int pane) const { return Images.at(static_cast<std::size_t>(pane - 1))->width(); }
int TForm001::PaneHeight(int pane) const { return Images.at(static_cast<std::size_t>(pane - 1))->height(); }
int TForm001::ClientWidth() const { return Panel7->width(); }
int TForm001::ClientHeight() const { return Panel7->height(); }
void TForm001::StopAnimationTimer() { Timer1->stop(); }
void TForm001::AnimationStopTest(int pane) {
    // StopTest is optional; without one nothing is tested.
    if (StopTest) StopTest(pane);
}

// --- What the settings reach -----------------------------------------------------------------

TabChoice TForm001::CurrentTabChoice() const {
    // CurrentTab must name a valid tab.
    const ChartVal& t = ChartTab[CurrentTab];
    return {t.TIHOUSE, t.TIPROG, t.TITRAN};
}

void TForm001::SetCurrentTabChoice(const TabChoice& c) {
    ChartVal& t = ChartTab[CurrentTab];
    t.TIHOUSE = c.TIHOUSE;
    t.TIPROG = c.TIPROG;
    t.TITRAN = c.TITRAN;
}

TabChoice TForm001::ChartTabCopyChoice() const {
    // Reads the same three choices from ChartTabCopy rather than the live tab.
    const ChartVal& t = ChartTabCopy[CurrentTab];
    return {t.TIHOUSE, t.TIPROG, t.TITRAN};
}

void TForm001::SetChartTabCopyChoice(const TabChoice& c) {
    ChartVal& t = ChartTabCopy[CurrentTab];
    t.TIHOUSE = c.TIHOUSE;
    t.TIPROG = c.TIPROG;
    t.TITRAN = c.TITRAN;
}

void TForm001::SetExportButtonsVisible(bool visible) {
    Button1->setVisible(visible);
    Button2->setVisible(visible);
}

int TForm001::Width() const { return width(); }
int TForm001::Height() const { return height(); }
void TForm001::SetWidth(int w) { sizeWithinScreen(w, height()); }
void TForm001::SetHeight(int h) { sizeWithinScreen(width(), h); }

QRect TForm001::availableArea() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without any screen a 1024×768 area is assumed.
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void TForm001::sizeWithinScreen(int w, int h) {
    // The frame takes its share once the window has been shown.
    const QSize frame = (frameGeometry().size() - size()).expandedTo(QSize(0, 0));
    const QRect area = availableArea();
    const QSize least = minimumSize();
    // The upper bound never falls below the minimum size: with a 1280-wide area and a 16-pixel
    // frame, 1500 becomes 1264.
    resize(std::clamp(w, least.width(), std::max(least.width(), area.width() - frame.width())),
           std::clamp(h, least.height(), std::max(least.height(), area.height() - frame.height())));
    // A window that now reaches past the area moves back onto it.
    const QRect f = frameGeometry();
    // The frame's left edge is kept between area.left and area.right + 1 − frame width, the top
    // edge likewise.
    move(std::clamp(f.left(), area.left(), std::max(area.left(), area.right() + 1 - f.width())),
         std::clamp(f.top(), area.top(), std::max(area.top(), area.bottom() + 1 - f.height())));
}

void TForm001::fitStartSize() {
    // The panes laid out at the present size give the room around the picture.
    ChartViewMode();
    // Chrome is everything the window holds besides pane 1's image: menu, tab strip and margins.
    const QSize chrome = (size() - Images[0]->size()).expandedTo(QSize(0, 0));
    const QSize frame = (frameGeometry().size() - size()).expandedTo(QSize(0, 0));
    const QRect area = availableArea();
    // The chosen index sets both the window size and the ticked size item.
    const int chosen = LargestOfferedSizeWithin(area.width() - frame.width() - chrome.width(),
                                                area.height() - frame.height() - chrome.height());
    sizeWithinScreen(kOfferedSizes[chosen].width + chrome.width(), kOfferedSizes[chosen].height + chrome.height());
    CentreOnScreen();
    itemsUnticked({"N141", "N142", "N143", "N144", "N145", "N146", "N147", "N148", "N149"});
    tick(kSizeItems[chosen], true);
}
int TForm001::ImageWidth() const { return Images[0]->width(); }
int TForm001::ImageHeight() const { return Images[0]->height(); }
bool TForm001::IsMaximized() const { return isMaximized(); }
void TForm001::SetNormalState() { showNormal(); }
void TForm001::HideWindow() { hide(); }
void TForm001::ShowWindow() { show(); }

void TForm001::CentreOnScreen() {
    const QRect s = availableArea();
    // expandedTo(size()) centres a never-shown window by its client size, since its frame is still
    // empty.
    const QSize f = frameGeometry().size().expandedTo(size());
    move(s.left() + (s.width() - f.width()) / 2, s.top() + (s.height() - f.height()) / 2);
}

// --- The program's run ------------------------------------------------------------------------

int RunMainChartProgram(const std::vector<std::string>& args, const std::function<void(TForm001&)>& inspect) {
    platform::setApplicationTitle(kApplicationTitle);
    auto form = std::make_unique<TForm001>();
    try {
        form->FormCreate(args);
    } catch (const std::exception& e) {
        // A command-line date or time that is no number ends the program.
        platform::ShowException(e);
        return 1;
    }
    // The window runs modally with a command-line chart or with no arguments; with one argument it
    // is built but not shown, and inspect still runs.
    if (args.size() >= 2 || args.empty()) form->ShowModal();
    if (inspect) inspect(*form);
    return 0;
}

}  // namespace chart3
