#pragma once
// A colour as Win32 keeps it: 0x00BBGGRR.

#include <cstdint>

namespace mirvo {

using Color = std::uint32_t;

} // namespace mirvo
