#pragma once
// How long this process has been running, from the system's record of its start (so the loading
// of the binary and its libraries before main counts too).
namespace engine {

// Milliseconds since the process started; negative where the platform does not tell. On Linux the
// start is kept in clock ticks (10 ms), rounded down, so the answer may be up to a tick too long.
double MsSinceProcessStart();

}  // namespace engine
