// Place list (window TForm97, routine CoisNatPoData) and its place files.
//
// A place file is a CP932 text file in the system data folder, one place a
// line: longitude, latitude, name and remark separated by commas, the
// coordinates in decimal degrees, east and north positive. A line whose
// place is off the globe or whose coordinates are no numbers is damaged:
// the list leaves it out and says so. A place whose
// remark contains the four characters "p\na" links to a sub-list whose
// file stem, relative to the system data folder, is that remark. The root
// list's stem is "NATALPO"; a stem's file is the stem with the language
// code as extension, else with ".dat".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QLabel>
#include <QLineEdit>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/listbox.h"
#include "runtime/firstusearray.h"
#include "shared/astro/captions.h"
#include "shared/astro/settings.h"

namespace dialogs {

// A calculation place.
struct NatPoDataRecord {
    double Dlon = 0;    // degrees, east positive
    double Dlat = 0;    // degrees, north positive
    std::string Dnat;   // place name
    std::string Dnay;   // remark
    bool Dcan = false;  // confirmed by a dialog
};

// Places a list file holds at most, and sub-list levels below the root.
inline constexpr int placeListSize = 10001;
inline constexpr int placeListDepth = 10;

// The place of one line of a place file (CP932 bytes), or nothing when the
// line holds fewer than three commas. A sub-list link gets its name in
// brackets and is a link whatever its coordinates hold (they are 0 where
// they are no place on the globe). Any other line whose longitude or
// latitude is no number (an empty field, "nan", "inf", "1e400", digits too
// many for a number) is damaged:
// nothing, or, when `why` is given, the place with its name and texts and
// `why` saying which number cannot be read (`why` is emptied for a sound
// line).
std::optional<NatPoDataRecord> parsePlaceLine(std::string_view sjisLine, std::string* why = nullptr);
// True when the place is a link to a sub-list.
bool isSubListLink(const NatPoDataRecord& place);
// The file of a list stem: SYSTEMDAT + stem + "." + LANGUAGES when that
// exists, else SYSTEMDAT + stem + ".dat".
std::string placeFileName(const astro::UtavoBaseSettei& settings, const std::string& stem);

// The text of one list row for a place: the name alone, or (withData) the
// name padded to the widest name (at most 22 blanks) and the coordinates
// in decimal (decimal) or in degrees and minutes, and the remark.
std::string placeRowText(const NatPoDataRecord& place, int widestName, bool withData, bool decimal);
// A coordinate as the boxes show it: decimal text, or "-", whole degrees,
// "ﾟ", two-digit minutes and "'".
std::string coordinateText(double value, bool decimal);

// Why a place cannot be computed (a latitude beyond 90 degrees north or
// south, a longitude beyond 180 degrees east or west, or no number), in
// words for the user; empty for a place on the globe.
std::string placeProblem(double longitude, double latitude);

// The place-list unit.
namespace KEB32tavocommD1 {
extern runtime::FirstUseArray<NatPoDataRecord, placeListSize> NatPoData;  // made when first used
extern std::array<std::string, placeListDepth + 1> natpointdatafilename;
extern NatPoDataRecord NatdataTemp;
extern astro::UtavoBaseSettei tavoSetteiD;
extern astro::CaptionTable LanguageDataStr;
extern std::string CurrentDir;
extern std::string CurrentDirP;
extern std::string FormCaption;
extern "C" {
extern std::int32_t maxnPointnumber;
extern std::int32_t natpointdatafileDepth;
extern std::int32_t natpointdatafileDepthnumber[placeListDepth + 1];
extern std::uint8_t NatPoDataViewType;  // rows with coordinates and remark
extern std::uint8_t CheckSyousu;        // coordinates in decimal degrees
extern std::uint8_t NatPoFileViewType;
}

// Reads a coordinate text (already trimmed): an optional hemisphere letter
// or sign, degrees, one separator byte and minutes. True when the value
// read is not 0; the value is stored in any case.
bool chachstr60(const std::string& text, double& value);

// Reads the list file of the current level into NatPoData (a missing file
// shows its name and caption 164 and keeps the places held) and, while the
// place list is open, rebuilds its rows.
void NatPoDataRead();
}  // namespace KEB32tavocommD1

class TForm97 : public platform::Form {
public:
    TForm97();
    ~TForm97() override;

    void Form97SetCaption();
    void Form97SetCaption2();
    // Rebuilds the rows from NatPoData.
    void showRows();
    // Columns of the names view from the list's height as shown: called
    // when the rows change, when the window is shown and when it is resized.
    void layoutColumns();

    void ListBox1Click();
    void ListBox1DblClick();
    void ListBox1KeyDown(QKeyEvent& key);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();

    platform::ListBox* ListBox1;
    QLabel* Label1;
    QLineEdit* Edit1;  // latitude
    QLabel* Label2;
    QLineEdit* Edit2;  // longitude
    QLabel* Label3;
    QLineEdit* Edit3;  // place name
    QLabel* Label4;
    QLineEdit* Edit4;  // remark
    QLabel* Label5;
    platform::Button* Button5;
    platform::Button* Button4;
    platform::Button* Button3;
    platform::Button* Button2;
    platform::Button* Button1;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void goBack();
    void openSubList(int row);
    void choose(int row);
    void clearBoxes();
    QWidget* panel_;
};

// The place list. The result has Dcan set when the user chose a place in
// this opening (then it is that place); otherwise it is the empty place.
NatPoDataRecord CoisNatPoData(const std::string& caption);

}  // namespace dialogs
