// The basic settings shared by every program: the record, the reader of the
// settings file TavoKEB32.dat and its one writer.
//
// TavoKEB32.dat is a CP932 text file in the program folder, one setting a
// line, each line a four-character key ending in "=" followed directly by
// the value; colours are decimal numbers right-aligned in 12 characters.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/exceptions.h"

namespace astro {

// The basic settings. Text fields hold UTF-8; colours are Windows colour
// values (red in the low byte). ddu, BUNTEN and NATALMEMRint are derived by
// the reader and never written.
struct UtavoBaseSettei {
    std::string SYSTEMDAT;          // system data folder, ends in a delimiter after reading   (SYS=)
    std::string NATALDATA;          // birth-data folder, ends in a delimiter after reading    (NAT=)
    std::string EPHEMERIS;          // full path of the ephemeris file                        (EPH=)
    std::string OUTPUTDAT;          // output folder, ends in a delimiter after reading        (OUT=)
    std::string NATALMEMR;          // "0" start with the last chosen record, "1" the present  (MEM=)
    std::string DTIMEZOME;          // zone offset: sign ("+", "-" or blank), hh, ":", mm      (ZNE=)
    std::string DTIMENAME;          // zone name                                              (ZNN=)
    std::string EQUINOXST;          // equinox and position mode "0" to "4"                    (EQX=)
    std::string LANGUAGES;          // language code, extension of the caption files           (LAG=)
    std::string GCODEPAGE;          // Windows code page number                               (COP=)
    std::int32_t SEXCOLORmt = 0;    // text colour of male records                      (STM=)
    std::int32_t SEXCOLORft = 0;    // text colour of female records                    (STF=)
    std::int32_t SEXCOLORnt = 0;    // text colour of neutral records                   (STN=)
    std::int32_t SEXCOLORct = 0;    // text colour of the record with the focus         (STC=)
    std::int32_t SEXCOLORm = 0;     // background colour of male records                (SXM=)
    std::int32_t SEXCOLORf = 0;     // background colour of female records              (SXF=)
    std::int32_t SEXCOLORn = 0;     // background colour of neutral records             (SXN=)
    std::int32_t SEXCOLORc = 0;     // background colour of the record with the focus   (SXC=)
    double ddu = 0.0;               // zone offset in days, east positive (from ZNE=)
    std::uint8_t BUNTEN = 0;        // position mode 0 to 5 (from EQX=)
    std::uint8_t NATALMEMRint = 0;  // NATALMEMR as a number, low eight bits (from MEM=)

    bool operator==(const UtavoBaseSettei&) const = default;
};

// The greatest position mode (BUNTEN) the reader gives: EQX= 0 to 4 are the
// five of the basic-settings dialog, 5 is kept as it stands (the ephemeris
// reader takes it as mode 1), and any greater value reads as 2. A settings
// file that stores the position mode takes every one of them back.
inline constexpr std::uint8_t kGreatestPositionMode = 5;

// Name of the settings file in the program folder.
inline constexpr const char* kBasicSettingsFile = "TavoKEB32.dat";

// Reads TavoKEB32.dat from the current folder into `settings`.
// Returns 0 when the file was read, 1 when it does not exist or could not be
// read. Fields whose key the file lacks keep their values; when a key occurs
// twice the later line wins. Never shows a message, never throws for bad
// values (a number that is not a number reads as 0).
std::int32_t TAVOsettei(UtavoBaseSettei& settings);

// The factory basic settings of a program in `programFolder` (a folder
// text ending in a delimiter): the folders sysKEB32, nat and out and the
// ephemeris file eph/TavoKEBephemeris.dat below it, the factory colours,
// the true apparent equinox, Japanese time (+09:00, JST), the present moment
// not remembered, Japanese captions (code page 932). These are the settings
// the basic-settings dialog's full reset proposes.
UtavoBaseSettei factoryBasicSettings(const std::string& programFolder);

// What is wrong with the settings file at `path`, without opening a named
// pipe: missing, a folder or no file, not readable, empty, cut (its last
// line without its line end) or damaged (a NUL byte, bytes that are no CP932
// text, a line that is no key line: three letters or digits and "="); None when
// TAVOsettei can read it as the writer leaves it. A file that lacks some
// settings but is otherwise whole is no problem (those fields keep theirs).
runtime::FileProblem basicSettingsProblem(const std::string& path = kBasicSettingsFile);

// Writes `settings` whole and atomically as the settings file at `path`
// (TavoKEB32.dat in the current folder by default), CP932 with CR LF: the
// eighteen keys in the order SYS NAT EPH OUT SXM STM SXF STF SXN STN SXC STC
// EQX ZNE ZNN MEM LAG COP; texts as they stand, colours right-aligned in 12.
// Throws runtime::EInOutError when the file cannot be written, also when a
// text cannot be written in CP932 (code EILSEQ); the old file then stays.
void writeBasicSettings(const UtavoBaseSettei& settings, const std::string& path = kBasicSettingsFile);

namespace KEB32tavocommA1 {
// The settings record of the library unit: read by the birth-data dialogs,
// and the system folder of the leap-second reader comes from it.
inline UtavoBaseSettei tavoBaseSettei;
}  // namespace KEB32tavocommA1

}  // namespace astro
