#pragma once
// What the fuzz targets share: a failed property that stops the run, an input cut in two,
// a file's bytes loaded into a line table as the program loads them, texts for messages, and
// strict UTF-8.

#include "text/DecodeText.h"
#include "text/FileBytes.h"
#include "text/Line.h"
#include "text/LineIdMap.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace mirvo::fuzz {

using Bytes = std::span<const std::uint8_t>;

// A property that does not hold: says which and where, then aborts, so that libFuzzer keeps
// the input as a crash artifact.
[[noreturn]] inline void Fail(const char* condition, const std::string& what, const char* file,
                              int line) {
  std::fprintf(stderr, "\n%s:%d: property failed: %s\n  (%s)\n", file, line, what.c_str(),
               condition);
  std::fflush(stderr);
  std::abort();
}

#define MIRVO_CHECK(condition, what)                                                               \
  ((condition) ? void() : ::mirvo::fuzz::Fail(#condition, (what), __FILE__, __LINE__))

// A text for a message: printable ASCII as it is, everything else as \uXXXX; long texts cut.
inline std::string Shown(std::u16string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < 200; ++i) {
    const char16_t c = text[i];
    if (c >= 0x20 && c < 0x7F && c != u'\\' && c != u'"') {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      out += escape;
    }
  }
  out += text.size() > 200 ? "\"..." : "\"";
  return out;
}

// The input as two files: the bytes before the first 0xFF and those after it; without one,
// the two halves.
inline std::pair<Bytes, Bytes> SplitInTwo(Bytes input) {
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] == 0xFF)
      return {input.first(i), input.subspan(i + 1)};
  }
  return {input.first(input.size() / 2), input.subspan(input.size() / 2)};
}

// A file's bytes decoded as the program decodes them: read into a FileContent, then
// DecodeText in place.
struct DecodedText {
  std::u16string text;
  TextForm form;
};

// The bytes as a file's content is held when it has been read.
inline FileContent ContentOf(std::string_view bytes) { return FileContentOf(bytes); }

inline DecodedText Decode(Bytes bytes, TextEncoding encoding) {
  FileContent content = ContentOf({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  DecodedText decoded;
  decoded.form = DecodeText(content, encoding);
  decoded.text = std::u16string(content.units.View());
  return decoded;
}

// The decoded text kept by a line table and split into its lines, their ids from idMap.
// Returns the view of the whole text that the table keeps.
inline std::u16string_view AddText(std::u16string text, LineTable& table, LineIdMap& idMap) {
  const std::u16string_view kept = table.Keep(std::move(text));
  table.AddLinesOf(kept, idMap);
  return kept;
}

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

inline void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-8 of UTF-16 with every surrogate outside a pair written as U+FFFD: what the program's
// UTF-8 outputs promise for text that is not all well-formed.
inline std::string Utf8Replacing(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      AppendUtf8(0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00u), out);
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendUtf8(0xFFFD, out);
    } else {
      AppendUtf8(c, out);
    }
  }
  return out;
}

// The length of the well-formed UTF-8 sequence (RFC 3629: no overlong form, no surrogate,
// nothing above U+10FFFF) at bytes[i], with its value; 0 when none begins there.
inline std::size_t SequenceAt(std::string_view bytes, std::size_t i, char32_t& value) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    value = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, least = 0x80, value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, least = 0x800, value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, least = 0x10000, value = lead & 0x07u;
  } else {
    return 0;
  }
  if (bytes.size() - i < length)
    return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[i + k]);
    if ((next & 0xC0) != 0x80)
      return 0;
    value = (value << 6) | (next & 0x3Fu);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  return length;
}

inline void AppendUtf16(char32_t value, std::u16string& out) {
  if (value < 0x10000) {
    out += static_cast<char16_t>(value);
  } else {
    out += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
  }
}

// Strict UTF-8 as UTF-16; null for anything that is not well-formed throughout.
inline std::optional<std::u16string> DecodeStrictUtf8(std::string_view bytes) {
  std::u16string out;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t value = 0;
    const std::size_t length = SequenceAt(bytes, i, value);
    if (length == 0)
      return std::nullopt;
    AppendUtf16(value, out);
    i += length;
  }
  return out;
}

// A text as two-digit hex bytes, for messages about bytes.
inline std::string Hex(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size() && i < 200; ++i) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(bytes[i]));
    if (i > 0)
      out += ' ';
    out += digits;
  }
  return bytes.size() > 200 ? out + " ..." : out;
}

} // namespace mirvo::fuzz
