#pragma once
// The line after the listing: how long the comparison took, and what a search for moves that
// met its limit searched. Portable: no windows.h.

#include <cstdint>
#include <string>
#include <string_view>

namespace mirvo {

// "(12 ms) " with a CR LF; with a note of the moves' search (DescribeMoveSearchStop, ASCII)
// "(12 ms; moved lines were searched for in old lines 1-900 only: too many candidate lines
// to compare) ".
std::wstring TimingLineText(std::int64_t milliseconds, std::string_view moveNote = {});

} // namespace mirvo
