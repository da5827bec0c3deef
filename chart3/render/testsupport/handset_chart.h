// The fixture of the window tests on a chart set by hand: the application
// with the glyph font, an empty working setting set in plain colours and
// orbs, and an empty chart state, each put back after the test.
#pragma once

#include <gtest/gtest.h>

#include "chart3/render/chartstate.h"
#include "chart3/render/primitives.h"
#include "chart3/settings/settingset.h"
#include "chart3/settings/testsupport/plain_chart_settings.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"

namespace chart3::test {

class HandSetChartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::test::ensureApplication();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
    }
    void SetUp() override {
        saved_ = WorkingSettingSet;
        WorkingSettingSet = SettingSet{};
        setPlainColoursAndOrbs(WorkingSettingSet);
        resetChartState();
    }
    void TearDown() override {
        resetChartState();
        WorkingSettingSet = saved_;
        DrawUnit = 1.0;
    }

    StandInMainWindow main_;

private:
    SettingSet saved_;
};

}  // namespace chart3::test
