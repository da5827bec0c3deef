// The harmonic table (TForm406) and the divided-harmonic table (TForm407) of
// the 24 points of the current tab's first natal ring, read from pane 1 of
// the computed chart. TForm406 keeps its choices from one opening to the
// next; the exclusions are taken anew from the point-display settings at
// each creation.
#pragma once

#include <array>
#include <vector>

#include "analysiswindow.h"
#include "chart3/analysis/harmonictable.h"

class QLabel;
class QScrollBar;

namespace platform {
class Button;
class Canvas;
class RadioGroup;
class StringGrid;
struct CellState;
}  // namespace platform

namespace chart3 {

// What TForm406 keeps between openings.
struct HarmonicTableSettings {
    std::int32_t kind = kHarmonicAddey;
    std::int32_t countItem = 2;  // "14", "24", "100"
    std::int32_t sortItem = 0;   // "無し", "360" ... " 30"
    std::int32_t orbPosition = 10;
    std::int32_t currentColumn = 0;
    bool hide = false;
};
inline HarmonicTableSettings Form406Settings;

class TForm406 : public AnalysisWindow {
public:
    TForm406();

    void HarmonicTablePrepare();
    void HarmonicTableCompute();
    void HarmonicTableWrite();
    void RadioGroup1Click();  // also the sort angle's
    void RadioGroup3Click();
    void RadioGroup4Click();
    void ScrollBar1Change();
    void Button1Click();  // 閉じる
    void Button2Click();  // 非表示
    void StringGrid1MouseDown(int x, int y);
    void StringGrid1KeyUp();

    // The table as last computed and the view it is drawn with.
    const std::vector<HarmonicRow>& Rows() const { return rows_; }
    HarmonicTableView View() const;
    std::int32_t LastColumn() const { return last_; }

    platform::RadioGroup* RadioGroup1;  // kind
    platform::RadioGroup* RadioGroup2;  // sort angle
    platform::RadioGroup* RadioGroup3;  // column count
    platform::RadioGroup* RadioGroup4;  // coordinate kind
    QScrollBar* ScrollBar1;             // orb x 10
    QLabel* StaticText1;
    QLabel* StaticText2;
    platform::Button* Button1;
    platform::Button* Button2;
    platform::StringGrid* StringGrid1;

protected:
    void DrawPicture(DrawTarget& target) override;
    void AnalysisKeyUp(QKeyEvent& event) override;

private:
    void takeChoices();
    void StringGrid1DrawCell(platform::Canvas& canvas, int col, int row, const QRect& rect);
    double sortAngle() const;
    std::vector<HarmonicRow> rows_;
    std::int32_t last_ = 99;
    std::int32_t coordinate_ = 0;
    std::array<bool, kHarmonicPoints> excluded_{};
};

class TForm407 : public AnalysisWindow {
public:
    TForm407();

    // Counts the divided harmonics of the points, fills the grid and draws
    // the bar chart.
    void DividedHarmonicTableWrite();
    void Button1Click();  // 閉じる

    const DividedHarmonicCounts& Counts() const { return counts_; }

    platform::StringGrid* StringGrid1;
    platform::Button* Button1;

protected:
    void DrawPicture(DrawTarget& target) override;

private:
    DividedHarmonicCounts counts_;
    std::string meanCaption_;
    bool written_ = false;
};

inline TForm406* Form406 = nullptr;
inline TForm407* Form407 = nullptr;

}  // namespace chart3
