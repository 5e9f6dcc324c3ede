#include "text/DecodeText.h"

#include "text/TextConversion.h"
#include "text/TextMode.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace mirvo {
namespace {

constexpr std::string_view Utf8Signature = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeSignature = "\xFF\xFE";
constexpr std::string_view Utf16BeSignature = "\xFE\xFF";

// The second unit of what is kept for a lone surrogate or a half unit (CodeUnits.h).
char16_t KeptValue(unsigned value) { return static_cast<char16_t>(0xDC00 + (value & 0x3FF)); }

// In every decoder below a character's units are written only after the bytes they overwrite
// have been read: no character gives more units than it has bytes, except the odd last byte
// of UTF-16, whose two units end a unit before it.

// The high bit of every byte of eight, read as one word, that is a line feed; no other bit.
std::uint64_t LineFeedBytes(std::uint64_t eight) {
  constexpr std::uint64_t Lows = 0x7F7F7F7F7F7F7F7Fu, Highs = 0x8080808080808080u;
  const std::uint64_t v = eight ^ 0x0A0A0A0A0A0A0A0Au;
  return ~(((v & Lows) + Lows) | v) & Highs;
}

// Appends the index of every line feed of size bytes to lineFeeds, in order.
void FindLineFeedBytes(const char* bytes, std::size_t size, std::vector<std::uint32_t>& lineFeeds) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Sixteen bytes a step, as two words, the first byte in the low bits: in a word's marks
    // the lowest bit set is its first line feed.
    for (; i + 16 <= size; i += 16) {
      std::uint64_t words[2];
      std::memcpy(words, bytes + i, sizeof words);
      std::uint64_t first = LineFeedBytes(words[0]), second = LineFeedBytes(words[1]);
      if ((first | second) == 0)
        continue;
      for (; first != 0; first &= first - 1)
        lineFeeds.push_back(static_cast<std::uint32_t>(i + std::countr_zero(first) / 8));
      for (; second != 0; second &= second - 1)
        lineFeeds.push_back(static_cast<std::uint32_t>(i + 8 + std::countr_zero(second) / 8));
    }
  }
  for (; i < size; ++i)
    if (bytes[i] == '\n')
      lineFeeds.push_back(static_cast<std::uint32_t>(i));
}

// One character per byte (ISO 8859-1); returns the number of units.
std::size_t DecodeLatin1(const char* bytes, std::size_t size, char16_t* out) {
  // Sixteen bytes are read before their sixteen units are written, through buffers of their
  // own, so that the widening is one vector step where the machine has them.
  std::size_t i = 0;
  for (; i + 16 <= size; i += 16) {
    unsigned char sixteen[16];
    char16_t units[16];
    std::memcpy(sixteen, bytes + i, sizeof sixteen);
    for (std::size_t k = 0; k < 16; ++k)
      units[k] = sixteen[k];
    std::memcpy(out + i, units, sizeof units);
  }
  for (; i < size; ++i)
    out[i] = static_cast<unsigned char>(bytes[i]);
  return size;
}

// UTF-16 units, CR LF read as LF, a surrogate outside a pair and an odd last byte kept as
// CodeUnits.h says; returns the number of units.
std::size_t DecodeUtf16(const char* text, std::size_t size, bool bigEndian, char16_t* out,
                        CrLfLineEnds& crLf) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  auto unitAt = [&](std::size_t i) {
    return static_cast<char16_t>(bigEndian ? (bytes[i] << 8) | bytes[i + 1]
                                           : bytes[i] | (bytes[i + 1] << 8));
  };
  std::size_t written = 0;
  std::size_t lineFeeds = 0;
  bool lowHalfNext = false; // the unit written last is the high half of a pair
  std::size_t i = 0;
  for (; i + 2 <= size; i += 2) {
    const char16_t unit = unitAt(i);
    if (lowHalfNext) {
      out[written++] = unit;
      lowHalfNext = false;
    } else if (unit == u'\n' && written > 0 && out[written - 1] == u'\r') {
      out[written - 1] = u'\n';
      crLf.Add(lineFeeds++);
    } else if (IsHighSurrogate(unit) && i + 4 <= size && IsLowSurrogate(unitAt(i + 2))) {
      out[written++] = unit;
      lowHalfNext = true;
    } else if (IsSurrogate(unit)) { // two units for two bytes
      out[written++] = IsHighSurrogate(unit) ? LoneHighSurrogateMark : LoneLowSurrogateMark;
      out[written++] = KeptValue(unit);
    } else {
      lineFeeds += unit == u'\n' ? 1 : 0;
      out[written++] = unit;
    }
  }
  if (i < size) { // half a unit at the end
    const unsigned char last = bytes[i];
    out[written++] = HalfUnitMark;
    out[written++] = KeptValue(last);
  }
  return written;
}

} // namespace

TextForm DecodeText(FileContent& content, TextEncoding encoding, LineFeedPlaces* lineFeeds) {
  char* bytes = content.Bytes();
  const std::string_view raw(bytes, content.byteCount);
  CodeUnitBuffer& text = content.units;
  TextForm form;
  std::size_t units = 0;
  if (raw.starts_with(Utf16LeSignature) || raw.starts_with(Utf16BeSignature)) {
    const bool bigEndian = raw.starts_with(Utf16BeSignature);
    form.signature = bigEndian ? TextSignature::Utf16BigEndian : TextSignature::Utf16LittleEndian;
    units = DecodeUtf16(bytes + 2, raw.size() - 2, bigEndian, text.data(), form.crLf);
  } else {
    form.endMark = !raw.empty() && raw.back() == '\x1A';
    const std::size_t size = ApplyTextMode(bytes, raw.size(), EndOfFileMark::LastByte, &form.crLf);
    if (std::string_view(bytes, size).starts_with(Utf8Signature)) {
      form.signature = TextSignature::Utf8;
      form.utf8 = true;
      units = DecodeUtf8KeepingBytesInto(bytes + Utf8Signature.size(), size - Utf8Signature.size(),
                                         text.data());
    } else if (encoding == TextEncoding::Utf8 ||
               (encoding == TextEncoding::Auto &&
                IsWellFormedUtf8(std::string_view(bytes, size)))) {
      form.utf8 = true;
      units = DecodeUtf8KeepingBytesInto(bytes, size, text.data());
    } else {
      // The bytes are the characters: their line feeds are found before they are widened, at
      // twice the pace. The places are 32-bit: a larger text is searched afterwards.
      if (lineFeeds != nullptr && size <= UINT32_MAX) {
        lineFeeds->known = true;
        lineFeeds->places.clear();
        lineFeeds->places.reserve(size / 16); // lines of 16 bytes on average need no growth
        FindLineFeedBytes(bytes, size, lineFeeds->places);
      }
      units = DecodeLatin1(bytes, size, text.data());
    }
  }
  text.Shorten(units);
  content.byteCount = 0;
  form.finalLineFeed = !text.empty() && text.back() == u'\n';
  return form;
}

} // namespace mirvo
