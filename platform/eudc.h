// The user-defined character service: what the glyph-font set-up asks of
// the system. On Windows these were the Windows folder, a file copy, the
// switch of user-defined characters, the Windows version and the registry
// under the current user. Here:
//  - the "Windows folder" is the user's font folder ($XDG_DATA_HOME/fonts,
//    normally ~/.local/share/fonts), so the installed copy of the glyph font
//    is also seen by other programs through fontconfig;
//  - the "registry" is a settings file of the user ($XDG_CONFIG_HOME/KEB32/
//    eudc.conf) holding the same keys and values;
//  - switching the characters on registers the installed font with the
//    application and puts its family first in every UI font; switching off
//    takes it away again;
//  - the version is that of a current system (10), so every face is linked.
// Tests install a fake with setEudcService (testsupport/fake_eudc.h).
#pragma once

#include <optional>
#include <string>

namespace platform {

class EudcService {
public:
    virtual ~EudcService() = default;
    // The folder the font is installed in, without trailing delimiter.
    virtual std::string windowsFolder() = 0;
    // Copies a file, replacing the target; false on failure.
    virtual bool copyFile(const std::string& from, const std::string& to) = 0;
    // Switches the user-defined characters on or off; false on failure.
    virtual bool enableEudc(bool on) = 0;
    // Major version of the system, nothing when it cannot be read.
    virtual std::optional<int> majorVersion() = 0;
    // The registry key under the current user, created when missing.
    virtual void openKey(const std::string& key) = 0;
    // A string value of the open key; "" when missing.
    virtual std::string readString(const std::string& name) = 0;
    // Writes a string value of the open key; throws std::runtime_error on failure.
    virtual void writeString(const std::string& name, const std::string& value) = 0;
    virtual void closeKey() = 0;
};

// The service in use: the system one unless a test installed another.
EudcService& eudc();
EudcService* setEudcService(EudcService* service);

}  // namespace platform
