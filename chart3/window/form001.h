// The main chart window TForm001: the tab strip with its tabs, the four
// chart panes in one, two or four panes, the menus, the start-up with the
// command line, and the redraw that every command of the window ends with.
#pragma once

#include <QImage>
#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chart3/render/chartstate.h"
#include "chart3/render/chartwindow.h"
#include "chart3/settings/mainwindow_iface.h"
#include "platform/form.h"
#include "shared/astro/captions.h"
#include "shared/astro/settings.h"

class QMenu;
class QMenuBar;
class QSplitter;
class QTimer;
class QWidget;

namespace platform {
class Button;
class Image;
class MenuItem;
}  // namespace platform

namespace chart3 {

class TabStrip;

inline constexpr const char* kApplicationTitle = "ホロスコープ３重円ＺＫ";
inline constexpr const char* kHandOverFile = "NatDTemp.tmp";

// Own caption entries of the window's messages and names.
inline constexpr int kCaptionFileFailed = 153;
inline constexpr int kCaptionEnterName = 158;
inline constexpr int kCaptionMeanComposite = 175;
inline constexpr int kCaptionMidpointComposite = 176;
inline constexpr int kCaptionRenameTab = 227;
inline constexpr int kCaptionTabLimit = 496;

// Animation rate (steps per second) to its step code and back.
std::int32_t StepCodeFromRate(std::int32_t rate);
std::int32_t RateFromStepCode(std::int32_t code);

// The default tab name: the natal name directly followed by the transit name.
std::string DefaultTabName(const ChartVal& tab);

class TForm001 : public platform::Form, public MainWindowIface, public ChartWindow {
public:
    TForm001();
    ~TForm001() override;

    // --- Start-up ----------------------------------------------------------------
    // The creation handler's sequence; `args` are the command-line arguments
    // after the program name (two or more: the command-line chart follows).
    void FormCreate(const std::vector<std::string>& args = {});
    void ViewFastForm001();
    // Reads NatDTemp.tmp of the program folder into records 0, 1, ...:
    // the records read less one (0 when none: record 0 then holds today and
    // now); -2 after a read error (the records read so far stay).
    std::int32_t NatDTempRead(dialogs::NatalDataRecordSet1000& records);
    // The command-line chart: a copy of the start tab at the given transit
    // moment, named by the words. Throws runtime::EConvertError when the
    // date or time is not a number.
    void CommandLineChart(const std::vector<std::string>& args);

    // --- Tab store -----------------------------------------------------------------
    void AddTab();
    void DelTab();
    void TabSet();
    void N020Click();  // add a tab
    void N021Click();  // delete the current tab
    void N030Click();  // protect
    void N031Click();  // unprotect
    void N040Click();  // rename
    // The strip's events; x and y in the strip's pixels.
    void TabSet1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void TabSet1MouseUp(Qt::MouseButton button, int x, int y);
    void TabSet1DragOver(int x, int y);
    void TabSet1DragDrop(int x, int y);
    // Moves tab `from` to position `to`, a live tab; anything else changes nothing.
    void MoveTab(int from, int to);
    void TabSet1EndDrag();

    // --- Tab files and the start-up file (tabfilecommands.cpp) --------------------------
    void N001Click();  // read a tab file
    void N002Click();  // save the tabs to a tab file
    void N010Click();  // read the start-up file
    void N011Click();  // register the tabs as the start-up file
    void N012Click();  // empty the start-up file
    // Reads the tab file the user chooses over the tabs; false when the
    // user cancels or the file is refused (the tabs then stay as they were).
    bool TabInfoRead();
    void TabInfoWrite();
    // Reads the start-up file over the tabs; false when it is refused or
    // cannot be read (the tabs then stay as they were).
    bool StartupTabsRead();
    void StartupTabsWrite();
    std::string StartupTabFile() const;

    // --- View, aspect and harmonic menus (viewmenus.cpp) ---------------------------------
    void CoordinateCommand(std::int32_t system);    // N101 0, N102 2, N103 4
    void ViewCommand(std::int32_t view);            // N110, N112 to N118 and N115
    void N111Click();                               // the two natal rings change places
    void N130Click();                               // aspect lines: off, on (and dial lines)
    void N131Click();                               // the list view's calendar line
    void NA00Click();                               // real-number comparison
    void NA01Click();                               // degree-range comparison
    void NA02Click();                               // the aspect filter off
    void AspectFilterCommand(std::int32_t family);  // NA100 to NA112: one family alone
    void NACheckOut();
    void N401Click();  // harmonic numbers as Addey harmonics
    void N402Click();  // harmonic numbers as K harmonics
    void N403Click();  // divided-harmonic point
    void N404Click();  // Ebertin dial
    void N405Click();  // harmonics off
    void N406Click();  // harmonic table
    void N407Click();  // divided-harmonic table
    void N501Click();  // planetary arrangement
    void N503Click();  // motion diagram
    void N504Click();  // Arabic parts
    void N505Click();  // midpoints
    void N506Click();  // astro-cartography map
    void N507Click();  // fixed stars
    void N508Click();  // classical methods
    void HarmonicNumberCommand(std::int32_t kind, int captionEntry);  // N401, N402
    // Around the harmonic table windows: pane 1 computed without harmonics
    // while `show` runs, then again with the tab's harmonic fields.
    void PlainHarmonicsAround(const std::function<void()>& show);

    // --- Redraw and panes ------------------------------------------------------------
    void ChartWrite() override;
    void ChartViewMode() override;
    void ChartReSize() { ChartWrite(); }
    void FormResize() override;
    void FormMouseUp();
    void RefreshMenuChecks() override;
    void N141Click();
    void SizeImage(const char* item, int width, int height);  // N142 to N147
    // The menu items of the offered sizes (kOfferedSizes), in their order.
    static constexpr const char* kSizeItems[] = {"N142", "N143", "N144", "N145", "N146", "N147"};
    // The available area of the window's screen; a client size cut to it
    // (frame included) and held at the minimum size.
    QRect availableArea() const;
    void sizeWithinScreen(int width, int height);
    // The factory start size: the largest offered picture size that fits
    // the screen, its menu item ticked.
    void fitStartSize();
    void N148Click();
    void N149Click();
    void ScreenModeCommand(int mode);  // N151 to N154

    // --- Settings commands -------------------------------------------------------------
    void N701Click();  // the settings window, then layout and redraw
    void N702Click();  // the shortcut window

    // --- Ring and time commands (ringcommands.cpp) ---------------------------------------
    // Steps element 0 of the current tab's NData1 (N) or its TData (T) by
    // calendar years, days of 86400 s and seconds, keeping the clock time
    // across leap seconds, then redraws. The transit step also leaves the
    // transit mode 5 or 0 and empties the transit name.
    void shortcutdatachaangeN(std::int64_t deltayear, std::int64_t deltadate, std::int64_t deltatime);
    void shortcutdatachaangeT(std::int64_t deltayear, std::int64_t deltadate, std::int64_t deltatime);
    void N390Click();  // the transit time cut to the hour
    // Ring data entry, places, names and the transit moment.
    void N202Click();  // natal set from the birth-data store
    void N252Click();  // second natal set from the store
    void N302Click();  // transit record from the store
    void N204Click();  // natal date and time
    void N254Click();  // second natal date and time
    void N205Click();  // natal date and time from the calendar
    void N255Click();  // second natal date and time from the calendar
    void N305Click();  // transit date and time from the calendar
    void N206Click();  // natal place
    void N207Click();  // natal name
    void N208Click();  // the members of a composite natal set
    void N230Click();  // the natal ring to every other unprotected tab
    void N261Click();  // exchange the two natal sets
    void N304Click();  // transit date and time
    void N306Click();  // transit place
    void N307Click();  // transit name
    void N308Click();  // transit moment := now
    void N309Click();  // the transit moment and name to every unprotected tab
    // Timing-table pickers (pickers.cpp).
    void N203Click();  // natal ring
    void N253Click();  // second natal ring
    void N303Click();  // transit ring

    // --- Exports and printing (exports.cpp, printing.cpp) -------------------------------
    void WriteAspectData2();  // the aspect grid of every tab
    void N601Click();         // print the shown panes
    void N602Click();         // print every tab, a document each
    void N603Click();         // the aspect-line width
    void N604Click();         // pane 1 with the credit on the clipboard
    void N605Click();         // append the shown chart to a birth-data file
    // The Sabian table of the natal ring: the header and 14 lines per point.
    std::vector<std::string> SabianTableLines();
    // OUTPUTDAT + "Hsab" + the first free four-digit number + ".txt".
    std::string SabianTableFileName() const;
    void N209Click();       // the Sabian table of the natal ring, listed and written to a file
    void Image1DblClick();  // the degree texts at the pointed degree
    // The list window with these lines, its top line and selected line (-1 none).
    void ShowSabianList(const std::vector<std::string>& lines, int topLine, int selected);
    void N800Click();  // the version window

    // --- Keys, the pointer over pane 1, the chart popup (keysmouse.cpp) ------------------
    void FormKeyUp(QKeyEvent& event) override;
    void Image1MouseMove(int x, int y);
    void Image1MouseDown(Qt::MouseButton button, int x, int y);
    void PopupMenu1Popup();
    // Shows the popup items the hint target has texts for.
    void PopupItemsForTarget();
    // A chart popup item: the hint of that kind.
    void HintCommand(std::int32_t kind);
    // Where the hint window opens: at the pointer, below the caption and menu bar.
    QPoint HintWindowTopLeft() const;
    void N703Click();  // basic settings; the tabs' natal clock times follow a new zone
    // PopupMenu1 opens on a right click over pane 1 only while a glyph is under the pointer.
    bool PopupMenu1Auto = false;
    // Export picture size of WriteAspectData.
    static constexpr int kExportPictureWidth = 1080;
    static constexpr int kExportPictureHeight = 670;

    // --- Animation (animation.cpp) -------------------------------------------------------
    void N201Click();    // natal motion: the animation window on NData1[0]
    void N301Click();    // transit motion: the animation window on TData
    void Timer1Timer();  // one animation step, then the redraw

    // --- Event searches (eventcommands.cpp) ----------------------------------------------
    // Natal moon phases and seasons.
    void N211Click(), N212Click(), N213Click(), N214Click(), N215Click();
    void N221Click(), N222Click(), N223Click(), N224Click(), N225Click();
    // Transit moon phases, the phase re-sets and the progressed lunations.
    void N311Click(), N312Click(), N313Click(), N314Click(), N315Click();
    void N316Click(), N317Click(), N318Click(), N319Click();
    void N360Click(), N361Click(), N362Click(), N363Click(), N364Click();
    // Transit seasons, return estimates and revolution dates.
    void N321Click(), N322Click(), N323Click(), N324Click(), N325Click();
    void N331Click(), N332Click(), N333Click(), N334Click(), N335Click(), N336Click(), N337Click(), N338Click();
    void N339Click();
    // Personal seasons and lunations.
    void N341Click(), N342Click(), N343Click(), N344Click(), N345Click();
    void N346Click(), N347Click(), N348Click(), N349Click(), N350Click();

    // --- The chart's window interface ----------------------------------------------------
    QImage& PaneImage(int pane) override;
    int PaneWidth(int pane) const override;
    int PaneHeight(int pane) const override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void StopAnimationTimer() override;
    void AnimationStopTest(int pane) override;

    // --- What the settings reach ---------------------------------------------------------
    void WriteAspectData() override;
    astro::UtavoBaseSettei& BaseSettei() override { return tavoBaseSettei; }
    const astro::CaptionTable& OwnCaptions() const override { return OwnCaption; }
    const astro::CaptionTable& CommonCaptions() const override { return CommonCaption; }
    const std::array<std::string, 20>& ArabicPartNames() const override { return ArabicPartTextA; }
    const std::array<std::string, 20>& ArabicPartFormulas() const override { return ArabicPartTextB; }
    const std::array<std::string, 12>& HalfSumPointNames() const override { return HalfSumTextA; }
    const std::array<std::string, 40>& HalfSumAxisNames() const override { return HalfSumTextB; }
    TabChoice CurrentTabChoice() const override;
    void SetCurrentTabChoice(const TabChoice& choice) override;
    TabChoice ChartTabCopyChoice() const override;
    void SetChartTabCopyChoice(const TabChoice& choice) override;
    std::int32_t CalendarFlag() const override { return 0; }
    double& FixedEquinoxDate() override { return fixedEquinoxDate_; }
    std::int32_t& SpecialMode() override { return specialMode_; }
    bool& FormReady() override { return formReady_; }
    std::int32_t& FrameWidth() override { return frameWidth_; }
    std::int32_t& FrameHeight() override { return frameHeight_; }
    std::int32_t& SavedFormWidth() override { return savedFormWidth_; }
    std::int32_t& SavedFormHeight() override { return savedFormHeight_; }
    double& WindowRatio() override { return windowRatio_; }
    platform::MenuItem* MenuItemNamed(const std::string& name) override;
    void SetExportButtonsVisible(bool visible) override;
    QWidget* Window() override { return this; }
    int Width() const override;
    int Height() const override;
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    int ImageWidth() const override;
    int ImageHeight() const override;
    bool IsMaximized() const override;
    void SetNormalState() override;
    void HideWindow() override;
    void ShowWindow() override;
    void CentreOnScreen() override;

    // --- Window state (the screen mode and start size live in the setting set) ----------
    std::int32_t& ScreenMode();
    std::int32_t& WindowWidth();
    std::int32_t& WindowHeight();
    std::int32_t& StartTab();

    std::string ProgramFolder;
    astro::UtavoBaseSettei tavoBaseSettei;
    astro::CaptionTable CommonCaption;
    astro::CaptionTable OwnCaption;
    std::string FileStem = "KEB32horoZK";
    std::int32_t SettingSetNumber = 0;
    std::array<std::string, 20> ArabicPartTextA, ArabicPartTextB;
    std::array<std::string, 12> HalfSumTextA;
    std::array<std::string, 40> HalfSumTextB;
    std::int32_t TabCopySource = 0;
    // The animation window's "apply to every transit" box: the further
    // panes are drawn during the animation too.
    bool AnimationAllPanes = false;
    // The animation's stop test after a pane (the animation window sets it).
    std::function<void(int pane)> StopTest;
    // Draws one tab into one pane; the pane renderer unless a test replaces it.
    std::function<void(std::int32_t tab, std::int32_t pane)> PaneDrawer;

    // Controls.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    TabStrip* TabSet1 = nullptr;
    QWidget* Panel7 = nullptr;
    QSplitter* Splitter1 = nullptr;            // Panel1 above Panel2
    QSplitter* Panel1 = nullptr;               // Panel3 | Splitter2 | Panel4
    QSplitter* Panel2 = nullptr;               // Panel5 | Splitter3 | Panel6
    std::array<QWidget*, 4> PanePanels{};      // Panel3, Panel4, Panel5, Panel6
    std::array<platform::Image*, 4> Images{};  // Image1 .. Image4
    platform::Button* Button1 = nullptr;
    platform::Button* Button2 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void settleChartArea();
    void takeSizeGivenWhileHidden();
    void buildMenus();
    void connectCommands();
    void connectViewCommands();  // viewmenus.cpp
    void connectFunctionMenu();  // functionmenu.cpp
    void N502Click();            // ephemeris table
    void N509Click();            // rise times
    void N510Click();            // sun and moon times
    void connectRingCommands();  // ringcommands.cpp
    void loadNatalSet(bool second);
    void dateTimeEntry(dialogs::NatalDataRecord& ring);
    void calendarEntry(dialogs::NatalDataRecord& ring);
    void pickTimingLine(int ring);  // pickers.cpp
    void connectExportsAndPointer();
    void creditedPictureToClipboard();
    void connectAnimation();      // animation.cpp
    void connectEventCommands();  // eventcommands.cpp
    void readBasicSettings();
    void setCaptions();
    void itemsUnticked(std::initializer_list<const char*> names);
    void tick(const char* name, bool on);
    std::string own(int n) const;

    std::map<std::string, platform::MenuItem*> items_;
    std::map<std::string, QMenu*> submenus_;
    double fixedEquinoxDate_ = 0.0;
    std::int32_t specialMode_ = 0;
    bool formReady_ = false;
    std::int32_t frameWidth_ = 0, frameHeight_ = 0;
    std::int32_t savedFormWidth_ = 0, savedFormHeight_ = 0;
    double windowRatio_ = 0.0;
    MainWindowIface* previousForm_ = nullptr;
    ChartWindow* previousChartWindow_ = nullptr;
};

// The transit place of a command line: arguments 8 and 9 (after the date,
// the time and five name words) as longitude and latitude in degrees, east
// and north positive, argument 10 the place name. Without two numbers there
// the record stays as it is.
void CommandLinePlace(const std::vector<std::string>& args, dialogs::NatalDataRecord& transit);

// The program's run: creates the window, starts it up with `args` and runs
// it as the command line asks: no argument, the message loop; one, nothing
// more; two or more, the command-line chart shown modally. `inspect` (tests)
// sees the window before it goes. Returns the exit code.
int RunMainChartProgram(const std::vector<std::string>& args, const std::function<void(TForm001&)>& inspect = {});

}  // namespace chart3
