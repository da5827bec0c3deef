// The astro-cartography map "ＭＡＰ": one of 70 map pictures (seven pages of
// ten, the place map's pictures and calibrations) with the lines of chosen
// points of the current tab's inner ring, read from pane 1 of the computed
// chart: where each culminates (Mc) or anti-culminates (Ic), rises or sets
// (AD), and the circles where its zenith distance is an aspect angle.
//
// The point and line-kind grids toggle a flag per column; the preset buttons
// set them; 表示 reloads the picture and draws the lines of every chosen
// point, whose ring (natal, progressed or transit, the inner one of the
// tab's view) the caption and a side label name; lines and labels are drawn
// dark on the light maps, the labels in cells of 14 pixels. While the
// window is open DrawUnit is 10; closing it (閉じる, Escape or the close
// box) gives the previous unit back. The page, the map and both sets of
// flags keep their values from one opening to the next, as does the
// calibration last read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysiswindow.h"
#include "chart3/analysis/cartography.h"

class QLabel;

namespace platform {
class Button;
class RadioGroup;
class StringGrid;
}  // namespace platform

namespace chart3 {

inline std::int32_t AstroMapPage = 0;    // 0 to 6
inline std::int32_t AstroMapNumber = 0;  // 10 x page + item
inline std::array<std::uint8_t, kMapPoints> AstroMapPoints{};
inline std::array<std::uint8_t, kMapLineKinds> AstroMapLines{};
// The calibration last read; none usable until one is.
inline double AstroMapX0 = 0;
inline double AstroMapY0 = 0;
inline double AstroMapXScale = 0;
inline double AstroMapYScale = 0;
// DrawUnit as the window found it.
inline double AstroMapSavedUnit = 0;

class TForm506 : public AnalysisWindow {
public:
    TForm506();
    ~TForm506() override;

    // The window's captions, the caption naming the ring shown.
    void Form506SetCaption();
    // The ring whose lines 表示 draws: the inner ring of the tab's view.
    std::int32_t ShownRing() const;
    // The ten map names of the page AstroMapPage.
    void MapPageTitleView();
    // Loads map n: true when its picture cannot be read (nothing changes) or
    // its calibration is missing or unusable (the previous one stays).
    // Throws runtime::EInOutError for a picture that is no picture or a
    // calibration that is not numbers.
    bool MapPictureRead(std::int32_t n);
    // Draws the chosen line kinds of point 0 to 22 of ring 0, 1 or 2.
    void MapLinesWrite(std::int32_t point, std::int32_t ring);

    void Button1Click();  // ↑
    void Button2Click();  // ↓
    void Button3Click();  // 閉じる
    void Button4Click();  // points: none
    void Button5Click();  // points: 0 to 11
    void Button6Click();  // points: all
    void Button7Click();  // 表示
    void Button8Click();  // lines: none
    void Button9Click();  // lines: Mc and Ic
    void Button10Click();  // lines: AD
    void Button11Click();  // lines: Mc, AD and Ic
    void Button12Click();  // lines: the major ones
    void Button13Click();  // lines: all
    void RadioGroup1Click();
    // A click at x in a grid toggles the flag of column trunc(x / 20).
    void StringGrid1Click(int x);
    void StringGrid3Click(int x);

    void FormClose(platform::CloseAction& action) override;

    platform::RadioGroup* RadioGroup1;
    QLabel* Label1;  // names the ring shown
    std::array<platform::Button*, 14> Buttons{};  // Button1 .. Button13 at 1 .. 13
    platform::StringGrid* StringGrid1;
    platform::StringGrid* StringGrid3;

protected:
    void DrawPicture(DrawTarget& target) override;

private:
    void pageStep(std::int32_t pages);
    void setPoints(std::int32_t first, std::int32_t last);
    void setLines(std::initializer_list<std::int32_t> kinds);
    void gridsChanged();
    std::string ringName() const;

    // The lines drawn on the picture since it was loaded, with their point's
    // glyph: the first drawnCount_ entries of drawn_. Loading a picture only
    // sets the count back, so that the next 表示 computes its points' lines
    // into the lists of the last one (their vertices' storage taken again)
    // instead of asking for some 180 kB a point anew.
    struct Drawn {
        std::vector<MapLineShape> shapes;
        std::string glyph;
    };
    std::vector<Drawn> drawn_;
    std::size_t drawnCount_ = 0;
};

inline TForm506* Form506 = nullptr;

}  // namespace chart3
