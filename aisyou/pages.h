// Drawing of the compatibility program's four chart pages on an image or a
// printer page, from the values the computation gave. Every position is a
// multiple of the page's layout unit; on the printer a margin of three units
// is added.
#pragma once

#include "compat.h"
#include "platform/canvas.h"

namespace KEB32aisyou1 {

enum Page : int { pageAspects = 0, pageAscendant = 1, pageHalfSum = 2, pageEntertainment = 3, pageSettings = 4 };

// What every page draws besides its own values.
struct PageInput {
    const CompatCharts& charts;
    const CompatSettings& settings;
    const astro::CaptionTable& captions;
};

// The layout unit of a page for a drawing area of w x h (screen) or a
// printer page of that size.
int pageUnit(Page page, int width, int height, bool printing);

// Each draws its page on the canvas over w x h and returns the unit used.
int drawAspectPage(platform::Canvas& canvas, int width, int height, bool printing, const PageInput& in,
                   const AspectPageValues& values);
int drawAscendantPage(platform::Canvas& canvas, int width, int height, bool printing, const PageInput& in,
                      const CrossGrids& values);
int drawHalfSumPage(platform::Canvas& canvas, int width, int height, bool printing, const PageInput& in,
                    const HalfSumPageValues& values);
int drawEntertainmentPage(platform::Canvas& canvas, int width, int height, bool printing, const PageInput& in,
                          const EntertainmentValues& values);

}  // namespace KEB32aisyou1
