#pragma once
// Reading a text file into a line table.

#include "text/Line.h"

#include <string>

namespace mirvo {

// True when the file can be opened and begins with the UTF-8 signature EF BB BF.
bool HasUtf8Bom(const std::u16string& path);

// Appends the file's lines to lines, giving each its id from idMap.
//
// The bytes are read as a text-mode stream: CR LF becomes LF, a lone CR is kept and a byte
// 0x1A ends the content. A file that begins with the UTF-8 signature is decoded as UTF-8
// (the signature dropped; the first malformed sequence silently ends the text); any other
// file is read one character per byte (ISO 8859-1). Lines end at line feeds; a final line
// feed does not start an empty line.
//
// Throws std::runtime_error("File not found") when the file cannot be opened for reading,
// adding nothing to lines or idMap. Another program may hold the file open, also for writing.
void LoadLines(const std::u16string& path, LineTable& lines, LineIdMap& idMap);

} // namespace mirvo
