#pragma once
// What single UTF-16 code units of the comparison's text are. Portable: no windows.h.

#include <cstddef>
#include <string_view>

namespace mirvo {

constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }
constexpr bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xE000; }

// True for a character that stands for a byte that was not well-formed UTF-8: decoding keeps
// such a byte as U+DC00 plus its value (U+DC80 to U+DCFF), a lone low surrogate.
constexpr bool IsKeptByte(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

// True when text[i] is a surrogate outside a pair: a high one not followed by a low one, or a
// low one not preceded by a high one.
constexpr bool IsLoneSurrogateAt(std::u16string_view text, std::size_t i) {
  const char16_t unit = text[i];
  if (IsHighSurrogate(unit))
    return !(i + 1 < text.size() && IsLowSurrogate(text[i + 1]));
  if (IsLowSurrogate(unit))
    return !(i > 0 && IsHighSurrogate(text[i - 1]));
  return false;
}

} // namespace mirvo
