// The triple-wheel settings window: edits the dialog copy of the working
// setting set on five tabs (display, aspects and orbs, colours, calculation,
// start-up) and loads and stores the sixteen numbered sets.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <array>
#include <cstdint>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/listbox.h"
#include "platform/stringgrid.h"

namespace chart3 {

class MainWindowIface;

inline constexpr int kPaletteSize = 106;
inline constexpr int kLineStyleCount = 5;

// What is dragged onto the colour targets: a palette colour or a line style.
struct DragItem {
    bool lineStyle = false;
    int style = 0;  // 0 solid .. 4 dash-dot-dot, when lineStyle
};

// The settings file of the main program that holds the maintenance code.
inline constexpr const char* kOptionFile = "KEB32horoZKoption.ikt";

// The access code of the precision switch: the text after "PAS:= " at the
// start of the last such line of the option file at `path`; empty when
// there is none or the file cannot be read.
std::string optionAccessCode(const std::string& path);

class TForm701 : public platform::Form {
public:
    TForm701();

    void Form701SetCaption();
    void FormCreate();

    // Frame.
    void Button38Click();  // 決定
    void Button14Click();  // 適用
    void Button36Click();  // 初期化
    void Button33Click();  // 中止
    void Button40Click();  // 読込
    void Button41Click();  // 記憶
    void ListBox13Click();

    // Display tab.
    void StringGrid1Click(int x, int y);
    void StringGrid2Click(int x, int y);
    void DisplayButtonClick(int button);  // Button1 .. Button6
    void UserPointKindClick(int ring);
    void UserPoint();

    // Calculation and start-up tabs.
    void RadioGroup8Click();
    void EpochScrollChange();
    void RadioGroup15Click();
    void CheckBox3Click();
    void TabSheet4MouseUp(Qt::KeyboardModifiers mods);
    void Button30Click();

    // Aspect tab.
    void StringGrid3Click(int x, int y);
    void AspectButtonClick(int button);  // Button15 .. 18
    void OrbButtonClick(int button);     // Button19, 20, 24, 25, 26, 34
    void StringGrid5SetEditText(int col, int row, const std::string& text);

    // Colour tab.
    void StringGrid7MouseMove(int x, int y);
    void StringGrid7StartDrag();
    void StringGrid4DragDrop(const DragItem& item, int x, int y);
    void StringGrid6DragDrop(const DragItem& item, int x, int y);
    void Image1DragDrop(const DragItem& item, int x, int y);
    void ColourButtonClick(int button);  // Button7 .. 11
    void Button13Click();                // その他
    void SchemeButtonClick(int button);  // Button21 白, 22 紺, 23 黒
    void StyleButtonClick(int button);   // Button28, 29

    // Refreshes.
    void refreshPointGrids();
    void refreshAspectGrid();
    void refreshColourGrids();
    void drawPointColourPanel();
    void fillOrbCells();

    std::array<std::int32_t, kPaletteSize> ColorPalette{};
    std::int32_t DragColor = 0;
    int PointedEntry = 0;

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5;
    platform::Button *Button38, *Button14, *Button36, *Button33, *Button40, *Button41;
    platform::ListBox* ListBox13;
    QLineEdit* Edit28;
    QLabel* StaticText11;
    // Display tab.
    platform::StringGrid *StringGrid1, *StringGrid2;
    std::array<platform::Button*, 6> DisplayButtons{};
    std::array<platform::RadioGroup*, 5> UserPointGroups{};
    std::array<QComboBox*, 5> SignBoxes{};
    std::array<QLineEdit*, 5> DegreeEdits{};
    std::array<QScrollBar*, 5> DegreeBars{};
    std::array<QLineEdit*, 5> LatitudeEdits{};
    std::array<QLabel*, 5> CoordinateTexts{};
    // Calculation tab.
    platform::RadioGroup *RadioGroup10, *RadioGroup11, *RadioGroup12, *RadioGroup7, *RadioGroup6, *RadioGroup8;
    QScrollBar *ScrollBar4, *ScrollBar5, *ScrollBar6;
    QLabel* StaticText10;
    platform::Button *Button12, *Button27;
    // Start-up tab.
    platform::RadioGroup *RadioGroup14, *RadioGroup15, *RadioGroup1, *RadioGroup2, *RadioGroup9;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    platform::Button* Button30;
    // Aspect tab.
    platform::StringGrid *StringGrid3, *StringGrid5;
    std::array<platform::Button*, 4> AspectButtons{};  // Button15, 16, 17, 18
    std::array<platform::Button*, 6> OrbButtons{};     // Button34, 19, 20, 24, 25, 26
    QLineEdit *Edit8, *Edit9, *Edit10, *Edit11;
    // Colour tab.
    platform::StringGrid *StringGrid4, *StringGrid6, *StringGrid7;
    platform::Image* Image1;
    std::array<platform::Button*, 5> ColourButtons{};  // Button7 .. 11
    platform::Button *Button13, *Button21, *Button22, *Button23, *Button28, *Button29;
    std::array<QLabel*, kLineStyleCount> LineSamples{};

    void setEpochControlsEnabled(bool on);
    double epochDate() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildDisplayTab();
    void buildAspectTab();
    void buildColourTab();
    void buildCalculationTab();
    void buildStartupTab();
};

inline TForm701* Form701 = nullptr;

// Fills every control from the dialog copy.
void SettingControlsView();
// The settings command: shows the settings window over the dialog copy of the
// working set, then redraws the main window with what it leaves.
void RunSettingsWindow(MainWindowIface& window);
// Copies the dialog copy and a few control values into the working set.
void DialogToSetting();

}  // namespace chart3
