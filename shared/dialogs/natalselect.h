// The birth-data selection dialog (window TForm94) through which every
// program lets the user pick birth records: folders, files and records,
// the histories of recent files and records, the maintenance dialog, and on
// confirmation the hand-over file NatDTemp.tmp in the program folder with
// the history files NatCTemp.tmp, NatCmen.tmp and NatDmen.tmp.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "natalfiles.h"
#include "platform/form.h"

class QComboBox;
class QSplitter;
class QWidget;

namespace platform {
class Button;
class DriveBox;
class FolderList;
class ListBox;
}  // namespace platform

namespace dialogs {

// Files of the program folder.
inline constexpr const char* handOverFileName = "NatDTemp.tmp";
inline constexpr const char* choiceFileName = "NatCTemp.tmp";
inline constexpr const char* fileHistoryName = "NatCmen.tmp";
inline constexpr const char* recordHistoryName = "NatDmen.tmp";
// Lines of each history.
inline constexpr int historyLength = 12;

namespace KEB32tavocommC1 {
extern std::vector<std::string> viewfilename, kviewfilename;
extern std::vector<std::int32_t> viewfilesize, kviewfilesize, viewfiletime, kviewfiletime;
// The scalars are C data symbols too, exported by the shared library
// (homonyms of the maintenance unit's with the unit's prefix).
extern "C" {
extern std::int32_t sorttype;           // record order 0 to 10
extern std::int32_t NatalDataFastCois;  // 1 once a list was clicked in this call
extern std::uint8_t ResultType;         // 1 once the user confirmed in this call
extern std::int32_t maxfilenumber;
extern double kDataLon, kDataLat;
}
extern std::uint8_t& NatalDataViewType;  // record list: 0 names only, 1 detailed
extern std::int32_t& ListBoxFastNumber;
extern std::int32_t& ListBoxLastNumber;
extern std::array<std::string, 12> comboxstr;
}  // namespace KEB32tavocommC1

// Shows the selection window. The result carries the record under the
// record list's cursor (or the chosen history record) with Dcan set when
// the user confirmed; the chosen records travel through NatDTemp.tmp. A
// history line that is no record is never handed over: the user is told
// and the window stays open.
NatalDataRecord CoisNatalData(bool multiSelect);
// The lines of a history file (NatCmen.tmp, NatDmen.tmp), at most
// historyLength of them; nothing when it is missing. A line that is no
// Shift-JIS text is left out, and the file is written again without it.
// Throws runtime::EInOutError when it exists but cannot be read.
std::vector<std::string> readHistory(const std::string& path);

// Remembers the chosen file and record index (NatCTemp.tmp) and puts the
// file at the top of the file history (NatCmen.tmp). Returns 0.
std::int32_t NatalDataFileChoisWrite(const std::string& path, std::int32_t index);
// The remembered choice, checked against the disk and the settings.
NatCois NatalDataFileChoisRead();

class TForm94 : public platform::Form {
public:
    explicit TForm94(bool multiSelect);

    void SetCaptions();
    void NatalFileView();
    void NatalDataView();
    bool applyGeometry(const std::string& path);

    void DriveComboBox1Change();
    void DirectoryListBox1Change();
    void ListBox1Click();
    void ListBox1KeyUp(int key);
    void ListBox1MouseMove(int x, int y);
    void ListBox2Click();
    void ComboBox1Change();
    void Button1Click();  // file view switch
    void Button2Click();  // record view switch
    void Button3Click();  // cancel
    void Button4Click();  // confirm
    void Button5Click();  // maintenance
    void Button6Click();  // file sort
    void Button7Click();  // folder reset
    void Button8Click();  // record sort
    void Button9Click();  // window reset
    void FormClose(platform::CloseAction& action) override;

    // The history record chosen at confirmation, when the choice came from
    // the record history.
    bool historyChosen = false;
    NatalDataRecord historyRecord;

    QWidget* Panel2;
    QSplitter* Splitter1;
    QSplitter* Splitter2;
    platform::DriveBox* DriveComboBox1;
    platform::FolderList* DirectoryListBox1;
    platform::ListBox* ListBox1;
    platform::ListBox* ListBox2;
    platform::Button *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7, *Button8, *Button9;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
};

}  // namespace dialogs
