#pragma once
// The time in a unified diff's header lines, as GNU diff writes it.

#include <chrono>
#include <string>

namespace mirvo {

// "2026-12-26 10:38:16.123456789 +0100": the local date and time to the nanosecond, and how
// far local time is ahead of UTC. utcOffset is that distance.
std::string FormatPatchTime(std::chrono::system_clock::time_point time,
                            std::chrono::minutes utcOffset);

// The time a unified diff gives a file: when it was last modified, in local time; the time
// now for the standard input (StandardInputPath) and for a file without one (an absent file
// read as empty).
std::string PatchTimeOf(const std::u16string& path);

} // namespace mirvo
