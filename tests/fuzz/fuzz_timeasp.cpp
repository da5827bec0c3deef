// The timing-table program's files: its settings file KEB32TimeAspect.ikt
// (written back too), its place file NatPTemp.tmp (with the hand-over file
// beside it, written back) and the option file with the precision switch's
// access code.
#include <cstdint>
#include <memory>
#include <utility>

#include "fuzz_quiet_dialogs.h"
#include "fuzz_support.h"
#include "timeasp/form1.h"
#include "timeasp/form1_file.h"
#include "timeasp/form1_persons.h"

namespace {

using Settings = std::pair<timeasp::TimeAspectSettings, timeasp::SettingsFileFields>;

std::unique_ptr<Settings> readSettings(const std::string& path) {
    auto read = std::make_unique<Settings>();
    const timeasp::SettingsFileRead r = timeasp::readSettingsFile(path, read->first, read->second);
    if (r.missing || r.damaged()) return nullptr;
    return read;
}

void settingsFile(const std::string& path) {
    const std::unique_ptr<Settings> read = readSettings(path);
    if (!read) return;
    keb32::fuzz::roundTrip(
        *read, path, [](const std::string& p, const Settings& s) { timeasp::writeSettingsFile(p, s.first, s.second); },
        [](const std::string& p) {
            std::unique_ptr<Settings> back = readSettings(p);
            if (!back) ::abort();  // the writer made a file its reader refuses
            return *back;
        });
}

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

void placeFile(const std::string& path) {
    const timeasp::PresentMoment now{20240320, 120000};
    auto s = std::make_unique<timeasp::TimeAspectSettings>();
    timeasp::BirthTempRead(*s, folderOf(path), now);
    keb32::fuzz::roundTrip(
        s->TransitPlace, path,
        [&](const std::string& p, const timeasp::NatalDataRecord& place) {
            s->TransitPlace = place;
            timeasp::PlaceTempWrite(*s, folderOf(p));
        },
        [&](const std::string& p) {
            timeasp::BirthTempRead(*s, folderOf(p), now);
            return s->TransitPlace;
        });
}

void optionFile(const std::string& path) { timeasp::precisionAccessCode(folderOf(path)); }

const keb32::fuzz::Reader readers[] = {
    {timeasp::kSettingsFileName, settingsFile},  // 0
    {timeasp::kPlaceFileName, placeFile},        // 1
    {timeasp::kOptionFileName, optionFile},      // 2
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    keb32::fuzz::quietDialogs();  // the readers say what they leave out
    return keb32::fuzz::runReader(readers, data, size);
}
