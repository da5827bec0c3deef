/*
 * Runs the date and time dialog. The calendar and time picker open at the present moment,
 * FormCreate moves them to WorkDate and WorkTime, and Button1Click packs the chosen values back
 * into those two numbers. Dates and times travel as plain doubles in yyyymmdd and hhnnss form;
 * dateOf and timeOf split them with truncating division and remainder. Those helpers throw a
 * conversion error for values the widgets cannot show, and FormCreate runs them under
 * platform::guarded, so a failure ends the update and the controls keep what they already show.
 * The all-transits check box starts disabled, so CalendarAllTransits changes only if other code
 * enables it.
 */
#include "form205.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLocale>
#include <QTimeEdit>
#include <cstdlib>

#include "chart3/render/chartstate.h"
#include "chart3/settings/mainwindow_iface.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "runtime/exceptions.h"
#include "shared/astro/rounding.h"

namespace chart3 {

namespace {

// Own caption indices for the title, the all-transits box and the present-time button; common
// indices for OK and cancel.
constexpr int kOwnWindow = 235;
constexpr int kOwnAllTransits = 236;
constexpr int kOwnNow = 237;
constexpr int kCommonOk = 4;
constexpr int kCommonCancel = 2;

// The present time of day to the second; the date part of platform::Now is not used here.
QTime nowTimeOfDay() {
    const platform::LocalDateTime n = platform::Now();
    return QTime(n.hour, n.minute, n.second);
}

// The date of a yyyymmdd number, as the platform's conversion reads the
// text "y/m/d": days of the calendar of the years 1 to 9999 only. Any other
// leaves the calendar and the time picker at the present moment, which the
// message says.
QDate dateOf(double workDate) {
    // Truncation goes toward zero and C++ % keeps the sign, so for a negative number the month and
    // day come out negative, which is why the message prints them with llabs. A value of 123 gives
    // year 0, month 1, day 23 and is refused because of the year.
    const std::int64_t y = astro::Trunc(workDate / 10000.0);
    const std::int64_t m = astro::Trunc(workDate / 100.0) % 100;
    const std::int64_t d = astro::Trunc(workDate) % 100;
    // Years outside 1 to 9999 are refused before QDate is built; month and day are left to QDate's
    // own validity check, which refuses month 13 or day 31 of a 30-day month.
    const QDate date =
        y >= 1 && y <= 9999 ? QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)) : QDate();
    if (!date.isValid())
        throw runtime::EConvertError(
            "日付 " + std::to_string(y) + "年" + std::to_string(std::llabs(m)) + "月" + std::to_string(std::llabs(d)) +
            "日 はカレンダーで表示できません（表示できるのは西暦 1 年から 9999 年までの暦にある日付です）。\n"
            "カレンダーと時刻の欄には今の日時が出ています。日時を選んで決定するか、"
            "中止で元の日時のままにしてください。");
    return date;
}

// The time of an hhnnss number: 0:00:00 to 23:59:59 only. Any other leaves
// the time picker at the present time, which the message says.
QTime timeOf(double workTime) {
    // Examples: 123 gives 0:01:23; 250000 gives hour 25 and is refused; 235960 gives second 60,
    // which QTime refuses.
    const std::int64_t h = astro::Trunc(workTime / 10000.0);
    const std::int64_t m = astro::Trunc(workTime / 100.0) % 100;
    const std::int64_t s = astro::Trunc(workTime) % 100;
    // Negative parts are caught here; minutes or seconds of 60 or more are left to QTime's
    // validity check.
    const QTime time = h >= 0 && h < 24 && m >= 0 && s >= 0
                           ? QTime(static_cast<int>(h), static_cast<int>(m), static_cast<int>(s))
                           : QTime();
    if (!time.isValid())
        throw runtime::EConvertError("時刻 " + std::to_string(h) + "時" + std::to_string(m) + "分" + std::to_string(s) +
                                     "秒 は表示できません（表示できるのは 0時0分0秒 から 23時59分59秒 までです）。\n"
                                     "時刻の欄には今の時刻が出ています。時刻を入れ直して決定するか、"
                                     "中止で元の日時のままにしてください。");
    return time;
}

}  // namespace

TForm205::TForm205() : Form("Form205") {
    SetCaption("日付時刻入力");
    SetClientSize(246, 239);
    setFont(platform::uiFont("Tahoma", -16));
    const platform::LocalDateTime n = platform::Now();

    MonthCalendar1 = platform::make<QCalendarWidget>(this, "MonthCalendar1");
    MonthCalendar1->setGeometry(4, 3, 241, 178);
    MonthCalendar1->setFont(platform::uiFont("Tahoma", -13));
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    MonthCalendar1->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    MonthCalendar1->setFirstDayOfWeek(Qt::Sunday);
    // Opening at the present date is what a rejected WorkDate leaves showing, as the error text
    // tells the user.
    MonthCalendar1->setSelectedDate(QDate(n.year, n.month, n.day));

    DateTimePicker1 = platform::make<QTimeEdit>(this, "DateTimePicker1");
    DateTimePicker1->setGeometry(68, 184, 106, 28);
    DateTimePicker1->setFont(platform::uiFont("Tahoma", -20));
    DateTimePicker1->setDisplayFormat("H:mm:ss");
    // Likewise the present time stays if the stored time is rejected.
    DateTimePicker1->setTime(nowTimeOfDay());

    Button3 = platform::make<platform::Button>(this, "Button3", platform::qs("現在時刻"));
    Button3->setGeometry(3, 189, 62, 22);
    Button1 = platform::make<platform::Button>(this, "Button1", platform::qs("決　　定"));
    Button1->setGeometry(179, 187, 63, 22);
    Button2 = platform::make<platform::Button>(this, "Button2", platform::qs("中　　止"));
    Button2->setGeometry(179, 211, 63, 22);
    CheckBox1 = platform::make<QCheckBox>(this, "CheckBox1", platform::qs("全ての経過に適用する"));
    CheckBox1->setGeometry(12, 218, 160, 18);
    // Disabled at construction and never enabled in this file, so Button1Click reads it as
    // unticked unless other code enables the box.
    CheckBox1->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button3),
                       static_cast<QWidget*>(CheckBox1)})
        w->setFont(platform::uiFont("Tahoma", -11));

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
}

void TForm205::FormCreate() {
    MainWindowIface& mw = Form001();
    SetCaption(mw.OwnCaptions()[kOwnWindow]);
    Button1->setText(platform::qs(mw.CommonCaptions()[kCommonOk]));
    Button2->setText(platform::qs(mw.CommonCaptions()[kCommonCancel]));
    Button3->setText(platform::qs(mw.OwnCaptions()[kOwnNow]));
    CheckBox1->setText(platform::qs(mw.OwnCaptions()[kOwnAllTransits]));
    // Centred on the main window's frame; skipped when the main window has no widget.
    if (QWidget* main = mw.Window()) {
        const QRect m = main->frameGeometry();
        move(m.left() + (m.width() - width()) / 2, m.top() + (m.height() - height()) / 2);
    }
    // A date the conversion rejects stops here: the time stays too.
    platform::guarded([this] {
        MonthCalendar1->setSelectedDate(dateOf(WorkDate));
        // If only timeOf throws, the new date is already shown and only the time stays at the
        // present moment.
        DateTimePicker1->setTime(timeOf(WorkTime));
    });
}

void TForm205::Button1Click() {
    const QDate d = MonthCalendar1->selectedDate();
    const QTime t = DateTimePicker1->time();
    // Packed back into yyyymmdd and hhnnss; for example 9:05:07 becomes 90507.
    WorkDate = d.year() * 10000.0 + d.month() * 100.0 + d.day();
    WorkTime = t.hour() * 10000.0 + t.minute() * 100.0 + t.second();
    // The flag is only ever raised here, never cleared, so a 1 from an earlier confirmation stays
    // until other code resets it.
    if (CheckBox1->isChecked()) CalendarAllTransits = 1;
    SetModalResult(platform::mrOk);
}

// The same modal result as confirm, but WorkDate, WorkTime and CalendarAllTransits stay as they
// were.
void TForm205::Button2Click() { SetModalResult(platform::mrOk); }

// Only the time is reset; the calendar's selected date stays.
void TForm205::Button3Click() { DateTimePicker1->setTime(nowTimeOfDay()); }

}  // namespace chart3
