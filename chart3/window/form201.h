// The animation control window TForm201: moves one ring of the current tab
// through time, latitude or longitude, one step per click or continuously
// under the main window's Timer1, and keeps its settings in the animation
// settings of the chart state for the next opening.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <array>
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/form.h"

class QMenuBar;
class QMenu;

namespace platform {
class MenuItem;
}

namespace chart3 {

class TForm001;

// Own caption entries of the window.
inline constexpr int kCaptionAnimationWindow = 201;
inline constexpr int kCaptionStopOrbTooWide = 223;

// Step presets: days and hhnnss of "1日", "恒星日", "1年", "1分", "10分", "１時間".
struct StepPreset {
    double days;
    double time;
};
inline constexpr std::array<StepPreset, 6> kStepPresets = {
    StepPreset{1, 0}, {0, 235604}, {365, 54846}, {0, 100}, {0, 1000}, {0, 10000},
};

// The largest stop orb that starts (degrees).
inline constexpr double kStopOrbLimit = 8.0;

class TForm201 : public platform::Form {
public:
    explicit TForm201(TForm001& main);

    // Shortcuts of the view items, captions from the own caption file, then
    // every preset unchecked.
    void Form201SetCaption();
    void Form201RadioButtonCheckedFalse();

    void Button1Click();                // start
    void Button2Click();                // end
    void Button3Click();                // stop
    void Button4Click();                // one step
    void Button5Click();                // the present moment into the start boxes
    void RadioButtonClick(int preset);  // RadioButton1Click .. RadioButton6Click (0 .. 5)
    void ScrollBar1Change();
    void ScrollBar2Change();
    void StepBarsChange();  // ScrollBar3Change .. ScrollBar6Change
    void ComboBoxChange();  // ComboBox1Change .. ComboBox5Change
    void CheckBox2Click();
    void CheckBox3Click();
    void Edit4Change();
    void Edit3KeyUp(int key);
    void ViewCommand(const char* item);  // N101Click .. N118Click

    void FormKeyUp(QKeyEvent& event) override;
    void FormClose(platform::CloseAction& action) override;

    // The step bars and their labels from the step settings.
    void ShowStep();

    QMenuBar* MainMenu1 = nullptr;
    QMenu* ActionMenu = nullptr;  // "動作": its items run nothing
    QMenu* ViewMenu = nullptr;    // "表示"
    std::array<platform::MenuItem*, 12> ViewItems{};
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    platform::Button* Button5 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* StaticText3 = nullptr;
    std::array<QScrollBar*, 4> StepBars{};   // ScrollBar3 .. ScrollBar6
    std::array<QLabel*, 4> StepValues{};     // Label9 .. Label12
    std::array<QLabel*, 4> StepUnits{};      // Label3, Label5, Label6, Label7
    std::array<QRadioButton*, 6> Presets{};  // RadioButton1 .. RadioButton6
    QLabel* StaticText5 = nullptr;
    QScrollBar* ScrollBar2 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText4 = nullptr;
    std::array<QComboBox*, 5> ComboBoxes{};  // ComboBox1 .. ComboBox5
    QLabel* Label4 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    platform::Button* Button1 = nullptr;
    platform::Button* Button2 = nullptr;
    platform::Button* Button3 = nullptr;
    platform::Button* Button4 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The time part of a step from the start boxes, then the place part;
    // redraws.
    void stepOnce(bool timePart);

    TForm001& main_;
};

// The window while it is open (nullptr otherwise).
inline TForm201* Form201 = nullptr;

}  // namespace chart3
