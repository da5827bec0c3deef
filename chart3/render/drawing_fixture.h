// Test fixture of the drawing units: a recording target on pane 1 and on the
// printer, DrawUnit 10, plain colours, and every global the drawing reads put
// back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart3/settings/aspecttables.h"
#include "chart3/settings/settingset.h"
#include "chartstate.h"
#include "drawtarget.h"
#include "pointrows.h"
#include "primitives.h"
#include "wheellabels.h"

namespace chart3::test {

inline constexpr std::int32_t kLine = 0x000011;
inline constexpr std::int32_t kSign = 0x000022;
inline constexpr std::int32_t kValue = 0x000033;
inline constexpr std::int32_t kBack = 0xFFFFFF;
inline constexpr std::int32_t kGreyed = 0x7F7F7F;

// The point colour of a point and ring kind in the fixture.
inline std::int32_t pointColour(int point, int ring) { return 0x010000 * (point + 1) + 0x100 * (ring + 1); }

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = WorkingSettingSet;
        WorkingSettingSet = SettingSet{};
        ChartColorSet& c = WorkingSettingSet.ChartColors;
        c.BackColor = kBack;
        c.LineColor = kLine;
        c.SignColor = kSign;
        c.ValueColor = kValue;
        c.PointColor = 0x000044;
        for (int p = 0; p < kPointCount; ++p)
            for (int r = 0; r < kRingCount; ++r) c.PointColors[p][r] = pointColour(p, r);
        resetChartState();
        ChartTab[0].HMN = 1;
        ChartTab[0].dhp = 24;
        DrawUnit = 10;
        previousPane_ = SetPaneTarget(1, &screen);
        previousPrinter_ = SetPrinterTarget(&paper);
    }
    void TearDown() override {
        SetPaneTarget(1, previousPane_);
        SetPrinterTarget(previousPrinter_);
        WorkingSettingSet = saved_;
        resetChartState();
        DrawUnit = 1.0;
        Printing = false;
        PrintMargin = 0;
        PrinterDotsPerMm = 300;
        AspectLineWidth = 1;
        HouseLabelXY = {};
        for (int i = 0; i < 48; ++i) PointGlyphText[static_cast<std::size_t>(i)] = glyphText(i % 24);
    }

    // The texts drawn on screen, in order.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const DrawCall& c : screen.Of(DrawCall::Text)) out.push_back(c.text);
        return out;
    }
    // The first text call with this text (fails the test when none).
    DrawCall textCall(const std::string& text) const {
        for (const DrawCall& c : screen.Of(DrawCall::Text)) {
            if (c.text == text) return c;
        }
        ADD_FAILURE() << "no text \"" << text << "\"";
        return {};
    }

    RecordingTarget screen;
    RecordingTarget paper;

private:
    SettingSet saved_;
    DrawTarget* previousPane_ = nullptr;
    DrawTarget* previousPrinter_ = nullptr;
};

}  // namespace chart3::test
