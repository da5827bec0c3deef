/*
 * Implements the fake service. Construction installs it as the current EUDC service, and
 * destruction puts back the one it replaced, so nested fakes restore correctly only when they are
 * destroyed in reverse order. Every call except readString is logged in calls before its scripted
 * outcome applies.
 */
#include "fake_eudc.h"

#include <filesystem>
#include <stdexcept>

namespace platform::test {

FakeEudc::FakeEudc(std::string windowsFolder) : folder_(std::move(windowsFolder)), previous_(setEudcService(this)) {}

FakeEudc::~FakeEudc() { setEudcService(previous_); }

bool FakeEudc::copyFile(const std::string& from, const std::string& to) {
    calls.push_back("copy " + from + " -> " + to);
    // A scripted failure skips the copy. Otherwise a real file copy runs, and its error code
    // decides the result.
    if (!copySucceeds) return false;
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

bool FakeEudc::enableEudc(bool on) {
    calls.push_back(on ? "enable 1" : "enable 0");
    return on ? enableOnSucceeds : enableOffSucceeds;
}

void FakeEudc::openKey(const std::string& key) {
    calls.push_back("open " + key);
    key_ = key;
    // Creates an empty value map for the key, so the key shows in registry even before any write.
    registry[key];
}

std::string FakeEudc::readString(const std::string& name) {
    // Reads from the key opened last. An unknown name reads as an empty string, and the read is
    // not logged.
    const auto& values = registry[key_];
    const auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}

void FakeEudc::writeString(const std::string& name, const std::string& value) {
    calls.push_back("write " + name + "=" + value);
    // The write is logged before the throw, so calls also shows refused writes.
    if (failingWrites.count(name)) throw std::runtime_error("access denied");
    registry[key_][name] = value;
}

void FakeEudc::closeKey() { calls.push_back("close"); }

}  // namespace platform::test
