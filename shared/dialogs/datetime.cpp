/*
 * Builds the date-time entry window and the block of controls it shares with the birth-record
 * window: two text boxes for yyyymmdd and hhnnss, lines that show the moment in words, as an era
 * date and as day numbers, and 24 buttons that each move the moment by one fixed amount. The
 * window's state lives in exported C globals (the answer, the moment and its parts), which every
 * handler reads and writes through short local aliases. DyDtDataIn reads the settings, then the
 * common captions, then checks the lunar-month table, in that order. It then fills a new TForm93,
 * shows it modally, reads both boxes back and returns the answer that OK or cancel stored.
 */
#include "datetime.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <memory>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "shared/astro/eras.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"
#include "shared/dialogs/natalfiles.h"

// Gives the globals below default symbol visibility, so that the C interface can reach them even
// when the build hides symbols by default.
#define KEB32_EXPORTED_DATA __attribute__((visibility("default")))

namespace dialogs {

using platform::Button;
using platform::make;
using platform::qs;
using platform::ss;

// Index i of this table is step button i and ButtonNNClick's StepClick(i); build lays entries 0 to
// 11 in the first row and 12 to 23 in the second.
const std::array<DateTimeStep, 24> dateTimeSteps = {{
    {"Button41", "－１００年", 53, -100, 0, 0, 0, 0, 0}, {"Button42", "－１０年", 54, -10, 0, 0, 0, 0, 0},
    {"Button43", "－１年", 55, -1, 0, 0, 0, 0, 0},       {"Button44", "－１月", 56, 0, -1, 0, 0, 0, 0},
    {"Button45", "－１０日", 57, 0, 0, -10, 0, 0, 0},    {"Button46", "－１日", 58, 0, 0, -1, 0, 0, 0},
    {"Button51", "＋１日", 59, 0, 0, 1, 0, 0, 0},        {"Button52", "＋１０日", 60, 0, 0, 10, 0, 0, 0},
    {"Button53", "＋１月", 61, 0, 1, 0, 0, 0, 0},        {"Button54", "＋１年", 62, 1, 0, 0, 0, 0, 0},
    {"Button55", "＋１０年", 63, 10, 0, 0, 0, 0, 0},     {"Button56", "＋１００年", 64, 100, 0, 0, 0, 0, 0},
    {"Button61", "－１０時", 65, 0, 0, 0, -10, 0, 0},    {"Button62", "－１時", 66, 0, 0, 0, -1, 0, 0},
    {"Button63", "－１０分", 67, 0, 0, 0, 0, -10, 0},    {"Button64", "－１分", 68, 0, 0, 0, 0, -1, 0},
    {"Button65", "－１０秒", 69, 0, 0, 0, 0, 0, -10},    {"Button66", "－１秒", 70, 0, 0, 0, 0, 0, -1},
    {"Button71", "＋１秒", 71, 0, 0, 0, 0, 0, 1},        {"Button72", "＋１０秒", 72, 0, 0, 0, 0, 0, 10},
    {"Button73", "＋１分", 73, 0, 0, 0, 0, 1, 0},        {"Button74", "＋１０分", 74, 0, 0, 0, 0, 10, 0},
    {"Button75", "＋１時", 75, 0, 0, 0, 1, 0, 0},        {"Button76", "＋１０時", 76, 0, 0, 0, 10, 0, 0},
}};

namespace {

// Geometry of the shared block of controls (pixels).
constexpr int kMargin = 8;
// Width of the date and time labels, which start at kMargin; the boxes begin at 84, leaving 4
// pixels after the label.
constexpr int kLabelWidth = 72;
constexpr int kBoxLeft = 84;
constexpr int kBoxWidth = 96;
constexpr int kWordsLeft = 190;
constexpr int kRowHeight = 24;
// Twelve buttons at a pitch of 66 with width 64 leave 2-pixel gaps and end at 8 + 11·66 + 64 =
// 798, inside TForm93's 806-pixel client width.
constexpr int kStepWidth = 64;
constexpr int kStepPitch = 66;

// Creates a named label as a child of the form, with a fixed height of 22.
QLabel* label(platform::Form* form, const char* name, const char* text, int x, int y, int w) {
    auto* l = make<QLabel>(form, name, qs(text));
    l->setGeometry(x, y, w, 22);
    return l;
}

}  // namespace

// Lays out the rows top-down and returns the bottom edge of the step rows. With top 6: date row at
// 54, time row at 80, steps at 110 and 138, and the result is 110 + 2·28 = 166. The texts given
// here are placeholders until captions and a moment are shown. StaticText10 is created without
// geometry; the caller places it.
int DateTimeControls::build(platform::Form* form, int top, const char* dateLabel, const char* timeLabel) {
    StaticText14 = label(form, "StaticText14", "", kMargin, top, 500);
    StaticText9 = label(form, "StaticText9", "平成１０年１０月１０日 旧１９８５年１２月１２日", kMargin, top + 22, 690);
    int y = top + 48;
    StaticText1 = label(form, "StaticText1", dateLabel, kMargin, y, kLabelWidth);
    Edit1 = make<QLineEdit>(form, "Edit1", qs("20000101"));
    Edit1->setGeometry(kBoxLeft, y, kBoxWidth, 22);
    Edit1->setAlignment(Qt::AlignRight);
    StaticText12 = label(form, "StaticText12", "-2000年12月31日", kWordsLeft, y, 260);
    y += 26;
    StaticText2 = label(form, "StaticText2", timeLabel, kMargin, y, kLabelWidth);
    Edit2 = make<QLineEdit>(form, "Edit2", qs("235959"));
    Edit2->setGeometry(kBoxLeft, y, kBoxWidth, 22);
    Edit2->setAlignment(Qt::AlignRight);
    StaticText13 = label(form, "StaticText13", "12時59分59秒", kWordsLeft, y, 260);
    y += 30;
    // steps and dateTimeSteps both hold 24 entries, so i indexes both.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const DateTimeStep& s = dateTimeSteps[i];
        auto* b = make<Button>(form, s.button, qs(s.formText));
        int column = static_cast<int>(i % 12);
        int row = static_cast<int>(i / 12);
        b->setGeometry(kMargin + column * kStepPitch, y + row * (kRowHeight + 4), kStepWidth, kRowHeight);
        steps[i] = b;
    }
    StaticText10 = make<QLabel>(form, "StaticText10");
    return y + 2 * (kRowHeight + 4);
}

// Only the step buttons are captioned here, each from its table caption number; build must have
// run first, or steps holds null pointers.
void DateTimeControls::setStepCaptions(const astro::CaptionTable& captions) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i]->setText(qs(captions[static_cast<std::size_t>(dateTimeSteps[i].caption)]));
    }
}

namespace {

// The number a date or time box holds: whole, at most twelve digits.
bool wholeNumber(const std::string& text, double& value) {
    // The text is trimmed first; 13 characters allows twelve digits and a sign. Unreadable text
    // yields the default 0.5, which fails the whole-number test, so "abc" is refused just like
    // "12.5".
    const std::string t = ss(qs(text).trimmed());
    if (t.empty() || t.size() > 13) return false;
    value = runtime::StrToFloatDef(t, 0.5);
    return value == std::floor(value);
}

}  // namespace

std::string boxName(const std::string& label) {
    // Both ideographic spaces (U+3000) and ASCII blanks are removed before the name is put in
    // corner brackets.
    const std::string name = ss(qs(label).remove(QChar(0x3000)).remove(QChar(' ')));
    return "「" + name + "」";
}

// The checks run in this order and only the first failure is reported: a readable date, then a
// readable non-negative time, then the clock ranges, then the calendar round trip. A negative date
// passes the first check, so years before zero are allowed.
std::string dateTimeBoxProblem(const std::string& dateText, const std::string& timeText, const std::string& dateLabel,
                               const std::string& timeLabel) {
    double date = 0, time = 0;
    if (!wholeNumber(dateText, date))
        return boxName(dateLabel) + "の「" + dateText +
               "」は日付として読めません。年月日を8桁の数字（例 19800115）で入れてください。";
    if (!wholeNumber(timeText, time) || time < 0)
        return boxName(timeLabel) + "の「" + timeText +
               "」は時刻として読めません。時分秒を6桁までの数字（例 123000）で入れてください。";
    // hhnnss is split by place value: 123075 gives hours 12, minutes 30 and seconds 75, which
    // fails the seconds check.
    const double hours = std::floor(time / 10000), minutes = std::floor(std::fmod(time, 10000) / 100);
    if (hours >= 24 || minutes >= 60 || std::fmod(time, 100) >= 60)
        return boxName(timeLabel) + "の「" + timeText + "」は時刻にありません（時は0～23、分と秒は0～59）。";
    // A calendar date comes back unchanged from its day number; any other
    // has run over into a later month or year.
    double y, m, d, h, n, sec, dateBack, timeBack;
    // The round trip uses time 0, zone 0 and flag 0, so that only the date itself is compared.
    astro::JuliandaystoDYDT(astro::DYDTtoJuliandays(date, 0, 0, 0), 0, 0, y, m, d, h, n, sec, dateBack, timeBack);
    if (dateBack != date) return boxName(dateLabel) + "の「" + dateText + "」は暦にない日付です。";
    return {};
}

// The boxes are named by their labels' current texts, so the messages follow whatever captions
// were set.
bool DateTimeControls::boxesHoldAMoment() const {
    const std::string problem =
        dateTimeBoxProblem(ss(Edit1->text()), ss(Edit2->text()), ss(StaticText1->text()), ss(StaticText2->text()));
    if (problem.empty()) return true;
    platform::WarningBox(problem);
    return false;
}

std::string dateInWords(double year, double month, double day, const astro::CaptionTable& captions) {
    return runtime::FloatToStr(year) + captions[420] + runtime::FloatToStr(month) + captions[421] +
           runtime::FloatToStr(day) + captions[422];
}

// Each part is truncated before printing, so 59.9 seconds shows as 59.
std::string timeInWords(double hours, double minutes, double seconds, const astro::CaptionTable& captions) {
    return runtime::IntToStr(astro::Trunc(hours)) + captions[423] + runtime::IntToStr(astro::Trunc(minutes)) +
           captions[424] + runtime::IntToStr(astro::Trunc(seconds)) + captions[425];
}

// The Julian day is the modified day plus 2400000.5; modified day 51544.5 shows as ユリウス日2451545.
std::string dayNumberLine(double dayNumber, bool modified) {
    if (modified) return "準ユリウス日" + runtime::FloatToStr(dayNumber);
    return "ユリウス日" + runtime::FloatToStr(dayNumber + 2400000.5);
}

std::string dayNumberLineBoth(double dayNumber) {
    return "準ユリウス日" + runtime::FloatToStr(dayNumber) + "　　ユリウス日" +
           runtime::FloatToStr(dayNumber + 2400000.5);
}

std::string zoneLine(const astro::UtavoBaseSettei& settings, const astro::CaptionTable& captions) {
    return captions[17] + "=" + settings.DTIMEZOME + " " + settings.DTIMENAME;
}

// year·10000 + month·100 + day yields yyyymmdd as a number; clockTime does the same for hhnnss.
double clockDate() {
    platform::LocalDateTime now = platform::Now();
    return now.year * 10000.0 + now.month * 100.0 + now.day;
}

double clockTime() {
    platform::LocalDateTime now = platform::Now();
    return now.hour * 10000.0 + now.minute * 100.0 + now.second;
}

// The file name is appended with no separator, so systemFolder must end in one.
void checkLunarMonthTable(const std::string& systemFolder, const astro::CaptionTable& captions) {
    const std::string path = systemFolder + "KTSQ%B.DAT";
    std::unique_ptr<runtime::TextFileReader> reader;
    try {
        reader = std::make_unique<runtime::TextFileReader>(path);
    } catch (const runtime::EInOutError&) {
        return;  // a missing table passes silently
    }
    try {
        // Values read before a failure stay in tq; the rest keep their earlier contents.
        for (std::int32_t& value : KEB32tavocommA1::tq) value = reader->readInteger();
    } catch (const runtime::EInOutError&) {
        platform::ShowMessage(path + " " + captions[158]);
    }
}

namespace KEB32tavocommA1 {
extern "C" {
// Zero-initialised and given C linkage, so it is reachable by this plain name from outside.
KEB32_EXPORTED_DATA std::int32_t tq[lunarMonthTableSize] = {};
}
}  // namespace KEB32tavocommA1

namespace KEB32tavocommB2 {
extern "C" {
KEB32_EXPORTED_DATA std::uint8_t functionresalt = 0;
KEB32_EXPORTED_DATA double KEB32tavocommB2_Jd = 0, KEB32tavocommB2_YY = 0, KEB32tavocommB2_MM = 0,
                           KEB32tavocommB2_DD = 0, KEB32tavocommB2_HH = 0, KEB32tavocommB2_MS = 0,
                           KEB32tavocommB2_SC = 0, KEB32tavocommB2_DY = 0, KEB32tavocommB2_DT = 0;
// Calendar flag passed to every split of Jd except the first one in DyDtDataIn; nothing shown here
// assigns it.
KEB32_EXPORTED_DATA std::int32_t KEB32tavocommB2_EPT = 0;
}
// These two have C++ linkage and stay outside the extern "C" block.
astro::UtavoBaseSettei tavoBaseSettei;
astro::CaptionTable LanguageDataStr;
}  // namespace KEB32tavocommB2

namespace {
namespace B2 = KEB32tavocommB2;
// Aliases that let the handlers write the exported globals by short names.
double& Jd = B2::KEB32tavocommB2_Jd;
double& YY = B2::KEB32tavocommB2_YY;
double& MM = B2::KEB32tavocommB2_MM;
double& DD = B2::KEB32tavocommB2_DD;
double& HH = B2::KEB32tavocommB2_HH;
double& MS = B2::KEB32tavocommB2_MS;
double& SC = B2::KEB32tavocommB2_SC;
double& DY = B2::KEB32tavocommB2_DY;
double& DT = B2::KEB32tavocommB2_DT;
std::int32_t& EPT = B2::KEB32tavocommB2_EPT;

// Client area of the window.
constexpr int kClientWidth = 806;
constexpr int kClientHeight = 213;
}  // namespace

// Builds the shared block at top 6, puts the zone line and a hidden check box below it, and
// right-aligns cancel at 634 and OK at 718. Each step button's handler captures its own index.
TForm93::TForm93() : Form("Form93") {
    SetCaption("日時入力");
    SetClientSize(kClientWidth, kClientHeight);
    int bottom = view.build(this, 6, "生年月日", "生時分秒");
    StaticText10->setGeometry(8, bottom + 6, 300, 22);
    CheckBox1 = make<QCheckBox>(this, "CheckBox1", qs("CheckBox1"));
    CheckBox1->setGeometry(320, bottom + 6, 200, 22);
    CheckBox1->hide();
    Button2 = make<Button>(this, "Button2", qs("中　止"));
    Button2->setGeometry(kClientWidth - 8 - 2 * 80 - 4, bottom + 4, 80, 26);
    Button1 = make<Button>(this, "Button1", qs("決　定"));
    Button1->setGeometry(kClientWidth - 8 - 80, bottom + 4, 80, 26);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    for (std::size_t i = 0; i < view.steps.size(); ++i) {
        on(view.steps[i], &QPushButton::clicked, [this, i] { StepClick(static_cast<int>(i)); });
    }
}

// Reads LanguageDataStr, so the caption file must be loaded first, as DyDtDataIn does. The time
// words are cleared until a moment is shown.
void TForm93::Form93SetCaption() {
    const astro::CaptionTable& c = B2::LanguageDataStr;
    SetCaption(c[50] + " Ver.1.10");
    Button1->setText(qs(c[4]));
    Button2->setText(qs(c[2]));
    view.StaticText1->setText(qs(c[51]));
    view.StaticText2->setText(qs(c[52]));
    view.StaticText13->setText(QString());
    StaticText10->setText(qs(zoneLine(B2::tavoBaseSettei, c)));
    view.setStepCaptions(c);
}

// Splits Jd and rewrites both boxes from the split, replacing whatever was typed there.
void TForm93::SetCaptionView() {
    const astro::CaptionTable& c = B2::LanguageDataStr;
    astro::JuliandaystoDYDT(Jd, B2::tavoBaseSettei.ddu, EPT, YY, MM, DD, HH, MS, SC, DY, DT);
    view.StaticText12->setText(qs(dateInWords(YY, MM, DD, c)));
    view.StaticText13->setText(qs(timeInWords(HH, MS, SC, c)));
    StaticText9->setText(qs(astro::Qgengoi(DY, YY, MM, DD)));
    Edit1->setText(qs(runtime::FloatToStr(DY)));
    Edit2->setText(qs(runtime::FloatToStr(DT)));
    StaticText14->setText(qs(dayNumberLineBoth(Jd)));
}

// The start point is taken from the boxes rather than from Jd, so typed edits are stepped from.
// The boxes are not validated here; StringToFloatN decides what odd text becomes.
void TForm93::StepClick(int index) {
    const DateTimeStep& s = dateTimeSteps[static_cast<std::size_t>(index)];
    double date = astro::StringToFloatN(ss(Edit1->text()));
    double time = astro::StringToFloatN(ss(Edit2->text()));
    Jd = astro::JDplusYYMMDDHHMSSC(date, time, s.years, s.months, s.days, s.hours, s.minutes, s.seconds,
                                   B2::tavoBaseSettei.ddu, 0);
    SetCaptionView();
}

bool TForm93::Edit2KeyPress(char key) { return key != '\n'; }

// An empty box counts as 0. Unlike SetCaptionView, this leaves both boxes as they are.
void TForm93::Edit2KeyUp() {
    const astro::CaptionTable& c = B2::LanguageDataStr;
    std::string dateText = ss(Edit1->text());
    std::string timeText = ss(Edit2->text());
    double date = astro::StringToFloatN(dateText.empty() ? "0" : dateText);
    double time = astro::StringToFloatN(timeText.empty() ? "0" : timeText);
    Jd = astro::DYDTtoJuliandays(date, time, B2::tavoBaseSettei.ddu, 0);
    astro::JuliandaystoDYDT(Jd, B2::tavoBaseSettei.ddu, EPT, YY, MM, DD, HH, MS, SC, DY, DT);
    StaticText14->setText(qs(dayNumberLineBoth(Jd)));
    view.StaticText12->setText(qs(dateInWords(YY, MM, DD, c)));
    view.StaticText13->setText(qs(timeInWords(HH, MS, SC, c)));
    StaticText9->setText(qs(astro::Qgengoi(DY, YY, MM, DD)));
}

void TForm93::Button1Click() {
    // Only a calendar date and a clock time confirm; otherwise the dialog
    // stays open with what was typed.
    if (!view.boxesHoldAMoment()) return;
    // Set before Close, because DyDtDataIn returns this global after the modal loop ends.
    B2::functionresalt = 1;
    Close();
}

void TForm93::Button2Click() {
    B2::functionresalt = 0;
    Close();
}

// Fills the OUT parameters at three points: from the inputs, then from the first split, and
// finally from the boxes after the window closes.
std::uint8_t DyDtDataIn(double date, double time, double /*zone*/, std::int32_t calendarFlag, bool showCheck,
                        const std::string& checkText, double& dateOut, double& timeOut, double& dayNumber,
                        bool& checked) {
    namespace C1 = KEB32tavocommC1;
    // The program folder is stored with and without a trailing slash for other code that reads
    // these globals.
    C1::CurrentDir = platform::programFolder();
    C1::CurrentDirP = C1::CurrentDir + "/";

    // The settings must come first, since the caption file name and the table folder come from
    // them; the captions must come before the table check, which may show caption 158.
    astro::TAVOsettei(B2::tavoBaseSettei);
    astro::LanguageDataRead(astro::captionFileName(B2::tavoBaseSettei, astro::kCommonCaptionStem), B2::LanguageDataStr);
    checkLunarMonthTable(B2::tavoBaseSettei.SYSTEMDAT, B2::LanguageDataStr);

    // Only when both are 0; a date of 0 with a nonzero time is kept as typed.
    if (date == 0 && time == 0) {
        date = clockDate();
        time = clockTime();
    }
    dateOut = date;
    timeOut = time;

    // Only OK confirms: the close box, like cancel, answers 0 whatever an
    // earlier opening answered.
    B2::functionresalt = 0;

    auto form = std::make_unique<TForm93>();
    form->Form93SetCaption();
    if (showCheck) {
        form->CheckBox1->setText(qs(checkText));
        form->CheckBox1->show();
    }
    const astro::CaptionTable& c = B2::LanguageDataStr;
    const double ddu = B2::tavoBaseSettei.ddu;
    // Computed once at opening; later steps change Jd but not this OUT value.
    dayNumber = astro::DYDTtoJuliandays(date, time, ddu, 0);
    // Pads to a fixed width, so 5000101 shows as 05000101.
    form->Edit1->setText(qs(runtime::FormatFloat("00000000", date)));
    form->Edit2->setText(qs(runtime::FormatFloat("000000", time)));
    // A non-negative modified day shows as such, a negative one as a Julian day.
    form->StaticText14->setText(qs(dayNumberLine(dayNumber, dayNumber >= 0)));
    // Only this split uses the caller's calendarFlag, and it overwrites dateOut and timeOut with
    // the normalised moment.
    astro::JuliandaystoDYDT(dayNumber, ddu, calendarFlag, YY, MM, DD, HH, MS, SC, dateOut, timeOut);
    form->view.StaticText12->setText(qs(dateInWords(YY, MM, DD, c)));
    form->view.StaticText13->setText(qs(timeInWords(HH, MS, SC, c)));
    form->StaticText9->setText(qs(astro::Qgengoi(dateOut, YY, MM, DD)));

    // Blocks until OK or cancel calls Close, or the close box is used.
    form->ShowModal();
    // OK has checked both boxes; after cancel the caller takes nothing, and
    // a box that is no number gives 0.
    dateOut = runtime::StrToFloatDef(ss(form->Edit1->text().trimmed()), 0);
    timeOut = runtime::StrToFloatDef(ss(form->Edit2->text().trimmed()), 0);
    checked = form->CheckBox1->isChecked();
    // The form is destroyed only after its boxes and check box have been read.
    form.reset();
    return B2::functionresalt;
}

}  // namespace dialogs
