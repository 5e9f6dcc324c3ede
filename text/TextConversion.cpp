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
      out[written++] = static_cast<char16_t>(0xDC00 + bytes[i++]); // decoding goes on with the next byte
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

std::u16string PathFromNative(std::string_view name) {
  std::u16string path(name.size(), u'\0');
  path.resize(DecodeUtf8KeepingBytesInto(name.data(), name.size(), path.data()));
  return path;
}

std::string NativePathOf(std::u16string_view path) {
  std::string name;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    const bool kept = i < path.size() && path[i] >= 0xDC80 && path[i] <= 0xDCFF &&
                      !(i > 0 && path[i - 1] >= 0xD800 && path[i - 1] < 0xDC00);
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
