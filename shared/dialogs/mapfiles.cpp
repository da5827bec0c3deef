#include "mapfiles.h"

#include <memory>

#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/textfile.h"

namespace dialogs {

std::string mapFileStem(const std::string& systemFolder, std::int32_t n) {
    return systemFolder + "g\\KTSM" + runtime::FormatFloat("000", n);
}

std::optional<MapCalibration> readMapCalibration(const std::string& stem) {
    std::unique_ptr<runtime::TextFileReader> file;
    try {
        file = std::make_unique<runtime::TextFileReader>(stem + ".g2");
    } catch (const runtime::EInOutError&) {
        return std::nullopt;
    }
    MapCalibration c;
    c.x0 = file->readReal();
    c.y0 = file->readReal();
    c.xScale = file->readReal();
    c.yScale = file->readReal();
    return c;
}

}  // namespace dialogs
