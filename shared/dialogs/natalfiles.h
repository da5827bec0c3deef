// Birth-data files: the record types and stores, the NAT and CSV formats in
// both directions, the file checks, the readers of the selection and the
// maintenance dialogs, the one writer, and the hand-over record line.
//
// Files hold universal time; every record in memory holds the civil time of
// the zone of the basic settings (`ddu`). The conversion happens on every
// read and write.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/firstusearray.h"

namespace dialogs {

// One birth record.
struct NatalDataRecord {
    double Dymd = 0;        // date yyyymmdd, negated for negative years
    double Dhms = 0;        // time hhnnss
    double Dlon = 0;        // degrees, east positive
    double Dlat = 0;        // degrees, north positive
    std::string Dnam;       // name of the person
    std::string Dnat;       // place name
    std::string Dnay;       // remark
    std::int32_t Dsex = 0;  // 0 male, 1 female, 2 neutral
    bool Dcan = false;      // confirmed by a dialog; never stored in a file
};

using NatalDataRecordSet1000 = std::array<NatalDataRecord, 1001>;

// The stores hold slots 0 to 10000.
constexpr int natalStoreSize = 10001;
// The NAT readers take at most this many records.
constexpr int natalReadLimit = 10000;
// The text after the four numbers of a NAT line is read as at most this many
// characters.
constexpr int natalTextLimit = 256;
// The programs' hand-over readers take at most this many records.
constexpr int handOverLimit = 1001;

using NatalDataStore = std::array<NatalDataRecord, natalStoreSize>;

// The remembered choice of a birth-data file and record.
struct NatCois {
    std::string DDirectory;
    std::string DFileName;
    std::int32_t DlistIndex = 0;
};

// Made when a dialog first uses them (runtime/firstusearray.h).
extern runtime::FirstUseArray<NatalDataRecord, natalStoreSize> BornData;   // the selection dialog's file
extern runtime::FirstUseArray<NatalDataRecord, natalStoreSize> BornDataS;  // the maintenance dialog's file
extern runtime::FirstUseArray<NatalDataRecord, 1001> BornDataT;            // the maintenance dialog's temporary store
extern NatalDataRecord BornDataK;                                          // scratch record of both dialogs

// True when the file name's extension, in lower case, is ".csv".
bool isCsvFileName(std::string_view fileName);

// Why a record cannot be written in a format without corrupting the file, or
// nothing when it can. The NAT format cannot carry `","` in the place or the
// name, a double quote followed by a comma in the remark; CSV cannot carry a
// comma or a double quote in any text; neither carries CR, LF or a character that Shift-JIS
// cannot encode. The text names the offending field ("Dnam", "Dnat", "Dnay").
std::optional<std::string> natalRecordProblem(const NatalDataRecord& record, bool csv);

// The NAT record line of a record whose date and time are already universal.
std::string natalRecordLineNAT(const NatalDataRecord& universal);
// The CSV record line of a record whose date and time are already universal.
std::string natalRecordLineCSV(const NatalDataRecord& universal);

// Parses the text part of a NAT record line (everything after the four
// numbers) into place, name, remark and sex. False when the separators are
// missing (the record keeps what was cut before).
bool parseNatalTexts(std::string_view text, NatalDataRecord& record);

// Parses a whole NAT record line (universal time, no conversion). False when
// the line is not a record line.
bool parseNatalRecordLine(std::string_view line, NatalDataRecord& record);

// A damaged record of a file a user can edit: its place is none (a
// longitude outside -180 to 180 or a latitude outside -90 to 90, NaN and
// infinities among them), or one of its numbers cannot be read at all (an
// empty field where the format gives none a meaning, "nan", "inf", "1e400",
// a run of digits too long for a number). A reader leaves such a record out,
// reads the others, never lets it lend a value to another record, and names
// it in one message per file (refusedPlacesMessage):
//
//   std::vector<RefusedPlace> refused;
//   if (std::string why = refusedPlaceReason(lon, lat, lonText, latText); !why.empty())
//       refused.push_back({line, name, std::move(why)});                  // a place off the globe
//   refused.push_back(unreadableRecord(line, name, "緯度", latText));     // a number that cannot be read
//   if (!refused.empty()) platform::ShowMessage(refusedPlacesMessage(path, refused));
struct RefusedPlace {
    int line = 0;             // the line of the file (from 1)
    std::string name;         // the record's name, as far as it could be read
    std::string why;          // which number, as the file writes it, and what is wrong with it
    bool unreadable = false;  // refused for a number that cannot be read, not for its place
};

// Why a place read from a file is none (see RefusedPlace), naming the number
// by its text in the file; empty for a place on the globe.
std::string refusedPlaceReason(double longitude, double latitude, std::string_view longitudeText,
                               std::string_view latitudeText);

// A record refused because its number `field` (the user's word for it:
// "日付", "時刻", "経度", "緯度", ...) cannot be read; `text` is the number
// as the file writes it (empty for an empty or missing field).
RefusedPlace unreadableRecord(int line, std::string name, std::string_view field, std::string_view text);

// The message for the damaged records of the file `path`: the file by its
// full path, then each record by its line and name (its line alone when it
// has none) and why (texts of the file cut short after 32 characters).
// Records refused for their place alone are said to have a damaged place.
std::string refusedPlacesMessage(const std::string& path, const std::vector<RefusedPlace>& refused);

// The damage of a birth-data file is told when the user chooses the file,
// not again each time a window reads the same unchanged file once more (a
// click on it, a change of the view, a command that reads it back). A
// memory of what was told, as the files were then:
//
//   DamageTold told;                // lives as long as the window
//   { TellDamageOnce once(told); ... readers ... }
//
// While a TellDamageOnce lives, the readers of this unit (the selection and
// maintenance dialogs' readers, readHandOverFile) show a damaged file's
// message only when the memory has not yet shown it for the file with the
// same contents; without one, every read shows it.
class DamageTold {
public:
    // True when `message` about a file holding `lines` has not been told
    // yet; from now on it counts as told.
    bool first(const std::string& message, const std::vector<std::string>& lines);

private:
    std::vector<std::pair<std::string, std::uint64_t>> told_;  // message, digest of the lines
};

class TellDamageOnce {
public:
    // The memory of a TellDamageOnce already living (a dialog opened from
    // another tells nothing the first one told), or a memory of its own.
    TellDamageOnce();
    // `memory`, unless a TellDamageOnce is living already.
    explicit TellDamageOnce(DamageTold& memory);
    ~TellDamageOnce();
    TellDamageOnce(const TellDamageOnce&) = delete;
    TellDamageOnce& operator=(const TellDamageOnce&) = delete;

private:
    std::unique_ptr<DamageTold> own_;
    bool outermost_ = false;
};

// Shows refusedPlacesMessage for the damaged records `refused` of the file
// at `path`, whose lines are `lines`, as TellDamageOnce allows; nothing when
// no record was refused.
void tellRefusedRecords(const std::string& path, const std::vector<RefusedPlace>& refused,
                        const std::vector<std::string>& lines);

// Civil time of the zone `ddu` to universal time and back, in place on the
// record's Dymd and Dhms (Gregorian calendar for writing, `calendarFlag` for
// reading).
void natalCivilToUniversal(NatalDataRecord& record, double ddu);
void natalUniversalToCivil(NatalDataRecord& record, double ddu, std::int32_t calendarFlag = 0);

// The programs' reader of the hand-over file (NatDTemp.tmp and the other
// record-line files): up to 1001 NAT record lines, universal time, read into
// `records` in civil time of `ddu`. Returns the number read; -1 when the file
// is missing or cannot be read. A record whose place is none is left out,
// with a message (refusedPlacesMessage).
int readHandOverFile(std::string_view path, NatalDataRecordSet1000& records, double ddu);

// Writes records (civil time of `ddu`) as hand-over lines, atomically.
// Throws runtime::EInOutError or runtime::EConvertError.
void writeHandOverFile(std::string_view path, const NatalDataRecord* records, int count, double ddu);

// The selection dialog's unit.
namespace KEB32tavocommC1 {
// The scalar globals of the selection unit are C data symbols too, so the
// shared library exports them under their own names.
extern "C" {
extern double Jd, yymmdd, hhmmss, YY, MM, DD, HH, MS, SC, DY, DT, DataLon, DataLat;
extern std::int32_t EPT;
extern std::int32_t maxlennam, maxlensiz;
extern std::uint8_t NatalFileViewType;
extern std::int32_t ColumnToSortA, ColumnToSortB;
extern std::int32_t ListBoxMouseX, ListBoxMouseY;
}
extern std::int32_t& maxnatnumber;
// Set when the last read stopped short of the file's contents (the reader's
// limits, a count line larger than the records present, an over-long line, a
// bad CSV line, a record left out for its place): writing the store back
// would lose data.
extern bool natalDataIncomplete;

extern std::string CH, chz;
extern std::string CurrentDir;
extern std::string CurrentDirP;
extern NatCois n;
extern std::array<std::string, 501> LanguageDataStr;

bool NatalDataFileCheck(const std::string& path);
// The readers of both units leave out a record whose place is none
// (RefusedPlace) and show refusedPlacesMessage.
void NatalDataRead(const std::string& path);
void NatalDataReadNAT(const std::string& path);
void NatalDataReadCSV(const std::string& path);
}  // namespace KEB32tavocommC1

// The maintenance dialog's unit.
namespace KEB32tavocommC2 {
extern std::int32_t& maxnatnumber;
extern bool natalDataIncomplete;      // as in the selection unit
extern std::string UseNatalDataDir;   // folder of the listed files, with a delimiter
extern std::string TempNatalDataDir;  // journal folder
// The selection unit's caption table: the two units share one.
extern std::array<std::string, 501>& LanguageDataStr;

bool NatalDataFileCheck(const std::string& folder, const std::string& fileName);
void NatalDataRead(const std::string& folder, const std::string& fileName);
void NatalDataReadNAT(const std::string& path);
void NatalDataReadCSV(const std::string& path);
// Journals the file, then writes BornDataS[0 .. maxnatnumber - 1] to
// UseNatalDataDir + fileName atomically. Returns false, after showing caption
// 117, when the file could not be written or a record cannot be carried by
// the format (the file then keeps its former contents).
bool NatalDataWrite(const std::string& fileName);
}  // namespace KEB32tavocommC2

// Backs a birth-data file up into the maintenance dialog's undo journal the
// first time the dialog changes it. Throws runtime::EInOutError on failure.
void NatalDataTempCeck(const std::string& path);

// The zone offset (days) of the basic settings used for the conversions.
double natalZone();

}  // namespace dialogs
