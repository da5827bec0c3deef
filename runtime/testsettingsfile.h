// Test helper of the settings files the programs write and read again: every
// state a program can reach, written by its own writer, is read back by its
// own reader as it was written, and the reader finds nothing to tell the
// user.
//
//   std::vector<runtime::testing::ReachableState<Stored>> states = {
//       {"the first choice of every list", first}, {"the last", last}, ...};
//   runtime::testing::expectEachReadBackAsWritten(
//       states, [&](const Stored& s) { write(path, s); },
//       [&] {
//           Stored back;
//           const runtime::SettingsFileRead read = readInto(path, back);
//           return runtime::testing::ReadBack<Stored>{back, runtime::testing::toldOf(path, read)};
//       });
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/damagedfile.h"

namespace runtime::testing {

// A state of a program's settings that its windows (or the files it reads
// at start) can bring about, named for a failure message.
template <class State>
struct ReachableState {
    std::string name;
    State state;
};

// What a read gave: the state and what the program tells the user about
// the file (empty: nothing).
template <class State>
struct ReadBack {
    State state;
    std::string told;
};

// What a program says of the file at `path` after a read that found `read`;
// empty for a sound or missing file.
inline std::string toldOf(const std::string& path, const SettingsFileRead& read) {
    if (read.missing) return "no file at " + path;  // the writer wrote nothing
    return read.damaged() ? damagedFileMessage(path, read) : std::string();
}

// For each state: `write(state)` writes it with the program's writer,
// `read()` reads the file back (a ReadBack); nothing is told and the state
// read is the state written.
template <class State, class Write, class Read>
void expectEachReadBackAsWritten(const std::vector<ReachableState<State>>& states, Write write, Read read) {
    for (const ReachableState<State>& s : states) {
        SCOPED_TRACE(s.name);
        write(s.state);
        const ReadBack<State> back = read();
        EXPECT_EQ(back.told, "");
        EXPECT_TRUE(back.state == s.state) << "the state read back differs from the state written";
    }
}

}  // namespace runtime::testing
