/*
 * Checks how a file's bytes become a table of lines: signature and encoding, line ends, damaged
 * sequences, shared line ids, size limits and failures. Most tests write bytes to a temporary
 * folder, load them through a LineIdMap and compare the texts or ids that come back. The map is
 * the state that two loads can share, so tests of equal ids use one map for both files and load
 * the new file first. Failures arrive as a LoadError, whose kind, path and words are checked,
 * along with the map having gained nothing.
 */
#include "text/LoadLines.h"

#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <thread>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <vector>

namespace mirvo {
namespace {

using test::TempFolder;

// Copies each line into a string of its own, so the result can still be used when the table and
// the map are gone. LoadTexts depends on this, as its map ends with the call.
std::vector<std::u16string> Texts(const LineTable& lines) {
  std::vector<std::u16string> texts;
  for (std::size_t i = 0; i < lines.size(); ++i)
    texts.emplace_back(lines[i].text);
  return texts;
}

std::vector<std::u16string> LoadTexts(const TempFolder& folder, std::string_view bytes) {
  LineIdMap map;
  return Texts(LoadLines(folder.Write("file.txt", bytes), map));
}

using Lines = std::vector<std::u16string>;

struct Case {
  const char* name;
  // A std::string and not a pointer, because rows with NUL bytes pass their length; a bare literal
  // would end at its first NUL.
  std::string bytes;
  Lines expected;
};

// In the UTF-8 rows each byte that is not part of a valid sequence becomes one unit, 0xDC00 plus
// the byte, so 0x80 gives DC80 and the cut-off E2 82 gives DCE2 DC82. Valid UTF-8 cannot produce a
// lone low surrogate, so such a unit tells a kept byte from a real character.
TEST(LoadLines, SplitsDecodesAndTranslatesLikeATextModeStream) {
  // In the UTF-16 rows a damaged unit becomes two: a mark, then 0xDC00 plus the value. The mark is
  // DC01 for a lone high surrogate, DC02 for a lone low one and DC03 for an odd last byte. The
  // value of a surrogate is its low ten bits: DBFF gives 3FF and so DC01 DFFF, while the odd byte
  // 62 gives DC03 DC62.
  const Case cases[] = {
      {"empty file", "", {}},
      {"signature only", "\xEF\xBB\xBF", {}},
      {"no final line feed", "a\nb", {u"a", u"b"}},
      {"final line feed", "a\nb\n", {u"a", u"b"}},
      {"two line feeds", "a\n\n", {u"a", u""}},
      {"only a line feed", "\n", {u""}},
      {"CR LF", "a\r\nb\r\n", {u"a", u"b"}},
      {"lone CR stays", "a\rb\n\r", {u"a\rb", u"\r"}},
      {"CR CR LF", "a\r\r\nb", {u"a\r", u"b"}},
      {"0x1A inside is a character",
       "a\nb\x1A"
       "c\nd\n",
       {u"a",
        u"b\x1A"
        "c",
        u"d"}},
      {"0x1A first",
       "\x1A"
       "abc",
       {u"\x1A"
        "abc"}},
      {"a final 0x1A is dropped", "a\r\n\x1A", {u"a"}},
      {"NUL and tab stay", std::string("a\0b\tc\n", 6), {std::u16string(u"a\0b\tc", 5)}},
      {"bytes without signature are ISO 8859-1",
       "caf\xC3\xA9\n\xFF",
       {u"caf\u00C3\u00A9", u"\u00FF"}},
      {"signature: UTF-8",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9\r\n\xE2\x82\xAC",
       {u"caf\u00E9", u"\u20AC"}},
      {"signature: astral character as surrogate pair",
       "\xEF\xBB\xBF\xF0\x9F\x98\x80!",
       {u"\U0001F600!"}},
      {"signature: second signature is a character", "\xEF\xBB\xBF\xEF\xBB\xBFx", {u"\uFEFFx"}},
      {"signature: a stray byte is kept and decoding goes on",
       "\xEF\xBB\xBF"
       "1\nab\x80"
       "cd\n6\n",
       {u"1",
        u"ab\xDC80"
        "cd",
        u"6"}},
      {"signature: a bad lead byte at a line's start",
       "\xEF\xBB\xBF"
       "\xFF"
       "5\n6\n",
       {u"\xDCFF"
        "5",
        u"6"}},
      {"signature: cut-off sequence",
       "\xEF\xBB\xBF"
       "ok\n\xE2\x82",
       {u"ok", u"\xDCE2\xDC82"}},
      {"signature: a sequence broken by a line feed",
       "\xEF\xBB\xBF"
       "\xE2\n\x82\xAC",
       {u"\xDCE2", u"\xDC82\xDCAC"}},
      {"signature: 0x1A inside a sequence",
       "\xEF\xBB\xBF"
       "x\xC3\x1A\xA9",
       {u"x\xDCC3\x1A\xDCA9"}},
      {"signature: overlong form",
       "\xEF\xBB\xBF\xC0\xAF"
       "/",
       {u"\xDCC0\xDCAF/"}},
      {"signature: encoded surrogate", "\xEF\xBB\xBF\xED\xA0\x80", {u"\xDCED\xDCA0\xDC80"}},
      {"signature: above U+10FFFF", "\xEF\xBB\xBF\xF4\x90\x80\x80", {u"\xDCF4\xDC90\xDC80\xDC80"}},
      {"signature: five-byte form",
       "\xEF\xBB\xBF\xF8\x88\x80\x80\x80",
       {u"\xDCF8\xDC88\xDC80\xDC80\xDC80"}},
      {"UTF-16 LE",
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0\xE9\0\n\0",
                   12),
       {u"a", u"\u00E9"}},
      {"UTF-16 BE", std::string("\xFE\xFF\0a\0\n\x20\xAC\0\r", 10), {u"a", u"\u20AC\r"}},
      {"UTF-16 keeps NUL, 0x1A and a lone surrogate as its mark and value",
       std::string("\xFF\xFE\0\0\x1A\0\x00\xD8x\0", 10),
       {std::u16string(u"\0\x1A\xDC01\xDC00x", 5)}},
      {"UTF-16 lone low surrogate, then a lone high one at the end",
       std::string("\xFF\xFE\x85\xDC\xFF\xDB", 6),
       {u"\xDC02\xDC85\xDC01\xDFFF"}},
      {"UTF-16 surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), {u"\U0001F600"}},
      {"UTF-16 odd last byte",
       std::string("\xFF\xFE"
                   "a\0b",
                   5),
       {u"a\xDC03\xDC62"}},
      {"UTF-16 high surrogate before an odd last byte",
       std::string("\xFF\xFE\x3D\xD8\x00", 5),
       {u"\xDC01\xDC3D\xDC03\xDC00"}},
      {"UTF-16 signature only", "\xFF\xFE", {}},
  };
  TempFolder folder;
  for (const Case& c : cases)
    EXPECT_EQ(LoadTexts(folder, c.bytes), c.expected) << c.name;
}

TEST(LoadLines, FilesWithoutSignatureAreReadInTheEncodingAsked) {
  struct EncodingCase {
    const char* name;
    std::string bytes;
    // The text expected under Latin1, Utf8 and Auto in turn. Auto takes the file as UTF-8 only if
    // all of it is valid: C3 A9 alone gives one character, but C3 A9 FF falls back to Latin-1 as a
    // whole and gives three. A signature overrides all three choices.
    std::u16string latin1, utf8, automatic;
  };
  const EncodingCase cases[] = {
      {"ASCII", "int x;", u"int x;", u"int x;", u"int x;"},
      {"UTF-8 text", "caf\xC3\xA9", u"caf\u00C3\u00A9", u"caf\u00E9", u"caf\u00E9"},
      {"Latin-1 text", "caf\xE9", u"caf\u00E9", u"caf\xDCE9", u"caf\u00E9"},
      {"UTF-8 with one bad byte", "\xC3\xA9\xFF", u"\u00C3\u00A9\u00FF", u"\u00E9\xDCFF",
       u"\u00C3\u00A9\u00FF"},
      {"a signature decides", "\xEF\xBB\xBFx\xE9", u"x\xDCE9", u"x\xDCE9", u"x\xDCE9"},
  };
  TempFolder folder;
  for (const EncodingCase& c : cases) {
    const std::u16string path = folder.Write("file.txt", c.bytes);
    const std::pair<TextEncoding, std::u16string> expected[] = {{TextEncoding::Latin1, c.latin1},
                                                                {TextEncoding::Utf8, c.utf8},
                                                                {TextEncoding::Auto, c.automatic}};
    for (const auto& [encoding, text] : expected) {
      LineIdMap map;
      const LineTable lines = LoadLines(path, map, {}, encoding);
      // Stops here if the line is missing, since the next check reads lines[0].
      ASSERT_EQ(lines.size(), 1u) << c.name;
      EXPECT_EQ(lines[0].text, text) << c.name << " as " << static_cast<int>(encoding);
    }
  }
}

TEST(LoadLines, CrLfAndLfFilesGiveTheSameLines) {
  TempFolder folder;
  EXPECT_EQ(LoadTexts(folder, "int a;\r\n\r\n  x = 1;\r\n}"),
            LoadTexts(folder, "int a;\n\n  x = 1;\n}"));
}

TEST(LoadLines, BothFilesShareIdsThroughTheMap) {
  TempFolder folder;
  LineIdMap map;
  // The new file goes into the map first, so its spelling becomes the text kept for each id that
  // the old file shares.
  const LineTable newLines = LoadLines(folder.Write("new.c", "int x;\nreturn 0;\n\n"), map);
  const LineTable oldLines =
      LoadLines(folder.Write("old.c", " int  x; \nreturn 1;\n   \nInt x;\nint\tx;\n"), map);
  ASSERT_EQ(newLines.size(), 3u);
  ASSERT_EQ(oldLines.size(), 5u);
  EXPECT_EQ(oldLines[0].id, newLines[0].id);
  EXPECT_EQ(oldLines[0].text, u" int  x; "); // each line keeps its own text
  EXPECT_NE(oldLines[1].id, newLines[1].id);
  EXPECT_EQ(oldLines[2].id, newLines[2].id); // spaces only and empty
  // Case counts, and so does a tab: only spaces are passed over when lines are compared.
  EXPECT_NE(oldLines[3].id, newLines[0].id);
  EXPECT_NE(oldLines[4].id, newLines[0].id);
  EXPECT_EQ(map.Text(oldLines[0].id), u"int x;"); // the file loaded first wins
}

TEST(LoadLines, MissingFileRaisesFileNotFoundAndAddsNothing) {
  TempFolder folder;
  LineIdMap map;
  // Puts one text into the map beforehand, so the size of 1 at the end shows both that the failed
  // load added nothing and that it removed nothing.
  LoadLines(folder.Write("present.txt", "kept\n"), map);
  const std::u16string missing = folder.PathOf("missing.txt");
  try {
    LoadLines(missing, map);
    FAIL() << "no exception";
  } catch (const LoadError& error) {
    EXPECT_STREQ(error.what(), "File not found");
    EXPECT_EQ(error.failure, LoadFailure::NotFound);
    EXPECT_EQ(error.path, missing);
  }
  EXPECT_EQ(map.Size(), 1u);
}

TEST(LoadLines, AFolderIsNotAFile) {
  TempFolder folder;
  LineIdMap map;
  try {
    LoadLines(test::ToU16(folder.Folder()), map);
    FAIL() << "no exception";
  } catch (const LoadError& error) {
    EXPECT_EQ(error.failure, LoadFailure::Folder);
    EXPECT_STREQ(error.what(), "Not a file but a folder");
  }
  EXPECT_EQ(map.Size(), 0u);
}

TEST(LoadFiles, LoadsTheNewFileFirstAndNamesTheFileThatFails) {
  TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", " same \nold\n");
  const std::u16string newPath = folder.Write("new.txt", "same\n");
  const LoadedFiles files = LoadFiles(oldPath, newPath);
  ASSERT_EQ(files.oldLines.size(), 2u);
  ASSERT_EQ(files.newLines.size(), 1u);
  EXPECT_EQ(files.oldLines[0].id, files.newLines[0].id);
  EXPECT_EQ(files.idMap.Text(files.oldLines[0].id), u"same"); // the new file's text

  const std::u16string missing = folder.PathOf("missing.txt");
  // Each file is missing in turn, because the path in the error is what tells the caller which of
  // the two could not be loaded.
  for (bool oldMissing : {true, false}) {
    SCOPED_TRACE(oldMissing ? "old file missing" : "new file missing");
    try {
      LoadFiles(oldMissing ? missing : oldPath, oldMissing ? newPath : missing);
      // ADD_FAILURE lets the loop go on to the other file, where FAIL would leave the test.
      ADD_FAILURE() << "no exception";
    } catch (const LoadError& error) {
      EXPECT_EQ(error.path, missing);
      EXPECT_EQ(error.failure, LoadFailure::NotFound);
    }
  }
}

TEST(LoadLines, ReadsFilesLargerThanOneBlock) {
  TempFolder folder;
  std::string bytes;
  // Makes 348,890 bytes: seven for the word, the space and the CR LF of each line, plus the
  // digits. A CR LF or a number cut where two blocks meet would show up as a wrong text or count.
  for (int i = 0; i < 30000; ++i)
    bytes += "line " + std::to_string(i) + "\r\n";
  auto lines = LoadTexts(folder, bytes);
  ASSERT_EQ(lines.size(), 30000u);
  EXPECT_EQ(lines[12345], u"line 12345");
  EXPECT_EQ(lines.back(), u"line 29999");
}

// The failure LoadLines raises for path, with limits.
std::optional<LoadError> FailureOf(const std::u16string& path, const FileLimits& limits = {}) {
  LineIdMap map;
  try {
    LoadLines(path, map, limits);
  } catch (const LoadError& error) {
    // A refused file must leave the new map empty. This is EXPECT because ASSERT can only be used
    // in functions that return void.
    EXPECT_EQ(map.Size(), 0u);
    return error;
  }
  // No value means that the file loaded; an exception of another type passes through to the test.
  return std::nullopt;
}

TEST(LoadLines, AFileBeyondALimitIsRefusedAndSaysWhichLimit) {
  TempFolder folder;
  const std::u16string path = folder.Write("file.txt", "one\ntwo\nthree\n"); // 14 bytes
  struct LimitCase {
    FileLimits limits;
    const char* expected; // nullptr: loads
  };
  // A limit is the largest amount allowed, so 14 bytes and 3 lines load under exactly these
  // limits. Where both are exceeded, as with {0, 0}, the message names the bytes.
  const LimitCase cases[] = {
      {{14, 3}, nullptr},
      {{13, 3}, "File too large: more than 13 bytes"},
      {{14, 2}, "File too large: more than 2 lines"},
      {{0, 0}, "File too large: more than 0 bytes"},
  };
  for (const LimitCase& c : cases) {
    const std::optional<LoadError> failure = FailureOf(path, c.limits);
    if (c.expected == nullptr) {
      // The message is evaluated only when the check fails, which is just when failure holds a
      // value to read.
      EXPECT_FALSE(failure) << failure->what();
      continue;
    }
    ASSERT_TRUE(failure) << c.expected;
    EXPECT_EQ(failure->failure, LoadFailure::TooLarge);
    EXPECT_STREQ(failure->what(), c.expected);
  }
  // A last line without a line feed counts too.
  const std::u16string unterminated = folder.Write("unterminated.txt", "a\nb");
  // Two lines with a single line feed: a limit of 1 refuses them and a limit of 2 lets them in.
  EXPECT_TRUE(FailureOf(unterminated, {100, 1}));
  EXPECT_FALSE(FailureOf(unterminated, {100, 2}));
}

#ifndef _WIN32
TEST(LoadLines, AnEndlessInputMeetsTheSameLimit) {
  // The device reports no useful size and never sends a line feed, so only counting the bytes
  // while reading can end this load. 1 << 20 bytes are worded as 1 MB, whereas 13 stays in bytes.
  const std::optional<LoadError> failure = FailureOf(u"/dev/zero", {1 << 20, 1 << 20});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->failure, LoadFailure::TooLarge);
  EXPECT_STREQ(failure->what(), "File too large: more than 1 MB");
}

TEST(LoadLines, AReadErrorIsAFailureNotAShortFile) {
  // Reading the process's own memory from offset 0 fails at once.
  const std::optional<LoadError> failure = FailureOf(u"/proc/self/mem");
  // The open succeeds and the read fails with EIO, whose system text follows the colon in the
  // message.
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->failure, LoadFailure::ReadError);
  EXPECT_STREQ(failure->what(), "Read error: Input/output error");
}

TEST(LoadLines, AFifoIsReadToItsEnd) {
  TempFolder folder;
  const std::string fifo = (folder.Folder() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO waits for the other end, so the writer needs its own thread. The 208,890 bytes
  // also exceed the usual capacity of a pipe on Linux, so the writer can finish only while the
  // loader reads.
  std::thread writer([&] {
    std::FILE* out = std::fopen(fifo.c_str(), "wb");
    for (int i = 0; i < 20000; ++i)
      std::fprintf(out, "line %d\n", i);
    // Closing the only writing end is what gives the reader its end of file.
    std::fclose(out);
  });
  LineIdMap map;
  const LineTable lines = LoadLines(test::ToU16(fifo), map);
  // Joined before the checks: a failed ASSERT returns from the test, and destroying a thread not
  // yet joined ends the process.
  writer.join();
  ASSERT_EQ(lines.size(), 20000u);
  EXPECT_EQ(lines[19999].text, u"line 19999");
}
#endif

TEST(DescribeLoadFailure, NamesEachFailure) {
  // The detail is added for the last three kinds only; the first three say everything in their
  // fixed words and ignore it.
  const std::pair<LoadFailure, const char*> cases[] = {
      {LoadFailure::NotFound, "File not found"},
      {LoadFailure::Folder, "Not a file but a folder"},
      {LoadFailure::PermissionDenied, "Permission denied"},
      {LoadFailure::Unreadable, "File cannot be opened for reading: Device busy"},
      {LoadFailure::ReadError, "Read error: Device busy"},
      {LoadFailure::TooLarge, "File too large: Device busy"},
  };
  for (const auto& [failure, expected] : cases)
    EXPECT_EQ(DescribeLoadFailure(failure, "Device busy"), expected);
}

TEST(LoadLines, NonAsciiPath) {
  // The name holds accented letters and a euro sign as UTF-8 bytes, and the load must find the
  // file under the UTF-16 path that Write returns.
  TempFolder folder;
  LineIdMap map;
  EXPECT_EQ(Texts(LoadLines(folder.Write("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC.txt", "x\n"), map)),
            Lines{u"x"});
}

} // namespace
} // namespace mirvo

namespace mirvo {
namespace {

// Latin-1 byte by byte: each byte one unit of its value, a line per line feed.
Lines Latin1ByteByByte(const std::string& bytes) {
  Lines lines;
  std::u16string line;
  for (const char byte : bytes) {
    if (byte == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      // Goes through unsigned char because char may be signed: E9 would then be -23 and widen to
      // FFE9 in place of 00E9.
      line += static_cast<char16_t>(static_cast<unsigned char>(byte));
    }
  }
  // Only a last line without a line feed is still pending here, so a text that ends in a line feed
  // gains no empty line.
  if (!line.empty())
    lines.push_back(line);
  return lines;
}

TEST(LoadLines, ReadsLatin1AsTheByteByByteFormOnRandomBytesOfEveryLength) {
  TempFolder folder;
  // A fixed seed gives the same bytes on each run, so a failing length can be repeated.
  std::mt19937 random(6);
  // Every byte value but CR, NUL and 0x1A (read as their own rules say), line feeds often.
  for (int length = 0; length < 200; ++length) {
    std::string bytes(static_cast<std::size_t>(length), 'a');
    for (char& byte : bytes) {
      // Values from 256 to 299 become line feeds, as does 10 itself: 45 of 300, or about one byte
      // in seven.
      const auto value = random() % 300;
      byte = value >= 256 ? '\n' : static_cast<char>(value);
      if (byte == '\r' || byte == '\0' || byte == '\x1A')
        byte = '\xE9';
    }
    // The signatures begin with EF, FE or FF, so an 'a' in front keeps the file Latin-1. An empty
    // string has no first byte to replace.
    if (length > 0)
      bytes[0] = 'a'; // no signature
    ASSERT_EQ(LoadTexts(folder, bytes), Latin1ByteByByte(bytes)) << length;
  }
}

} // namespace
} // namespace mirvo
