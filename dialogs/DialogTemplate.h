#pragma once
// Dialog templates as bytes: measuring one and replacing the font it names.
//
// The layouts are the published Windows formats DLGTEMPLATE/DLGITEMTEMPLATE and
// DLGTEMPLATEEX/DLGITEMTEMPLATEEX (an extended template has 0xFFFF in its second WORD).
// Every read and write is checked against the buffer, so that a malformed template fails
// cleanly instead of reading or writing outside it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace mirvo {

// DS_SETFONT: the template names a font after its title.
inline constexpr std::uint32_t DialogHasFont = 0x40;

// The most SetTemplateFont can add to a template: a face of 31 characters and its
// terminator, the extended font block and three bytes of alignment.
inline constexpr std::size_t TemplateFontGrowth = 2 * 32 + 6 + 3;

// The size in bytes of the template at the start of bytes, walking every item; null when
// the template does not fit in bytes (a truncated or malformed template).
std::optional<std::size_t> TemplateSize(std::span<const std::byte> bytes);

// Makes the template at the start of buffer name the font face at pointSize (its low 16
// bits): sets DS_SETFONT and writes the face over the old one, moving the items when the
// font's length changes. The buffer must hold the grown template: allow TemplateFontGrowth
// spare bytes beyond TemplateSize. Fails, with the buffer unchanged, for a face of 32 or
// more characters (LOGFONTW cannot hold one), a template that does not fit in buffer, or a
// result that would not.
//
// A template that named no font gets weight 0, no italic and DEFAULT_CHARSET in the
// extended font block, which the bytes there did not hold before.
bool SetTemplateFont(std::span<std::byte> buffer, std::u16string_view face, int pointSize);

} // namespace mirvo
