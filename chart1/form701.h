// The settings window of the single-wheel program, "１重円の設定": which
// points and aspects the chart shows, the orbs, the colours and line styles
// of the aspects and of the picture (or a white or black preset), and the
// house system, node kind and position mode. Every click, drop and key
// changes the live settings of the window state at once; 適用 recomputes
// and draws, 閉じる writes the settings file and draws.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "chart1/settings.h"
#include "platform/form.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTabWidget;

namespace platform {
class Button;
class RadioGroup;
class StringGrid;
}  // namespace platform

namespace KEB32horon001 {
class TForm1;
}

namespace KEB32horon701settei {

// An orb box takes the degrees the settings file may hold.
using KEB32horon001::kGreatestOrb;
using KEB32horon001::kLeastOrb;

// The orb a box's text gives: a typed number (runtime::ParseTypedNumber)
// from kLeastOrb to kGreatestOrb; nothing for any other text.
std::optional<double> orbOfText(const std::string& text);
// The name of orb box `entry` (0 to 9) as the page labels it, for messages.
std::string orbBoxName(int entry);

// The colour presets of the system data folder.
inline constexpr const char* kWhitePresetFile = "KEB32horonptColorWhite.ikt";
inline constexpr const char* kBlackPresetFile = "KEB32horonptColorBlack.ikt";

// Pitches of the grids' hit tests (a cell and its one-pixel grid line).
inline constexpr int kPointPitch = 21;            // StringGrid1, StringGrid2
inline constexpr int kAspectLabelPitch = 28;      // StringGrid3, column 0
inline constexpr int kAspectPitch = 18;           // StringGrid3, columns 1 to 26
inline constexpr int kColourGridLabelPitch = 37;  // StringGrid4, column 0 and row 0
inline constexpr int kColourGridPitch = 19;       // StringGrid4, columns 1 to 26
inline constexpr int kPalettePitch = 28;          // StringGrid5
inline constexpr int kSwatchPitch = 27;           // StringGrid6

class TForm701 : public platform::Form {
public:
    explicit TForm701(KEB32horon001::TForm1& main);

    // Puts the settings into every control (also after 初期化).
    void FormCreate();

    // Buttons on the right.
    void Button14Click();  // 適　用
    void Button38Click();  // 閉じる
    void Button36Click();  // 初期化
    void Button33Click();  // 中　止

    // 表示設定.
    void StringGrid1MouseUp(int x);
    void StringGrid2MouseUp(int x);
    void PointButtonClick(int button);  // Button1 to Button6
    void RadioGroup1Click();

    // 座相設定.
    void StringGrid3MouseUp(int x);
    void AspectButtonClick(int button);  // Button15 to Button18
    // Edit1 to Edit10 changed: a text that is an orb is OTT[entry] at once.
    void OrbEditChange(int entry);
    // Editing of a box ended (Enter, or the focus left it): a text that is
    // no orb is refused with a message naming the box, and the box and
    // OTT[entry] go back to the orb held before.
    void OrbEditExit(int entry);
    void OrbButtonClick(int button);     // Button19, 20, 34, 24

    // 表示色設定.
    void StringGrid5MouseMove(int x, int y);
    // The colour under the mouse becomes the one dragged; false (no drag)
    // when the mouse is past the palette's cells.
    bool StringGrid5StartDrag();
    // A drop of a line style (0 to 4) or, when `style` is -1, of DragColour.
    void StringGrid4DragDrop(int style, int x, int y);
    void StringGrid6DragDrop(int x, int y);
    void ColourButtonClick(int button);  // Button7 to Button11
    void Button13Click();                // その他
    void PresetButtonClick(int button);  // Button21 白, Button22 黒

    // 計算設定.
    void RadioGroup10Click();
    void RadioGroup7Click();
    void RadioGroup8Click();
    // The month of the three bars becomes the fixed-equinox epoch SYU.
    void ScrollBarChange();
    void ResetButtonClick(int button);  // Button12, Button23

    std::int32_t DragColour = 0;
    int PaletteHover = 0;

    QTabWidget* PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr;
    platform::Button *Button38 = nullptr, *Button14 = nullptr, *Button36 = nullptr, *Button33 = nullptr;
    // 表示設定.
    platform::StringGrid *StringGrid1 = nullptr, *StringGrid2 = nullptr;
    std::array<platform::Button*, 6> PointButtons{};  // Button1 to Button6
    platform::RadioGroup* RadioGroup1 = nullptr;
    // 座相設定.
    platform::StringGrid* StringGrid3 = nullptr;
    std::array<platform::Button*, 4> AspectButtons{};  // Button15 全, 16 一種, 18 HN=12, 17 無
    std::array<QLineEdit*, 10> OrbEdits{};             // Edit1 to Edit10
    std::array<platform::Button*, 4> OrbButtons{};     // Button19 接近, 20 離反, 34 初期化, 24 出生用
    // 表示色設定.
    platform::StringGrid *StringGrid4 = nullptr, *StringGrid5 = nullptr, *StringGrid6 = nullptr;
    std::array<QLabel*, 5> LineSamples{};
    platform::Button* Button13 = nullptr;
    std::array<platform::Button*, 5> ColourButtons{};  // Button7 to Button11
    platform::Button *Button21 = nullptr, *Button22 = nullptr;
    // 計算設定.
    platform::RadioGroup *RadioGroup10 = nullptr, *RadioGroup7 = nullptr, *RadioGroup8 = nullptr;
    QLabel* StaticText10 = nullptr;
    QScrollBar *ScrollBar4 = nullptr, *ScrollBar5 = nullptr, *ScrollBar6 = nullptr;
    platform::Button *Button12 = nullptr, *Button23 = nullptr;

protected:
    void FormKeyDown(QKeyEvent& event) override;
    // Closing by any way: a box left with a text that is no orb gets its
    // orb back without a word.
    void FormClose(platform::CloseAction& action) override;

private:
    void buildDisplayPage();
    void buildAspectPage();
    void buildColourPage();
    void buildCalculationPage();
    void fillOrbEdits();
    void showDate(int year, int month, int day);
    void enableDateControls();
    void repaintPointGrids();
    void repaintColourGrids();
    void readPreset(const std::string& name);

    // Refuses every box whose text is no orb (one message each); false
    // when there was one.
    bool refuseBadOrbs();

    KEB32horon001::TForm1& main_;
    bool filling_ = false;
    bool closing_ = false;
    std::array<double, 10> keptOrbs_{};  // the orb each box held last
};

// The window while it is open (else nullptr).
inline TForm701* Form701 = nullptr;

// 設定: opens the window over the live settings on its first page, modally,
// and releases it when it closes.
void OpenSettingsWindow(KEB32horon001::TForm1& main);

}  // namespace KEB32horon701settei
