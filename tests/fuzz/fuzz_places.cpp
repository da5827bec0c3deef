// Place lists: every line through the place-line reader, and each place's
// coordinate texts through the coordinate reader.
#include <cstdint>
#include <string_view>

#include "runtime/textfile.h"
#include "shared/dialogs/places.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : runtime::splitLines(bytes)) {
        dialogs::parsePlaceLine(line);
        double value = 0;
        dialogs::KEB32tavocommD1::chachstr60(line, value);
    }
    return 0;
}
