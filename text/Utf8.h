#pragma once
// UTF-8 to and from UTF-16.

#include <string>
#include <string_view>

namespace mirvo {

// Decodes UTF-8 in the original, six-byte form (RFC 2279) up to the first malformed
// sequence, which silently ends the text: a continuation byte, 0xFE or 0xFF where a
// character must begin, a missing continuation byte, a value above 0x10FFFF, or a sequence
// cut off by the end. Overlong forms and encoded surrogates are accepted as they decode.
// Characters above U+FFFF become surrogate pairs.
std::u16string DecodeUtf8Prefix(std::string_view bytes);

// Encodes UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace mirvo
