#pragma once
// Decimal numbers at the start of a text, read the way the C run-time reads them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace mirvo {

// The C library's _wtoi: leading white space skipped, an optional sign, then decimal digits
// up to the first other character; 0 when there are none. Values beyond the 32-bit range
// give its nearest end, as the Microsoft run-time's _wtoi does.
std::int32_t ParseLeadingInteger(std::u16string_view text);

// One decimal integer as a formatted stream reads it from text, starting at position:
// white space skipped, an optional sign, at least one digit. On success position moves past
// the last digit. Null when no digit follows or the value does not fit in 32 bits; position
// is then wherever the read stopped, like a stream's after a failed extraction.
std::optional<std::int32_t> ReadStreamInteger(std::u16string_view text, std::size_t& position);

} // namespace mirvo
