// The main chart program's shortcut file.
#include <cstdint>

#include "chart3/settings/shortcuts.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once per process on folder(), where writeInput puts each run's file; the reader is
    // given only the bare file name.
    static chart3::test::StandInMainWindow main{keb32::fuzz::folder()};
    keb32::fuzz::writeInput("KEB32horoZKshortcut.ikt", data, size);
    chart3::ShortcutDataRead("KEB32horoZKshortcut.ikt");
    return 0;
}
