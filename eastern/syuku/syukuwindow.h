// The lunar-mansion program's window: the subject's mansion on a wheel of
// all mansions with their relations and a reading, or a four-month calendar
// of each day's mansion; printing, colours, the method and the year
// calendar export.
#pragma once

#include <string>

#include "calendar.h"
#include "eastern/common/frame.h"
#include "eastern/common/lunartable.h"
#include "mansion.h"
#include "syukusettings.h"

class QMouseEvent;

namespace platform {
class Button;
class RadioGroup;
}  // namespace platform
class QLabel;

namespace KEB32syuku1 {

inline constexpr const char* kCaption = "宿曜    Ｖolarin ＱＮ";
inline constexpr const char* kApplicationTitle = "宿曜";
inline constexpr const char* kProgramLine = "ＶolarinＱＮ 宿曜Ver. 11.00";
inline constexpr int kButtonStrip = 76;

class TForm1 : public eastern::EasternFrame {
public:
    // Builds the window and runs the start-up (FormCreate).
    TForm1();

    void CRTOut() override;
    void CRTOutM27();
    void CRTOutM28();
    void DrawMansionCalendar();

    // Commands.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void RadioGroup1Click();
    void StaticText157Click();
    void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // The mansion of a moment at the subject's place with the current
    // method and count; keeps the result.
    syuku::MansionResult MansionOfDate(double longitude, double latitude, std::int64_t moment);
    // Writes the settings file (a damaged one kept as ".bak" first); throws
    // runtime::EInOutError.
    void writeSettings();
    std::string settingsPath() const;
    std::string exportPath() const;

    // --- state -------------------------------------------------------------
    syuku::SyukuSettings Settings;
    bool CalendarPage = false;
    double CalendarStart = 0;
    int NatalMansion = 1;
    double SubjectDayNumber = 0;
    int MouseUpCounter = 0;
    eastern::LunarMonthTable LunarTable{};
    syuku::MansionResult Result;  // of the last computation

    platform::Button *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7, *Button8, *Button9,
        *Button18;
    platform::RadioGroup* RadioGroup1;
    QLabel* StaticText157;

protected:
    void ProgramStartUp() override;
    void SubjectChanged() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The settings file between its read at start and its writes: a damaged
    // one is kept as ".bak" before a write.
    runtime::DamagedFileKeeper settingsFile_;

    void recomputeNatal(std::int64_t moment);
    void drawWheel(int count);
    void setUpSyukuPage(bool calendar);
    void placeControls();
    // A text of the page, cut at `right` (0: the page's edge).
    void text(const std::string& s, double x, double y, double right = 0);
};

}  // namespace KEB32syuku1
