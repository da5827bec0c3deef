// The motion diagram "感受点移動図": the current tab's 24 points sampled 101
// times from a start moment (ephemeris or progressed ring) and drawn as
// spiral tracks with a position table (the picture is MoveWrite's of
// chart3/analysis/motion.h). The menu enters the start date and time
// (refusing, with a message, what is no date or time), picks the interval,
// toggles the aspect lines, prints one page, enlarges and reduces the
// window and switches the mode; Left and Right move the cursor circle, the
// step keys move the start.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "analysiswindow.h"
#include "chart3/analysis/motion.h"
#include "chart3/analysis/typednumbers.h"

namespace chart3 {

class TForm503 : public AnalysisWindow {
public:
    TForm503();

    // The menu's captions from the caption files.
    void FormCreate();
    // Samples anew (MotionDataPrepare) and shows own caption 164 once when
    // the ephemeris could not give a sample.
    void MotionDataPrepare();
    // Checks interval item n (0 to 8), unchecking the others.
    void IntervalMenuCheck(std::int32_t n);
    // Sets the caption and draws the diagram (also at every resize).
    void MoveWrite();

    void IntervalClick(std::int32_t n);
    void N1Click();  // 年月日入力
    void N2Click();  // 時分秒入力
    void N4Click();  // 閉じる
    void N5Click();  // 座相線
    void N6Click();  // 印刷
    void N7Click();  // 拡大
    void N8Click();  // 縮小
    void N9Click();  // 進行 / 経過

    // The measures of the last drawing.
    const MotionGeometry& Geometry() const { return geometry_; }

    platform::MenuItem* N1;
    platform::MenuItem* N2;
    platform::MenuItem* N3;
    platform::MenuItem* N5;
    platform::MenuItem* N6;
    platform::MenuItem* N7;
    platform::MenuItem* N8;
    platform::MenuItem* N9;
    platform::MenuItem* N4;
    std::array<platform::MenuItem*, kMotionIntervalItems.size()> IntervalItems{};

    void FormKeyPress(QKeyEvent& event) override;

protected:
    void DrawPicture(DrawTarget& target) override;
    void AnalysisKeyUp(QKeyEvent& event) override;

private:
    // The start moved to a civil date and time of the zone.
    void startAt(double date, double time);
    // The date or time typed in an input box (caption, prompt, the text it
    // opens with); nothing, after a message naming the box, when the
    // diagram cannot use it.
    std::optional<double> typedStart(TypedKind kind, const std::string& caption, const char* design,
                                     const std::string& prompt, const std::string& shown);
    MotionGeometry geometry_;
};

inline TForm503* Form503 = nullptr;

}  // namespace chart3
