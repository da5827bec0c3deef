// Place map (window TForm98, routine CoisNatPoMap): a calculation place
// picked by a click on a map picture.
//
// Map n (0 to 69, n = page x 10 + button) is the picture and calibration
// of mapfiles.h.
#pragma once

#include <cstdint>
#include <string>

#include <QLabel>

#include "places.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/image.h"

namespace dialogs {

// Map slots, pages of map buttons, and the size of the map area (pixels).
inline constexpr int mapCount = 70;
inline constexpr int mapPages = 7;
inline constexpr int mapAreaWidth = 645;
inline constexpr int mapAreaHeight = 400;

// The place of a picture pixel under a calibration: longitude and latitude
// kept to hundredths of a degree, the longitude wrapped into -180 .. 180.
void mapPixelToPlace(double x, double y, double px, double py, double ox, double oy, double& longitude,
                     double& latitude);

// The place-map unit.
namespace KEB32tavocommD2 {
extern "C" {
extern double mapPX, mapPY, mapOX, mapOY;  // the calibration last read
extern std::int32_t MaplineNumber;         // page of map buttons, 0 to 6
extern std::int32_t MapNumber;             // map last loaded with its calibration
}
extern NatPoDataRecord MapT;  // the point under the mouse
extern NatPoDataRecord MapR;  // the point last clicked
extern astro::CaptionTable LanguageDataStr;
extern std::string CurrentDir;
extern std::string CurrentDirP;

// Loads map n into the open window and its calibration: 0 when the
// calibration file was read, 1 when it is missing. A picture or a
// calibration that is missing keeps the one held before. Throws
// runtime::EInOutError when a calibration value is not a number.
std::int32_t ReadPlaces2(std::int32_t n);
// Captions of the ten map buttons of a page, in the open window.
void MapbottonDraw(std::int32_t page);
void Places2TitleView();
}  // namespace KEB32tavocommD2

class TForm98 : public platform::Form {
public:
    TForm98();
    ~TForm98() override;

    void Form98SetCaption();
    void Form98SetCaption2();

    void Image1MouseMove(int x, int y);
    void Image1Click();
    void Button20Click();
    void Button21Click();
    void Button22Click();
    void Button23Click();
    void MapButtonClick(int k);  // Button0Click .. Button9Click

    platform::Image* Image1;
    platform::Button* Button22;
    platform::Button* Button23;
    QLabel* StaticText1;
    QLabel* StaticText2;
    std::array<platform::Button*, 10> mapButtons{};  // Button0 .. Button9
    platform::Button* Button21;
    platform::Button* Button20;

protected:
    // FormKeyUp and Button23KeyUp: releasing Esc closes the window.
    void keyReleaseEvent(QKeyEvent* event) override;
};

// The place map. Dlon and Dlat of the point chosen, Dnat and Dnay empty;
// Dcan only when the user confirmed a point in this opening.
NatPoDataRecord CoisNatPoMap(const std::string& caption);

}  // namespace dialogs
