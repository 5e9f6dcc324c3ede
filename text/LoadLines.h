#pragma once
// Reading a text file into a line table.

#include "text/FileBytes.h"
#include "text/Line.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace mirvo {

// A file of the comparison could not be read. what() says why in a few words ("File not
// found" for a missing file, the text the window shows); path names the file.
class LoadError : public std::runtime_error {
public:
  LoadError(std::u16string filePath, LoadFailure why);
  std::u16string path;
  LoadFailure failure;
};

// The file's lines, each with its id from idMap, which views their texts: the table must be
// kept while the map is used.
//
// The bytes are read as a text-mode stream: CR LF becomes LF, a lone CR is kept and a byte
// 0x1A ends the content. A file that begins with the UTF-8 signature is decoded as UTF-8
// (the signature dropped; the first malformed sequence silently ends the text); any other
// file is read one character per byte (ISO 8859-1). Lines end at line feeds; a final line
// feed does not start an empty line. Another program may hold the file open, also for
// writing.
//
// Throws LoadError when the file cannot be read whole, adding nothing to idMap.
LineTable LoadLines(const std::u16string& path, LineIdMap& idMap);

// Both files of a comparison, their lines' ids from one map.
struct LoadedFiles {
  LineIdMap idMap;
  LineTable oldLines;
  LineTable newLines;
};

// Loads the new file and then the old file against one map. Throws LoadError for the first that cannot be read.
LoadedFiles LoadFiles(const std::u16string& oldPath, const std::u16string& newPath);

} // namespace mirvo
