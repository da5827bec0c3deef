// The rise times window "出没時刻": for 17 points of the current tab's first
// natal ring the moment each rises at the natal place and its position
// then, one row a point below a heading row in a 4 x 19 grid sized from the
// window and filled anew at every resize. Escape closes it; Page Up enlarges it by 1.4142,
// Page Down shrinks it by 0.7071 while it is wider than 300 pixels.
#pragma once

#include <cstdint>
#include <string>

#include "analysiswindow.h"
#include "shared/astro/timescales.h"

namespace platform {
class StringGrid;
}

namespace chart3 {

// What the window's fill reads: the reader options, the zone and the
// natal moment and place.
struct RiseSetInputs {
    std::uint8_t topocentric = 0;
    std::uint8_t nodeKind = 0;
    std::string ephemeris;
    std::uint8_t mode = 1;
    double zone = 0.0;  // days, east positive
    astro::EphmerisTime epoch = 0;
    double latitude = 0.0;
    double longitude = 0.0;
    astro::EphmerisTime moment = 0;
    std::int32_t backColor = 0xFFFFFF;
    std::int32_t textColor = 0;
};

class TForm509 : public AnalysisWindow {
public:
    TForm509();

    // Sets the caption, lays out the grid from the window's size and fills
    // its rows.
    void RiseSetTimeWrite(const RiseSetInputs& inputs);
    const RiseSetInputs& Inputs() const { return inputs_; }

    platform::StringGrid* StringGrid1;

protected:
    void DrawPicture(DrawTarget&) override {}
    void resizeEvent(QResizeEvent* event) override;

private:
    RiseSetInputs inputs_;
    bool filled_ = false;
};

}  // namespace chart3
