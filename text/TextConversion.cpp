/*
 * Converts between UTF-8 bytes and UTF-16 units, keeping no state between calls. Decoding and the
 * validity check both rest on WellFormedSequenceAt, so they agree on which bytes are malformed.
 * Decoding keeps such a byte as a lone low surrogate, which DecodeUtf8Replacing then overwrites
 * for display and NativePathOf turns back into the byte. Encoding runs through AppendAsUtf8, which
 * would lose these units, so NativePathOf passes it only the stretches between them.
 */
#include "text/TextConversion.h"

#include <cstdint>
#include <cstring>

namespace mirvo {
namespace {

// value must not be a surrogate or above 0x10FFFF, as neither is checked here; AppendAsUtf8 sees
// to both. U+20AC takes the third branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t value) {
  if (value < 0x80) {
    out.push_back(static_cast<char>(value));
  } else if (value < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (value >> 6)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else if (value < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (value >> 12)));
    out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (value >> 18)));
    out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  }
}

// The length of the well-formed UTF-8 sequence (RFC 3629) at bytes[i], with its value; 0
// when none begins there.
std::size_t WellFormedSequenceAt(const unsigned char* bytes, std::size_t size, std::size_t i,
                                 char32_t& value) {
  const unsigned char lead = bytes[i];
  if (lead < 0x80) {
    value = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t least = 0; // the smallest value of that length: below it the form is overlong
  // C0 and C1 could begin only overlong forms, and F5 and up only values above 0x10FFFF, so these
  // leads fall through to the 0 below.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    least = 0x80;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    least = 0x800;
    value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    least = 0x10000;
    value = lead & 0x07u;
  } else {
    return 0;
  }
  if (size - i < length)
    return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = bytes[i + k];
    if ((next & 0xC0) != 0x80)
      return 0;
    value = (value << 6) | (next & 0x3Fu);
  }
  // The lead alone does not rule these out: E0 80 80 decodes to 0, below 0x800, and ED A0 80 to
  // 0xD800.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  return length;
}

} // namespace

bool IsWellFormedUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    char32_t value = 0;
    const std::size_t length = WellFormedSequenceAt(bytes, text.size(), i, value);
    if (length == 0)
      return false;
    i += length;
  }
  return true;
}

std::size_t DecodeUtf8KeepingBytesInto(const char* text, std::size_t size, char16_t* out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t written = 0;
  for (std::size_t i = 0; i < size;) {
    if (bytes[i] < 0x80) {
      out[written++] = bytes[i++];
      continue;
    }
    char32_t value = 0;
    const std::size_t length = WellFormedSequenceAt(bytes, size, i, value);
    if (length == 0) {
      // Only one byte is used up, so the rest of a broken sequence is examined afresh: E2 82 41
      // gives DCE2 DC82 0041.
      out[written++] =
          static_cast<char16_t>(0xDC00 + bytes[i++]); // decoding goes on with the next byte
    } else if (value < 0x10000) {
      i += length;
      out[written++] = static_cast<char16_t>(value);
    } else {
      i += length;
      value -= 0x10000;
      out[written++] = static_cast<char16_t>(0xD800 + (value >> 10));
      out[written++] = static_cast<char16_t>(0xDC00 + (value & 0x3FF));
    }
  }
  return written;
}

std::u16string DecodeUtf8KeepingBytes(std::string_view bytes) {
  // One unit per byte is the most decoding can give, so the buffer is sized for that and then cut
  // to what was written.
  std::u16string text(bytes.size(), u'\0');
  text.resize(DecodeUtf8KeepingBytesInto(bytes.data(), bytes.size(), text.data()));
  return text;
}

std::u16string DecodeUtf8Replacing(std::string_view bytes) {
  std::u16string text = DecodeUtf8KeepingBytes(bytes);
  // A kept byte is a lone low surrogate. The low half of a pair may have the same value
  // (U+10080 is D800 DC80): it stays.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsKeptByte(text[i]) && IsLoneSurrogateAt(text, i))
      text[i] = u'\uFFFD';
  }
  return text;
}

std::u16string PathFromNative(std::string_view name) { return DecodeUtf8KeepingBytes(name); }

std::string NativePathOf(std::u16string_view path) {
  std::string name;
  std::size_t start = 0;
  // The extra step at path.size() flushes the stretch after the last kept byte. With 0061 DCFF
  // 0062 the name becomes 61 FF 62.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    const bool kept = i < path.size() && IsKeptByte(path[i]) && IsLoneSurrogateAt(path, i);
    if (i < path.size() && !kept)
      continue;
    AppendAsUtf8(path.substr(start, i - start), name);
    if (kept)
      name += static_cast<char>(path[i] - 0xDC00);
    start = i + 1;
  }
  return name;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendAsUtf8(text, out);
  return out;
}

void AppendAsUtf8(std::u16string_view text, std::string& out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] < 0x80) {
      // A stretch of ASCII, one byte per unit, at once; its end looked for four units a step
      // (a unit of 0x80 or more has a bit of 0xFF80 set).
      std::size_t end = i + 1;
      for (; end + 4 <= text.size(); end += 4) {
        std::uint64_t four;
        // memcpy because the position need not be aligned for a 64-bit read; the mask is the same
        // for each unit, so byte order does not matter.
        std::memcpy(&four, text.data() + end, sizeof four);
        if ((four & 0xFF80FF80FF80FF80u) != 0)
          break;
      }
      while (end < text.size() && text[end] < 0x80)
        ++end;
      const std::size_t start = out.size();
      out.resize(start + (end - i));
      char* bytes = out.data() + start;
      for (std::size_t k = i; k < end; ++k)
        *bytes++ = static_cast<char>(text[k]);
      // The loop's ++i then lands on end, the first unit not copied.
      i = end - 1;
      continue;
    }
    char32_t unit = text[i];
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (IsSurrogate(text[i])) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, unit);
    }
  }
}

} // namespace mirvo
