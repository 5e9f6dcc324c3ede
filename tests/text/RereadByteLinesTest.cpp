// A file's lines read again for a patch (RereadByteLines): the lines of the bytes read before,
// in pieces of any size, and a clear failure, never other lines, when the file changed since.

#include "text/RereadByteLines.h"

#include "text/ContentHash.h"
#include "text/FileFingerprint.h"

#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace mirvo {
namespace {

// Lines of source text, count of them, some longer than others.
std::string SourceLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += std::string(static_cast<std::size_t>(i % 13), ' ') + "int v" + std::to_string(i) +
            " = " + std::to_string(i * 7) + ";\n";
  return text;
}

struct Contents {
  const char* name;
  std::string bytes;
};

// Bytes whose lines are awkward to cut: line ends of both kinds, none at the end, the old
// end-of-file mark, bytes of other encodings, nothing, and more than a piece.
std::vector<Contents> AwkwardContents() {
  return {
      {"empty", ""},
      {"one line feed", "\n"},
      {"no final line feed", "a\nb"},
      {"CR LF", "one\r\ntwo\r\n\r\nthree\r\n"},
      {"a CR alone and CR LF without a final line feed", "a\rb\r\nc\r"},
      {"a final 0x1A", "a\nb\n\x1A"},
      {"Latin-1", "caf\xE9\n\xFF\xFE\xA0\n"},
      {"UTF-8 with its signature", "\xEF\xBB\xBF"
                                   "caf\xC3\xA9\n\xE2\x82\xAC\n"},
      {"a NUL", std::string("a\0b\nc\n", 6)},
      {"much larger than a piece", SourceLines(20000)},
      {"a line longer than a piece", "short\n" + std::string(200000, 'x') + "\nend"},
      {"lines of line feeds only", std::string(70000, '\n')},
  };
}

std::vector<std::string> LinesOf(ByteLineSource& source) {
  std::vector<std::string> lines;
  while (!source.AtEnd())
    lines.emplace_back(source.Next());
  return lines;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  for (const std::string_view line : SplitByteLines(bytes))
    lines.emplace_back(line);
  return lines;
}

TEST(RereadByteLines, GivesTheLinesOfTheBytesReadBeforeInPiecesOfAnySize) {
  test::TempFolder folder;
  for (const Contents& contents : AwkwardContents()) {
    SCOPED_TRACE(contents.name);
    const std::u16string path = folder.Write("file.txt", contents.bytes);
    const std::optional<FileFingerprint> fingerprint = FingerprintOf(path, contents.bytes);
    ASSERT_TRUE(fingerprint);
    const std::vector<std::string> expected = SplitLines(contents.bytes);
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{7}, std::size_t{4096}, RereadByteLines::PieceSize}) {
      SCOPED_TRACE(piece);
      RereadByteLines lines(path, *fingerprint, piece);
      EXPECT_EQ(LinesOf(lines), expected);
      EXPECT_FALSE(lines.Failed()) << lines.Problem();
      EXPECT_EQ(lines.Next(), ""); // nothing after the end
    }
    // The same lines from bytes held.
    ByteLineCursor held(contents.bytes);
    EXPECT_EQ(LinesOf(held), expected);
  }
}

TEST(ContentHash, IsTheSameHoweverTheBytesAreCutAndTellsOtherBytes) {
  const std::string bytes = SourceLines(300);
  const std::uint64_t whole = HashOfContent(bytes);
  for (const std::size_t piece : {1, 3, 8, 31, 32, 33, 100, 4096}) {
    ContentHash hash;
    for (std::size_t i = 0; i < bytes.size(); i += piece)
      hash.Add(std::string_view(bytes).substr(i, piece));
    EXPECT_EQ(hash.Value(), whole) << piece;
    EXPECT_EQ(hash.Length(), bytes.size());
  }
  // One byte other anywhere, one more or one fewer: another hash.
  for (const std::size_t at :
       {std::size_t{0}, std::size_t{17}, bytes.size() / 2, bytes.size() - 1}) {
    std::string other = bytes;
    other[at] ^= 1;
    EXPECT_NE(HashOfContent(other), whole) << at;
  }
  EXPECT_NE(HashOfContent(bytes + "x"), whole);
  EXPECT_NE(HashOfContent(bytes.substr(1)), whole);
  EXPECT_NE(HashOfContent(""), HashOfContent(std::string(1, '\0')));
  EXPECT_NE(HashOfContent(std::string(32, '\0')), HashOfContent(std::string(64, '\0')));
}

TEST(FingerprintOf, IsOnlyForARegularFileOfTheBytesSize) {
  test::TempFolder folder;
  const std::u16string path = folder.Write("file.txt", "abc\n");
  EXPECT_TRUE(FingerprintOf(path, "abc\n"));
  EXPECT_TRUE(FingerprintOf(folder.Write("empty.txt", ""), ""));
  EXPECT_FALSE(FingerprintOf(path, "abc\nd")); // it changed while it was read
  EXPECT_FALSE(FingerprintOf(std::u16string(StandardInputPath), "abc\n")); // the standard input
  EXPECT_FALSE(FingerprintOf(folder.PathOf("missing.txt"), ""));
  EXPECT_FALSE(FingerprintOf(test::ToU16(folder.Folder()), ""));
#ifndef _WIN32
  EXPECT_FALSE(FingerprintOf(u"/dev/null", "")); // a device
#endif
}

// Reads as std::fread does, changed as a case says.
enum class ReadChange { None, OtherByte, Shorter, Longer, Fails };
ReadChange change = ReadChange::None;

BytesRead ChangedRead(std::FILE* file, char* buffer, std::size_t size) {
  const bool atStart = std::ftell(file) == 0;
  BytesRead read;
  read.count = std::fread(buffer, 1, size, file);
  switch (change) {
  case ReadChange::None: break;
  case ReadChange::OtherByte:
    if (atStart && read.count > 0)
      buffer[0] ^= 1;
    break;
  case ReadChange::Shorter:
    if (atStart && read.count > 0)
      read.count -= 1;
    break;
  case ReadChange::Longer:
    if (read.count < size) // past the end: one byte more
      buffer[read.count++] = 'x';
    break;
  case ReadChange::Fails:
    if (!atStart)
      read.error = EIO;
    break;
  }
  return read;
}

TEST(RereadByteLines, AFileChangedSinceItWasReadFailsAndGivesNoOtherLines) {
  test::TempFolder folder;
  const std::string bytes = SourceLines(3000); // more than a piece
  const std::string changed = "changed while it was compared";
  struct Case {
    const char* name;
    std::string onDisk;  // the file's bytes now; empty: as they were
    bool sameTime;       // its time set back to the one read
    ReadChange read;     // what reading it again gives
    bool failsOnOpening; // found before any line
    std::string problem;
  };
  const Case cases[] = {
      {"a line more", bytes + "more\n", false, ReadChange::None, true, changed},
      {"a byte fewer", bytes.substr(1), false, ReadChange::None, true, changed},
      {"the same size, other bytes", "x" + bytes.substr(1), false, ReadChange::None, true, changed},
      {"the same size and time, other bytes", "x" + bytes.substr(1), true, ReadChange::None, false,
       changed},
      {"the bytes read are others", "", false, ReadChange::OtherByte, false, changed},
      {"the bytes read end early", "", false, ReadChange::Shorter, false, changed},
      {"the bytes read go on", "", false, ReadChange::Longer, false, changed},
      {"reading fails", "", false, ReadChange::Fails, false,
       "Read error: " + std::generic_category().message(EIO)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = folder.Write("file.txt", bytes);
    const std::optional<FileFingerprint> fingerprint = FingerprintOf(path, bytes);
    ASSERT_TRUE(fingerprint);
    if (!c.onDisk.empty()) {
      folder.Write("file.txt", c.onDisk);
      if (c.sameTime)
        std::filesystem::last_write_time(folder.Folder() / "file.txt", fingerprint->modified);
      else // a time of its own, on a file system whatever its clock's steps
        std::filesystem::last_write_time(folder.Folder() / "file.txt",
                                         fingerprint->modified + std::chrono::seconds(5));
    }
    change = c.read;
    const FileReader before = SetFileReader(ChangedRead);
    RereadByteLines lines(path, *fingerprint, 4096);
    EXPECT_EQ(lines.Failed(), c.failsOnOpening);
    const std::vector<std::string> taken = LinesOf(lines);
    SetFileReader(before);
    EXPECT_TRUE(lines.Failed());
    EXPECT_EQ(lines.Problem(), c.problem);
    if (c.failsOnOpening) {
      EXPECT_TRUE(taken.empty());
    }
    EXPECT_EQ(lines.Next(), "");
  }
}

} // namespace
} // namespace mirvo
