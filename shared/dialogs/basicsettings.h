// The basic-settings dialog: folders, ephemeris file, colours of birth
// records by sex, equinox and position mode, remembering of the last birth
// record, language and time zone, saved to TavoKEB32.dat in the program
// folder. Also the language list language.dat, the time-zone table and its
// region texts, and the range check of an ephemeris file.
//
// The dialog changes the caller's settings only through the file: callers
// read it again with TAVOsettei afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gaiji.h"
#include "platform/form.h"
#include "shared/astro/captions.h"
#include "shared/astro/settings.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace platform {
class Button;
}

namespace dialogs {

namespace KEB32tavocommA1 {

// Number of zone items of the list.
inline constexpr int timeZoneItems = 38;
// The zone item proposed by the full reset ("+09:00") and the one shown
// when the stored zone is not in the list ("+08:00").
inline constexpr int timeZoneItemJST = 28;
inline constexpr int timeZoneItemUnknown = 26;
// At most this many languages are kept from the language list.
inline constexpr int maxLanguages = 11;

// Zone offsets: entry 0 empty, item i of the zone list is entry i + 1.
extern std::array<std::string, 39> TimeZoneData;
// Zone names proposed for item i ("UTC", "JST", else empty).
extern std::array<std::string, 38> TimeZoneDataN;
// Region texts of item i, from the region file (entry 38 belongs to no item).
extern std::array<std::string, 39> TimeZoneDataS;
// Languages: name k, code 11 + k, code page 22 + k (k = 0 to 10).
extern std::array<std::string, 33> languageData;

}  // namespace KEB32tavocommA1

namespace KEB32tavocommB1 {

// Also state of this unit, shared with the glyph-font set-up (gaiji.h):
// Use92BaseSettei, the dialog's working copy of the settings, kept between
// openings; CurrentDirP, the program folder with a trailing delimiter;
// LanguageDataStr, the dialog's caption table; CurrentWinDirStr.

// Folder of the running program.
extern std::string CurrentDir;

// Plain numbers, exported by the shared library under these names.
extern "C" {
// Number of entries of the language list.
extern std::int32_t MaxLanguageDataNumber;
// Zone item shown in the list.
extern std::int32_t TimeZoneDataNumber;
// Range last found by checkEphemeris: first and last block's date
// (yyyymmdd) and first and last block's first day (modified Julian day).
extern double fastD;
extern double lastD;
extern double fastj;
extern double lastj;
}

// The basic settings at a program's start, from TavoKEB32.dat in the current
// folder (the program folder). Returns 1 when there is no such file (the
// record as it was: the program asks for the settings), else 0 with the
// file's settings; when a file is there that cannot be used (a folder or no
// file, not readable, cut or damaged) the record holds the factory settings
// of the program folder instead, after one message that names the file by
// its full path and says what is wrong with it.
std::int32_t readBasicSettingsAtStart(astro::UtavoBaseSettei& settings);

// Runs the dialog and returns true when the window has closed, whichever
// button closed it. Its only change to `settings` is EQUINOXST := "2".
bool BasicTAVOSettei(astro::UtavoBaseSettei& settings);

// Writes Use92BaseSettei to TavoKEB32.dat in the program folder; a failure
// is shown as a message (the folder in double quotes and caption 39).
void SetteiWrite();

// Checks that the system folder holds Natalpo.dat (else it becomes the
// program folder's "sys" folder) and that the ephemeris file opens, with a
// message for each failure.
void SetteiKakunin();

// The range of an ephemeris file through the core's reader
// (astro::ephemerisRange): integer 254 (date yyyymmdd) and 255 (first day)
// of the first and the last block. Returns 0 when read, 1 when the file does
// not exist (the values are then unchanged). Throws runtime::EInOutError when
// the file cannot be read or is damaged (no whole number of blocks, a first
// or last block whose header does not fit its place).
std::int32_t checkEphemeris(const std::string& fileName, double& firstDay, double& lastDay, double& firstDate,
                            double& lastDate);

// Reads the language list SYSTEMDAT + "language.dat" into languageData and
// MaxLanguageDataNumber. Returns 1 when the file is missing (the single
// entry "日本語", "jpn", "932" is then in place), else 0. Throws
// runtime::EInOutError when the file cannot be read.
std::int32_t LanguageRead(const astro::UtavoBaseSettei& settings);

// Puts the unit's globals back as they are when the library loads: the
// working copy, the caption table, the language list and region texts, the
// program folder noted and the range. The dialog reads them afresh at each
// opening but keeps what a missing file leaves unread; tests that open it
// several times in one process start each from here.
void resetUnitState();

// Reads the region texts SYSTEMDAT + "langu\KEB32timezone." + LANGUAGES of
// Use92BaseSettei into TimeZoneDataS, when that file exists (missing lines
// give empty texts). Throws runtime::EInOutError when it cannot be read.
void timezoneDataRead();

}  // namespace KEB32tavocommB1

// The basic-settings window.
class TForm92 : public platform::Form {
public:
    TForm92();

    // Reloads the language list into ComboBox2 and selects its first entry.
    void languagedatChk();
    // Captions from the caption table and the state shown.
    void Form92SetCaption();

    void FormCreate() {}
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button15Click();
    void Button16Click();
    void Button17Click();
    void Button18Click();
    void Button19Click();
    void Button20Click();
    void Button21Click();
    void Button22Click();
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();

    // The item a combo box shows: its selected item, or the item whose text
    // the user typed exactly; -1 for other typed text.
    static int selectedItem(const QComboBox* box);

    QLabel *StaticText1, *StaticText2, *StaticText3, *StaticText4, *StaticText5, *StaticText6, *StaticText7,
        *StaticText9, *StaticText10, *StaticText11, *StaticText13;
    QLabel *StaticText102, *StaticText103, *StaticText104, *StaticText114;
    QLabel *StaticText110, *StaticText111, *StaticText112, *StaticText113;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3;
    platform::Button *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7;
    platform::Button *Button9, *Button10, *Button11, *Button12, *Button13, *Button14;
    platform::Button *Button15, *Button16, *Button17, *Button18, *Button19;
    platform::Button *Button20, *Button21, *Button22;

private:
    int reloadLanguages();
    void showStateWord();
    void showSamples();
    void showLanguageLine(int language, const char* gap);
    void readCaptions();
    void resetFolders();
    void changeBackground(int sample);
    void changeText(int sample);
    void stepZone(int step);
    void takeControls(bool alwaysLanguage);
    bool languageListExists() const;

    // Background and text colours shown by the four samples.
    std::array<std::int32_t, 4> background_{};
    std::array<std::int32_t, 4> text_{};
};

// The window while BasicTAVOSettei runs, else nullptr.
extern TForm92* Form92;

}  // namespace dialogs
