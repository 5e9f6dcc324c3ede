// The dialog template patcher (dialogs/DialogTemplate.h) on template bytes from the input.
// The first bytes choose the face (its length, up to 40 characters), the point size (more
// than 16 bits at times) and how many spare bytes follow the template in the buffer; the
// rest is the template.
//
// Properties:
// - a failure leaves the buffer as it was; a face of 32 characters or more always fails, and
//   a template that measures, with TemplateFontGrowth spare bytes, never does;
// - a success leaves a template that TemplateSize measures inside the buffer and that, read
//   here field by field from the published layouts, has DS_SETFONT with the rest of its
//   style as it was, the header before the font as it was, the low 16 bits of the point
//   size, the face and its terminator, the weight, italic and character set of an extended
//   template kept (or 0, 0 and DEFAULT_CHARSET where it named no font), and its items moved
//   whole by the change in the font's length, its size changed by as much;
// - setting the same font again succeeds and changes nothing.

#include "fuzz/FuzzSupport.h"

#include "dialogs/DialogTemplate.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace mirvo::fuzz {
namespace {

std::optional<std::uint16_t> Word(const std::vector<std::byte>& bytes, std::size_t offset) {
  if (offset + 2 > bytes.size())
    return std::nullopt;
  return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes[offset]) |
                                    std::to_integer<unsigned>(bytes[offset + 1]) << 8);
}

// The header of a DLGTEMPLATE or DLGTEMPLATEEX, read plainly.
struct Header {
  bool extended = false;
  std::size_t styleOffset = 0;
  std::uint32_t style = 0;
  std::uint16_t itemCount = 0;
  std::size_t fontField = 0; // just after the title
  std::size_t fontBlock = 0; // the point size, and weight, italic and charset when extended
};

// Past a menu, class or title: 0xFFFF and an ordinal, or a NUL-terminated string.
std::optional<std::size_t> SkipField(const std::vector<std::byte>& bytes, std::size_t offset) {
  const std::optional<std::uint16_t> first = Word(bytes, offset);
  if (!first)
    return std::nullopt;
  if (*first == 0xFFFF)
    return Word(bytes, offset + 2) ? std::optional(offset + 4) : std::nullopt;
  for (std::size_t at = offset;; at += 2) {
    const std::optional<std::uint16_t> c = Word(bytes, at);
    if (!c)
      return std::nullopt;
    if (*c == 0)
      return at + 2;
  }
}

std::optional<Header> ReadHeader(const std::vector<std::byte>& bytes) {
  const std::optional<std::uint16_t> signature = Word(bytes, 2);
  if (!signature)
    return std::nullopt;
  Header header;
  header.extended = *signature == 0xFFFF;
  header.styleOffset = header.extended ? 12 : 0;
  header.fontBlock = header.extended ? 6 : 2;
  const std::size_t countOffset = header.extended ? 16 : 8;
  const std::size_t namesOffset = header.extended ? 26 : 18;
  const auto low = Word(bytes, header.styleOffset), high = Word(bytes, header.styleOffset + 2);
  const auto count = Word(bytes, countOffset);
  if (!low || !high || !count || bytes.size() < namesOffset)
    return std::nullopt;
  header.style = std::uint32_t{*low} | std::uint32_t{*high} << 16;
  header.itemCount = *count;
  std::optional<std::size_t> offset = namesOffset;
  for (int field = 0; field < 3 && offset; ++field)
    offset = SkipField(bytes, *offset);
  if (!offset)
    return std::nullopt;
  header.fontField = *offset;
  return header;
}

std::size_t AlignUp4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

// The characters of the NUL-terminated face at offset.
std::optional<std::u16string> Face(const std::vector<std::byte>& bytes, std::size_t offset) {
  std::u16string face;
  for (std::size_t at = offset;; at += 2) {
    const std::optional<std::uint16_t> c = Word(bytes, at);
    if (!c)
      return std::nullopt;
    if (*c == 0)
      return face;
    face += static_cast<char16_t>(*c);
  }
}

void CheckPatch(const std::vector<std::byte>& original, std::u16string_view face, int pointSize) {
  std::vector<std::byte> buffer = original;
  const std::span<const std::byte> originalBytes(original);
  const std::optional<std::size_t> size = TemplateSize(originalBytes);
  const bool patched = SetTemplateFont(buffer, face, pointSize);
  if (!patched) {
    MIRVO_CHECK(buffer == original, "a failed SetTemplateFont changed the buffer");
    MIRVO_CHECK(
        face.size() >= 32 || !size || original.size() < *size + TemplateFontGrowth,
        "SetTemplateFont fails on a template of " + std::to_string(*size) +
            " bytes with room to grow: " +
            Hex(std::string_view(reinterpret_cast<const char*>(original.data()), original.size())));
    return;
  }
  MIRVO_CHECK(face.size() < 32, "SetTemplateFont takes a face of 32 characters or more");
  MIRVO_CHECK(size.has_value(), "SetTemplateFont patches a template that does not measure");

  const std::optional<Header> before = ReadHeader(original);
  const std::optional<Header> after = ReadHeader(buffer);
  MIRVO_CHECK(before && after, "the patched template's header does not read");
  MIRVO_CHECK(after->extended == before->extended && after->itemCount == before->itemCount &&
                  after->fontField == before->fontField,
              "the patched header is another header");
  MIRVO_CHECK(after->style == (before->style | DialogHasFont),
              "the style is not the old style with DS_SETFONT");
  for (std::size_t i = 0; i < before->fontField; ++i) {
    if (i < before->styleOffset || i >= before->styleOffset + 4)
      MIRVO_CHECK(buffer[i] == original[i],
                  "byte " + std::to_string(i) + " of the header before the font changed");
  }

  const std::size_t P = before->fontField;
  const bool hadFont = (before->style & DialogHasFont) != 0;
  MIRVO_CHECK(Word(buffer, P) ==
                  static_cast<std::uint16_t>(static_cast<unsigned>(pointSize) & 0xFFFF),
              "the point size is not the low 16 bits of the one set");
  if (before->extended) {
    for (std::size_t k = 2; k < 6; ++k) {
      const std::byte expected = hadFont ? original[P + k] : k == 5 ? std::byte{1} : std::byte{0};
      MIRVO_CHECK(buffer[P + k] == expected, "the weight, italic or character set is wrong");
    }
  }
  const std::optional<std::u16string> newFace = Face(buffer, P + before->fontBlock);
  MIRVO_CHECK(newFace == face, "the template names " +
                                   (newFace ? Shown(*newFace) : std::string("no face")) + ", not " +
                                   Shown(face));

  // The items, moved whole.
  const std::size_t oldFontLength =
      hadFont ? before->fontBlock + 2 * (Face(original, P + before->fontBlock)->size() + 1) : 0;
  const std::size_t newFontLength = before->fontBlock + 2 * (face.size() + 1);
  const std::optional<std::size_t> newSize = TemplateSize(std::span<const std::byte>(buffer));
  MIRVO_CHECK(newSize.has_value() && *newSize <= buffer.size(),
              "the patched template does not measure inside the buffer");
  if (before->itemCount == 0) {
    MIRVO_CHECK(*newSize == P + newFontLength, "a template without items ends after its font");
  } else {
    const std::size_t oldStart = AlignUp4(P + oldFontLength);
    const std::size_t newStart = AlignUp4(P + newFontLength);
    const std::size_t itemBytes = *size - oldStart;
    MIRVO_CHECK(*newSize == newStart + itemBytes,
                "the template measures " + std::to_string(*newSize) + " bytes, its items moved " +
                    "from " + std::to_string(oldStart) + " to " + std::to_string(newStart) +
                    " give " + std::to_string(newStart + itemBytes));
    MIRVO_CHECK(std::equal(original.begin() + static_cast<std::ptrdiff_t>(oldStart),
                           original.begin() + static_cast<std::ptrdiff_t>(*size),
                           buffer.begin() + static_cast<std::ptrdiff_t>(newStart)),
                "the items are not the old items moved");
  }

  std::vector<std::byte> again = buffer;
  MIRVO_CHECK(SetTemplateFont(again, face, pointSize) && again == buffer,
              "setting the same font again changes the template");
}

} // namespace
} // namespace mirvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirvo;
  if (size < 4)
    return 0;
  static constexpr std::u16string_view Letters =
      u"MS Shell Dlg 2 Segoe UI Tahoma \u00C9\u4E2D\uFFFF ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::u16string face(Letters.substr(0, data[0] % 41));
  const int pointSize = (data[1] | data[2] << 8) + (data[0] & 0x80 ? 0x30000 : 0);
  const std::size_t spare = data[3] % (TemplateFontGrowth + 8);
  std::vector<std::byte> buffer(size - 4 + spare, std::byte{0xEE});
  for (std::size_t i = 4; i < size; ++i)
    buffer[i - 4] = static_cast<std::byte>(data[i]);
  fuzz::CheckPatch(buffer, face, pointSize);
  return 0;
}
