// The shared dialogs' files: the maintenance dialog's journal index
// (written back too), the birth-data choice and the two history files,
// the geometry files of the selection and maintenance windows, a map's
// calibration ".g2", the language list and the zone table.
#include <cstdint>

#include "fuzz_support.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "shared/dialogs/basicsettings.h"
#include "shared/dialogs/gaiji.h"
#include "shared/dialogs/natalmente.h"
#include "shared/dialogs/natalselect.h"
#include "shared/dialogs/natjournal.h"
#include "shared/dialogs/placemap.h"

namespace {

namespace B1 = dialogs::KEB32tavocommB1;
namespace C1 = dialogs::KEB32tavocommC1;
namespace D2 = dialogs::KEB32tavocommD2;

void journalIndex(const std::string& path) {
    const auto read = [](const std::string& p) { return dialogs::parseJournalIndex(runtime::readFileBytes(p)); };
    keb32::fuzz::roundTrip(read(path), path,
                           [](const std::string& p, const std::vector<dialogs::JournalEntry>& entries) {
                               runtime::writeFileAtomic(p, dialogs::journalIndexBytes(entries));
                           },
                           read);
}

// The history and choice files lie in the program folder.
void inProgramFolder() {
    C1::CurrentDir = keb32::fuzz::folder();
    C1::CurrentDirP = keb32::fuzz::folder();
    astro::KEB32tavocommA1::tavoBaseSettei.NATALDATA = keb32::fuzz::folder();
}

void choiceFile(const std::string&) {
    inProgramFolder();
    dialogs::NatalDataFileChoisRead();
}

void history(const std::string& path) {
    inProgramFolder();
    dialogs::readHistory(path);
    // A choice puts its file at the top of the file history.
    dialogs::NatalDataFileChoisWrite(keb32::fuzz::folder() + "a.nat", 3);
}

void selectionGeometry(const std::string& path) {
    platform::test::ensureApplication();
    static dialogs::TForm94 form(false);
    form.applyGeometry(path);
}

void maintenanceGeometry(const std::string& path) {
    platform::test::ensureApplication();
    static dialogs::TForm95 form;
    form.applyGeometry(path);
}

void mapCalibration(const std::string&) {
    dialogs::KEB32tavocommD1::tavoSetteiD.SYSTEMDAT = keb32::fuzz::folder();
    D2::CurrentDir = keb32::fuzz::startFolder();
    if (D2::ReadPlaces2(0) != 0) return;
    double longitude = 0, latitude = 0;
    for (const double x : {0.0, 322.0, 645.0})
        dialogs::mapPixelToPlace(x, 200, D2::mapPX, D2::mapPY, D2::mapOX, D2::mapOY, longitude, latitude);
}

void languageList(const std::string&) {
    astro::UtavoBaseSettei settings;
    settings.SYSTEMDAT = keb32::fuzz::folder();
    B1::LanguageRead(settings);
}

void zoneTable(const std::string&) {
    B1::Use92BaseSettei.SYSTEMDAT = keb32::fuzz::folder();
    B1::Use92BaseSettei.LANGUAGES = "jpn";
    B1::timezoneDataRead();
}

const keb32::fuzz::Reader readers[] = {
    {dialogs::journalIndexName, journalIndex},            // 0
    {dialogs::choiceFileName, choiceFile},                // 1
    {dialogs::fileHistoryName, history},                  // 2
    {dialogs::recordHistoryName, history},                // 3
    {"KEB32nataldataopperation1.ikt", selectionGeometry},  // 4
    {"KEB32nataldataopperation2.ikt", maintenanceGeometry},  // 5
    {"g/KTSM000.g2", mapCalibration},                     // 6
    {"language.dat", languageList},                       // 7
    {"langu/KEB32timezone.jpn", zoneTable},               // 8
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return keb32::fuzz::runReader(readers, data, size);
}
