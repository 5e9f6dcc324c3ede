/*
 * Walks a dialog template as raw bytes and replaces its font in place. ReadHeader chooses the
 * classic or extended layout and finds where the font block belongs; TemplateSize goes on from
 * there through the font and the items. SetTemplateFont runs TemplateSize first, which is why it
 * can dereference later results without testing them. The readers give null at the end of the
 * buffer, and that ends the walk; WriteWord checks nothing, so room must be verified before it is
 * called.
 */
#include "dialogs/DialogTemplate.h"

#include <cstring>

namespace mirvo {
namespace {

constexpr std::uint16_t ExtendedSignature = 0xFFFF;
constexpr std::uint16_t OrdinalMarker = 0xFFFF;

// Byte offsets of the header fields and sizes of the fixed parts (classic, extended).
struct Layout {
  std::size_t styleOffset;
  std::size_t itemCountOffset;
  std::size_t variablePart;
  std::size_t fontBlock; // point size, and in an extended template weight, italic, charset
  std::size_t itemFixedPart;
};
// The fixed header ends after the item count and four WORDs of position and size: 8 + 2 + 8 = 18
// classic, 16 + 2 + 8 = 26 extended.
constexpr Layout ClassicLayout{0, 8, 18, 2, 18};
constexpr Layout ExtendedLayout{12, 16, 26, 6, 24};

// Rounds up to a multiple of 4: 21 gives 24, and 24 stays 24. Offsets count from the template's
// start, not from a memory address.
constexpr std::size_t AlignUp4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

std::optional<std::uint16_t> ReadWord(std::span<const std::byte> bytes, std::size_t offset) {
  // The first test keeps the subtraction from wrapping; comparing offset + 2 with the size could
  // itself overflow.
  if (offset > bytes.size() || bytes.size() - offset < 2)
    return std::nullopt;
  // Assembled byte by byte, low byte first, so the offset may be odd.
  return static_cast<std::uint16_t>(std::to_integer<unsigned>(bytes[offset]) |
                                    std::to_integer<unsigned>(bytes[offset + 1]) << 8);
}

std::optional<std::uint32_t> ReadDword(std::span<const std::byte> bytes, std::size_t offset) {
  auto low = ReadWord(bytes, offset);
  auto high = ReadWord(bytes, offset + 2);
  if (!low || !high)
    return std::nullopt;
  return std::uint32_t{*low} | std::uint32_t{*high} << 16;
}

void WriteWord(std::span<std::byte> bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::byte>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::byte>(value >> 8);
}

// Characters of the NUL-terminated UTF-16 string at offset, terminator excluded.
std::optional<std::size_t> StringLength(std::span<const std::byte> bytes, std::size_t offset) {
  // The loop has no bound of its own: it ends at a zero WORD or when ReadWord runs out of bytes.
  for (std::size_t length = 0;; ++length) {
    auto c = ReadWord(bytes, offset + 2 * length);
    if (!c)
      return std::nullopt;
    if (*c == 0)
      return length;
  }
}

// Skips a menu, class or title field: 0xFFFF and an ordinal WORD, or a string.
std::optional<std::size_t> SkipNameOrOrdinal(std::span<const std::byte> bytes, std::size_t offset) {
  auto first = ReadWord(bytes, offset);
  if (!first)
    return std::nullopt;
  if (*first == OrdinalMarker)
    return ReadWord(bytes, offset + 2) ? std::optional(offset + 4) : std::nullopt;
  auto length = StringLength(bytes, offset);
  if (!length)
    return std::nullopt;
  // The + 1 steps over the terminator, so an empty field, a lone zero WORD, takes 2 bytes.
  return offset + 2 * (*length + 1);
}

struct Header {
  // Points at one of the two constants above, so comparing addresses tells the format.
  const Layout* layout;
  std::uint32_t style;
  std::uint16_t itemCount;
  std::size_t fontField; // P: the point-size field, just after the title
};

std::optional<Header> ReadHeader(std::span<const std::byte> bytes) {
  // In a classic template these two bytes are the high half of the style.
  auto signature = ReadWord(bytes, 2);
  if (!signature)
    return std::nullopt;
  const Layout* layout = *signature == ExtendedSignature ? &ExtendedLayout : &ClassicLayout;
  auto style = ReadDword(bytes, layout->styleOffset);
  auto itemCount = ReadWord(bytes, layout->itemCountOffset);
  if (!style || !itemCount || bytes.size() < layout->variablePart)
    return std::nullopt;
  std::optional<std::size_t> offset = layout->variablePart;
  for (int field = 0; field < 3 && offset; ++field) // menu, class, title
    offset = SkipNameOrOrdinal(bytes, *offset);
  if (!offset)
    return std::nullopt;
  return Header{layout, *style, *itemCount, *offset};
}

} // namespace

std::optional<std::size_t> TemplateSize(std::span<const std::byte> bytes) {
  auto header = ReadHeader(bytes);
  if (!header)
    return std::nullopt;
  const Layout& layout = *header->layout;
  std::size_t position = header->fontField;
  if (header->style & DialogHasFont) {
    auto faceLength = StringLength(bytes, position + layout.fontBlock);
    if (!faceLength)
      return std::nullopt;
    position += layout.fontBlock + 2 * (*faceLength + 1);
  }
  for (std::uint16_t item = 0; item < header->itemCount; ++item) {
    // Each item starts on a 4-byte boundary. The padding is added here rather than after an item,
    // so the final size includes none behind the last one.
    std::optional<std::size_t> offset = AlignUp4(position) + layout.itemFixedPart;
    offset = SkipNameOrOrdinal(bytes, *offset); // class
    if (offset)
      offset = SkipNameOrOrdinal(bytes, *offset); // title
    if (!offset)
      return std::nullopt;
    auto creationData = ReadWord(bytes, *offset);
    if (!creationData)
      return std::nullopt;
    std::size_t extra = *creationData;
    // Only the classic count is reduced: 6 there means 4 more bytes, while in an extended template
    // it means 6.
    if (&layout == &ClassicLayout && extra != 0) {
      if (extra < 2) // the classic count includes its own WORD
        return std::nullopt;
      extra -= 2;
    }
    position = *offset + 2 + extra;
    // Creation data is skipped without being read, so its end needs a test of its own.
    if (position > bytes.size())
      return std::nullopt;
  }
  return position;
}

bool SetTemplateFont(std::span<std::byte> buffer, std::u16string_view face, int pointSize) {
  const std::optional<std::size_t> size = TemplateSize(buffer);
  if (!size)
    return false;
  const Header header = *ReadHeader(buffer);
  const Layout& layout = *header.layout;
  const bool hadFont = (header.style & DialogHasFont) != 0;
  // A failure leaves the template as it was, the style bit included: DS_SETFONT without a
  // font block would make the dialog manager read the first item as a font.
  if (face.size() >= 32)
    return false;
  const std::size_t P = header.fontField;
  const std::size_t newFontLength = layout.fontBlock + 2 * (face.size() + 1);
  const std::size_t oldFontLength =
      hadFont ? layout.fontBlock + 2 * (*StringLength(buffer, P + layout.fontBlock) + 1) : 0;
  // For example, with an extended template, P = 30, an old face of 12 characters and a new one of
  // 8, the font blocks take 32 and 24 bytes; they end at 62 and 54, so the items move from 64 to
  // 56.
  const std::size_t oldItemStart = AlignUp4(P + oldFontLength);
  const std::size_t newItemStart = AlignUp4(P + newFontLength);

  std::size_t itemBytes = 0;
  if (newFontLength != oldFontLength && header.itemCount != 0) {
    if (oldItemStart > *size)
      return false;
    itemBytes = *size - oldItemStart;
    if (newItemStart + itemBytes > buffer.size())
      return false;
  }
  // The block above is skipped when there are no items or the length is unchanged, so the font
  // block is checked separately.
  if (P + newFontLength > buffer.size())
    return false;

  // Nothing below can fail. Writing starts only after the last check, which keeps the buffer
  // unchanged on failure.
  const std::uint32_t style = header.style | DialogHasFont;
  WriteWord(buffer, layout.styleOffset, static_cast<std::uint16_t>(style & 0xFFFF));
  WriteWord(buffer, layout.styleOffset + 2, static_cast<std::uint16_t>(style >> 16));
  // Must come before the font is written, since a longer face would overwrite the first item. The
  // two ranges can overlap, hence memmove.
  if (itemBytes != 0)
    std::memmove(buffer.data() + newItemStart, buffer.data() + oldItemStart, itemBytes);
  WriteWord(buffer, P, static_cast<std::uint16_t>(static_cast<unsigned>(pointSize) & 0xFFFF));
  // A font block that already existed keeps its weight, italic and charset bytes; only its size
  // and face are replaced.
  if (!hadFont && &layout == &ExtendedLayout) {
    WriteWord(buffer, P + 2, 0);  // weight: FW_DONTCARE
    buffer[P + 4] = std::byte{0}; // not italic
    buffer[P + 5] = std::byte{1}; // DEFAULT_CHARSET
  }
  std::size_t faceOffset = P + layout.fontBlock;
  for (char16_t c : face) {
    WriteWord(buffer, faceOffset, c);
    faceOffset += 2;
  }
  WriteWord(buffer, faceOffset, 0);
  return true;
}

} // namespace mirvo
