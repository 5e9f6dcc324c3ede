#pragma once
// Whether a file is taken for binary data rather than text, as git and diff take it.

#include <cstddef>
#include <string_view>

namespace mirvo {

// How far into a file a NUL makes it binary: git's rule (its first 8 000 bytes).
inline constexpr std::size_t BinaryTestBytes = 8000;

// True when the first BinaryTestBytes of bytes hold a NUL, unless they begin with a UTF-16
// signature (FF FE or FE FF): a UTF-16 file with its signature is text, however many NULs its
// characters hold.
bool IsBinaryContent(std::string_view bytes);

} // namespace mirvo
