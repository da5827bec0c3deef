// The planetary arrangement window "天体配列": the rulership arrangement of
// one ring of the current tab read from pane 1 of the computed chart (the
// picture is ArrangementWrite's). Ｎ, Ｐ and Ｔ choose the ring; 数 switches
// between the 24 points and the ten planets, kept for the run. Drawing
// stores the wheel's rotation in WheelRotation.
#pragma once

#include <cstdint>

#include "analysiswindow.h"

namespace chart3 {

inline std::int32_t ArrangementRing = 0;
inline std::int32_t ArrangementPlanetsOnly = 0;

class TForm501 : public AnalysisWindow {
public:
    TForm501();

    void Form501SetCaption();
    // Draws the whole window (also on every resize).
    void TENTAIHAIRETU();
    void N1Click() { ringClick(0); }
    void N2Click() { ringClick(1); }
    void N3Click() { ringClick(2); }
    void Exit1Click();  // 数
    void Exit2Click();  // 閉じる

    platform::MenuItem* N1;
    platform::MenuItem* N2;
    platform::MenuItem* N3;
    platform::MenuItem* Exit1;
    platform::MenuItem* Exit2;

protected:
    void DrawPicture(DrawTarget& target) override;

private:
    void ringClick(std::int32_t ring);
};

inline TForm501* Form501 = nullptr;

}  // namespace chart3
