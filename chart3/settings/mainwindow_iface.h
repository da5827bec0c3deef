// What the settings code reaches of the main chart window: a narrow
// interface that the main window implements. The settings code never sees
// the main window's class; it calls Form001() for the single instance.
#pragma once

#include "shared/astro/captions.h"
#include "shared/astro/settings.h"

#include <array>
#include <cstdint>
#include <string>

class QWidget;

namespace platform {
class MenuItem;
}

namespace chart3 {

// The three per-tab choices that the settings edit: house system, progression
// method and transit or return mode of a ChartVal record.
struct TabChoice {
    std::uint8_t TIHOUSE = 0;
    std::uint8_t TIPROG = 0;
    std::uint8_t TITRAN = 0;
    bool operator==(const TabChoice&) const = default;
};

class MainWindowIface {
public:
    virtual ~MainWindowIface() = default;

    // Lays the chart panes out for the screen mode.
    virtual void ChartViewMode() = 0;
    // Redraws the current tab (and the following ones into the other panes).
    virtual void ChartWrite() = 0;
    // Draws the chart at the export size and copies it to the clipboard.
    virtual void WriteAspectData() = 0;
    // The resize handler: lays out and redraws while FormReady is set.
    virtual void FormResize() = 0;

    // The main program's basic settings in memory (SYSTEMDAT, ddu, BUNTEN).
    virtual astro::UtavoBaseSettei& BaseSettei() = 0;
    // The main program's own caption table and the common caption table.
    virtual const astro::CaptionTable& OwnCaptions() const = 0;
    virtual const astro::CaptionTable& CommonCaptions() const = 0;

    // Texts kept from the common captions at start-up: the Arabic part names
    // and formulas (entries 231 and 251 on), the midpoint window's point and
    // axis names (271 and 283 on).
    virtual const std::array<std::string, 20>& ArabicPartNames() const = 0;
    virtual const std::array<std::string, 20>& ArabicPartFormulas() const = 0;
    virtual const std::array<std::string, 12>& HalfSumPointNames() const = 0;
    virtual const std::array<std::string, 40>& HalfSumAxisNames() const = 0;

    // The current tab's choices, and the same slot of ChartTabCopy.
    virtual TabChoice CurrentTabChoice() const = 0;
    virtual void SetCurrentTabChoice(const TabChoice& choice) = 0;
    virtual TabChoice ChartTabCopyChoice() const = 0;
    virtual void SetChartTabCopyChoice(const TabChoice& choice) = 0;

    // Calendar flag of the main window's date routines (0 Gregorian, 1 Julian).
    virtual std::int32_t CalendarFlag() const = 0;
    // The fixed-equinox epoch as a date yyyymmdd.
    virtual double& FixedEquinoxDate() = 0;
    // The counter shared by the hidden switches of the program's windows.
    virtual std::int32_t& SpecialMode() = 0;
    // The resize handler acts only while this is set.
    virtual bool& FormReady() = 0;

    // Size values of the window-size command and its dialog.
    virtual std::int32_t& FrameWidth() = 0;      // window width minus Image1's
    virtual std::int32_t& FrameHeight() = 0;     // window height minus Image1's
    virtual std::int32_t& SavedFormWidth() = 0;  // window size when the dialog opened
    virtual std::int32_t& SavedFormHeight() = 0;
    virtual double& WindowRatio() = 0;  // height / width when the dialog opened

    // A menu item by name ("N001" .. "N900", "NA02"); nullptr when absent.
    virtual platform::MenuItem* MenuItemNamed(const std::string& name) = 0;
    // Shows or hides the hidden buttons "クリップボートへ" and "座相出力".
    virtual void SetExportButtonsVisible(bool visible) = 0;

    // The window itself, its size and state.
    virtual QWidget* Window() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    virtual int ImageWidth() const = 0;  // Image1, the first chart image
    virtual int ImageHeight() const = 0;
    virtual bool IsMaximized() const = 0;
    virtual void SetNormalState() = 0;
    virtual void HideWindow() = 0;
    virtual void ShowWindow() = 0;
    virtual void CentreOnScreen() = 0;
};

// Moves a window about to be shown to the centre of the main window, when
// the main window exists and is shown; otherwise leaves it where it is.
void CentreOnMainWindow(QWidget& window);

// The main window's single instance; throws std::logic_error when none is set.
MainWindowIface& Form001();
// Sets (or, with nullptr, clears) the instance. Returns the previous one.
MainWindowIface* setForm001(MainWindowIface* window);

}  // namespace chart3
