// The main window started in a program folder of its own, for the tests of
// the ring and time commands and their windows.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "window_test_support.h"

namespace chart3::test {

class StartedWindow : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        handOver({taro});
        form = std::make_unique<TForm001>();
        form->PaneDrawer = [this](std::int32_t tab, std::int32_t pane) { drawn.emplace_back(tab, pane); };
        form->FormCreate({"00"});
        drawn.clear();
    }
    void TearDown() override {
        form.reset();
        ProgramFolderTest::TearDown();
    }

    std::unique_ptr<TForm001> form;
    std::vector<std::pair<int, int>> drawn;
};

}  // namespace chart3::test
