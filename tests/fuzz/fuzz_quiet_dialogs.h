// For the targets whose readers say what they leave out of a file: a dialog
// service that takes every message as the user's OK, so that a fuzzing
// process needs no window system. Such a message is part of the reader's
// behaviour, not a finding.
#pragma once

#include <optional>
#include <string>

#include "platform/dialogs.h"

namespace keb32::fuzz {

class QuietDialogs final : public platform::DialogService {
public:
    int message(const platform::MessageRequest& /*request*/) override { return platform::mrOk; }
    std::optional<std::string> input(const std::string& /*caption*/, const std::string& /*prompt*/,
                                     const std::string& /*initial*/) override {
        return std::nullopt;
    }
    std::optional<std::string> file(const platform::FileRequest& /*request*/) override { return std::nullopt; }
    std::optional<platform::TColor> colour(platform::TColor /*initial*/) override { return std::nullopt; }
};

// Installs the quiet service for the rest of the process.
inline void quietDialogs() {
    static QuietDialogs service;
    static const bool installed = (platform::setDialogService(&service), true);
    (void)installed;
}

}  // namespace keb32::fuzz
