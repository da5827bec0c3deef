// The timing-table program's settings window: persons and transit place,
// the point and aspect grids, the period, the options and the calculation
// start. It owns the program's settings set, which the search reads.
#pragma once

#include <QPointer>
#include <array>
#include <string>

#include "platform/form.h"
#include "runtime/damagedfile.h"
#include "settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QScrollBar;

namespace platform {
class Button;
class Canvas;
class ListBox;
class RadioGroup;
}  // namespace platform

namespace timeasp {

class TForm3;

inline constexpr const char* kApplicationTitle = "進行経過時期表";
inline constexpr const char* kOptionFileName = "KEB32timeaspoption.ikt";
inline constexpr const char* kPrecisionTexts[3] = {"出力結果は5分単位で丸められます", "通常モード　分単位",
                                                   "精細モード　秒単位"};

// Own caption numbers of the window's messages.
constexpr int ownSeveralPersons = 100;
constexpr int ownPlaceCaption = 101;
constexpr int ownSaveFailed = 108;
constexpr int ownPersonsLeftOut = 114;

// The access code of the precision switch: the text after "PAS:=" (blanks
// skipped) of the option file in the system data folder; empty when there
// is none.
std::string precisionAccessCode(const std::string& systemFolder);

class TForm1 : public platform::Form {
public:
    // Builds the window and runs the start-up (FormCreate).
    TForm1();
    ~TForm1() override;

    void FormCreate();
    void TimeAspectSettingsLoad();
    void CaptionsAndSettingsApply();

    // Grids.
    void PointCellDraw(platform::Canvas& c, int point, int row);
    void AspectCellDraw(platform::Canvas& c, int aspect, int row);
    void PointGridToggle(int row);
    void AspectGridToggle(int row);
    void ListBox1MouseUp(int x, int y);
    void ListBox2MouseUp(int x, int y);
    void ListBox1KeyUp(QKeyEvent& key);
    void ListBox2KeyUp(QKeyEvent& key);
    void PointRowButton(int row, int kind);  // kind 0 all, 1 standard, 2 none
    void AspectRowButton(int row, int kind);

    // Commands.
    void Button1Click();   // calculation start
    void Button2Click();   // end
    void Button3Click();   // persons
    void Button4Click();   // clear the special settings
    void Button35Click();  // fixed-equinox reset
    void Button36Click();  // load the settings
    void Button37Click();  // sign ingresses
    void Button38Click();  // positions
    void Button39Click();  // save the settings
    void Button40Click();  // transit place
    void Button41Click();  // dates or ages
    void Button42Click();  // basic settings
    void Button43Click();  // reset the period
    void Button44Click();  // file name
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void ScrollBar3Change();
    void ScrollBar4Change();
    void ComboBox2Change();
    void ComboBox3Change();
    void RadioGroup1Click();
    void RadioGroup3Click();
    void RadioGroup4Click();
    void RadioGroup7Click();
    void StaticText14Click();
    void PeriodEndSet();
    // The hidden precision switch (Shift, Ctrl and Alt held).
    void FormMouseUp(Qt::KeyboardModifiers modifiers);

    std::string settingsFilePath() const;

    // --- state -------------------------------------------------------------
    TimeAspectSettings S;
    QPointer<TForm3> Form3;

    // --- controls ----------------------------------------------------------
    platform::Button *Button1, *Button2, *Button3, *Button4, *Button35, *Button36, *Button37, *Button38, *Button39,
        *Button40, *Button41, *Button42, *Button43, *Button44;
    std::array<platform::Button*, 30> RowButtons{};  // Button5 to Button34
    QLabel *StaticText1, *StaticText2, *StaticText3, *StaticText4, *StaticText5, *StaticText6, *StaticText7,
        *StaticText10, *StaticText11, *StaticText12, *StaticText13, *StaticText14, *StaticText15, *StaticText16,
        *StaticText17, *StaticText20, *StaticText21, *StaticText22;
    std::array<QLabel*, 10> GridLabels{};  // Label11 to Label20
    QLabel *Label1, *Label2, *Label3, *Label4;
    platform::ListBox *ListBox1, *ListBox2;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3;
    platform::RadioGroup *RadioGroup1, *RadioGroup3, *RadioGroup4, *RadioGroup7;
    QScrollBar *ScrollBar1, *ScrollBar2, *ScrollBar3, *ScrollBar4, *ScrollBar5, *ScrollBar6;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildControls();
    std::string own(int n) const;
    std::string common(int n) const;
    void programFolderCurrentAgain();
    // Removes what searches that were killed left in the output folders.
    void deadSearchTemporariesRemove();
    // The controls' values into the settings set (save and start).
    void controlsToSettings();
    EphmerisTime fixedEquinoxFromBars() const;
    std::string todayText(int addDays = 0) const;
    void birthRowShow();

    // The settings file as last read: a damaged one is kept as ".bak"
    // before the save writes over it.
    runtime::DamagedFileKeeper settingsKeeper_;
};

// Places a window in the middle of the screen.
void centreOnScreen(platform::Form& form);

// The program: the settings window until it closes.
int RunTimingTableProgram();

}  // namespace timeasp
