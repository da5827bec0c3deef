// Processes of this machine, as the writers that leave files behind tell a
// living owner from a dead one.
#pragma once

#include <string>

namespace runtime {

// The start time of process `pid` (clock ticks after boot, as the kernel
// gives it in /proc), "" when there is no such process. A process id and
// its start time name one process for good: a reused id has a later start.
std::string processStartTime(long pid);

}  // namespace runtime
