// The program menu: a window of 32 program buttons, each with the icon of
// its file, that starts the suite's programs or any other file; the menu
// file TavoKEB32MENU.dat that keeps the buttons' files and titles; the
// birth-data selection, the basic settings and the version box.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/form.h"
#include "shared/astro/captions.h"
#include "shared/astro/settings.h"

class QCheckBox;
class QLabel;
class QMenuBar;

namespace platform {
class Button;
class Image;
class MenuItem;
}  // namespace platform

namespace KEB32tavoktw {

inline constexpr const char* menuTitle = "ＴＡＶＯメニュー";
inline constexpr const char* menuFileName = "TavoKEB32MENU.dat";
inline constexpr const char* menuCaptionStem = "KEB32tavo";
inline constexpr const char* menuVersion = "ｖ14.02";

// Buttons of the window; entry k belongs to Button(k + 1) and Image(k + 1).
inline constexpr int menuEntries = 32;
// Room of the program-name table.
inline constexpr int programNameRoom = 101;
// The program-name pairs start at this caption of the menu caption file.
inline constexpr int programNameCaption = 20;
// Icons are drawn this size.
inline constexpr int iconSize = 24;

// One menu entry: the button's title and the file it starts (a full path or
// a name relative to the current folder). Empty texts: an unassigned button.
struct PTNS {
    std::string titol;
    std::string fname;
    // The two lines as the menu file holds them (CP932 bytes), kept with the
    // texts read from them: an entry the user has not changed is written
    // back byte for byte, also where the file holds bytes that are not
    // Shift-JIS (a file edited elsewhere) and its text shows U+FFFD there.
    std::string titolBytes{};
    std::string fnameBytes{};
};
using MenuTable = std::array<PTNS, menuEntries>;
using ProgramNameTable = std::array<PTNS, programNameRoom>;

// Reads TavoKEB32MENU.dat of the current folder, when there is one, into
// entries 0, 1, ... (a file-name line, then a title line); entries the file
// does not reach keep their values, pairs beyond the 32nd are ignored, and a
// file that cannot be read leaves the rest as it was.
void MenuDataRead(MenuTable& menu);

// The message about the entries of a menu just read whose file name or
// title holds bytes that are not Shift-JIS, so that their text cannot be
// shown as the file has it: the menu file by its full path, then each such
// text by its button (cut short). Empty when every text can be shown.
std::string menuTextsNotShownMessage(const MenuTable& menu);

// Rewrites TavoKEB32MENU.dat of the current folder with all 32 entries (64
// lines, empty ones for unassigned entries), atomically; a text still as it
// was read goes back with its own bytes, and so do bytes read that are not
// Shift-JIS (until an assignment of the entry). Throws runtime::EInOutError when it
// cannot be written and runtime::EConvertError when a text cannot be written
// in the file's code page; the old file stays.
void MenuDataWrite(const MenuTable& menu);

// The host path of an entry's file: "\" separators and letter case resolved
// as the suite's paths are, relative names taken from the current folder.
std::string menuFilePath(const std::string& fname);

// Starts a file with its default action: an executable runs (no shell, no
// arguments) with the current folder as its working folder; any other file
// opens in the application the desktop associates with it. A file that is
// not there is named in a message by its full path; a start that fails
// otherwise is not reported. There is no limit on the length of the path.
void startMenuFile(const std::string& fname);

// The menu window.
class TForm1 : public platform::Form {
public:
    TForm1();

    // Start-up: basic settings, captions, program-name table, menu file.
    void FormCreate();
    void MenuRefresh();
    void MenuButtonRun(int k);
    void MenuProgramAssign(int k);
    void N1Click();
    void File1Click();
    void Exit1Click();
    void StaticText1Click();
    void StaticText3Click() {}

    // The state of the menu.
    MenuTable menu{};
    ProgramNameTable programNames{};
    std::int32_t P = 0;  // last index of the program-name table in use
    astro::CaptionTable commonCaptions{};
    astro::CaptionTable menuCaptions{};
    astro::UtavoBaseSettei baseSettei{};
    std::string programFolder;  // with a trailing delimiter

    std::array<platform::Button*, menuEntries> Buttons{};
    std::array<platform::Image*, menuEntries> Images{};
    QCheckBox* CheckBox1;
    QLabel* StaticText1;
    QLabel* StaticText2;
    QLabel* StaticText3;
    platform::Button* Button40;
    platform::Button* Button41;
    platform::Button* Button42;
    QMenuBar* MainMenu1;
    platform::MenuItem* N1;
    platform::MenuItem* File1;
    platform::MenuItem* Exit1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readSettings();
    void setCaptions();
    void buildProgramNameTable();
};

}  // namespace KEB32tavoktw
