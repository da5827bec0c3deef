// The classical methods window "古典メソッド": the dignities of the seven
// planets of one ring read from pane 1 of the computed chart, the cusps and
// special points with their degree rulers, and the daily motions (the table
// is ClassicalTableWrite's). Ｎ, Ｐ and Ｔ choose the ring, kept for the
// run; Page Up and Page Down scale the window and centre it on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "analysiswindow.h"

namespace chart3 {

inline std::int32_t ClassicalRing = 0;

class TForm508 : public AnalysisWindow {
public:
    TForm508();

    // Captions and the table of ClassicalRing.
    void ClassicalTableWrite();
    void N1Click() { ringClick(0); }
    void N2Click() { ringClick(1); }
    void N3Click() { ringClick(2); }
    void Close1Click();

    // The cusps of houses 1 to 12 of the last drawing (none where the house
    // system has no twelve cusps).
    const std::array<std::optional<double>, 12>& HouseCusps() const { return houseCusps_; }

    platform::MenuItem* N1;
    platform::MenuItem* N2;
    platform::MenuItem* N3;
    platform::MenuItem* Close1;

protected:
    void DrawPicture(DrawTarget& target) override;

private:
    void ringClick(std::int32_t ring);
    void setCaptions();
    std::array<std::optional<double>, 12> houseCusps_{};
};

inline TForm508* Form508 = nullptr;

}  // namespace chart3
