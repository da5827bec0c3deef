// The commands of the single-wheel main window: menu items, keys, the live
// clock, the pointer over the chart, printing, the version box. Each one
// changes the window state, recomputes when positions change (HoroCalc) and
// redraws (ChartWrite).
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

#include "chart1/calc.h"
#include "chart1/chartwrite.h"
#include "chart1/form1.h"
#include "chart1/pointer.h"
#include "chart1/search.h"
#include "chart1/state.h"
#include "chart3/render/canvastarget.h"
#include "chart3/render/pointcoordinate.h"
#include "chart3/render/primitives.h"
#include "chart3/render/ringtime.h"
#include "chart3/render/sabian.h"
#include "chart3/settings/aspecttables.h"
#include "chart3/windows/listwindow.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/image.h"
#include "platform/keyforms.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/shortcut.h"
#include "runtime/numbers.h"
#include "shared/astro/captions.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/dialogs/datetime.h"
#include "shared/dialogs/natalselect.h"
#include "shared/dialogs/places.h"

namespace KEB32horon001 {

namespace {

// Seconds of the time-step keys.
struct TimeStep {
    // One typed key and the number of seconds it moves the chart by.
    char key;
    std::int64_t seconds;
};
// Paired forward and back keys: a year, a week, a day, an hour, a minute and a second. The year is
// kTropicalYear rounded to whole seconds.
constexpr TimeStep kTimeSteps[] = {
    {'c', -31556926}, {'z', -604800}, {'a', -86400}, {'q', -3600}, {'1', -60},    {'3', -1},
    {'4', 1},         {'2', 60},      {'w', 3600},   {'s', 86400}, {'x', 604800}, {'v', 31556926},
};
// Starts the live clock, and stops it when typed again.
constexpr char kClockKey = 'd';

// Used only when a season jump lands on the equinox the chart already stands on; it moves the
// search start a year away.
constexpr double kTropicalYear = 31556926.08;                // s, the step of the equinox retries
// The same kind of retry offset for the new moon, about one synodic month.
constexpr astro::EphmerisTime kSynodicMonthRetry = 2551392;  // s, the step of the new-moon retries

// The chart title while the live clock runs.
constexpr const char* kClockName = "現在時";
// Indexed by target / 90, so a target of 360 takes the fifth entry, which repeats the first name.
constexpr const char* kSeasonNames[] = {"春分", "夏至", "秋分", "冬至", "春分"};
constexpr int kCaptionPhases = 490;  // 490 new moon to 493 last quarter

// Three presses double the size. For example, 500 × 1.2599 = 629.96 is truncated to 629.
constexpr double kPageUp = 1.25992105;     // the cube root of 2
constexpr double kPageDown = 0.793700526;  // its inverse
// Page down works only while the width is above this, so repeated presses stop shrinking the
// window.
constexpr std::int32_t kLeastPageDownWidth = 400;
// Compared with the code platform::virtualKey returns for the released key.
constexpr int kVkPageUp = 33, kVkPageDown = 34;

constexpr const char* kWidthCaption = "線幅をドット数で入力";
constexpr const char* kWidthPrompt = "線幅を入力して下さい。";

// The version box.
constexpr const char* kProductLine = "ＴＡＶＯ 占術ソフトウェア集";
constexpr const char* kEditionLine = "西洋占星術の計算と作図 ";
constexpr const char* kProgramLine = "ホロスコープ単円 Ver.5.10";
constexpr const char* kCreditLine = "一つの時と場所の星の配置を一枚の円に";

// The list window's captions in this program.
void Form998SetCaption(chart3::TForm998& list, QWidget* owner) {
    // Sets the caption, three button texts, and the window to centre on; Image1DblClick calls this
    // before filling the list.
    list.SetCaption("サビアン");
    list.Button1->setText(platform::qs("終了"));
    list.Button4->setText(platform::qs("フォント拡大"));
    list.Button5->setText(platform::qs("フォント縮小"));
    list.CentreOn = owner;
}

// The program folder current again after a dialog of the shared dialogs.
struct ProgramFolderAfter {
    // A scope guard: declared first in each dialog command, it makes the program folder current
    // again on every return path, whatever folder the dialog left current.
    ~ProgramFolderAfter() { platform::setCurrentFolder(platform::programFolder()); }
};

// Pads 0 to 9 with a leading zero. Larger values are written as they are.
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + runtime::IntToStr(n); }

// "yyyymmddhhnnss" of the computer's clock.
std::string clockStamp(const platform::LocalDateTime& now) {
    // One string per second of the clock. Timer1Timer compares it with the previous one to
    // recompute at most once a second.
    return runtime::IntToStr(now.year) + twoDigits(now.month) + twoDigits(now.day) + twoDigits(now.hour) +
           twoDigits(now.minute) + twoDigits(now.second);
}

}  // namespace

// Packs the clock into the chart's numeric forms: year × 10000 + month × 100 + day, and hour ×
// 10000 + minute × 100 + second, so 7:08:09 becomes 70809.
void clockDateTime(double& date, double& time) {
    const platform::LocalDateTime now = platform::Now();
    date = now.year * 10000.0 + now.month * 100.0 + now.day;
    time = now.hour * 10000.0 + now.minute * 100.0 + now.second;
}

void TForm1::connectCommands() {
    N24->OnClick = [this] { N24Click(); };
    N15->OnClick = [this] { N15Click(); };
    N21->OnClick = [this] { N21Click(); };
    N16->OnClick = [this] { N16Click(); };
    N18->OnClick = [this] { CoordKindClick(kKindEcliptic); };
    N19->OnClick = [this] { CoordKindClick(kKindEquatorial); };
    N20->OnClick = [this] { CoordKindClick(kKindHouse); };
    const std::pair<platform::MenuItem*, double> seasons[] = {{N2, 0}, {N3, 90}, {N4, 180}, {N5, 270}, {N6, 360}};
    // The init-capture copies each target, because the array is local and is gone by the time the
    // menu item is clicked.
    for (const auto& [item, target] : seasons) item->OnClick = [this, t = target] { SeasonClick(t); };
    const std::pair<platform::MenuItem*, double> phases[] = {{N8, 0}, {N9, 90}, {N10, 180}, {N11, 270}, {N12, 360}};
    // Phase targets are Moon-minus-Sun elongations; 360 is the next new moon, as opposed to 0.
    for (const auto& [item, target] : phases) item->OnClick = [this, t = target] { LunationClick(t); };
    N14->OnClick = [this] { N14Click(); };
    N124->OnClick = [this] { N124Click(); };
    Print2->OnClick = [this] { Print2Click(); };
    help->OnClick = [this] { helpClick(); };

    on(Timer1, &QTimer::timeout, [this] { Timer1Timer(); });

    Image1->setMouseTracking(true);
    // Mouse tracking makes move events arrive without a pressed button, so the hover item follows
    // the pointer.
    Image1->OnMouseMove = [this](Qt::KeyboardModifiers, int x, int y) { Image1MouseMove(x, y); };
    Image1->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) { Image1MouseDown(b, x, y); };
    Image1->OnDblClick = [this] { Image1DblClick(); };
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    on(Image1, &QWidget::customContextMenuRequested, [this](const QPoint& at) {
        // The menu opens only while the pointer was last over an item, as recorded by
        // Image1MouseMove.
        if (PopupMenu1Auto) PopupMenu1->exec(Image1->mapToGlobal(at));
    });
    // Opening the menu freezes the hover item into PopupItem for the menu's commands.
    on(PopupMenu1, &QMenu::aboutToShow, [this] { PopupMenu1Popup(); });
}

// --- Date, place, birth record, view ------------------------------------------------------------

void TForm1::N24Click() {
    const ProgramFolderAfter after;
    const dialogs::NatalDataRecord chosen = dialogs::CoisNatalData(true);
    // A cancelled dialog changes nothing. Otherwise the whole birth record replaces the chart's
    // data.
    if (!chosen.Dcan) return;
    HoroData = chosen;
    HoroCalc();
    ChartWrite();
}

void TForm1::N15Click() {
    const ProgramFolderAfter after;
    double date = 0, time = 0, day = 0;
    bool checked = false;
    // Only a return of 1 counts as confirmed. The date and time are changed, and the title is left
    // as it was.
    if (dialogs::DyDtDataIn(HoroData.Dymd, HoroData.Dhms, BaseSettei.ddu, 0, false, "", date, time, day, checked) != 1)
        return;
    HoroData.Dymd = date;
    HoroData.Dhms = time;
    HoroCalc();
    ChartWrite();
}

void TForm1::N21Click() {
    const ProgramFolderAfter after;
    const dialogs::NatPoDataRecord place = dialogs::CoisNatPoData(commonCaption(kCaptionPlaceDialog));
    if (!place.Dcan) return;
    // The place is checked before anything is written, so a refused place leaves longitude,
    // latitude and name as they were.
    if (const std::string problem = dialogs::placeProblem(place.Dlon, place.Dlat); !problem.empty()) {
        platform::WarningBox(problem + "計算地は変わりません。");
        return;
    }
    HoroData.Dlon = place.Dlon;
    HoroData.Dlat = place.Dlat;
    HoroData.Dnat = place.Dnat;
    HoroCalc();
    ChartWrite();
}

void TForm1::N16Click() {
    // Toggles between 0 and 1; only a redraw is needed because the positions do not change.
    AspectLineOn = (AspectLineOn + 1) % 2;
    ChartWrite();
}

void TForm1::CoordKindClick(std::int32_t kind) {
    // The coordinate kind feeds HoroCalc, so the chart is recomputed and not only redrawn.
    CoordKind = kind;
    HoroCalc();
    ChartWrite();
}

// --- Time ----------------------------------------------------------------------------------------

void TForm1::stepSeconds(std::int64_t seconds) {
    // The chart's date and time are converted to one moment in seconds using ddu, moved, and
    // written back in the same form.
    const astro::EphmerisTime moment = chart3::RingMoment(HoroData, BaseSettei.ddu) + seconds;
    chart3::RingWrite(moment, BaseSettei.ddu, HoroData);
    // After a step the chart no longer stands on a named event, so the title is cleared.
    HoroData.Dnam.clear();
    HoroCalc();
    ChartWrite();
}

void TForm1::FormKeyPress(QKeyEvent& event) {
    // keyOfTypedText maps the typed text to one key character. The tests show shifted and kana
    // forms reaching the same keys; text with no mapping is ignored.
    const std::optional<char> key = platform::keyOfTypedText(event.text().toStdString());
    if (!key) return;
    if (*key == kClockKey) {
        // Starting the clock only starts the timer and sets the title; the chart is first
        // recomputed by the next tick.
        if (ClockMode.empty()) {
            ClockMode = "D";
            Timer1->start();
            HoroData.Dnam = kClockName;
        } else {
            // Stopping redraws without HoroCalc, so the chart keeps the positions of the last tick
            // even if HoroData was changed meanwhile.
            ClockMode.clear();
            Timer1->stop();
            HoroData.Dnam.clear();
            ChartWrite();
        }
        return;
    }
    // While the clock runs the time keys are ignored, so they cannot fight the ticks.
    if (!ClockMode.empty()) return;
    // Each key appears once in the table, so at most one step is taken.
    for (const TimeStep& step : kTimeSteps)
        if (step.key == *key) stepSeconds(step.seconds);
}

void TForm1::Timer1Timer() {
    // A tick waits for none before it: one whose chart shows a message (an
    // ephemeris that cannot serve the moment) lets later ticks run under
    // that message, and they would each add one more.
    if (ticking_) return;
    ticking_ = true;
    // Resets ticking_ on every return, including the early same-second return and any exception.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{ticking_};
    const platform::LocalDateTime now = platform::Now();
    const std::string stamp = clockStamp(now);
    // Ticks come more often than once a second. Only a tick whose clock second differs from the
    // last recomputes.
    if (stamp == ClockStamp) return;
    clockDateTime(HoroData.Dymd, HoroData.Dhms);
    ClockStamp = stamp;
    HoroCalc();
    ChartWrite();
}

void TForm1::N14Click() {
    // Takes the clock moment once. The live clock is not started, so the chart stays at that
    // moment.
    clockDateTime(HoroData.Dymd, HoroData.Dhms);
    HoroData.Dnam.clear();
    HoroCalc();
    ChartWrite();
}

void TForm1::showFound(const std::optional<std::int64_t>& found, const std::string& name) {
    // An empty result means the search could not read the ephemeris. The message is shown and
    // HoroData is not touched, so the chart and its title stay.
    if (!found) {
        platform::ShowMessage(ephemerisFailureMessage(BaseSettei.EPHEMERIS));
        return;
    }
    chart3::RingWrite(*found, BaseSettei.ddu, HoroData);
    HoroData.Dnam = name;
    HoroCalc();
    ChartWrite();
}

void TForm1::SeasonClick(double target) {
    const astro::EphmerisTime start = chart3::RingMoment(HoroData, BaseSettei.ddu);
    // The search starts from the chart's own moment.
    std::optional<astro::EphmerisTime> found = SolarIngressSearch(target, start);
    // Standing on the equinox already: the one a year before (春分) or after
    // (次春分), found from a year away and once more from there.
    if (found && (target == 0 || target == 360) && std::llabs(*found - start) <= 1) {
        // The far start is rounded to whole seconds. The search from there finds the equinox a
        // year away, and the second search from that result settles on it exactly.
        const double away = static_cast<double>(*found) + (target == 0 ? -kTropicalYear : kTropicalYear);
        found = SolarIngressSearch(0, astro::Round(away));
        if (found) found = SolarIngressSearch(0, *found);
    }
    showFound(found, kSeasonNames[static_cast<int>(target) / 90]);
}

void TForm1::LunationClick(double target) {
    const astro::EphmerisTime start = chart3::RingMoment(HoroData, BaseSettei.ddu);
    std::optional<astro::EphmerisTime> found = LunarPhaseSearch(target, start);
    // Standing on the new moon already: the one before (新月) or after (次新月).
    if (found && (target == 0 || target == 360) && std::llabs(*found - start) <= 1)
        found = LunarPhaseSearch(0, target == 0 ? start - kSynodicMonthRetry : start + kSynodicMonthRetry);
    // A target of 360 gives 4 % 4 = 0, so the next new moon takes the same caption as the new
    // moon.
    const int phase = static_cast<int>(target) / 90 % 4;
    showFound(found, commonCaption(kCaptionPhases + phase));
}

// --- Window size ----------------------------------------------------------------------------------

void TForm1::FormKeyUp(QKeyEvent& event) {
    const int key = platform::virtualKey(event);
    // Falls back to the primary screen, and then to a fixed 1024 x 768 area, when the window has
    // no screen.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    // Page up only while the larger width would stay under the available width. For example, 500 x
    // 400 becomes 629 x 503.
    if (key == kVkPageUp && Settei.CWX * kPageUp < area.width()) {
        Settei.CWX = static_cast<std::int32_t>(astro::Trunc(Settei.CWX * kPageUp));
        Settei.CWY = static_cast<std::int32_t>(astro::Trunc(Settei.CWY * kPageUp));
    } else if (key == kVkPageDown && Settei.CWX > kLeastPageDownWidth) {
        // For example, 401 x 300 becomes 318 x 238 (401 × 0.7937 = 318.27 and 300 × 0.7937 =
        // 238.1, both truncated).
        Settei.CWX = static_cast<std::int32_t>(astro::Trunc(Settei.CWX * kPageDown));
        Settei.CWY = static_cast<std::int32_t>(astro::Trunc(Settei.CWY * kPageDown));
    } else {
        return;
    }
    // Reached only when the size changed; any other key returns above without redrawing.
    SetStoredSize();
    ChartWrite();
}

// --- The pointer -------------------------------------------------------------------------------

void TForm1::Image1MouseMove(int x, int y) {
    MousePos = {x, y};
    const std::int32_t item = hoverItemAt(x, y);
    if (item != kNoItem)
        Image1->setCursor(Qt::WhatsThisCursor);
    else
        Image1->unsetCursor();
    // Also decides whether a right click opens the menu at all.
    PopupMenu1Auto = item != kNoItem;
    HoverItem = item;
    // Each popup entry is shown or hidden according to the kind of item under the pointer.
    const PopupItems shown = popupItemsFor(item);
    N108->setVisible(shown.aspects);
    N109->menuAction()->setVisible(shown.meanings);
    N110->setVisible(shown.houseState);
    N111->setVisible(shown.houseMeaning);
}

void TForm1::PopupMenu1Popup() { PopupItem = HoverItem; }

void TForm1::Image1MouseDown(Qt::MouseButton button, int x, int y) {
    // Any button hides a showing hint; only the left button goes on to make a new one.
    Image1->setToolTip(QString());
    QToolTip::hideText();
    if (button != Qt::LeftButton) return;
    // Cleared first, so a click that yields no hint also leaves nothing for a double click.
    SabianDegree = -1;
    // No texts in equatorial coordinates, and none for house labels or empty space. Only item
    // numbers from 0 up to kHouseItems are points.
    if (CoordKind == kKindEquatorial || HoverItem < 0 || HoverItem >= kHouseItems) return;
    const std::int32_t point = HoverItem;
    // The whole degree of the point in the current kind, truncated: 123.4 gives 123, and a
    // house-frame 5.9 gives 5.
    const auto degree = static_cast<std::int32_t>(
        astro::Trunc(astro::Int(chart3::PointCoordinate(HoroPoints[static_cast<std::size_t>(point)], CoordKind))));
    if (degree < 0) return;
    const std::string hint = chart3::sabianHint(BaseSettei, degree);
    // Set only after sabianHint has returned, so when the text cannot be read the degree stays -1.
    SabianDegree = degree;
    const QString text = platform::qs(chart3::glyphText(point) + hint);
    Image1->setToolTip(text);
    // The hint is set on the widget as well as shown at once at the click.
    if (Image1->isVisible()) QToolTip::showText(Image1->mapToGlobal(QPoint(x, y)), text, Image1);
}

void TForm1::Image1DblClick() {
    if (SabianDegree == -1) return;
    // The list window is owned here. The global Form998 points to it only while it is shown.
    auto list = std::make_unique<chart3::TForm998>();
    chart3::Form998 = list.get();
    // Declared after the list, so it is destroyed first: the global is cleared before the window
    // it points to is deleted.
    struct Release {
        ~Release() { chart3::Form998 = nullptr; }
    } release;
    Form998SetCaption(*list, this);
    // The table is read on first use, when its first entry is still empty, and kept for later
    // lists.
    if (chart3::SabianTable[0].empty()) chart3::SabianTextRead(BaseSettei);
    for (const std::string& text : chart3::SabianTable) list->ListBox1->Add(text);
    list->ListBox1->SetTopIndex(0);
    // The top row is one above the chosen degree, so that degree is not at the list's top edge;
    // degree 0 stays at the top.
    if (SabianDegree > 0) list->ListBox1->SetTopIndex(SabianDegree - 1);
    list->ListBox1->SetItemIndex(SabianDegree);
    list->ShowModal();
}

// --- Printing, line width, version ----------------------------------------------------------------

void TForm1::Print2Click() {
    platform::Printer printer;
    printer.SetTitle(kApplicationTitle);
    // The screen is drawn again however the print ends.
    struct Redraw {
        TForm1& form;
        ~Redraw() {
            Printing = false;
            form.ChartWrite();
        }
    } redraw{*this};
    if (!platform::PrintDialogExecute(printer)) return;
    // The page's scale comes from the printer's resolution and must be set before drawing.
    PrinterDotsPerMm = chart3::PrinterDotsPerMmOf(printer);
    Printing = true;
    printer.BeginDoc();
    {
        // The page target's scope ends before EndDoc.
        chart3::CanvasTarget page(printer.canvas());
        KEB32horon001::ChartWrite(page, printer.PageWidth(), printer.PageHeight());
    }
    printer.EndDoc();
}

void TForm1::N124Click() {
    const std::string answer = platform::InputBox(kWidthCaption, kWidthPrompt, runtime::IntToStr(AspectLineWidth));
    // The answer is read as a number and truncated: 2.9 gives 2, and a negative width is kept.
    const std::int64_t width = astro::Trunc(astro::StringToFloatN(answer));
    // Clamped into the int32 range before narrowing.
    AspectLineWidth = static_cast<std::int32_t>(std::clamp<std::int64_t>(width, INT32_MIN, INT32_MAX));
    // Zero, which is also what text that is no number gives here, becomes a width of 1.
    if (AspectLineWidth == 0) AspectLineWidth = 1;
}

void TForm1::helpClick() {
    // The suite version comes from TAVOvarsion, between the edition line and the program line.
    platform::ShowMessage(std::string(kProductLine) + "\n" + "     " + kEditionLine + astro::TAVOvarsion(BaseSettei) +
                          "\n\n" + kProgramLine + "\n\n" + "       " + kCreditLine);
}

}  // namespace KEB32horon001
