#include "text/DecodeText.h"

#include "text/TextMode.h"

#include <cstring>
#include <string_view>

namespace mirvo {
namespace {

constexpr std::string_view Utf8Signature = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeSignature = "\xFF\xFE";
constexpr std::string_view Utf16BeSignature = "\xFE\xFF";

char16_t KeptByte(unsigned char byte) { return static_cast<char16_t>(0xDC00 + byte); }

// In every decoder below a character's units are written only after the bytes they overwrite
// have been read: no character gives more units than it has bytes.

// One character per byte (ISO 8859-1); returns the number of units.
std::size_t DecodeLatin1(const char* bytes, std::size_t size, char16_t* out) {
  // Eight bytes are read before their eight units are written.
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    unsigned char eight[8];
    std::memcpy(eight, bytes + i, 8);
    for (std::size_t k = 0; k < 8; ++k)
      out[i + k] = eight[k];
  }
  for (; i < size; ++i)
    out[i] = static_cast<unsigned char>(bytes[i]);
  return size;
}

// The length of the well-formed UTF-8 sequence (RFC 3629) at bytes[i], with its value; 0
// when none begins there.
std::size_t SequenceAt(const unsigned char* bytes, std::size_t size, std::size_t i,
                       char32_t& value) {
  const unsigned char lead = bytes[i];
  if (lead < 0x80) {
    value = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t least = 0; // the smallest value of that length: below it the form is overlong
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
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  return length;
}

// True when bytes are well-formed UTF-8 throughout.
bool IsWellFormedUtf8(const char* text, std::size_t size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (std::size_t i = 0; i < size;) {
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    char32_t value = 0;
    const std::size_t length = SequenceAt(bytes, size, i, value);
    if (length == 0)
      return false;
    i += length;
  }
  return true;
}

std::size_t DecodeUtf8KeepingBytes(const char* text, std::size_t size, char16_t* out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t written = 0;
  for (std::size_t i = 0; i < size;) {
    if (bytes[i] < 0x80) {
      out[written++] = bytes[i++];
      continue;
    }
    char32_t value = 0;
    const std::size_t length = SequenceAt(bytes, size, i, value);
    if (length == 0) {
      out[written++] = KeptByte(bytes[i++]); // decoding goes on with the next byte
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

// UTF-16 units, CR LF read as LF; returns the number of units.
std::size_t DecodeUtf16(const char* text, std::size_t size, bool bigEndian, char16_t* out,
                        CrLfLineEnds& crLf) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t written = 0;
  std::size_t lineFeeds = 0;
  std::size_t i = 0;
  for (; i + 2 <= size; i += 2) {
    const auto unit = static_cast<char16_t>(bigEndian ? (bytes[i] << 8) | bytes[i + 1]
                                                      : bytes[i] | (bytes[i + 1] << 8));
    if (unit == u'\n' && written > 0 && out[written - 1] == u'\r') {
      out[written - 1] = u'\n';
      crLf.Add(lineFeeds++);
    } else {
      lineFeeds += unit == u'\n' ? 1 : 0;
      out[written++] = unit;
    }
  }
  if (i < size)
    out[written++] = KeptByte(bytes[i]); // half a unit at the end
  return written;
}

} // namespace

TextForm DecodeText(FileContent& content, TextEncoding encoding) {
  char* bytes = content.Bytes();
  const std::string_view raw(bytes, content.byteCount);
  std::u16string& text = content.units;
  TextForm form;
  std::size_t units = 0;
  if (raw.starts_with(Utf16LeSignature) || raw.starts_with(Utf16BeSignature)) {
    const bool bigEndian = raw.starts_with(Utf16BeSignature);
    form.signature =
        bigEndian ? TextSignature::Utf16BigEndian : TextSignature::Utf16LittleEndian;
    units = DecodeUtf16(bytes + 2, raw.size() - 2, bigEndian, text.data(), form.crLf);
  } else {
    form.endMark = !raw.empty() && raw.back() == '\x1A';
    const std::size_t size = ApplyTextMode(bytes, raw.size(), EndOfFileMark::LastByte, &form.crLf);
    if (std::string_view(bytes, size).starts_with(Utf8Signature)) {
      form.signature = TextSignature::Utf8;
      form.utf8 = true;
      units = DecodeUtf8KeepingBytes(bytes + Utf8Signature.size(), size - Utf8Signature.size(),
                                     text.data());
    } else if (encoding == TextEncoding::Utf8 ||
               (encoding == TextEncoding::Auto && IsWellFormedUtf8(bytes, size))) {
      form.utf8 = true;
      units = DecodeUtf8KeepingBytes(bytes, size, text.data());
    } else {
      units = DecodeLatin1(bytes, size, text.data());
    }
  }
  text.resize(units);
  content.byteCount = 0;
  form.finalLineFeed = !text.empty() && text.back() == u'\n';
  return form;
}

} // namespace mirvo
