#pragma once
// The C run-time's text-mode reading, applied to bytes already read in binary.

#include "text/TextForm.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace mirvo {

// Where a byte 0x1A, the old end-of-file mark, ends the content.
enum class EndOfFileMark {
  Anywhere, // as the C run-time reads: the first 0x1A ends the content
  LastByte, // only as the very last byte; anywhere else it is an ordinary byte
};

// Rewrites size bytes at data in place as a text-mode stream reads them: each CR LF becomes
// LF, a CR not followed by LF stays, and a byte 0x1A is read as mark says. Returns the size of
// the resulting content, which starts at data. When crLf is given, the line feeds that were
// CR LF are added to it, each by the number of line feeds before it (its line).
std::size_t ApplyTextMode(char* data, std::size_t size, EndOfFileMark mark,
                          CrLfLineEnds* crLf = nullptr);

// The same on a whole string, as the C run-time reads (EndOfFileMark::Anywhere); returns the
// content, a prefix of bytes' storage.
std::string_view ApplyTextMode(std::string& bytes);

} // namespace mirvo
