// The Arabic parts window "アラビックパート": nineteen parts of one ring of
// the current tab read from pane 1 of the computed chart, with the aspects
// of the ring's 24 points to each (the table is ArabicPartsWrite's). Ｎ, Ｐ
// and Ｔ choose the ring; 拡大 and 縮小 (and Page Up and Page Down) scale the
// window and centre it on the screen; a resize draws the ring of the tab's
// view.
#pragma once

#include <array>
#include <cstdint>

#include "analysiswindow.h"
#include "chart3/analysis/arabicparts.h"

namespace chart3 {

class TForm504 : public AnalysisWindow {
public:
    TForm504();

    void Form504SetCaption();
    // Draws the parts of ring 0, 1 or 2; a ring of 3 or more draws nothing.
    void ArabicPartsWrite(std::int32_t ring);
    void N1Click() { ArabicPartsWrite(0); }
    void P1Click() { ArabicPartsWrite(1); }
    void T1Click() { ArabicPartsWrite(2); }
    void N2Click();  // 拡大
    void N3Click();  // 縮小
    void Exit1Click();

    std::int32_t Ring() const { return ring_; }
    // The parts of the last drawing.
    const ArabicParts& Parts() const { return parts_; }

    platform::MenuItem* N1;
    platform::MenuItem* P1;
    platform::MenuItem* T1;
    platform::MenuItem* N2;
    platform::MenuItem* N3;
    platform::MenuItem* Exit1;

protected:
    void DrawPicture(DrawTarget& target) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::int32_t ring_ = -1;
    ArabicParts parts_{};
};

inline TForm504* Form504 = nullptr;

}  // namespace chart3
