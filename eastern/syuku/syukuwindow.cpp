#include "syukuwindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "eastern/common/sexagenary.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/image.h"
#include "platform/settingsfiles.h"
#include "readings.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "shared/astro/helpers.h"
#include "shared/astro/timescales.h"

namespace KEB32syuku1 {

namespace {

const eastern::PageRule kWheelRule{35, 28, 0, 53, 40, 0, 2.5};
const eastern::PageRule kCalendarRule{40, 37, 0, 53, 40, 0, 2.5};

constexpr const char* kWeekdays[7] = {"日", "月", "火", "水", "木", "金", "土"};

std::string num(double v) { return runtime::FloatToStr(v); }

std::string todayText(const char* pattern) {
    double date = 0, time = 0;
    eastern::presentDateTime(date, time);
    const int d = static_cast<int>(date);
    char buf[32];
    std::snprintf(buf, sizeof buf, pattern, d / 10000, d / 100 % 100, d % 100);
    return buf;
}

// The UTF-8 form of a code point of the glyph font's private area.
std::string glyph(unsigned cp) {
    std::string s;
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
    return s;
}

}  // namespace

TForm1::TForm1() : EasternFrame("Form1") {
    SetCaption(kCaption);
    platform::setApplicationTitle(kApplicationTitle);
    NatalmemrWholeNumber = true;
    factorTextRule = eastern::FactorTextRule::Plain;
    PageRightStrip = kButtonStrip;

    auto button = [this](const char* name, const char* caption) {
        auto* b = new platform::Button(platform::qs(caption), this);
        b->setObjectName(name);
        return b;
    };
    Button1 = button("Button1", "出生変更");
    Button3 = button("Button3", "印刷");
    Button2 = button("Button2", "画面切替");
    Button7 = button("Button7", "文字色");
    Button8 = button("Button8", "背景色");
    Button18 = button("Button18", "宿数");
    RadioGroup1 = new platform::RadioGroup({}, this);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->SetItems({"表", "宿度", "等分"});
    Button5 = button("Button5", "流月＋");
    Button4 = button("Button4", "流月－");
    StaticText157 = new QLabel(platform::qs("Volarin      QN     宿曜"), this);
    StaticText157->setObjectName("StaticText157");
    StaticText157->setWordWrap(true);
    Button6 = button("Button6", "終了");
    Button9 = button("Button9", "カレンダーファイル出力");
    Button9->hide();

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    on(Button6, &QPushButton::clicked, [this] { Button6Click(); });
    on(Button7, &QPushButton::clicked, [this] { Button7Click(); });
    on(Button8, &QPushButton::clicked, [this] { Button8Click(); });
    on(Button9, &QPushButton::clicked, [this] { Button9Click(); });
    RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
    StaticText157->installEventFilter(this);
    SetClientSize(900, 680);
    FormCreate();
}

std::string TForm1::settingsPath() const { return tavoBaseSettei.SYSTEMDAT + syuku::kSyukuSettingsFile; }

std::string TForm1::exportPath() const {
    std::string dir = tavoBaseSettei.OUTPUTDAT;
    if (!dir.empty() && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
    return dir + "\\" + syuku::kCalendarExportFile;
}

void TForm1::ProgramStartUp() {
    runtime::SettingsFileRead read;
    Settings = syuku::readSyukuSettings(settingsPath(), &read);
    runtime::DamagedFileWording wording;
    if (Settings != syuku::SyukuSettings{}) wording.values = "使える値のほかは初期値で始め";
    wording.when = "設定を変えて書き込むとき";
    platform::tellSettingsRead(settingsFile_, settingsPath(), read, wording);
    LunarTable = eastern::readLunarMonthTable(tavoBaseSettei.SYSTEMDAT + "KTSQ%b.dat");
    SubjectDayNumber = astro::DYDTtoJuliandays(DataDate, DataTime, ddu, 0);
    double time = 0;
    eastern::presentDateTime(CalendarStart, time);
    Button4->setEnabled(false);
    Button5->setEnabled(false);
    CalendarPage = false;
    // The stored method applies from the first page on.
    RadioGroup1->SetItemIndex(Settings.method);
}

syuku::MansionResult TForm1::MansionOfDate(double longitude, double latitude, std::int64_t moment) {
    const syuku::MoonLongitudeReader file = syuku::ephemerisMoonReader(tavoBaseSettei.EPHEMERIS, tavoBaseSettei.BUNTEN);
    const syuku::MoonLongitudeReader moon = [&](std::int64_t at, double lon, double lat, std::int32_t& code) {
        return ephemerisReading([&](std::int32_t& c) { return file(at, lon, lat, c); }, code);
    };
    Result = syuku::MansionOfDate(longitude, latitude, moment, Settings.method, Settings.count, LunarTable, moon, Result);
    return Result;
}

void TForm1::recomputeNatal(std::int64_t moment) { NatalMansion = MansionOfDate(DataLon, DataLat, moment).mansion; }

void TForm1::SubjectChanged() {
    SubjectDayNumber = astro::DYDTtoJuliandays(DataDate, DataTime, ddu, 0);
    recomputeNatal(astro::DYDTtoEphmerisTime(DataDate, DataTime, ddu, 0));
}

void TForm1::CRTOut() {
    if (!CalendarPage) {
        recomputeNatal(astro::DYDTtoEphmerisTime(DataDate, DataTime, ddu, 0));
        RadioGroup1->SetItemIndex(Settings.method);
    }
    if (Settings.count == 27)
        CRTOutM27();
    else
        CRTOutM28();
}

void TForm1::CRTOutM27() {
    if (CalendarPage)
        DrawMansionCalendar();
    else
        drawWheel(27);
}

void TForm1::CRTOutM28() {
    if (CalendarPage)
        DrawMansionCalendar();
    else
        drawWheel(28);
}

void TForm1::placeControls() {
    const int x = std::max(0, width() - kButtonStrip) + 3;
    const int w = kButtonStrip - 6;
    int y = 6;
    auto put = [&](QWidget* c, int h) {
        c->setGeometry(x, y, w, h);
        y += h + 4;
    };
    put(Button1, 26);
    put(Button3, 26);
    put(Button2, 26);
    put(Button7, 26);
    put(Button8, 26);
    put(Button18, 26);
    put(RadioGroup1, 86);
    put(Button5, 26);
    put(Button4, 26);
    put(StaticText157, 48);
    put(Button6, 26);
    Button9->setGeometry(std::max(0, width() - kButtonStrip - 150), height() - 32, 146, 26);
}

void TForm1::setUpSyukuPage(bool calendar) {
    const eastern::PageRule& rule = calendar ? kCalendarRule : kWheelRule;
    if (Printing) {
        SetUpPage(rule, Settings.background);
        // The page is as high as its width allows: H = W / 1.4.
        const int h = static_cast<int>(std::trunc(PageWidth / 1.4));
        Unit = std::max(1, std::min(PageWidth / 53, h / 40));
        PrintMargin = static_cast<int>(std::trunc(2.5 * Unit));
        PageHeight = h;
        return;
    }
    placeControls();
    // The page leaves the right strip (PageRightStrip) to the buttons.
    SetUpPage(rule, Settings.background);
    PrintMargin = 0;
    canvas().Font.Name = "ＭＳ ゴシック";
}

void TForm1::text(const std::string& s, double x, double y, double right) {
    TextOutScreenOrPrinter(s, Settings.textColor, std::trunc(x), std::trunc(y), 1.0, {right, 0});
}

void TForm1::drawWheel(int count) {
    setUpSyukuPage(false);
    const double C = Unit;
    double y, mo, d, h, mi, s, date, time;
    astro::JuliandaystoDYDT(astro::DYDTtoJuliandays(DataDate, DataTime, ddu, 0), ddu, 0, y, mo, d, h, mi, s, date,
                            time);
    // The header's texts end half a unit before the next text on their line
    // and before the right column.
    const bool moonLine = Settings.method != syuku::kMethodTable;
    const double column = 22 * C - C / 2;
    text(DataName, 2 * C, C, moonLine ? 12 * C - C / 2 : column);
    const bool moonOutside = moonLine && Result.moonCode != 0;
    if (moonOutside) {
        text("実月位置 範囲外", 12 * C, C, column);
    } else if (Settings.method != syuku::kMethodTable) {
        const double L = Result.moonLongitude;
        const double within = L - 30 * std::floor(L / 30);
        text("実月位置" + glyph(0xE02F + static_cast<unsigned>(std::trunc(L / 30)) % 12) +
                 runtime::FormatFloat("00.00", within),
             12 * C, C, column);
    }
    text("A.D." + num(y) + "年" + num(mo) + "月" + num(d) + "日" + num(h) + "時" + num(mi) + "分 LT=(" +
             tavoBaseSettei.DTIMENAME + ")",
         2 * C, 2 * C, column);
    const eastern::LunarDate& lunar = Result.lunar;
    text(lunar.valid ? "旧暦" + num(lunar.year) + "年" + (lunar.leap ? "閏" : "") + num(lunar.month) + "月" +
                           num(lunar.day) + "日"
                     : std::string("旧暦 該当なし（暦表の範囲外）"),
         2 * C, 3 * C, column);
    text("出生地  " + DataPlace + "   " + (DataLat >= 0 ? "N" : "S") + runtime::FormatFloat("00.00", DataLat) + "  " +
             (DataLon >= 0 && DataLon < 180 ? "E" : "W") +
             runtime::FormatFloat("00.00", std::fabs(astro::DC180(DataLon))),
         4 * C, 4 * C, column);

    if (NatalMansion >= 1) {
        const double step = count == 27 ? 13.333333333333333333 : 12.857142857142857143;
        for (int i = 1; i <= count; ++i) {
            const double a = (i - 1) * step / 57.296;
            auto at = [&](const std::string& t, double r) {
                text(t, std::trunc(10 * C - r * std::sin(a)), std::trunc(15 * C - r * std::cos(a)));
            };
            at(syuku::mansionName(count, i + NatalMansion - 1).name, std::trunc(9 * C));
            if (i <= 27) {
                at(syuku::kRelationNames[i - 1], std::trunc(7.8 * C));
                at(syuku::kWheelMarks[i - 1], std::trunc(6.5 * C));
            }
            const std::string label = syuku::positionLabel(i);
            if (!label.empty()) at(label, std::trunc(5.2 * C));
        }
        const syuku::MansionName& natal = syuku::mansionName(count, NatalMansion);
        text(std::string(natal.name) + "宿 (" + natal.reading + ")", 22 * C, std::trunc(0.5 * C));
        double ly = 2 * C;
        for (const std::string& line : syuku::cutReadingLines(syuku::readingOf(natal.name))) {
            text(line, 22 * C, ly);
            ly += std::trunc(1.2 * C);
        }
    }
    if (moonOutside) {
        // No Moon, no mansion: the right column says why.
        double ly = std::trunc(0.5 * C);
        for (const std::string& line : syuku::cutReadingLines(unservedEphemerisLine())) {
            text(line, 22 * C, ly);
            ly += std::trunc(1.2 * C);
        }
    }
    text(kProgramLine, 21 * C, std::trunc(26.7 * C));
    FinishPage();
}

void TForm1::DrawMansionCalendar() {
    setUpSyukuPage(true);
    const double C = Unit;
    const int count = Settings.count;
    const int startYear = static_cast<int>(CalendarStart / 10000);
    const int startMonth = static_cast<int>(CalendarStart / 100) % 100;
    const std::vector<syuku::CalendarDay> days = syuku::calendarDays(startYear, startMonth, 4, ddu);
    const syuku::MansionName* natal = NatalMansion >= 1 ? &syuku::mansionName(count, NatalMansion) : nullptr;
    const syuku::MansionResult kept = Result;
    double y = 0;
    double x = 3 * C + 5 * C * (days.empty() ? 0 : days.front().weekday);
    int previousMonth = 0;
    for (const syuku::CalendarDay& day : days) {
        if (day.month != previousMonth) {
            // Laid out in the fixed pitch of the page: half a unit a byte, so
            // that the columns stand under their weekdays whatever the face.
            const std::string month = num(day.year) + "年 " + num(day.month) + "月";
            text(month, 8 * C, C + y);
            const double after = 8 * C + (runtime::utf8ToSjisLossy(month).size() + 30) * C / 2;
            text((natal ? std::string(natal->name) + "宿 " : std::string("　　　 ")) + DataName, after, C + y);
            for (int w = 0; w < 7; ++w) text(kWeekdays[w], 3 * C + C + 5 * C * w, 2 * C + y);
            y += 3 * C;
            previousMonth = day.month;
        }
        const int m =
            MansionOfDate(DataLon, DataLat, eastern::ephmerisTimeOfDayNumber(day.dayNumber)).mansion;
        const std::string dayText = (num(day.day) + " ").substr(0, 2);
        text(dayText, x, y);
        if (natal) text(syuku::dayMansionText(m, NatalMansion, count), x + C, y);
        if (day.weekday == 6) {
            y += std::trunc(1.2 * C);
            x = 3 * C;
        } else {
            x += 5 * C;
        }
    }
    Result = kept;  // the wheel's lunar date stays the subject's
    text(kProgramLine, 25 * C, std::trunc(34.7 * C));
    FinishPage();
}

void TForm1::writeSettings() {
    if (platform::readyToWriteSettings(settingsFile_, settingsPath(), runtime::judgeBy(syuku::readSyukuSettings)))
        syuku::writeSyukuSettings(settingsPath(), Settings);
}

void TForm1::Button1Click() { ChangeSubject(); }

void TForm1::RadioGroup1Click() {
    Settings.method = RadioGroup1->ItemIndex();
    writeSettings();
    SubjectChanged();
    CRTOut();
}

void TForm1::Button7Click() {
    if (auto c = platform::dialogs().colour(Settings.textColor)) Settings.textColor = *c;
    writeSettings();
    CRTOut();
}

void TForm1::Button8Click() {
    if (auto c = platform::dialogs().colour(Settings.background)) Settings.background = *c;
    writeSettings();
    CRTOut();
}

void TForm1::Button2Click() {
    CalendarPage = !CalendarPage;
    Button4->setEnabled(CalendarPage);
    Button5->setEnabled(CalendarPage);
    CRTOut();
}

void TForm1::Button5Click() {
    CalendarStart = syuku::stepCalendarStart(CalendarStart, 1);
    CRTOut();
}

void TForm1::Button4Click() {
    CalendarStart = syuku::stepCalendarStart(CalendarStart, -1);
    CRTOut();
}

void TForm1::Button3Click() { Print1Click(); }

void TForm1::Button6Click() { Close(); }

void TForm1::StaticText157Click() { VersionBox(kProgramLine); }

void TForm1::FormMouseUp(Qt::MouseButton, Qt::KeyboardModifiers shift, int, int) {
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if ((shift & all) != all) return;
    ++MouseUpCounter;
    Button9->hide();
    if (MouseUpCounter > 6) MouseUpCounter = 0;
    if (MouseUpCounter > 5) Button9->show();
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    platform::guarded([&] { FormMouseUp(event->button(), event->modifiers(), p.x(), p.y()); });
    EasternFrame::mouseReleaseEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StaticText157 && event->type() == QEvent::MouseButtonRelease) {
        platform::guarded([this] { StaticText157Click(); });
        return true;
    }
    return EasternFrame::eventFilter(watched, event);
}

namespace {

constexpr const char* kYearWanted = "西暦の年を半角の数字で入れてください（例 2025）。";

// The year of the calendar export, asked with an input box. A cancelled
// box or a text that is no whole number is the run time's conversion
// error, whose message says what to type; nothing is written then.
int exportYear() {
    std::string text;
    if (!platform::InputQuery("年", "Year", text))
        throw runtime::EConvertError(
            std::string("年が入力されなかったので、カレンダーファイルは出力しませんでした。出力するには、") +
            kYearWanted);
    try {
        return runtime::StrToInt(text);
    } catch (const runtime::EConvertError&) {
        if (text.empty()) throw runtime::EConvertError(std::string("年が入っていません。") + kYearWanted);
        throw runtime::EConvertError("年の「" + text + "」は整数として読めません。" + kYearWanted);
    }
}

}  // namespace

void TForm1::Button9Click() {
    const int year = exportYear();
    CalendarStart = year * 10000.0 + 101;
    const int count = Settings.count;
    const int natal = NatalMansion;
    const syuku::MansionResult kept = Result;
    const std::vector<std::string> lines = syuku::yearCalendarLines(
        year, ddu, tavoBaseSettei.DTIMENAME, todayText("%04d/%02d/%02d"), natal, count, [&](double t) {
            return MansionOfDate(DataLon, DataLat, eastern::ephmerisTimeOfDayNumber(t)).mansion;
        });
    Result = kept;
    runtime::writeTextLines(runtime::hostPath(exportPath()).string(), lines);
}

}  // namespace KEB32syuku1
