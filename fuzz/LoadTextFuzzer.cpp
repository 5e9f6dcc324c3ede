// A file's bytes into a line table: DecodeText, then LineTable::AddLinesOf with a LineIdMap.
//
// Properties, for each way of reading a file without a signature:
// - the text is the one the bytes give by the rules of DecodeText.h, computed here plainly:
//   text mode (CR LF read as LF, a final 0x1A dropped), then one unit per byte, or UTF-8
//   with every byte outside a well-formed sequence kept as U+DC00 plus its value, or UTF-16
//   after its signature; a UTF-8 text encodes back to the bytes it came from;
// - no two files give the same text and form where the rules promise that: an odd last
//   byte of a UTF-16 file gives the character of that lone surrogate, and the form's half
//   unit tells the two files apart;
// - the form says what the file wrote: signature, UTF-8 or not, its CR LF line ends, the
//   final line feed, the end-of-file mark and a UTF-16 file's half unit;
// - the lines joined by line feeds (and a final one when the text ends with one) give the
//   text back, and no line holds a line feed;
// - lines of equal ids are equal up to spacing and lines of different ids are not, as a
//   plain normalisation decides; ids are dense in order of first appearance, each class's
//   text is its first line, and LineIdMap::Insert gives the ids InsertAll gave.

#include "fuzz/FuzzSupport.h"

#include "text/DecodeText.h"
#include "text/Line.h"
#include "text/LineIdMap.h"

#include <algorithm>
#include <string>
#include <vector>

namespace mirvo::fuzz {
namespace {

constexpr std::string_view Utf8Signature = "\xEF\xBB\xBF";

std::string_view AsChars(Bytes bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The bytes of a file without a UTF-16 signature as text mode reads them, with the line
// feeds that were CR LF, each added at its line.
struct TextModeBytes {
  std::string bytes;
  CrLfLineEnds crLf;
  bool endMark = false;
};

TextModeBytes ReadInTextMode(std::string_view raw) {
  TextModeBytes result;
  if (!raw.empty() && raw.back() == '\x1A') {
    result.endMark = true;
    raw.remove_suffix(1);
  }
  std::size_t lineFeeds = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
      result.crLf.Add(lineFeeds);
      continue;
    }
    lineFeeds += raw[i] == '\n' ? 1 : 0;
    result.bytes += raw[i];
  }
  return result;
}

std::u16string Latin1(std::string_view bytes) {
  std::u16string text;
  for (char byte : bytes)
    text += static_cast<char16_t>(static_cast<unsigned char>(byte));
  return text;
}

// UTF-8 read greedily: a well-formed sequence where one begins, otherwise the byte kept as
// U+DC00 plus its value.
std::u16string Utf8KeepingBytes(std::string_view bytes) {
  std::u16string text;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t value = 0;
    const std::size_t length = SequenceAt(bytes, i, value);
    if (length > 0) {
      AppendUtf16(value, text);
      i += length;
    } else {
      text += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[i]));
      ++i;
    }
  }
  return text;
}

// A UTF-8 text back to its bytes: well-formed characters as UTF-8, kept bytes as themselves.
// Null when the text holds a surrogate that is neither paired nor a kept byte.
std::optional<std::string> Utf8Bytes(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      AppendUtf8(0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00u), out);
      ++i;
    } else if (IsKeptByte(c)) {
      out += static_cast<char>(c - 0xDC00);
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      return std::nullopt;
    } else {
      AppendUtf8(c, out);
    }
  }
  return out;
}

// The units of a UTF-16 file after its signature, CR LF read as LF, an odd last byte a
// character of its own.
struct Utf16Text {
  std::u16string text;
  CrLfLineEnds crLf;
};

Utf16Text ReadUtf16(std::string_view body, bool bigEndian) {
  Utf16Text result;
  std::size_t lineFeeds = 0;
  std::size_t i = 0;
  for (; i + 2 <= body.size(); i += 2) {
    const unsigned first = static_cast<unsigned char>(body[i]);
    const unsigned second = static_cast<unsigned char>(body[i + 1]);
    const auto unit = static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    if (unit == u'\n' && !result.text.empty() && result.text.back() == u'\r') {
      result.text.back() = u'\n';
      result.crLf.Add(lineFeeds++);
      continue;
    }
    lineFeeds += unit == u'\n' ? 1 : 0;
    result.text += unit;
  }
  if (i < body.size())
    result.text += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(body[i]));
  return result;
}

// Spacing as the line ids ignore it: leading and trailing spaces dropped, every run of
// spaces one space; only U+0020 is a space.
std::u16string WithoutSpacing(std::u16string_view text) {
  std::u16string out;
  bool space = false;
  for (char16_t c : text) {
    if (c == u' ') {
      space = true;
      continue;
    }
    if (space && !out.empty())
      out += u' ';
    space = false;
    out += c;
  }
  return out;
}

// pairs: whether to compare lines pairwise (the costliest check, done for one reading).
void CheckLines(const LineTable& table, std::u16string_view text, const LineIdMap& idMap,
                bool pairs) {
  std::u16string joined;
  for (std::size_t i = 0; i < table.size(); ++i) {
    MIRVO_CHECK(table[i].text.find(u'\n') == std::u16string_view::npos,
                "line " + std::to_string(i) + " holds a line feed");
    if (i > 0)
      joined += u'\n';
    joined += table[i].text;
  }
  if (!text.empty() && text.back() == u'\n')
    joined += u'\n';
  MIRVO_CHECK(joined == text, "the lines give " + Shown(joined) + ", the text is " + Shown(text));

  // Ids: dense in order of first appearance; the class's text is its first line.
  LineId next = 0;
  std::vector<std::size_t> firstLine;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const LineId id = table[i].id;
    MIRVO_CHECK(id <= next, "line " + std::to_string(i) + " has id " + std::to_string(id) +
                                " before any line of id " + std::to_string(next));
    if (id == next) {
      ++next;
      firstLine.push_back(i);
      MIRVO_CHECK(idMap.Text(id) == table[i].text,
                  "the text of id " + std::to_string(id) + " is not its first line");
    }
  }
  MIRVO_CHECK(idMap.Size() == next, "the map holds " + std::to_string(idMap.Size()) +
                                        " classes, the lines " + std::to_string(next));

  // One text at a time gives the ids of InsertAll.
  LineIdMap oneByOne;
  for (std::size_t i = 0; i < table.size(); ++i)
    MIRVO_CHECK(oneByOne.Insert(table[i].text) == table[i].id,
                "Insert and InsertAll give line " + std::to_string(i) + " different ids");

  // Pairs of lines: all of them for a short file, a spread of them for a long one.
  if (!pairs)
    return;
  std::vector<std::size_t> sample;
  const std::size_t step = std::max<std::size_t>(1, table.size() / 24);
  for (std::size_t i = 0; i < table.size(); i += step)
    sample.push_back(i);
  for (std::size_t i : firstLine) {
    if (sample.size() < 48)
      sample.push_back(i);
  }
  std::vector<std::u16string> plainForms;
  for (std::size_t i : sample)
    plainForms.push_back(WithoutSpacing(table[i].text));
  for (std::size_t x = 0; x < sample.size(); ++x) {
    for (std::size_t y = 0; y < sample.size(); ++y) {
      const std::size_t a = sample[x], b = sample[y];
      const Line first = table[a], second = table[b];
      const bool sameId = first.id == second.id;
      const bool same = SameUpToSpacing(first.text, second.text);
      const bool plain = plainForms[x] == plainForms[y];
      MIRVO_CHECK(same == plain, "SameUpToSpacing(" + Shown(first.text) + ", " +
                                     Shown(second.text) + ") is " + (same ? "true" : "false"));
      MIRVO_CHECK(sameId == same, "lines " + std::to_string(a) + " and " + std::to_string(b) +
                                      ": ids " + (sameId ? "equal" : "differ") + ", texts " +
                                      Shown(first.text) + " and " + Shown(second.text));
    }
  }
}

void CheckDecoding(Bytes input, TextEncoding encoding) {
  const std::string_view raw = AsChars(input);
  DecodedText decoded = Decode(input, encoding);
  const std::u16string& text = decoded.text;
  const TextForm& form = decoded.form;

  const bool littleEndian = raw.starts_with("\xFF\xFE");
  const bool bigEndian = raw.starts_with("\xFE\xFF");
  if (littleEndian || bigEndian) {
    MIRVO_CHECK(form.signature ==
                    (bigEndian ? TextSignature::Utf16BigEndian : TextSignature::Utf16LittleEndian),
                "the form names another signature than UTF-16's");
    const Utf16Text expected = ReadUtf16(raw.substr(2), bigEndian);
    // Whether a final unit 0x1A is an end-of-file mark in UTF-16 is left open here.
    const bool withoutMark =
        !expected.text.empty() && expected.text.back() == 0x1A &&
        text == std::u16string_view(expected.text).substr(0, expected.text.size() - 1);
    MIRVO_CHECK(text == expected.text || withoutMark,
                "UTF-16 gives " + Shown(text) + ", expected " + Shown(expected.text));
    MIRVO_CHECK(form.crLf == expected.crLf, "the CR LF line ends of UTF-16 are not the form's");
    const bool halfUnit = (raw.size() - 2) % 2 == 1;
    MIRVO_CHECK(form.halfUnit == halfUnit, "the form's half unit is wrong");
    if (halfUnit) {
      // The same file with the whole unit that the kept last byte reads as: another file,
      // so another text or another form.
      std::string whole(raw);
      const char last = whole.back();
      if (bigEndian) {
        whole.back() = '\xDC';
        whole += last;
      } else {
        whole += '\xDC';
      }
      const DecodedText other = Decode(
          Bytes(reinterpret_cast<const std::uint8_t*>(whole.data()), whole.size()), encoding);
      MIRVO_CHECK(other.text != text || other.form.halfUnit != form.halfUnit,
                  "the UTF-16 files " + Hex(raw) + " and " + Hex(whole) +
                      " give the same text and form: " + Shown(text));
    }
  } else {
    const TextModeBytes read = ReadInTextMode(raw);
    const bool signature = std::string_view(read.bytes).starts_with(Utf8Signature);
    const std::string_view body =
        signature ? std::string_view(read.bytes).substr(Utf8Signature.size()) : read.bytes;
    const bool wellFormed = DecodeStrictUtf8(body).has_value();
    const bool utf8 = signature || encoding == TextEncoding::Utf8 ||
                      (encoding == TextEncoding::Auto && wellFormed);
    MIRVO_CHECK(form.signature == (signature ? TextSignature::Utf8 : TextSignature::None),
                "the form names the wrong signature");
    MIRVO_CHECK(form.utf8 == utf8, std::string("the form says the text was ") +
                                       (form.utf8 ? "" : "not ") + "read as UTF-8");
    MIRVO_CHECK(form.endMark == read.endMark, "the form's end-of-file mark is wrong");
    MIRVO_CHECK(form.crLf == read.crLf, "the CR LF line ends are not the form's");
    MIRVO_CHECK(!form.halfUnit, "the form names a half unit outside UTF-16");
    if (utf8) {
      const std::u16string expected = Utf8KeepingBytes(body);
      MIRVO_CHECK(text == expected,
                  "UTF-8 " + Hex(body) + " gives " + Shown(text) + ", expected " + Shown(expected));
      const std::optional<std::string> back = Utf8Bytes(text);
      MIRVO_CHECK(back.has_value(),
                  "a UTF-8 text holds a surrogate that is no kept byte: " + Shown(text));
      MIRVO_CHECK(*back == body,
                  "the UTF-8 text encodes back to " + Hex(*back) + ", the bytes were " + Hex(body));
      if (wellFormed) {
        for (std::size_t i = 0; i < text.size(); ++i) {
          if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            ++i; // the low half of a pair may lie in the range of the kept bytes
          else
            MIRVO_CHECK(!IsKeptByte(text[i]), "well-formed UTF-8 gives a kept byte");
        }
      }
    } else {
      MIRVO_CHECK(text == Latin1(body), "one unit per byte expected, the text is " + Shown(text));
    }
  }
  MIRVO_CHECK(form.finalLineFeed == (!text.empty() && text.back() == u'\n'),
              "the form's final line feed is wrong");

  LineIdMap idMap;
  LineTable table;
  const std::u16string_view kept = AddText(std::move(decoded.text), table, idMap);
  CheckLines(table, kept, idMap, encoding == TextEncoding::Auto);
}

} // namespace
} // namespace mirvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirvo;
  const fuzz::Bytes input(data, size);
  for (TextEncoding encoding : {TextEncoding::Latin1, TextEncoding::Utf8, TextEncoding::Auto})
    fuzz::CheckDecoding(input, encoding);
  return 0;
}
