/*
 * Builds the Nine Star Ki window and its commands. The constructor makes the menu bar, ties each
 * item to a handler and ends with FormCreate. Each command changes some form state (display
 * moment, place, scheme, calendar mode, option, font or natal star), writes the settings file
 * where that state is saved, and calls CRTOut. CRTOut runs the sexagenary engine for the display
 * moment into Pillars and then draws the page from Pillars and NatalStar. checkItems keeps the
 * menu ticks in step with ColorScheme, CalendarMode and NatalStar.
 */
#include "sangenwindow.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cmath>

#include "boards.h"
#include "platform/colors.h"
#include "platform/dialogs.h"
#include "platform/menu.h"
#include "platform/shortcut.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"
#include "shared/dialogs/datetime.h"
#include "shared/dialogs/places.h"
#include "texts.h"

namespace KEB32sangen1 {

using platform::TColor;

// Any scheme other than 1 or 2 falls back to the first set, so an out-of-range index still gives
// colours to draw with.
SchemeColours schemeColours(int scheme) {
    switch (scheme) {
        case 1:
            return {platform::clWhite, platform::clBlack, platform::clBlue, platform::clFuchsia, platform::clGreen};
        case 2:
            return {platform::clNavy, platform::clWhite, platform::clAqua, platform::clRed, platform::clLime};
        default:
            return {platform::clBlack, platform::clWhite, platform::clAqua, platform::clRed, platform::clLime};
    }
}

namespace {

// A top-level command of the menu bar.
platform::MenuItem* barItem(TForm1* form, const char* name, const char* caption) {
    // Added straight to the bar as an action, so clicking the caption runs the command with no
    // submenu.
    auto* item = new platform::MenuItem(name, caption, nullptr);
    item->setParent(form);
    form->MainMenu1->addAction(item);
    return item;
}

}  // namespace

TForm1::TForm1() : EasternFrame("Form1") {
    SetCaption(kCaption);
    platform::setApplicationTitle(kApplicationTitle);
    // Gives the display moment a value before the menus exist; ProgramStartUp sets it again later.
    eastern::presentDateTime(DisplayDate, DisplayTime);
    auto wire = [](platform::MenuItem* item, std::function<void()> handler) { item->OnClick = std::move(handler); };

    DateInput1 = barItem(this, "DateInput1", "日時入力");
    wire(DateInput1, [this] { DateInputClick(); });

    Settings1 = MainMenu1->addMenu(platform::qs("設定"));
    Settings1->setObjectName("Settings1");
    Place1 = new platform::MenuItem("Place1", "場所設定", Settings1);
    wire(Place1, [this] { PlaceClick(); });
    Color1 = Settings1->addMenu(platform::qs("色設定"));
    Color1->setObjectName("Color1");
    // Each array index stands for the value its item selects, so checkItems can tick by comparing
    // index and value. The star array is offset by one because stars run from 1 to 9.
    for (int i = 0; i < 3; ++i) {
        SchemeItems[static_cast<std::size_t>(i)] =
            new platform::MenuItem("Scheme" + std::to_string(i), kSchemeCaptions[static_cast<std::size_t>(i)], Color1);
        wire(SchemeItems[static_cast<std::size_t>(i)], [this, i] { SchemeClick(i); });
    }
    Calendar1 = Settings1->addMenu(platform::qs("暦設定"));
    Calendar1->setObjectName("Calendar1");
    for (int i = 0; i < 4; ++i) {
        ModeItems[static_cast<std::size_t>(i)] =
            new platform::MenuItem("Mode" + std::to_string(i), kModeCaptions[static_cast<std::size_t>(i)], Calendar1);
        wire(ModeItems[static_cast<std::size_t>(i)], [this, i] { ModeClick(i); });
    }
    Nenshinden1 = new platform::MenuItem("Nenshinden1", "暦設定２", Settings1);
    wire(Nenshinden1, [this] { NenshindenClick(); });
    Font1 = new platform::MenuItem("Font1", "文字種設定", Settings1);
    wire(Font1, [this] { FontClick(); });

    Subject1 = barItem(this, "Subject1", "出生変更");
    wire(Subject1, [this] { SubjectClick(); });

    Natal1 = MainMenu1->addMenu(platform::qs("本命星"));
    Natal1->setObjectName("Natal1");
    for (int i = 1; i <= 9; ++i) {
        StarItems[static_cast<std::size_t>(i - 1)] = new platform::MenuItem(
            "Star" + std::to_string(i), eastern::kStarNames[static_cast<std::size_t>(i)], Natal1);
        wire(StarItems[static_cast<std::size_t>(i - 1)], [this, i] { NatalClick(i); });
    }

    Print1 = barItem(this, "Print1", "印刷");
    Print1->SetShortCut(platform::TextToShortCut("Ctrl+P"));
    wire(Print1, [this] { Print1Click(); });
    Version1 = barItem(this, "Version1", "ﾊﾞｰｼﾞｮﾝ");
    wire(Version1, [this] { VersionClick(); });
    Back1 = barItem(this, "Back1", "＜");
    Back1->SetShortCut(platform::TextToShortCut("F2"));
    wire(Back1, [this] { BackClick(); });
    Now1 = barItem(this, "Now1", "■");
    Now1->SetShortCut(platform::TextToShortCut("F3"));
    wire(Now1, [this] { NowClick(); });
    Forward1 = barItem(this, "Forward1", "＞");
    Forward1->SetShortCut(platform::TextToShortCut("F4"));
    wire(Forward1, [this] { ForwardClick(); });
    Exit1 = barItem(this, "Exit1", "終了");
    wire(Exit1, [this] { Exit1Click(); });

    // FormCreate comes last because the start-up it leads to marks the menu items made above.
    resize(960, 640);
    FormCreate();
}

// Plain concatenation, so SYSTEMDAT must already end with a separator for the file to land inside
// that folder.
std::string TForm1::settingsPath() const { return tavoBaseSettei.SYSTEMDAT + sangen::kSangenSettingsFile; }

// Runs the engine for a birth moment with the given mode and option, but with the window's own
// Longitude and zone, and keeps only the year pillar's star. Any nonzero engine code gives
// kNoNatalStar, which later hides the readings.
int TForm1::yearStarOf(double date, double time, int mode, bool nenshinden) {
    eastern::SexagenaryInput in;
    in.mode = mode;
    in.longitude = Longitude;
    in.zone = ddu;
    in.nenshinden = nenshinden;
    in.dayNumber = astro::DYDTtoJuliandays(date, time, ddu, 0);
    const eastern::SexagenaryResult r =
        eastern::SexagenaryStarEngine(in, ephemerisSun());
    // Outside the ephemeris file the year is not known: no star.
    return r.code == 0 ? r.pillars[eastern::pillarYear].star : kNoNatalStar;
}

// The natal star is taken with modeImmediate and no option before the settings are read, so at
// start the saved calendar mode never shifts it. A nonzero NatalDataCount and DataDate are both
// needed; otherwise the star is 1. If readSangenSettings throws, control leaves before checkItems,
// so no menu item is ticked, and no field is assigned from a half-read file.
void TForm1::ProgramStartUp() {
    // 1. The natal star from the subject handed over, before the settings
    // are read; without a record, the first star.
    NatalStar =
        (NatalDataCount > 0 && DataDate != 0) ? yearStarOf(DataDate, DataTime, eastern::modeImmediate, false) : 1;
    // 2. The settings file, or the default longitude.
    if (runtime::fileExists(settingsPath())) {
        // FontName is passed as the fallback for an empty font line.
        const sangen::SangenSettings s = sangen::readSangenSettings(settingsPath(), FontName);
        Longitude = s.longitude;
        ColorScheme = s.scheme;
        PlaceName = s.place;
        CalendarMode = s.mode;
        Nenshinden = s.nenshinden;
        FontName = s.fontName;
    } else {
        // Without a file only the longitude is reset; the other settings keep their defaults and
        // nothing is written at start.
        Longitude = 135.0;
    }
    // 3. The present moment. 4. The marks.
    eastern::presentDateTime(DisplayDate, DisplayTime);
    checkItems();
}

// At most one item is ticked in each group. kNoNatalStar matches no star from 1 to 9, so no star
// is ticked then.
void TForm1::checkItems() {
    for (int i = 0; i < 3; ++i) SchemeItems[static_cast<std::size_t>(i)]->SetChecked(i == ColorScheme);
    for (int i = 0; i < 4; ++i) ModeItems[static_cast<std::size_t>(i)]->SetChecked(i == CalendarMode);
    for (int i = 1; i <= 9; ++i) StarItems[static_cast<std::size_t>(i - 1)]->SetChecked(i == NatalStar);
}

// Callers set the form field before calling this, so when the write throws, the new value stays in
// the form and only the file keeps the old one.
void TForm1::writeSettings() {
    sangen::SangenSettings s;
    s.longitude = Longitude;
    s.scheme = ColorScheme;
    s.place = PlaceName;
    s.mode = CalendarMode;
    s.nenshinden = Nenshinden;
    s.fontName = FontName;
    sangen::writeSangenSettings(settingsPath(), s);
}

// A nonzero Pillars.code marks a moment the ephemeris file cannot serve; PageDraw checks it before
// it reads any pillar.
void TForm1::runEngine() {
    DayNumber = astro::DYDTtoJuliandays(DisplayDate, DisplayTime, ddu, 0);
    eastern::SexagenaryInput in;
    in.mode = CalendarMode;
    in.longitude = Longitude;
    in.zone = ddu;
    in.nenshinden = Nenshinden != 0;
    in.dayNumber = DayNumber;
    Pillars =
        eastern::SexagenaryStarEngine(in, ephemerisSun());
}

void TForm1::CRTOut() {
    runEngine();
    // Copied on every redraw so the page takes up a font chosen since the last draw.
    PageFontName = FontName;
    PageDraw();
}

void TForm1::PageDraw() {
    const SchemeColours col = schemeColours(ColorScheme);
    platform::Canvas& canvas = SetUpPage(eastern::kNineStarKiPage, col.background);
    const double u = Unit;

    // 1. Header: the display moment normalised, the calendar mode, the option,
    // the place and its longitude.
    double y, mo, d, h, mi, s, date, time;
    // Round-trips the display moment through its day number to get separate year to second fields
    // for the header, rather than splitting the packed date and time values.
    astro::JuliandaystoDYDT(astro::DYDTtoJuliandays(DisplayDate, DisplayTime, ddu, 0), ddu, 0, y, mo, d, h, mi, s, date,
                            time);
    const std::string header =
        runtime::FormatFloat("0000", y) + "年" + runtime::FormatFloat("00", mo) + "月" + runtime::FormatFloat("00", d) +
        "日" + runtime::FormatFloat("00", h) + "時" + runtime::FormatFloat("00", mi) + "分" +
        runtime::FormatFloat("00", s) + "秒" + "  暦" + kModeCaptions[static_cast<std::size_t>(CalendarMode)] + "  " +
        (Nenshinden ? "年真伝" : "　　　") + PlaceName + runtime::FormatFloat("  経度0000.00", Longitude) + " ";
    TextOutScreenOrPrinter(header, col.foreground, col.background, u, 0, 1.5 * u);

    // With no pillars to show, the page keeps only the header and the message and stops before any
    // board is drawn.
    if (Pillars.code != 0) {
        TextOutScreenOrPrinter(unservedEphemerisLine(), col.foreground, col.background, u, 2.5 * u, u);
        FinishPage();
        return;
    }

    std::array<int, 4> stars{};
    static const std::array<const char*, 4> labels = {"年", "月", "日", "時"};
    // Board i sits in a band 9u high. With u = 20, board 2 starts at 1.8·20 + 9·2·20 = 396 and its
    // cells are c = 40 pixels square.
    for (int i = 0; i < 4; ++i) {
        const eastern::SexagenaryPillar& p = Pillars.pillars[static_cast<std::size_t>(i)];
        stars[static_cast<std::size_t>(i)] = p.star;
        // 2. Stem, branch and label of the pillar.
        TextOutScreenOrPrinter(eastern::kStemNames[static_cast<std::size_t>(p.stem)], col.accent, col.background,
                               0.4 * u, 2.6 * u + 9 * i * u, 1.4 * u);
        TextOutScreenOrPrinter(eastern::kBranchNames[static_cast<std::size_t>(p.branch)], col.accent, col.background,
                               0.4 * u, 4.2 * u + 9 * i * u, 1.4 * u);
        TextOutScreenOrPrinter(labels[static_cast<std::size_t>(i)], col.accent, col.background, 0.4 * u,
                               5.8 * u + 9 * i * u, 1.4 * u);
        // 3. The board with the pillar's star in the centre.
        const int c = static_cast<int>(astro::Trunc(2 * u));
        const int left = static_cast<int>(astro::Trunc(1.8 * u));
        const int top = static_cast<int>(astro::Trunc(1.8 * u + 9 * i * u));
        // On paper every board shape moves by PrintMargin; the text calls take the unshifted
        // coordinates.
        const int shift = Printing ? PrintMargin : 0;
        canvas.Pen.Color = col.foreground;
        canvas.Pen.Style = platform::PenStyle::Solid;
        canvas.Brush.Color = col.foreground;
        canvas.Brush.Style = platform::BrushStyle::Solid;
        // The frame's pixels on the screen, the same share of the cell on
        // paper: 4 on the right, 2 below and between the rows.
        const int rightFrame = Printing ? std::max(2, c / 10) : 4;
        const int rowFrame = Printing ? std::max(2, c / 20) : 2;
        // The filled foreground rectangle is the frame; the cells drawn over it in the background
        // colour leave it showing only at the right edge and between the rows.
        canvas.Rectangle(left + shift, top + shift, left + 3 * c + rightFrame + shift, top + 3 * c + rowFrame + shift);
        if (Printing) canvas.Font.Name = "ＭＳ ゴシック";
        // Board gives the nine stars in cell order: cell k sits at column k % 3 and row k / 3, so
        // k = 5 is row 1, column 2.
        const std::array<int, 9> board = sangen::Board(p.star);
        for (int k = 0; k < 9; ++k) {
            const int star = board[static_cast<std::size_t>(k)];
            // The natal star's cell swaps foreground and background so it shows reversed.
            const bool natal = star == NatalStar;
            // Each name is cut at its cell, so the board keeps its frame
            // whatever the width of the device's text cells.
            TextOutScreenOrPrinter(sangen::kStarShortNames[static_cast<std::size_t>(star)],
                                   natal ? col.background : col.foreground, natal ? col.foreground : col.background,
                                   left + c * (k % 3) + c / 6.0, top + c * (k / 3) + rowFrame, c - rowFrame,
                                   {static_cast<double>(left + c * (k % 3 + 1)), static_cast<double>(top + c * (k / 3 + 1))});
        }
    }

    // 4. The readings. Without a natal star (a subject outside the ephemeris
    // file) the page says so in their place.
    if (NatalStar == kNoNatalStar) {
        TextOutScreenOrPrinter(unservedEphemerisLine(), col.foreground, col.background, 9.5 * u, 2 * u, u);
        FinishPage();
        return;
    }
    const std::string natalName = sangen::kStarFullNames[static_cast<std::size_t>(NatalStar)];
    // Four readings, each in a band 8.5u high from 2u down, in a column starting at 9u, beside the
    // boards.
    for (int r = 0; r < 4; ++r) {
        const sangen::ReadingPlan& plan = sangen::kReadings[static_cast<std::size_t>(r)];
        const sangen::Reading reading = sangen::WorkOutReading(NatalStar, stars, plan);
        const double y0 = 8.5 * r * u + 2 * u;
        TextOutScreenOrPrinter(plan.label, col.accent, col.background, 9.5 * u, y0, u);
        // Middle keeps the plain foreground, great is red, and any other relation is green.
        const TColor relationColour = reading.relation == sangen::relationMiddle  ? col.foreground
                                      : reading.relation == sangen::relationGreat ? col.red
                                                                                  : col.green;
        TextOutScreenOrPrinter(sangen::kRelationWords[static_cast<std::size_t>(reading.relation)], relationColour,
                               col.background, 21 * u, y0, u);
        // A mark or support of 0 means there is none, so nothing is drawn in that slot.
        if (reading.mark != 0)
            TextOutScreenOrPrinter(sangen::kMarkWords[static_cast<std::size_t>(reading.mark)], col.green,
                                   col.background, 24 * u, y0, u);
        if (reading.support != 0)
            TextOutScreenOrPrinter(
                std::string("助") + sangen::kStarShortNames[static_cast<std::size_t>(reading.support)], col.red,
                col.background, 28 * u, y0, u);
        TextOutScreenOrPrinter(natalName + "が" + sangen::ReadingTitle(reading.palace, reading.overlay), col.accent,
                               col.background, 9 * u, y0 + u, u);
        const std::string text = sangen::ReadingText(reading.palace, reading.overlay);
        const std::string palace = sangen::PalaceText(reading.palace);
        // Three lines of the reading text, then three lines of the palace text below them.
        for (int line = 0; line < 3; ++line) {
            TextOutScreenOrPrinter(sangen::TextLine(text, line), col.accent, col.background, 9 * u, y0 + (2 + line) * u,
                                   0.95 * u);
            TextOutScreenOrPrinter(sangen::TextLine(palace, line), col.accent, col.background, 9 * u,
                                   y0 + (5 + line) * u, 0.95 * u);
        }
    }
    FinishPage();
}

void TForm1::DateInputClick() {
    double date = 0, time = 0, jd = 0;
    bool checked = false;
    // A cancelled dialog returns false and leaves the moment and the page as they were.
    if (!dialogs::DyDtDataIn(DisplayDate, DisplayTime, ddu, 0, false, "", date, time, jd, checked)) return;
    DisplayDate = date;
    DisplayTime = time;
    CRTOut();
}

void TForm1::PlaceClick() {
    const dialogs::NatPoDataRecord place = dialogs::CoisNatPoData("使用地設定");
    // A false Dcan means no place was taken; nothing changes and nothing is written.
    if (!place.Dcan) return;
    // Typed off the globe: the settings file keeps only places on it.
    if (const std::string problem = dialogs::placeProblem(place.Dlon, place.Dlat); !problem.empty()) {
        platform::WarningBox(problem + "使用地は変わりません。");
        return;
    }
    Longitude = place.Dlon;
    PlaceName = place.Dnat;
    writeSettings();
    CRTOut();
}

// Ticks before writing, so the menu shows the new scheme even when the write then fails.
void TForm1::SchemeClick(int scheme) {
    ColorScheme = scheme;
    checkItems();
    writeSettings();
    CRTOut();
}

void TForm1::ModeClick(int mode) {
    CalendarMode = mode;
    writeSettings();
    checkItems();
    CRTOut();
}

// Toggles between 0 and 1. The item carries no tick, so checkItems is not called.
void TForm1::NenshindenClick() {
    Nenshinden = Nenshinden ? 0 : 1;
    writeSettings();
    CRTOut();
}

void TForm1::FontClick() {
    // An empty result is a cancel: no field changes and no file is written.
    const std::optional<std::string> face = platform::FontDialogExecute(FontName);
    if (!face) return;
    FontName = *face;
    writeSettings();
    CRTOut();
}

void TForm1::SubjectClick() { ChangeSubject(); }

// Unlike start-up, the new subject's star uses the current calendar mode and option.
void TForm1::SubjectChanged() {
    NatalStar = yearStarOf(DataDate, DataTime, CalendarMode, Nenshinden != 0);
    checkItems();
}

// Shared by the star menu and the keypad keys; the choice is not saved in the settings file.
void TForm1::NatalClick(int star) {
    NatalStar = star;
    checkItems();
    CRTOut();
}

void TForm1::VersionClick() { VersionBox(kVersionLine); }

namespace {

// The display moment moved by a number of days on its day number.
void moveDisplay(TForm1& f, double days) {
    // A step of 1/12 day is two hours; twelve steps forward from 2023-12-31 23:59:59 land on
    // 2024-01-01 23:59:59.
    const double t = astro::DYDTtoJuliandays(f.DisplayDate, f.DisplayTime, f.ddu, 0) + days;
    double y, mo, d, h, mi, s;
    astro::JuliandaystoDYDT(t, f.ddu, 0, y, mo, d, h, mi, s, f.DisplayDate, f.DisplayTime);
}

}  // namespace

void TForm1::BackClick() {
    moveDisplay(*this, -1.0 / 12.0);
    CRTOut();
}

void TForm1::NowClick() {
    eastern::presentDateTime(DisplayDate, DisplayTime);
    CRTOut();
}

void TForm1::ForwardClick() {
    moveDisplay(*this, 1.0 / 12.0);
    CRTOut();
}

// StepDisplayMoment reads the typed text; the page is redrawn even when that text steps nothing.
void TForm1::FormKeyPress(QKeyEvent& event) {
    // Keypad digits choose the natal star (FormKeyUp); they step nothing.
    if (event.modifiers() & Qt::KeypadModifier) return;
    StepDisplayMoment(platform::ss(event.text()));
    CRTOut();
}

// Only key releases with the keypad modifier are handled here, the same keys FormKeyPress ignores.
// Keypad 3 gives Key_3 − Key_0 = star 3, and keypad 0 just redraws.
void TForm1::FormKeyUp(QKeyEvent& event) {
    if (!(event.modifiers() & Qt::KeypadModifier)) return;
    const int key = event.key();
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        NatalClick(key - Qt::Key_0);
    } else if (key == Qt::Key_0) {
        CRTOut();
    }
}

}  // namespace KEB32sangen1
