#pragma once
// The text conversions of the program: UTF-16, the text of the comparison, to and from UTF-8
// (files, the console) and wide text (the wchar_t strings the Windows API takes). Portable:
// no windows.h.
//
// On Windows wchar_t is a UTF-16 code unit and the wide conversions copy unit for unit. Where
// wchar_t is 32 bits wide (UTF-32), a surrogate pair becomes one character and back; a lone
// surrogate is kept as its code unit either way, so that any UTF-16 text comes back as it
// went.

#include "text/CodeUnits.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace mirvo {

// Decodes well-formed UTF-8 (RFC 3629) into out, which has room for size units; a byte that
// is not part of a well-formed sequence (a stray continuation byte, a cut-off or too long
// sequence, an overlong form, an encoded surrogate, a value above U+10FFFF) becomes U+DC00
// plus its value (IsKeptByte), and decoding goes on. Returns the number of units. Decoding
// in place: out may be the start of a buffer of size units whose last size bytes are bytes
// (a sequence is read whole before its units are written, and never gives more units than
// it has bytes).
std::size_t DecodeUtf8KeepingBytesInto(const char* bytes, std::size_t size, char16_t* out);
// The same as a string.
std::u16string DecodeUtf8KeepingBytes(std::string_view bytes);
// Decodes for a reader: as DecodeUtf8KeepingBytes, but a byte that is not part of
// well-formed UTF-8 becomes U+FFFD, the replacement character, so that it shows; the text
// goes on after it.
std::u16string DecodeUtf8Replacing(std::string_view bytes);
// True when text is well-formed UTF-8 throughout.
bool IsWellFormedUtf8(std::string_view text);

// A POSIX file name (any bytes) as UTF-16 and back, without loss: UTF-8 decodes as usual,
// and a byte that is not part of well-formed UTF-8 becomes U+DC00 plus its value (U+DC80 to
// U+DCFF), which NativePathOf turns back into the byte.
std::u16string PathFromNative(std::string_view name);
std::string NativePathOf(std::u16string_view path);

// Encodes UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// The same, appended to out.
void AppendAsUtf8(std::u16string_view text, std::string& out);

inline std::u16string ToU16(std::wstring_view text) {
  if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
    return std::u16string(text.begin(), text.end());
  } else {
    std::u16string out;
    out.reserve(text.size());
    for (const wchar_t character : text) {
      const auto code = static_cast<char32_t>(character);
      if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code)); // a lone surrogate stays as it is
      } else if (code <= 0x10FFFF) {
        const char32_t offset = code - 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
      } else {
        out.push_back(u'\uFFFD'); // beyond Unicode: UTF-16 cannot hold it
      }
    }
    return out;
  }
}

inline std::wstring ToWide(std::u16string_view text) {
  if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
    return std::wstring(text.begin(), text.end());
  } else {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char32_t unit = text[i];
      if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        const char32_t low = text[i + 1];
        out.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
        ++i;
      } else {
        out.push_back(static_cast<wchar_t>(unit)); // a lone surrogate stays as it is
      }
    }
    return out;
  }
}

} // namespace mirvo
