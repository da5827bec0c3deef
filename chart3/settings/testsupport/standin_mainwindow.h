// A stand-in of the main chart window for the settings tests: it holds the
// state the settings code reads and writes, records the redraw calls and
// carries the 177 shortcut menu items and the window-size items.
#pragma once

#include <QMenu>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chart3/settings/mainwindow_iface.h"
#include "platform/menu.h"

namespace chart3::test {

class StandInMainWindow : public MainWindowIface {
public:
    // Installs itself as Form001() while it lives; SYSTEMDAT is `systemFolder`
    // (with a trailing delimiter).
    explicit StandInMainWindow(const std::string& systemFolder = "");
    ~StandInMainWindow() override;

    void ChartViewMode() override { calls.push_back("ChartViewMode"); }
    void ChartWrite() override { calls.push_back("ChartWrite"); }
    void WriteAspectData() override { calls.push_back("WriteAspectData"); }
    void FormResize() override;

    astro::UtavoBaseSettei& BaseSettei() override { return settings; }
    const astro::CaptionTable& OwnCaptions() const override { return own; }
    const astro::CaptionTable& CommonCaptions() const override { return common; }
    const std::array<std::string, 20>& ArabicPartNames() const override { return arabicPartNames; }
    const std::array<std::string, 20>& ArabicPartFormulas() const override { return arabicPartFormulas; }
    const std::array<std::string, 12>& HalfSumPointNames() const override { return halfSumPointNames; }
    const std::array<std::string, 40>& HalfSumAxisNames() const override { return halfSumAxisNames; }
    TabChoice CurrentTabChoice() const override { return tab; }
    void SetCurrentTabChoice(const TabChoice& choice) override { tab = choice; }
    TabChoice ChartTabCopyChoice() const override { return tabCopy; }
    void SetChartTabCopyChoice(const TabChoice& choice) override { tabCopy = choice; }
    std::int32_t CalendarFlag() const override { return calendarFlag; }
    double& FixedEquinoxDate() override { return equinoxDate; }
    std::int32_t& SpecialMode() override { return specialMode; }
    bool& FormReady() override { return formReady; }
    std::int32_t& FrameWidth() override { return frameWidth; }
    std::int32_t& FrameHeight() override { return frameHeight; }
    std::int32_t& SavedFormWidth() override { return savedWidth; }
    std::int32_t& SavedFormHeight() override { return savedHeight; }
    double& WindowRatio() override { return windowRatio; }
    platform::MenuItem* MenuItemNamed(const std::string& name) override;
    void SetExportButtonsVisible(bool on) override { exportButtonsVisible = on; }

    QWidget* Window() override { return window.get(); }
    int Width() const override { return width; }
    int Height() const override { return height; }
    void SetWidth(int w) override;
    void SetHeight(int h) override;
    int ImageWidth() const override { return width - imageMarginW; }
    int ImageHeight() const override { return height - imageMarginH; }
    bool IsMaximized() const override { return maximized; }
    void SetNormalState() override;
    void HideWindow() override {
        visible = false;
        calls.push_back("Hide");
    }
    void ShowWindow() override {
        visible = true;
        calls.push_back("Show");
    }
    void CentreOnScreen() override { calls.push_back("Centre"); }

    // The main window's flows that reach the settings code.
    void FormCreate();       // set 00, catalogue, then the start-up reads
    void ViewFastForm001();  // the stored shortcuts onto the menu
    void N701Click();        // settings window
    void N702Click();        // shortcut window
    void N800Click();        // version window: only the copy to the dialog set
    void N149Click();        // window-size dialog
    // An aspect-restriction command: restores the working switches from the
    // dialog copy, then switches off every aspect but `keep` in pair 0.
    void NA100Click(int keep);

    // The program's own and common captions, read from the built system
    // folder `systemFolder`.
    void ReadCaptions(const std::string& systemFolder);
    // What the drawing tests start from: `ephemeris` as the ephemeris file,
    // Japan's standard time and true apparent positions.
    void UseJapanTestSettings(const std::string& ephemeris);

    // State.
    astro::UtavoBaseSettei settings;
    astro::CaptionTable own;
    astro::CaptionTable common;
    std::array<std::string, 20> arabicPartNames, arabicPartFormulas;
    std::array<std::string, 12> halfSumPointNames;
    std::array<std::string, 40> halfSumAxisNames;
    TabChoice tab;
    TabChoice tabCopy;
    std::int32_t calendarFlag = 0;
    double equinoxDate = 0.0;
    std::int32_t specialMode = 0;
    bool formReady = true;
    std::int32_t frameWidth = 0, frameHeight = 0, savedWidth = 0, savedHeight = 0;
    double windowRatio = 0.0;
    bool exportButtonsVisible = false;
    int width = 1000, height = 700;
    int imageMarginW = 16, imageMarginH = 60;  // window size beside Image1
    bool maximized = false;
    bool visible = true;
    std::vector<std::string> calls;  // redraws and window actions in order
    std::unique_ptr<QWidget> window;
    QMenu* menu = nullptr;  // owned by window
    std::map<std::string, platform::MenuItem*> items;

private:
    MainWindowIface* previous_;
};

}  // namespace chart3::test
