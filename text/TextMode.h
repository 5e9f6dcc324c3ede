#pragma once
// The C run-time's text-mode reading, applied to bytes already read in binary.

#include <cstddef>
#include <string>
#include <string_view>

namespace mirvo {

// Rewrites bytes in place as a text-mode stream reads them: each CR LF becomes LF, a CR not
// followed by LF stays, and a byte 0x1A ends the content. Returns the resulting content,
// a prefix of bytes' storage.
std::string_view ApplyTextMode(std::string& bytes);
// The same on size bytes at data; returns the size of the resulting content.
std::size_t ApplyTextMode(char* data, std::size_t size);

} // namespace mirvo
