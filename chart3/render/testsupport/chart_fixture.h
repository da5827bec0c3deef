// A test fixture of the chart computation: the settings stand-in of the main
// window (basic settings reading the generated test ephemeris), the
// recording chart window, and the chart state, working setting set and
// reader options put back after every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "chart3/render/chartstate.h"
#include "chart3/settings/settingset.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "recording_chartwindow.h"
#include "shared/astro/timescales.h"

namespace chart3::test {

class ChartFixture : public ::testing::Test {
protected:
    ChartFixture() {
        main.settings.EPHEMERIS = KEB32_TEST_EPHEMERIS;
        main.settings.BUNTEN = 1;
        main.settings.ddu = 9.0 / 24.0;
        savedSet_ = WorkingSettingSet;
        resetChartState();
    }
    ~ChartFixture() override {
        resetChartState();
        WorkingSettingSet = savedSet_;
    }

    astro::UtavoBaseSettei& settings() { return main.settings; }

    // A moment of civil time of the zone (JST).
    astro::EphmerisTime momentOf(double date, double time) const {
        return astro::DYDTtoEphmerisTime(date, time, main.settings.ddu, 0);
    }

    StandInMainWindow main;
    RecordingChartWindow window;

private:
    SettingSet savedSet_;
};

}  // namespace chart3::test
