// The fixed stars window "恒星": the 111 stars of the catalogue with the
// aspect each point of one ring of the current tab makes to them, and the
// stars' places, names or descriptions (the table is FixedStarsWrite's),
// in a window that scrolls. Ｎ, Ｐ and Ｔ choose the ring; 黄経, 名称 and 説明
// the column, kept for the run; 拡大 and 縮小 (and Page Up and Page Down)
// scale the window and centre it on the screen. Each drawing leaves its unit
// in DrawUnit.
#pragma once

#include <cstdint>
#include <vector>

#include "analysiswindow.h"
#include "chart3/analysis/fixedstars.h"

namespace chart3 {

// The column beside the aspect cells: 0 place, 1 name, 2 description.
inline std::int32_t FixedStarColumn = kStarPlace;

class TForm507 : public AnalysisWindow {
public:
    TForm507();

    void Form507SetCaption();
    // Draws the table of ring 0, 1 or 2 (any other ring: the natal one) with
    // the column given.
    void FixedStarWrite(std::int32_t ring, std::int32_t column);
    // The ring the next drawing shows (as FixedStarWrite takes it).
    void SetRing(std::int32_t ring);
    void N1Click() { ringClick(0); }    // Ｎ
    void N2Click() { ringClick(1); }    // Ｐ
    void N3Click() { ringClick(2); }    // Ｔ
    void N4Click() { columnClick(0); }  // 黄経
    void N5Click() { columnClick(1); }  // 名称
    void N6Click() { columnClick(2); }  // 説明
    void N7Click();                     // 拡大
    void N8Click();                     // 縮小
    void Close1Click();

    // The picture's width for a client `clientWidth` wide: the client beside
    // the vertical scroll bar.
    int TableWidth(int clientWidth) const;

    std::int32_t Ring() const { return ring_; }
    // The stars of the last drawing and the moment whose equinox they took.
    const std::vector<FixedStar>& Stars() const { return stars_; }
    double Moment() const { return moment_; }

    platform::MenuItem* N1;
    platform::MenuItem* N2;
    platform::MenuItem* N3;
    platform::MenuItem* N4;
    platform::MenuItem* N5;
    platform::MenuItem* N6;
    platform::MenuItem* N7;
    platform::MenuItem* N8;
    platform::MenuItem* Close1;

protected:
    void DrawPicture(DrawTarget& target) override;
    void AnalysisKeyUp(QKeyEvent& event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ringClick(std::int32_t ring);
    void columnClick(std::int32_t column);
    void scaleClick(int virtualKey);
    std::int32_t ring_ = 0;
    std::vector<FixedStar> stars_;
    double moment_ = kFixedStarEpoch;
};

inline TForm507* Form507 = nullptr;

}  // namespace chart3
