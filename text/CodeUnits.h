#pragma once
// What single UTF-16 code units of the comparison's text are. Portable: no windows.h.

#include <cstddef>
#include <string_view>

namespace mirvo {

constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }
constexpr bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xE000; }

// What decoding keeps for what is not a character: a byte that was not well-formed UTF-8, a
// surrogate outside a pair in a UTF-16 file, and a UTF-16 file's odd last byte. Each is kept as
// one or two low surrogates that no high surrogate precedes, which no well-formed text holds,
// and the first unit says which it is, so that no two different files give equal texts:
// - a byte that was not well-formed UTF-8: U+DC00 plus its value (U+DC80 to U+DCFF);
// - a lone high surrogate U+D800 + n: LoneHighSurrogateMark, then U+DC00 + n;
// - a lone low surrogate U+DC00 + n: LoneLowSurrogateMark, then U+DC00 + n (itself);
// - an odd last byte b of a UTF-16 file: HalfUnitMark, then U+DC00 + b.
// Every unit of them is a lone surrogate, which the window and the formats show as U+FFFD.
inline constexpr char16_t LoneHighSurrogateMark = 0xDC01;
inline constexpr char16_t LoneLowSurrogateMark = 0xDC02;
inline constexpr char16_t HalfUnitMark = 0xDC03;

// True for a character that stands for a byte that was not well-formed UTF-8 (above).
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
