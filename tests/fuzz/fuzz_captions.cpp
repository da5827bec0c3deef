// Caption files (number in the first three characters, text from byte 41).
#include <cstdint>

#include "fuzz_support.h"
#include "runtime/exceptions.h"
#include "shared/astro/captions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = keb32::fuzz::writeInput("c.jpn", data, size);
    static astro::CaptionTable table;
    try {
        astro::LanguageDataRead(path, table);
    } catch (const runtime::EInOutError&) {
    }
    return 0;
}
