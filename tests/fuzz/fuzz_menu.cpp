// The program menu's file TavoKEB32MENU.dat.
#include <cstdint>

#include "fuzz_support.h"
#include "menu/menuwindow.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    keb32::fuzz::writeInput(KEB32tavoktw::menuFileName, data, size);
    // The returned path goes unused: folder() is current while MenuDataRead runs, and the start
    // folder returns when the target ends.
    keb32::fuzz::InFolder here;
    static KEB32tavoktw::MenuTable menu;
    KEB32tavoktw::MenuDataRead(menu);
    return 0;
}
