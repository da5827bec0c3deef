// The calendar dialog "日付時刻入力": a month calendar and a time picker
// that edit the main window's working date and time (WorkDate, WorkTime).
// It always closes with the modal result OK; "中　　止" leaves the pair as
// it was.
#pragma once

#include <cstdint>

#include "platform/form.h"

class QCalendarWidget;
class QCheckBox;
class QTimeEdit;

namespace platform {
class Button;
}

namespace chart3 {

// Set to 1 when the dialog is confirmed with "全ての経過に適用する" ticked.
inline std::uint8_t CalendarAllTransits = 0;

class TForm205 : public platform::Form {
public:
    TForm205();

    // Captions; the calendar and the picker at WorkDate and WorkTime. A pair
    // that is no date or time of the calendar (a negative year, second 60)
    // is reported as a conversion error and leaves the calendar, or the
    // picker, where it was.
    void FormCreate();

    void Button1Click();  // confirm
    void Button2Click();  // cancel
    void Button3Click();  // the present time of day

    QCalendarWidget* MonthCalendar1;
    QTimeEdit* DateTimePicker1;
    platform::Button* Button1;
    platform::Button* Button2;
    platform::Button* Button3;
    QCheckBox* CheckBox1;
};

inline TForm205* Form205 = nullptr;

}  // namespace chart3
