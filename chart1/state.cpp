#include "state.h"

namespace KEB32horon001 {

const std::string& commonCaption(int number) {
    static const std::string none;
    if (number < 0 || static_cast<std::size_t>(number) >= CommonCaptions.size()) return none;
    return CommonCaptions[static_cast<std::size_t>(number)];
}

}  // namespace KEB32horon001
