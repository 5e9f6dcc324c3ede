/*
 * Serialises a dialog description into the flat little-endian bytes of a dialog template, in
 * either the extended or the classic layout. Build writes the header, the strings, the optional
 * font and then the item records through one Writer, whose byte vector is both the output and the
 * running offset that alignment depends on. The offsets of filler bytes travel with the result, so
 * a comparison can pass over them.
 */
#include "tests/dialogs/TemplateBuilder.h"

namespace mirvo::test {
namespace {

class Writer {
public:
  BuiltTemplate built;

  void Byte(std::uint8_t value) { built.bytes.push_back(static_cast<std::byte>(value)); }
  void Word(std::uint16_t value) {
    Byte(static_cast<std::uint8_t>(value & 0xFF));
    Byte(static_cast<std::uint8_t>(value >> 8));
  }
  void Dword(std::uint32_t value) {
    Word(static_cast<std::uint16_t>(value & 0xFFFF));
    Word(static_cast<std::uint16_t>(value >> 16));
  }
  void String(const std::u16string& text) {
    for (char16_t c : text)
      Word(c);
    Word(0);
  }
  // Offsets count from the template's start: at size 30, bytes 30 and 31 are filled and recorded.
  void Align() {
    while (built.bytes.size() % 4 != 0) {
      built.padding.insert(built.bytes.size());
      Byte(0xCC);
    }
  }
};

} // namespace

BuiltTemplate TemplateBuilder::Build() const {
  Writer out;
  const std::uint32_t fullStyle = font ? style | 0x40 : style & ~0x40u;
  const auto count = static_cast<std::uint16_t>(items.size());
  if (extended) {
    out.Word(1);
    out.Word(0xFFFF);
    out.Dword(0); // help id
    out.Dword(0); // extended style
    out.Dword(fullStyle);
    out.Word(count);
  } else {
    out.Dword(fullStyle);
    out.Dword(0); // extended style
    out.Word(count);
  }
  for (int coordinate : {10, 20, 150, 80})
    out.Word(static_cast<std::uint16_t>(coordinate));
  out.String(menu);
  out.String(className);
  out.String(title);
  if (font) {
    out.Word(font->pointSize);
    if (extended) {
      out.Word(font->weight);
      out.Byte(font->italic);
      out.Byte(font->charSet);
    }
    out.String(font->face);
  }
  std::uint16_t id = 100;
  for (const TemplateItem& item : items) {
    // Padding goes before a record, so none follows the last item's data.
    out.Align();
    if (extended) {
      out.Dword(0); // help id
      out.Dword(0); // extended style
      out.Dword(0x50010000);
    } else {
      out.Dword(0x50010000);
      out.Dword(0);
    }
    for (int coordinate : {7, 8, 50, 14})
      out.Word(static_cast<std::uint16_t>(coordinate));
    if (extended)
      out.Dword(id++);
    else
      out.Word(id++);
    // 0xFFFF announces that a class ordinal follows in place of a string.
    if (item.className.empty()) {
      out.Word(0xFFFF);
      out.Word(item.classOrdinal);
    } else {
      out.String(item.className);
    }
    out.String(item.title);
    // Three bytes of data are counted as 3 in the extended form and 5 in the classic one; no data
    // is 0 in both.
    const auto dataSize = static_cast<std::uint16_t>(item.creationData.size());
    // A classic count includes its own WORD.
    out.Word(extended || dataSize == 0 ? dataSize : static_cast<std::uint16_t>(dataSize + 2));
    for (std::uint8_t b : item.creationData)
      out.Byte(b);
  }
  return out.built;
}

std::vector<TemplateItem> SampleItems() {
  std::vector<TemplateItem> items(3);
  items[0].title = u"OK";
  items[1].className = u"RichEdit20W";
  items[2].classOrdinal = 0x0082; // static
  items[2].title = u"A longer static text";
  items[2].creationData = {1, 2, 3};
  return items;
}

} // namespace mirvo::test
