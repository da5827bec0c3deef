// What the chart computation and drawing need of the main chart window: the
// pane pictures, the client size, the menu refresh and the animation timer.
// The main window implements it and installs itself with setChartWindow;
// tests install a stand-in that records the calls. The basic settings and the
// caption tables are reached through chart3::MainWindowIface instead.
#pragma once

class QImage;

namespace chart3 {

class ChartWindow {
public:
    virtual ~ChartWindow() = default;

    // The picture of pane 1 to 4 (Image1 to Image4) and its size in pixels.
    virtual QImage& PaneImage(int pane) = 0;
    virtual int PaneWidth(int pane) const = 0;
    virtual int PaneHeight(int pane) const = 0;
    // The window's client area.
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;

    // Menu check marks and enabled items from the view state and the current tab.
    virtual void RefreshMenuChecks() = 0;
    // Timer1.Enabled := false: ends a running animation.
    virtual void StopAnimationTimer() = 0;
    // The animation window's stop test on the points just computed for a pane.
    virtual void AnimationStopTest(int pane) = 0;
};

// The installed window, or nullptr when none is (a computation without a
// window: its timer stops and stop tests are then nothing to do).
ChartWindow* chartWindow();
// Installs (or, with nullptr, removes) the window; returns the previous one.
ChartWindow* setChartWindow(ChartWindow* window);

}  // namespace chart3
