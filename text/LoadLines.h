#pragma once
// Reading a text file into a line table.

#include "text/DecodeText.h"
#include "text/FileBytes.h"
#include "text/Line.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace mirvo {

// A file of the comparison could not be read. what() says why in a few words
// (DescribeLoadFailure: "File not found" for a missing file, the text the window shows);
// path names the file.
class LoadError : public std::runtime_error {
public:
  LoadError(std::u16string filePath, LoadFailure why, const std::string& detail = {});
  std::u16string path;
  LoadFailure failure;
};

// The file's lines, each with its id from idMap, which views their texts: the table must be
// kept while the map is used. StandardInputPath reads the standard input.
//
// The text is the file's bytes decoded by DecodeText: UTF-8 or UTF-16 when the file begins
// with their signature, otherwise as encoding says; no byte is dropped, except the
// CR of CR LF and a final 0x1A. Lines end at line feeds; a final line feed does not start an
// empty line. Another program may hold the file open, also for writing.
//
// Throws LoadError when the file cannot be read whole, or holds more than limits allow,
// adding nothing to idMap. counterpart: the other file's table, loaded first against idMap,
// whose lines of the very same text give their ids (LineTable::AddLinesOf).
LineTable LoadLines(const std::u16string& path, LineIdMap& idMap, const FileLimits& limits = {},
                    TextEncoding encoding = TextEncoding::Latin1,
                    const LineTable* counterpart = nullptr);

// The same on a file's content already read (ReadFileContent, without a failure), decoded in
// place: LoadLines is ReadFileContent and then this. path names the file in a LoadError.
LineTable LinesOfContent(FileContent& content, const std::u16string& path, LineIdMap& idMap,
                         const FileLimits& limits = {},
                         TextEncoding encoding = TextEncoding::Latin1,
                         const LineTable* counterpart = nullptr);

// The lines of a file's content (ReadFileContent, without a failure), decoded in place,
// without their ids yet (LineTable::GiveIds, GiveIdsOfBoth or ReplaceIds gives them). Throws
// LoadError when it has more lines than limits allow.
LineTable SplitContent(FileContent& content, const std::u16string& path,
                       const FileLimits& limits = {}, TextEncoding encoding = TextEncoding::Latin1);

// Both files of a comparison, their lines' ids from one map.
struct LoadedFiles {
  LineIdMap idMap;
  LineTable oldLines;
  LineTable newLines;
};

// Both files' contents split (SplitContent, the new file first: its failure is the one
// raised), their ids given together (LineTable::GiveIdsOfBoth, which reads no line of the
// files' common start and end).
LoadedFiles LinesOfContents(FileContent& oldContent, const std::u16string& oldPath,
                            FileContent& newContent, const std::u16string& newPath,
                            const FileLimits& limits = {},
                            TextEncoding encoding = TextEncoding::Latin1);

// Loads the new file and then the old file, their ids given together as LinesOfContents
// gives them. Throws LoadError for the first that cannot be read.
LoadedFiles LoadFiles(const std::u16string& oldPath, const std::u16string& newPath,
                      const FileLimits& limits = {}, TextEncoding encoding = TextEncoding::Latin1);

} // namespace mirvo
