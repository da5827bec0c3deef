// Date-time entry dialog (window TForm93, routine DyDtDataIn), and the pieces
// of it that the birth-record entry dialog shares: the 24 step buttons, the
// day-number line, the date and time in words, and the check of the
// lunar-month table.
//
// Every date and time here is civil time of the zone of the basic settings
// (`ddu`); day numbers are modified Julian days in universal time.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <QLabel>
#include <QLineEdit>

#include "platform/controls.h"
#include "platform/form.h"
#include "shared/astro/captions.h"
#include "shared/astro/settings.h"

class QCheckBox;

namespace dialogs {

// One of the 24 buttons that move the moment: the button's name, the text
// the form carries, the caption that replaces it, and the amount it adds to
// one field (the others 0).
struct DateTimeStep {
    const char* button;
    const char* formText;
    int caption;
    double years, months, days, hours, minutes, seconds;
};
// Date steps first (Button41..46, Button51..56), then the time steps
// (Button61..66, Button71..76), in caption order 53 to 76.
extern const std::array<DateTimeStep, 24> dateTimeSteps;

// The controls both date entry windows carry: the day-number and era lines,
// the date and time boxes with their labels and words, the step buttons and
// the zone line. Built as direct children of the window, with their
// established names, from the given top edge down.
struct DateTimeControls {
    QLabel* StaticText14 = nullptr;             // day-number line
    QLabel* StaticText9 = nullptr;              // era and old-calendar line
    QLabel* StaticText1 = nullptr;              // date label
    QLineEdit* Edit1 = nullptr;                 // date yyyymmdd
    QLabel* StaticText12 = nullptr;             // date in words
    QLabel* StaticText2 = nullptr;              // time label
    QLineEdit* Edit2 = nullptr;                 // time hhnnss
    QLabel* StaticText13 = nullptr;             // time in words
    std::array<platform::Button*, 24> steps{};  // in the order of dateTimeSteps
    QLabel* StaticText10 = nullptr;             // zone of the basic settings

    // Creates the controls; the zone line goes at zoneTop. Returns the
    // bottom edge of the step buttons.
    int build(platform::Form* form, int top, const char* dateLabel, const char* timeLabel);
    // The step captions (53 to 76) and the zone line.
    void setStepCaptions(const astro::CaptionTable& captions);
    // Whether the date box holds a calendar date (yyyymmdd, the year may be
    // negative) and the time box a clock time (hhnnss); when one does not,
    // a warning box names that box by its label and false is returned, the
    // boxes keep what was typed.
    bool boxesHoldAMoment() const;
};

// A box named in a message by its label: "「備考」" for "備　　考".
std::string boxName(const std::string& label);

// Why a date text and a time text are no moment, naming the box by the
// label given; empty when the date is a day of the (proleptic Gregorian)
// calendar and the time a time of the clock.
std::string dateTimeBoxProblem(const std::string& dateText, const std::string& timeText, const std::string& dateLabel,
                               const std::string& timeLabel);

// "yyyy年mm月dd日" in the caption words 420 to 422 (numbers as decimal text).
std::string dateInWords(double year, double month, double day, const astro::CaptionTable& captions);
// The whole hours, minutes and seconds each followed by caption 423 to 425.
std::string timeInWords(double hours, double minutes, double seconds, const astro::CaptionTable& captions);
// The day-number line of an opening window: "準ユリウス日" and the day
// number when it is modified-positive, else "ユリウス日" and the Julian day.
std::string dayNumberLine(double dayNumber, bool modified);
// The day-number line after a step: both numbers, whatever the sign.
std::string dayNumberLineBoth(double dayNumber);
// The zone line: caption 17, "=", the zone text, a blank, the zone name.
std::string zoneLine(const astro::UtavoBaseSettei& settings, const astro::CaptionTable& captions);

// Today's date (yyyymmdd) and the present time (hhnnss) of the computer's
// clock, as numbers.
double clockDate();
double clockTime();

// Reads the first 3801 whole numbers of the lunar-month table
// SYSTEMDAT + "KTSQ%B.DAT" into tq. A missing file passes silently; a file
// that opens but cannot be read as 3801 whole numbers shows the file name,
// a blank and caption 158 in a plain message box.
void checkLunarMonthTable(const std::string& systemFolder, const astro::CaptionTable& captions);

// The number of entries of tq.
inline constexpr std::size_t lunarMonthTableSize = 3801;

namespace KEB32tavocommA1 {
extern "C" {
// The lunar-month table as last read by a date entry dialog; nothing reads it.
extern std::int32_t tq[lunarMonthTableSize];
}
}  // namespace KEB32tavocommA1

// The date-time dialog's unit.
namespace KEB32tavocommB2 {
extern "C" {
// The dialog's answer: 1 after OK, 0 after cancel or the close box.
extern std::uint8_t functionresalt;
// The moment shown (modified Julian day, universal time) and its parts in
// civil time of the settings' zone, and the calendar flag of the step and
// refresh conversions (always 0).
extern double KEB32tavocommB2_Jd, KEB32tavocommB2_YY, KEB32tavocommB2_MM, KEB32tavocommB2_DD, KEB32tavocommB2_HH,
    KEB32tavocommB2_MS, KEB32tavocommB2_SC, KEB32tavocommB2_DY, KEB32tavocommB2_DT;
extern std::int32_t KEB32tavocommB2_EPT;
}
// The dialog's own copy of the basic settings, read at every opening.
extern astro::UtavoBaseSettei tavoBaseSettei;
// The dialog's caption table, filled from the common caption file.
extern astro::CaptionTable LanguageDataStr;
}  // namespace KEB32tavocommB2

class TForm93 : public platform::Form {
public:
    TForm93();

    // Shows the moment Jd in every display and in both boxes.
    void SetCaptionView();
    void Form93SetCaption();

    void Button1Click();
    void Button2Click();
    // The step buttons: index into dateTimeSteps.
    void StepClick(int index);
    void Button41Click() { StepClick(0); }
    void Button42Click() { StepClick(1); }
    void Button43Click() { StepClick(2); }
    void Button44Click() { StepClick(3); }
    void Button45Click() { StepClick(4); }
    void Button46Click() { StepClick(5); }
    void Button51Click() { StepClick(6); }
    void Button52Click() { StepClick(7); }
    void Button53Click() { StepClick(8); }
    void Button54Click() { StepClick(9); }
    void Button55Click() { StepClick(10); }
    void Button56Click() { StepClick(11); }
    void Button61Click() { StepClick(12); }
    void Button62Click() { StepClick(13); }
    void Button63Click() { StepClick(14); }
    void Button64Click() { StepClick(15); }
    void Button65Click() { StepClick(16); }
    void Button66Click() { StepClick(17); }
    void Button71Click() { StepClick(18); }
    void Button72Click() { StepClick(19); }
    void Button73Click() { StepClick(20); }
    void Button74Click() { StepClick(21); }
    void Button75Click() { StepClick(22); }
    void Button76Click() { StepClick(23); }
    // Bound to no control: a typed line feed becomes no character, and a key
    // release refreshes the displays from both boxes without rewriting them.
    bool Edit2KeyPress(char key);
    void Edit2KeyUp();

    DateTimeControls view;
    QLabel*& StaticText14 = view.StaticText14;
    QLabel*& StaticText9 = view.StaticText9;
    QLineEdit*& Edit1 = view.Edit1;
    QLineEdit*& Edit2 = view.Edit2;
    QLabel*& StaticText10 = view.StaticText10;
    QCheckBox* CheckBox1;
    platform::Button* Button2;
    platform::Button* Button1;
};

// The date-time dialog. Shows date and time (both 0: the computer's clock)
// and returns 1 when the user confirmed, 0 otherwise. dateOut and timeOut
// receive the numbers in the two boxes, dayNumber the modified Julian day of
// the moment shown at opening, checked the state of the optional check box
// (shown only with showCheck, captioned checkText). zone is not used: the
// dialog takes `ddu` from its own reading of the settings file; calendarFlag
// applies to the first split of the moment only.
// OK is refused, with the window kept open, while the boxes hold no calendar
// date or no clock time.
std::uint8_t DyDtDataIn(double date, double time, double zone, std::int32_t calendarFlag, bool showCheck,
                        const std::string& checkText, double& dateOut, double& timeOut, double& dayNumber,
                        bool& checked);

}  // namespace dialogs
