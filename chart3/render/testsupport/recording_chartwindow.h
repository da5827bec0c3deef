// A stand-in of the main chart window for the chart tests: four pane
// pictures of a chosen size, and a record of every call in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chart3/render/chartwindow.h"

namespace chart3::test {

class RecordingChartWindow : public ChartWindow {
public:
    // Installs itself as the chart window while it lives.
    explicit RecordingChartWindow(int paneWidth = 645, int paneHeight = 400);
    ~RecordingChartWindow() override;

    QImage& PaneImage(int pane) override;
    int PaneWidth(int pane) const override;
    int PaneHeight(int pane) const override;
    int ClientWidth() const override { return clientWidth; }
    int ClientHeight() const override { return clientHeight; }

    void RefreshMenuChecks() override { calls.push_back("RefreshMenuChecks"); }
    void StopAnimationTimer() override {
        timerEnabled = false;
        calls.push_back("StopAnimationTimer");
    }
    void AnimationStopTest(int pane) override { calls.push_back("AnimationStopTest " + std::to_string(pane)); }

    // Resizes pane 1 to 4 to a white picture of this size.
    void SetPaneSize(int pane, int width, int height);

    bool timerEnabled = true;  // Timer1, running until something stops it
    int clientWidth = 1290;
    int clientHeight = 800;
    std::vector<std::string> calls;

private:
    std::vector<std::unique_ptr<QImage>> panes_;
    ChartWindow* previous_;
};

}  // namespace chart3::test
