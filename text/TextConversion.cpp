#include "text/TextConversion.h"

namespace mirvo {
namespace {

// The length of the sequence a lead byte begins, 0 when it cannot begin one.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC0) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  if (lead < 0xFC) return 5;
  if (lead < 0xFE) return 6;
  return 0;
}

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

} // namespace

std::u16string DecodeUtf8Prefix(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  text.resize(DecodeUtf8PrefixInto(bytes.data(), bytes.size(), text.data()));
  return text;
}

std::size_t DecodeUtf8PrefixInto(const char* bytes, std::size_t size, char16_t* out) {
  // Every sequence is read whole before its units are written, and a sequence never gives
  // more units than it has bytes.
  std::size_t written = 0;
  std::size_t i = 0;
  while (i < size) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    int length = SequenceLength(lead);
    if (length == 0 || size - i < static_cast<std::size_t>(length))
      break;
    if (length == 1) {
      out[written++] = lead;
      ++i;
      continue;
    }
    // The lead byte keeps 7 - length value bits.
    char32_t value = lead & (0x7Fu >> length);
    bool wellFormed = true;
    for (int k = 1; k < length && wellFormed; ++k) {
      auto next = static_cast<unsigned char>(bytes[i + k]);
      wellFormed = (next & 0xC0) == 0x80;
      value = (value << 6) | (next & 0x3F);
    }
    if (!wellFormed || value > 0x10FFFF)
      break;
    i += length;
    if (value < 0x10000) {
      out[written++] = static_cast<char16_t>(value);
    } else {
      value -= 0x10000;
      out[written++] = static_cast<char16_t>(0xD800 + (value >> 10));
      out[written++] = static_cast<char16_t>(0xDC00 + (value & 0x3FF));
    }
  }
  return written;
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
      // A stretch of ASCII, one byte per unit, at once.
      std::size_t end = i + 1;
      while (end < text.size() && text[end] < 0x80)
        ++end;
      const std::size_t start = out.size();
      out.resize(start + (end - i));
      char* bytes = out.data() + start;
      for (std::size_t k = i; k < end; ++k)
        *bytes++ = static_cast<char>(text[k]);
      i = end - 1;
      continue;
    }
    char32_t unit = text[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit < 0xE000) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, unit);
    }
  }
}

} // namespace mirvo
