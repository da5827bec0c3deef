// Shared fixture pieces of the main window's tests: a window whose pane
// drawing is recorded, with the chart state put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "chart3/settings/settingset.h"
#include "form001.h"
#include "scripted_dialogs.h"

namespace chart3::test {

class RecordedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        platform::test::ensureApplication();
        resetChartState();
        WorkingSettingSet = SettingSet{};
        form = std::make_unique<TForm001>();
        form->PaneDrawer = [this](std::int32_t tab, std::int32_t pane) { drawn.emplace_back(tab, pane); };
    }
    void TearDown() override {
        form.reset();
        resetChartState();
        WorkingSettingSet = SettingSet{};
    }
    // `count` live tabs named "T0", "T1", ...
    void makeTabs(int count) {
        for (int i = 0; i < count; ++i) {
            ChartTab[i].TabName = "T" + std::to_string(i);
            ChartTab[i].NData1[0].Dnam = "P" + std::to_string(i);
        }
        TabCount = count;
        CurrentTab = 0;
        form->TabSet();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        for (int i = 0; i < TabCount; ++i) v.push_back(ChartTab[i].TabName);
        return v;
    }

    std::unique_ptr<TForm001> form;
    std::vector<std::pair<int, int>> drawn;  // (tab, pane) in drawing order
};

}  // namespace chart3::test
