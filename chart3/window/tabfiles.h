// Tab files: every tab of the main window with the view state that goes with
// it, one value a line, as CP932 text. The user's files ".hD" (both natal
// rings) and ".h3" (the older layout with one natal ring and the older view
// codes), and the start-up file "KEB32startupZK.hD" of the system folder,
// which has the ".hD" layout and always a zone line.
//
// Lines in order:
//   zone line      the writer's zone in days, "+0.3750000 " (absent in old
//                  files: a first line without a period is the count)
//   count          number of tabs n
//   n tabs         TabName, chartnumber, Vgamen + 100 x VgamenMem, the first
//                  natal ring, the second natal ring (".hD" only), the transit
//                  record, TIHOUSE, TIPROG, TITRAN, dhp, HMN, hnt, HMNT
//   view state     twelve lines (TabFileView, in its order)
//   n lines        "1" protected tab, "0" otherwise
// A ring is one record of 8 lines (date, time, longitude, latitude, name,
// place, remark, sex), or a composite block: the count of records less one,
// "-100", the composite kind and the records. Dates and times are civil time
// of the zone line's zone.
//
// Plain data in and out: no window code here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart3/render/chartstate.h"

namespace chart3 {

inline constexpr const char* kStartupTabFile = "KEB32startupZK.hD";
inline constexpr const char* kTabFileReadFailed = "読み込みに失敗";
inline constexpr const char* kStartupTabFileUnreadable = "起動時のタブファイルを読み込めませんでした。";
inline constexpr const char* kTabFileFilter = "Dual Data files  (*.hD)|*.hD|Single Data files(*.h3)|*.h3";
inline constexpr int kTabFileCompositeLimit = 1000;  // records of a ring less one, at most
inline constexpr int kTabFileTextLimit = 1024;       // characters of a name, place or remark read, at most

// The layout of a tab file, by its name's extension in any letter case.
enum class TabFileLayout {
    Dual,         // ".hD": both natal rings
    Single,       // ".h3": one natal ring, the older view codes
    SinglePlain,  // any other extension: one natal ring, views as they stand
};

TabFileLayout tabFileLayoutOf(std::string_view path);

// The extension of a path's file name with its period ("" when it has none).
std::string fileExtensionOf(std::string_view path);

// The view state saved with the tabs, in the order of its lines.
struct TabFileView {
    std::int32_t AspectLineMode = 0;
    std::int32_t DreamspellFlag = 0;
    std::int32_t CoordSystem = 0;
    std::int32_t NumberStyle = 0;      // setting DGT
    std::uint8_t ParallaxMode = 0;     // setting SIS
    std::uint8_t NodeKind = 0;         // setting NOD
    std::int32_t CompositeMethod = 0;  // setting GOU
    std::uint8_t PositionMode = 0;     // basic setting BUNTEN
    std::int64_t EquinoxEpoch = 0;     // setting SYU, seconds
    std::int32_t ScreenMode = 0;
    std::int32_t StartTab = 0;  // setting FCT
    std::int32_t AspectCompareMode = 0;
    bool operator==(const TabFileView&) const = default;
};

// The zone line of a zone (days, east positive): "+0.3750000 ", "-0.2083333 ".
std::string tabFileZoneLine(double zone);

// The lines of a tab file (UTF-8, no line ends) holding `tabs` with their
// protection marks and `view`, dates as they stand in `zone`.
std::vector<std::string> tabFileLines(double zone, std::span<const ChartVal> tabs, const TabFileView& view,
                                      TabFileLayout layout);

// How a reader takes a file.
struct TabFileReading {
    TabFileLayout layout = TabFileLayout::Dual;
    // The start-up file: line 1 is always the zone line (a zone only when it
    // holds a period), and the count must be an integer.
    bool startupFile = false;
    double zone = 0.0;  // the reader's zone; dates are converted into it
};

// What a tab file holds. Fields a layout does not store keep their default.
struct TabFileContents {
    std::int32_t count = 0;      // tabs in the file, 0 to 101
    std::vector<ChartVal> tabs;  // count tabs, Hogo included
    bool secondRing = true;      // the tabs carry their second natal ring
    TabFileView view;
};

// Why a reader refused a tab file.
struct TabFileFault {
    enum class Kind {
        None,
        Cut,     // the file ends before its last tab is complete
        Record,  // a record or tab refused by one of its lines: a place that is none, a number that cannot be read
        Line,    // a line of no record or tab (the count, the view state) that cannot be read
    };
    Kind kind = Kind::None;
    // Record and Line: the line (from 1), the record's name (for a tab's own
    // lines the tab's; empty for Line) and what is wrong, the field's text
    // cut short; as the birth-data readers name a damaged record.
    dialogs::RefusedPlace refused;
};

// Reads the lines of a tab file. Lines missing after the last tab read as 0
// (older files, the emptied start-up file), and so does a number line that
// is empty (blanks alone). Nothing (the file is refused, `fault` says why
// when given) when the count lies outside 0 to 101, a composite count
// outside 0 to 1000, the file ends before its last tab is complete, a line
// that holds a number holds a text that is none ("1980O515", "12:30:00",
// "nan", "1e400"; a Byte field outside 0 to 255 too), or a record's place is
// none (dialogs::RefusedPlace; a longitude or latitude line that is no
// number among them). Texts (names, places, remarks) are cut after
// kTabFileTextLimit characters. A start-up file whose count is no integer
// throws runtime::EConvertError.
std::optional<TabFileContents> readTabFileLines(const std::vector<std::string>& lines, const TabFileReading& how,
                                                TabFileFault* fault = nullptr);

// The message for a tab file the reader refused: the file by its full path,
// the line and what is wrong there, then "読み込みに失敗".
std::string tabFileRefusedMessage(const std::string& path, const TabFileFault& fault);

// Puts one tab read from a file over `tab`: what the file stores replaces
// the tab's values; hnp, and the second natal ring of a layout without one,
// stay as they were.
void applyTabFromFile(const ChartVal& read, bool secondRing, ChartVal& tab);

}  // namespace chart3
