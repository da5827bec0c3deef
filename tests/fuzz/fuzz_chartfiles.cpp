// The main chart program's files: tab files (".hD", the older ".h3" and
// the start-up file, each written back too), the lines of a timing table,
// the degree texts sabian.jpn and the option file KEB32horoZKoption.ikt.
#include <cstdint>
#include <optional>

#include "chart3/settings/form701.h"
#include "chart3/render/sabian.h"
#include "chart3/window/tabfiles.h"
#include "chart3/window/timingtable.h"
#include "fuzz_support.h"

namespace {

constexpr double kZone = 0.375;

void tabFile(const std::string& path, bool startup) {
    chart3::TabFileReading how;
    how.layout = chart3::tabFileLayoutOf(path);
    how.startupFile = startup;
    how.zone = kZone;
    const auto read = [&](const std::string& p) {
        return chart3::readTabFileLines(runtime::readTextLines(p), how);
    };
    const std::optional<chart3::TabFileContents> file = read(path);
    if (!file) return;
    const auto write = [&](const std::string& p, const std::optional<chart3::TabFileContents>& f) {
        if (!f) ::abort();  // the writer made a file its reader refuses
        runtime::writeTextLines(p, chart3::tabFileLines(kZone, f->tabs, f->view, startup ? chart3::TabFileLayout::Dual
                                                                                         : how.layout));
    };
    keb32::fuzz::roundTrip(file, path, write, read);
}

void dualTabFile(const std::string& path) { tabFile(path, false); }
void singleTabFile(const std::string& path) { tabFile(path, false); }
void startupTabFile(const std::string& path) { tabFile(path, true); }

void timingTable(const std::string& path) {
    const std::vector<std::string> lines = runtime::readSjisLines(path);
    if (lines.empty()) return;
    const double zone = chart3::TimingTableZone(lines[0]);
    chart3::IsRectificationTable(lines[0]);
    dialogs::NatalDataRecord ring;
    for (const std::string& line : lines) {
        if (chart3::IsBlankTimingLine(line)) continue;
        chart3::IsMarkedTimingLine(line);
        chart3::ApplyTimingLine(chart3::ReadTimingLine(line), zone, kZone, ring);
    }
}

void sabianTexts(const std::string& path) {
    astro::UtavoBaseSettei settings;
    settings.SYSTEMDAT = path.substr(0, path.rfind('/') + 1);
    settings.LANGUAGES = "jpn";
    try {
        chart3::SabianTextRead(settings);
    } catch (const runtime::EInOutError&) {
    }
    for (const int degree : {0, 1, 180, 359}) chart3::sabianRecord(settings, degree);
}

void optionFile(const std::string& path) { chart3::optionAccessCode(path); }

const keb32::fuzz::Reader readers[] = {
    {"tabs.hD", dualTabFile},                  // 0
    {"tabs.h3", singleTabFile},                // 1
    {chart3::kStartupTabFile, startupTabFile},  // 2
    {"timeasp.asp", timingTable},              // 3
    {"sabian.jpn", sabianTexts},               // 4
    {chart3::kOptionFile, optionFile},          // 5
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return keb32::fuzz::runReader(readers, data, size);
}
