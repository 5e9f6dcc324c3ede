// A file's bytes into a line table: DecodeText, then LineTable::AddLinesOf with a LineIdMap.
//
// Properties, for each way of reading a file without a signature:
// - the text is the one the bytes give by the rules of DecodeText.h, computed here plainly:
//   text mode (CR LF read as LF, a final 0x1A dropped), then one unit per byte, or UTF-8
//   with every byte outside a well-formed sequence kept, or UTF-16 after its signature with
//   its lone surrogates and an odd last byte kept, each as CodeUnits.h writes it; a UTF-8
//   text encodes back to the bytes it came from;
// - different decoded sources never give equal line texts: the file read as each encoding,
//   and files made from its text in every encoding (its units as UTF-16 of either order, so
//   that what was kept becomes lone surrogates, its characters as UTF-8 with what was kept as
//   stray bytes, as Latin-1 when it can be, with an odd byte at the end) give equal lines
//   exactly where the lines hold the same characters, bytes kept, lone surrogates and half
//   units, in order;
// - the form says what the file wrote: signature, UTF-8 or not, its CR LF line ends, the
//   final line feed and the end-of-file mark;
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
#include <map>
#include <string>
#include <vector>

namespace mirvo::fuzz {
namespace {

constexpr std::string_view Utf8Signature = "\xEF\xBB\xBF";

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

// What a decoded text stands for, one item at a time: a character, a byte that was not
// well-formed UTF-8, a surrogate outside a pair in UTF-16, or a UTF-16 file's odd last byte.
struct Item {
  enum Kind { Character, KeptByte, LoneSurrogate, HalfUnit } kind = Character;
  char32_t value = 0;
  friend bool operator==(const Item&, const Item&) = default;
};
using Items = std::vector<Item>;

Items Latin1Items(std::string_view bytes) {
  Items items;
  for (char byte : bytes)
    items.push_back({Item::Character, static_cast<unsigned char>(byte)});
  return items;
}

// UTF-8 read greedily: a well-formed sequence where one begins, otherwise the byte kept.
Items Utf8Items(std::string_view bytes) {
  Items items;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t value = 0;
    const std::size_t length = SequenceAt(bytes, i, value);
    if (length > 0) {
      items.push_back({Item::Character, value});
      i += length;
    } else {
      items.push_back({Item::KeptByte, static_cast<unsigned char>(bytes[i])});
      ++i;
    }
  }
  return items;
}

// The units of a UTF-16 file after its signature, CR LF read as LF, with the CR LF line ends.
struct Utf16Items {
  Items items;
  CrLfLineEnds crLf;
};

Utf16Items ReadUtf16(std::string_view body, bool bigEndian) {
  std::vector<char16_t> units;
  for (std::size_t i = 0; i + 2 <= body.size(); i += 2) {
    const unsigned first = static_cast<unsigned char>(body[i]);
    const unsigned second = static_cast<unsigned char>(body[i + 1]);
    units.push_back(static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first));
  }
  Utf16Items result;
  std::size_t lineFeeds = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit == u'\n' && !result.items.empty() &&
        result.items.back() == Item{Item::Character, '\r'}) {
      result.items.back().value = '\n';
      result.crLf.Add(lineFeeds++);
    } else if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      result.items.push_back({Item::Character, 0x10000 + ((char32_t{unit} - 0xD800) << 10) +
                                                   (units[i + 1] - 0xDC00u)});
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      result.items.push_back({Item::LoneSurrogate, unit});
    } else {
      lineFeeds += unit == u'\n' ? 1 : 0;
      result.items.push_back({Item::Character, unit});
    }
  }
  if (body.size() % 2 != 0)
    result.items.push_back({Item::HalfUnit, static_cast<unsigned char>(body.back())});
  return result;
}

// The text DecodeText.h promises for the items.
std::u16string TextOf(const Items& items) {
  std::u16string text;
  for (const Item& item : items) {
    switch (item.kind) {
    case Item::Character: AppendUtf16(item.value, text); break;
    case Item::KeptByte: text += static_cast<char16_t>(0xDC00 + item.value); break;
    case Item::LoneSurrogate:
      text += item.value < 0xDC00 ? u'\xDC01' : u'\xDC02';
      text += static_cast<char16_t>(0xDC00 + (item.value & 0x3FF));
      break;
    case Item::HalfUnit:
      text += u'\xDC03';
      text += static_cast<char16_t>(0xDC00 + item.value);
      break;
    }
  }
  return text;
}

// The items of a file's bytes, read as encoding says when it has no signature.
Items ItemsOf(std::string_view raw, TextEncoding encoding) {
  if (raw.starts_with("\xFF\xFE") || raw.starts_with("\xFE\xFF")) {
    Items items = ReadUtf16(raw.substr(2), raw.starts_with("\xFE\xFF")).items;
    // Whether a final unit 0x1A is an end-of-file mark in UTF-16 is left open here: the
    // decoded text tells.
    return items;
  }
  std::string bytes(raw);
  if (!bytes.empty() && bytes.back() == '\x1A')
    bytes.pop_back();
  std::string read;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
      read += bytes[i];
  }
  if (std::string_view(read).starts_with(Utf8Signature))
    return Utf8Items(std::string_view(read).substr(Utf8Signature.size()));
  if (encoding == TextEncoding::Utf8 ||
      (encoding == TextEncoding::Auto && DecodeStrictUtf8(read).has_value()))
    return Utf8Items(read);
  return Latin1Items(read);
}

// The items split into lines at each line feed, as the line table splits a text.
std::vector<Items> LinesOf(const Items& items) {
  std::vector<Items> lines;
  Items line;
  for (const Item& item : items) {
    if (item == Item{Item::Character, '\n'}) {
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line.push_back(item);
    }
  }
  if (!line.empty())
    lines.push_back(std::move(line));
  return lines;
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

// A text's units back to UTF-8 bytes: characters as UTF-8, kept bytes as themselves. Null
// when the text holds a surrogate that is neither paired nor a kept byte.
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

// One file as the program reads it: its lines' texts, and what they stand for.
struct ReadFile {
  std::vector<std::u16string> texts;
  std::vector<Items> items;
  std::string name; // for messages
};

ReadFile CheckDecoding(std::string_view raw, TextEncoding encoding, bool pairs) {
  DecodedText decoded =
      Decode(Bytes(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()), encoding);
  const std::u16string& text = decoded.text;
  const TextForm& form = decoded.form;
  Items items = ItemsOf(raw, encoding);

  const bool littleEndian = raw.starts_with("\xFF\xFE");
  const bool bigEndian = raw.starts_with("\xFE\xFF");
  if (littleEndian || bigEndian) {
    MIRVO_CHECK(form.signature ==
                    (bigEndian ? TextSignature::Utf16BigEndian : TextSignature::Utf16LittleEndian),
                "the form names another signature than UTF-16's");
    const Utf16Items expected = ReadUtf16(raw.substr(2), bigEndian);
    // Whether a final unit 0x1A is an end-of-file mark in UTF-16 is left open here.
    if (!items.empty() && items.back() == Item{Item::Character, 0x1A} &&
        text == TextOf(Items(items.begin(), items.end() - 1)))
      items.pop_back();
    MIRVO_CHECK(text == TextOf(items),
                "UTF-16 gives " + Shown(text) + ", expected " + Shown(TextOf(items)));
    MIRVO_CHECK(form.crLf == expected.crLf, "the CR LF line ends of UTF-16 are not the form's");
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
    MIRVO_CHECK(text == TextOf(items), std::string(utf8 ? "UTF-8 " : "Latin-1 ") + Hex(body) +
                                           " gives " + Shown(text) + ", expected " +
                                           Shown(TextOf(items)));
    if (utf8) {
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
    }
  }
  MIRVO_CHECK(form.finalLineFeed == (!text.empty() && text.back() == u'\n'),
              "the form's final line feed is wrong");

  LineIdMap idMap;
  LineTable table;
  const std::u16string_view kept = AddText(std::move(decoded.text), table, idMap);
  CheckLines(table, kept, idMap, pairs);

  ReadFile file;
  for (std::size_t i = 0; i < table.size(); ++i)
    file.texts.emplace_back(table[i].text);
  file.items = LinesOf(items);
  MIRVO_CHECK(file.items.size() == file.texts.size(),
              "the table has " + std::to_string(file.texts.size()) + " lines, the items " +
                  std::to_string(file.items.size()));
  file.name = Hex(raw);
  return file;
}

// Files made from a text, so that what was kept in it meets the other encodings: its units as
// UTF-16 (little- and big-endian; what was kept becomes lone surrogates), its characters as
// UTF-8 with a signature (kept bytes as the bytes, other surrogates as stray bytes of encoded
// surrogates), and as Latin-1 when every unit fits in a byte; each once more with an odd byte
// at the end.
std::vector<std::string> FilesMadeFrom(std::u16string_view text, char oddByte) {
  std::string little = "\xFF\xFE", big = "\xFE\xFF", utf8 = std::string(Utf8Signature), latin1;
  bool fitsLatin1 = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    little += static_cast<char>(c & 0xFF);
    little += static_cast<char>(c >> 8);
    big += static_cast<char>(c >> 8);
    big += static_cast<char>(c & 0xFF);
    fitsLatin1 = fitsLatin1 && c < 0x100;
    if (fitsLatin1)
      latin1 += static_cast<char>(c);
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      AppendUtf8(0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00u), utf8);
      const char16_t low = text[++i];
      little += static_cast<char>(low & 0xFF);
      little += static_cast<char>(low >> 8);
      big += static_cast<char>(low >> 8);
      big += static_cast<char>(low & 0xFF);
      fitsLatin1 = false;
    } else if (IsKeptByte(c)) {
      utf8 += static_cast<char>(c - 0xDC00);
    } else {
      AppendUtf8(c, utf8); // a surrogate as the three bytes of its encoded form
    }
  }
  std::vector<std::string> files = {little, big, utf8};
  if (fitsLatin1)
    files.push_back(latin1);
  const std::size_t made = files.size();
  for (std::size_t i = 0; i < made; ++i)
    files.push_back(files[i] + oddByte);
  return files;
}

// The items as one string, a key of a map.
std::u32string KeyOf(const Items& items) {
  std::u32string key;
  for (const Item& item : items) {
    key += static_cast<char32_t>(item.kind);
    key += item.value;
  }
  return key;
}

// Lines of the readings are equal exactly where they stand for the same items: every line of
// each against every line of all, through the lines met so far by text and by items.
void CheckLinesAgainst(const std::vector<const ReadFile*>& files) {
  std::map<std::u16string_view, std::pair<const ReadFile*, std::size_t>> byText;
  std::map<std::u32string, std::pair<const ReadFile*, std::size_t>> byItems;
  for (const ReadFile* file : files) {
    for (std::size_t i = 0; i < file->texts.size(); ++i) {
      const auto [text, newText] = byText.try_emplace(file->texts[i], file, i);
      const auto [items, newItems] = byItems.try_emplace(KeyOf(file->items[i]), file, i);
      const auto [other, line] = newText ? items->second : text->second;
      MIRVO_CHECK(newText == newItems,
                  "line " + std::to_string(line) + " of " + other->name + " and line " +
                      std::to_string(i) + " of " + file->name +
                      (newItems ? " stand for different things and give the same text "
                                : " stand for the same things and give different texts ") +
                      Shown(other->texts[line]) + " and " + Shown(file->texts[i]));
    }
  }
}

} // namespace
} // namespace mirvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirvo;
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  constexpr TextEncoding encodings[] = {TextEncoding::Latin1, TextEncoding::Utf8,
                                        TextEncoding::Auto};
  std::vector<fuzz::ReadFile> readings;
  for (TextEncoding encoding : encodings)
    readings.push_back(fuzz::CheckDecoding(raw, encoding, encoding == TextEncoding::Auto));
  // The files made from the text read as UTF-8, where the most is kept; the encoding asked
  // only matters to a file without a signature.
  std::u16string joined;
  for (const std::u16string& line : readings[1].texts)
    joined += line + u'\n';
  const char oddByte = size > 0 ? static_cast<char>(data[size - 1]) : '\x85';
  for (const std::string& made : fuzz::FilesMadeFrom(joined, oddByte)) {
    const bool signature = made.starts_with("\xFF\xFE") || made.starts_with("\xFE\xFF") ||
                           made.starts_with("\xEF\xBB\xBF");
    for (TextEncoding encoding : encodings) {
      readings.push_back(fuzz::CheckDecoding(made, encoding, false));
      if (signature)
        break;
    }
  }
  std::vector<const fuzz::ReadFile*> all;
  for (const fuzz::ReadFile& reading : readings)
    all.push_back(&reading);
  fuzz::CheckLinesAgainst(all);
  return 0;
}
