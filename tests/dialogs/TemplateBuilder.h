#pragma once
// Dialog templates built byte by byte for the template arithmetic's tests.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mirvo::test {

struct TemplateFont {
  std::uint16_t pointSize = 8;
  std::uint16_t weight = 400; // extended templates only
  std::uint8_t italic = 0;
  std::uint8_t charSet = 1;
  std::u16string face = u"MS Shell Dlg";
};

struct TemplateItem {
  std::u16string className;            // empty: the ordinal classOrdinal
  std::uint16_t classOrdinal = 0x0080; // button
  std::u16string title;
  std::vector<std::uint8_t> creationData;
};

struct BuiltTemplate {
  std::vector<std::byte> bytes;
  std::set<std::size_t> padding; // alignment bytes, whose values do not matter
};

class TemplateBuilder {
public:
  bool extended = true;
  std::uint32_t style = 0x80C800C0; // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
  std::u16string menu;              // empty: no menu
  std::u16string className;         // empty: the default dialog class
  std::u16string title = u"Title";
  std::optional<TemplateFont> font = TemplateFont();
  std::vector<TemplateItem> items;

  // The template; DS_SETFONT is set exactly when font is.
  BuiltTemplate Build() const;
};

// Three controls of different shapes: ordinal and named classes, an empty title, and
// creation data.
std::vector<TemplateItem> SampleItems();

} // namespace mirvo::test
