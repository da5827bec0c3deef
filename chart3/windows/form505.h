// The midpoint window "Mid Point": the midpoints of one ring of the current
// tab on a harmonic dial, sorted by dial position (the list is
// HalfSumWrite's). Ｎ, Ｐ and Ｔ set the tab's view to a single wheel and
// show its ring; ４０軸 and 全軸 choose the list (全軸 grows the window to
// where its 277 entries read well); ハーモ数 asks for the harmonic,
// refusing with a message what is none. The harmonic and the list kind are
// kept for the run.
#pragma once

#include <cstdint>
#include <vector>

#include "analysiswindow.h"
#include "chart3/analysis/halfsum.h"

namespace chart3 {

inline double HalfSumHarmonic = kHalfSumDefaultHarmonic;
inline std::int32_t HalfSumAllAxes = 0;

class TForm505 : public AnalysisWindow {
public:
    TForm505();

    void Form505SetCaption();
    // Draws the list of ring 0, 1 or 2 in the mode and harmonic given.
    void HalfSumWrite(std::int32_t ring, std::int32_t allAxes, double harmonic);
    void N1Click() { viewClick(2); }  // Ｎ
    void N2Click() { viewClick(3); }  // Ｐ
    void N3Click() { viewClick(4); }  // Ｔ
    void N4Click();                   // ４０軸
    void N5Click();                   // 全軸
    void N6Click();                   // ハーモ数
    void Exit1Click();
    // With the list of all pairs, the window grows (within the screen) to
    // where its texts are 15 pixels high; a larger window stays.
    void FitAllPairs();

    std::int32_t Ring() const { return ring_; }
    // The list of the last drawing, sorted.
    const std::vector<HalfSumEntry>& Entries() const { return entries_; }

    platform::MenuItem* N1;
    platform::MenuItem* N2;
    platform::MenuItem* N3;
    platform::MenuItem* N4;
    platform::MenuItem* N5;
    platform::MenuItem* N6;
    platform::MenuItem* Exit1;

protected:
    void DrawPicture(DrawTarget& target) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void viewClick(std::int32_t view);
    void drawViewRing();
    std::int32_t ring_ = 0;
    std::int32_t allAxes_ = 0;
    double harmonic_ = kHalfSumDefaultHarmonic;
    std::vector<HalfSumEntry> entries_;
};

inline TForm505* Form505 = nullptr;

}  // namespace chart3
