/*
 * The main chart window builds its menu bar, its right-click hint menu and a timer in the
 * constructor. FormCreate then brings in the basic settings, captions, today's date, the place and
 * the chart settings, sizes the window, calculates the chart and draws it. Resizes redraw the
 * chart only after FormCreate has finished. On close, the window state goes into Settei and both
 * the settings file and the place file are written. The globals Settei, BaseSettei and HoroData,
 * together with the two file keepers, carry state between these steps.
 */
#include "form1.h"

#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QTimer>
#include <cmath>
#include <utility>

#include "chart1/calc.h"
#include "chart1/chartwrite.h"
#include "chart1/form701.h"
#include "chart1/placefile.h"
#include "chart1/settings.h"
#include "chart1/state.h"
#include "chart3/render/canvastarget.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/outersize.h"
#include "platform/palette.h"
#include "platform/settingsfiles.h"
#include "runtime/damagedfile.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "shared/astro/captions.h"
#include "shared/dialogs/basicsettings.h"

namespace KEB32horon001 {

namespace {

// Client size used only by the constructor; FormCreate then replaces it with the stored size or
// maximizes the window.
constexpr int kDesignWidth = 726, kDesignHeight = 454;

// The settings and place files read at start, kept as ".bak" before the
// program first writes over a damaged one.
runtime::DamagedFileKeeper settingsKeeper;
// The same keeper is told the result of the read at start and asked again before writing, so each
// load must run before its matching save.
runtime::DamagedFileKeeper placeKeeper;

// The paths are rebuilt on every call: settingsPath depends on BaseSettei.SYSTEMDAT and placePath
// on ProgramFolder, so both are valid only after FormCreate has set these.
std::string settingsPath() { return runtime::fullFilePath(BaseSettei.SYSTEMDAT + kSettingsFileName); }
std::string placePath() { return runtime::fullFilePath(ProgramFolder + kPlaceFileName); }

// Reads into a local object that is then thrown away; only the read verdict is returned, for
// readyToWriteSettings to judge the file already on disk.
runtime::SettingsFileRead judgeSettings(const std::string& path) {
    HoroSettei s;
    std::uint8_t bunten = 0;
    return HoroSetteiRead(path, s, bunten, 0, 0);
}

runtime::SettingsFileRead judgePlace(const std::string& path) {
    HoroPlace place;
    return NatHTempRead(path, place);
}

// Parents the item to menu, which may be null for items added straight to the bar; the shortcut
// text is converted only when one is given.
platform::MenuItem* item(QMenu* menu, const char* name, const char* caption, const char* shortcut = nullptr) {
    auto* i = new platform::MenuItem(name, caption, menu);
    if (shortcut) i->SetShortCut(platform::TextToShortCut(shortcut));
    return i;
}

}  // namespace

// The result is passed to the keeper at once, so a damaged file is known before any later
// saveSettings.
void loadSettings(double date) {
    const HoroSetteiReadResult r = HoroSetteiRead(settingsPath(), Settei, BaseSettei.BUNTEN, date, BaseSettei.ddu);
    platform::tellSettingsRead(settingsKeeper, settingsPath(), r);
}

// The place is read into a local and only four fields are copied into HoroData, which keeps the
// date and time FormCreate put there.
void loadPlace() {
    HoroPlace place;
    const PlaceReadResult r = NatHTempRead(placePath(), place);
    platform::tellSettingsRead(placeKeeper, placePath(), r);
    HoroData.Dlon = place.Dlon;
    HoroData.Dlat = place.Dlat;
    HoroData.Dnat = place.Dnat;
    HoroData.Dnay = place.Dnay;
}

// Writes only when the keeper agrees; an exception from the write reaches the caller, which
// FormClose catches and shows.
void saveSettings() {
    if (platform::readyToWriteSettings(settingsKeeper, settingsPath(), judgeSettings))
        HoroSetteiWrite(settingsPath(), Settei, BaseSettei.BUNTEN);
}

// Unlike saveSettings, a failure here is swallowed silently.
void savePlace() {
    if (!platform::readyToWriteSettings(placeKeeper, placePath(), judgePlace)) return;
    try {
        NatHTempWrite(placePath(), {HoroData.Dlon, HoroData.Dlat, HoroData.Dnat, HoroData.Dnay});
    } catch (const std::exception&) {
        // The place is written on a best-effort basis.
    }
}

TForm1::TForm1() : Form("Form1") {
    SetCaption(kApplicationTitle);
    SetClientSize(kDesignWidth, kDesignHeight);
    // The first call sets the chart face at its default size; the next lines then change only that
    // font's pixel size to 16.
    setFont(QFont(QString::fromUtf8(chart3::kChartFace), -1));
    QFont f = font();
    f.setPixelSize(16);
    setFont(f);

    MainMenu1 = platform::make<QMenuBar>(this, "MainMenu1");
    // Kept inside the window so layoutPicture can place the bar itself, using its size hint.
    MainMenu1->setNativeMenuBar(false);
    settei = MainMenu1->addMenu("表示");
    settei->setObjectName("settei");
    N24 = item(settei, "N24", "出生データ読込");
    N22 = item(settei, "N22", "時期表読込");
    N15 = item(settei, "N15", "日付時刻入力");
    N21 = item(settei, "N21", "計算地");
    N16 = item(settei, "N16", "座相線", "Ctrl+A");
    N18 = item(settei, "N18", "黄道座標", "F1");
    N19 = item(settei, "N19", "赤道座標", "F2");
    N20 = item(settei, "N20", "室座標", "F3");
    N23 = item(settei, "N23", "閉じる");
    N1 = MainMenu1->addMenu("機能");
    N1->setObjectName("N1");
    N25 = item(N1, "N25", "天体配列");
    N2 = item(N1, "N2", "春分", "Ctrl+F5");
    N3 = item(N1, "N3", "夏至", "Ctrl+F6");
    N4 = item(N1, "N4", "秋分", "Ctrl+F7");
    N5 = item(N1, "N5", "冬至", "Ctrl+F8");
    N6 = item(N1, "N6", "次春分", "Ctrl+F9");
    N8 = item(N1, "N8", "新月", "Ctrl+Z");
    N9 = item(N1, "N9", "上弦", "Ctrl+X");
    N10 = item(N1, "N10", "満月", "Ctrl+C");
    N11 = item(N1, "N11", "下弦", "Ctrl+V");
    N12 = item(N1, "N12", "次新月", "Ctrl+B");
    N14 = item(N1, "N14", "現在時", "Ctrl+D");
    // These bar-level items are created without a parent and added as actions; the loop below
    // reparents them to the bar.
    settei2 = item(nullptr, "settei2", "設定", "Ctrl+S");
    MainMenu1->addAction(settei2);
    kihonsettei = item(nullptr, "kihonsettei", "基本設定");
    MainMenu1->addAction(kihonsettei);
    print = MainMenu1->addMenu("印刷");
    print->setObjectName("print");
    N124 = item(print, "N124", "座相線幅設定");
    Print2 = item(print, "Print2", "印刷", "Ctrl+P");
    help = item(nullptr, "help", "バージョン");
    MainMenu1->addAction(help);
    close1 = item(nullptr, "close1", "閉じる");
    MainMenu1->addAction(close1);
    // The bar shows its own items but does not own them.
    for (platform::MenuItem* i : {settei2, kihonsettei, help, close1}) i->setParent(MainMenu1);
    N23->OnClick = [this] { close1Click(); };
    close1->OnClick = [this] { close1Click(); };
    kihonsettei->OnClick = [this] { kihonsetteiClick(); };
    settei2->setEnabled(true);
    settei2->OnClick = [this] { settei2Click(); };
    N22->OnClick = [this] { N22Click(); };
    N25->OnClick = [this] { N25Click(); };

    Image1 = platform::make<platform::Image>(this, "Image1");
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    N108 = item(PopupMenu1, "N108", "座相");
    N109 = PopupMenu1->addMenu("感受点意味");
    N109->setObjectName("N109");
    N112 = item(N109, "N112", "人物");
    N113 = item(N109, "N113", "物品");
    N114 = item(N109, "N114", "場所");
    N115 = item(N109, "N115", "動植物");
    N116 = item(N109, "N116", "宝石金属色等");
    N117 = item(N109, "N117", "その他");
    N110 = item(PopupMenu1, "N110", "ハウス状況");
    N111 = item(PopupMenu1, "N111", "ハウス意味");
    // Hint kind per item; note that N117 maps to 5 and N116 to 6, which is not their menu order.
    const std::pair<platform::MenuItem*, std::int32_t> hints[] = {{N108, 0}, {N112, 1}, {N113, 2}, {N114, 3}, {N115, 4},
                                                                  {N117, 5}, {N116, 6}, {N110, 7}, {N111, 8}};
    for (const auto& [hint, kind] : hints)
        hint->OnClick = [this, k = kind] { HintCommand(k, PopupItem, QPoint(MousePos.x, MousePos.y)); };

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // Not started here; FormClose stops it.
    Timer1->setInterval(500);
    connectCommands();
}

TForm1::~TForm1() = default;

void TForm1::readBasicSettings() {
    // A nonzero result means the basic settings are missing. The user sets them in the dialog, and
    // the current folder is reset before TAVOsettei. A second failure only warns, and start-up
    // continues.
    if (dialogs::KEB32tavocommB1::readBasicSettingsAtStart(BaseSettei) != 0) {
        platform::ShowMessage("基本設定の必要があります");
        dialogs::KEB32tavocommB1::BasicTAVOSettei(BaseSettei);
        platform::setCurrentFolder(platform::programFolder());
        if (astro::TAVOsettei(BaseSettei) != 0)
            platform::ShowMessage("基本設定の必要があります。正常な動作ができません");
    }
}

void TForm1::readCaptions() {
    // Cleared first, so a failed read leaves every caption empty.
    CommonCaptions = {};
    const std::string file = astro::captionFileName(BaseSettei, "KEB32common");
    if (!runtime::fileExists(file) || astro::LanguageDataRead(file, CommonCaptions) != 0) {
        // Named by its full path, with what stands under its name.
        const runtime::FileProblem problem = runtime::fileProblemOf(file);
        platform::ShowMessage("共通の表示文ファイル " +
                              runtime::fileProblemText(file, problem == runtime::FileProblem::None
                                                                 ? runtime::FileProblem::NotReadable
                                                                 : problem) +
                              "ハウス方式などの名前は空欄になります。");
    }
    // Eleven house system names and three node kind names are taken from fixed caption offsets.
    for (int i = 0; i < 11; ++i) HouseSystemNames[i] = CommonCaptions[kCaptionHouseSystems + i];
    for (int i = 0; i < 3; ++i) NodeKindNames[i] = CommonCaptions[kCaptionNodeKinds + i];
}

void TForm1::FormCreate() {
    // 1, 2.
    ProgramFolder = runtime::withPathDelimiter(platform::programFolder());
    std::copy(platform::kSettingsPalette.begin(), platform::kSettingsPalette.end(), SetteiPalette.begin());
    // 3, 4.
    readBasicSettings();
    readCaptions();
    // 5, 6.
    double date = 0, time = 0;
    clockDateTime(date, time);
    // Reset before loadPlace, which fills in only the four place fields.
    HoroData = {};
    HoroData.Dymd = date;
    HoroData.Dhms = time;
    loadPlace();
    // 7, 8.
    loadSettings(date);
    Settei.SYU = monthStartMoment(date, BaseSettei.ddu);
    // 10.
    if (Settei.WSF == 1) {
        showMaximized();
    } else {
        SetStoredSize();
    }
    // Set only after sizing, so the resizes caused by showMaximized or SetStoredSize do not draw
    // before HoroCalc has run.
    created_ = true;
    // 11.
    HoroCalc();
    ChartWrite();
}

void TForm1::SetStoredSize() {
    // Whatever the file said: at least the least usable size, at most the
    // available area of the screen.
    const QRect area = platform::availableArea(*this);
    const int w = std::min(std::max(Settei.CWX, kLeastWidth), area.width());
    const int h = std::min(std::max(Settei.CWY, kLeastHeight), area.height());
    // Example: an area of 1920x1040 with a stored size of 800x600 gives left = trunc(1120/2) = 560
    // and top = 220. A stored width of 3000 is cut to 1920, which gives left 0.
    const int left = static_cast<int>(std::trunc((area.width() - w) / 2.0));
    const int top = static_cast<int>(std::trunc((area.height() - h) / 2.0));
    const QRect given = platform::setOuterGeometry(*this, QRect(area.left() + left, area.top() + top, w, h));
    // Stores the size the platform actually gave, not the size that was asked for.
    Settei.CWX = given.width();
    Settei.CWY = given.height();
}

void TForm1::layoutPicture() {
    const int top = MainMenu1->sizeHint().height();
    MainMenu1->setGeometry(0, 0, width(), top);
    // The picture takes the rest of the client area and is at least 1 pixel high, even when the
    // window is shorter than the menu.
    Image1->setGeometry(0, top, width(), std::max(1, height() - top));
}

void TForm1::ChartWrite() {
    layoutPicture();
    const int w = Image1->width(), h = Image1->height();
    Image1->SetPictureSize(w, h);
    {
        // The braces end the target's life before update asks for a repaint.
        chart3::CanvasTarget target(Image1->Picture());
        KEB32horon001::ChartWrite(target, w, h);
    }
    Image1->update();
}

void TForm1::FormResize() {
    if (created_) ChartWrite();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // Layout runs on every resize, even before FormCreate; the redraw itself is left to
    // FormResize.
    layoutPicture();
    platform::guarded([this] { FormResize(); });
}

void TForm1::kihonsetteiClick() {
    dialogs::KEB32tavocommB1::BasicTAVOSettei(BaseSettei);
    platform::setCurrentFolder(platform::programFolder());
    // Same steps as the fallback in readBasicSettings, but here the result is ignored before
    // recalculating and redrawing.
    astro::TAVOsettei(BaseSettei);
    HoroCalc();
    ChartWrite();
}

void TForm1::settei2Click() { KEB32horon701settei::OpenSettingsWindow(*this); }

void TForm1::close1Click() { Close(); }

void TForm1::FormClose(platform::CloseAction& /*action*/) {
    Timer1->stop();
    if (isMaximized()) {
        // When maximized, only the flag is stored and the earlier CWX and CWY are kept for the
        // next normal start.
        Settei.WSF = 1;
    } else {
        Settei.WSF = 0;
        // The outer frame size is stored, matching the outer geometry that SetStoredSize sets from
        // it.
        Settei.CWX = frameGeometry().width();
        Settei.CWY = frameGeometry().height();
    }
    // The place is written and the window closes even when the settings
    // file cannot be written; that failure is shown.
    try {
        saveSettings();
    } catch (const std::exception& e) {
        platform::ShowException(e);
    }
    savePlace();
}

}  // namespace KEB32horon001
