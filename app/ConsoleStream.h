#pragma once
// Writing UTF-8 text to the standard output and error streams, byte for byte.

#include <cstdio>
#include <string_view>

namespace mirvo {

// Puts both streams in binary mode, so that "\n" is written as it is (Windows).
void PrepareStandardStreams();

bool IsTerminal(std::FILE* stream);

// Asks a Windows console to interpret terminal escapes; elsewhere nothing to do.
void EnableTerminalEscapes(std::FILE* stream);

// Writes UTF-8 text and flushes; on a Windows console as UTF-16, whatever its code page.
// False when the text could not be written.
bool WriteText(std::FILE* stream, std::string_view utf8);

} // namespace mirvo
