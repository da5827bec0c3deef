// A stand-in for the user-defined character service: a "Windows folder" of
// the test's choosing, a registry in memory, and switch, copy and write
// results set by the test. Installs itself while it lives and records what
// the code under test did.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/eudc.h"

namespace platform::test {

class FakeEudc final : public EudcService {
public:
    explicit FakeEudc(std::string windowsFolder);
    ~FakeEudc() override;
    FakeEudc(const FakeEudc&) = delete;
    FakeEudc& operator=(const FakeEudc&) = delete;

    // Behaviour.
    bool copySucceeds = true;
    bool enableOffSucceeds = true;
    bool enableOnSucceeds = true;
    std::optional<int> version = 10;
    std::set<std::string> failingWrites;  // value names whose write throws

    // Registry: key -> value name -> data.
    std::map<std::string, std::map<std::string, std::string>> registry;
    // What happened, in order: "copy <from> -> <to>", "enable 0", "enable 1",
    // "open <key>", "write <name>=<value>", "close".
    std::vector<std::string> calls;

    std::string windowsFolder() override { return folder_; }
    bool copyFile(const std::string& from, const std::string& to) override;
    bool enableEudc(bool on) override;
    std::optional<int> majorVersion() override { return version; }
    void openKey(const std::string& key) override;
    std::string readString(const std::string& name) override;
    void writeString(const std::string& name, const std::string& value) override;
    void closeKey() override;

private:
    std::string folder_;
    std::string key_;
    EudcService* previous_;
};

}  // namespace platform::test
