/*
 * Reads a 32-bit number from the start of a text under two policies over one scanner. ScanInteger
 * walks the text once and reports sign, digits and overflow, and the two public readers differ in
 * what they make of that. ParseLeadingInteger always gives a number, while ReadStreamInteger can
 * give none and hands back the position for the next read.
 */
#include "settings/LeadingInteger.h"

#include <limits>

namespace mirvo {
namespace {

// The white space of the "C" locale, which both readers skip.
bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

struct Scan {
  bool negative = false;
  bool anyDigit = false;
  bool overflow = false;
  std::int64_t magnitude = 0; // saturates just beyond the 32-bit range
};

// Scans white space, a sign and digits from position, moving position past them.
Scan ScanInteger(std::u16string_view text, std::size_t& position) {
  // 2147483648, one more than the largest positive value, because a negative number may reach it:
  // "-2147483648" fits, "2147483648" does not.
  constexpr std::int64_t Limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  Scan scan;
  while (position < text.size() && IsSpace(text[position]))
    ++position;
  if (position < text.size() && (text[position] == u'+' || text[position] == u'-')) {
    scan.negative = text[position] == u'-';
    ++position;
  }
  for (; position < text.size() && IsDigit(text[position]); ++position) {
    scan.anyDigit = true;
    // Past the limit the value is left alone, so it cannot overflow 64 bits, while the loop still
    // moves position over the remaining digits.
    if (!scan.overflow) {
      scan.magnitude = scan.magnitude * 10 + (text[position] - u'0');
      if (scan.magnitude > Limit)
        scan.overflow = true;
    }
  }
  if (!scan.negative && scan.magnitude == Limit)
    scan.overflow = true;
  return scan;
}

} // namespace

std::int32_t ParseLeadingInteger(std::u16string_view text) {
  std::size_t position = 0;
  Scan scan = ScanInteger(text, position);
  if (scan.overflow)
    return scan.negative ? std::numeric_limits<std::int32_t>::min()
                         : std::numeric_limits<std::int32_t>::max();
  // Without digits the magnitude is still 0, so "" and "-" give 0; "12pt" gives 12.
  return static_cast<std::int32_t>(scan.negative ? -scan.magnitude : scan.magnitude);
}

std::optional<std::int32_t> ReadStreamInteger(std::u16string_view text, std::size_t& position) {
  Scan scan = ScanInteger(text, position);
  if (!scan.anyDigit || scan.overflow)
    return std::nullopt;
  return static_cast<std::int32_t>(scan.negative ? -scan.magnitude : scan.magnitude);
}

} // namespace mirvo
