/*
 * Checks two steps that follow a comparison in which all lines match: finding the ways in which
 * the files still differ in form, and turning those phrases into one sentence. Each row's two byte
 * strings are written to a temporary folder and loaded as a pair in the row's encoding, and the
 * resulting line tables are compared. The sentence is tested apart from files, with phrases given
 * by hand.
 */
#include "text/FormDifferences.h"

#include "text/LoadLines.h"

#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

struct Case {
  const char* name;
  std::string oldBytes, newBytes;
  std::vector<std::string> differences;
  // The encoding row needs Auto: read as Latin-1, the bytes C3 A9 would give two characters and
  // the lines would no longer match.
  TextEncoding encoding = TextEncoding::Latin1;
};

TEST(FormDifferences, SaysWhatFilesWithTheSameLinesStillDifferIn) {
  const std::string utf8 = "\xEF\xBB\xBF";
  const Case cases[] = {
      {"the same bytes", "a\r\nb\n", "a\r\nb\n", {}},
      {"line ends", "a\r\nb\r\n", "a\nb\n", {"line ends"}},
      {"line ends in other lines", "a\r\nb\n", "a\nb\r\n", {"line ends"}},
      {"the final line feed", "a\nb", "a\nb\n", {"the final line feed"}},
      {"spacing", "a  b\n", "a b\n", {"spacing"}},
      {"the signature", utf8 + "x\n", "x\n", {"the signature"}},
      {"UTF-16 against UTF-8", std::string("\xFF\xFEx\0\n\0", 6), utf8 + "x\n", {"the signature"}},
      {"the end-of-file mark", "x\n\x1A", "x\n", {"the end-of-file mark"}},
      {"the encoding", "caf\xE9\n", "caf\xC3\xA9\n", {"the encoding"}, TextEncoding::Auto},
      {"ASCII in both encodings", "cafe\n", "cafe\n", {}, TextEncoding::Auto},
      {"several", " a\r\nb", "a\nb\n", {"spacing", "line ends", "the final line feed"}},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    const LoadedFiles files = LoadFiles(folder.Write("old.txt", c.oldBytes),
                                        folder.Write("new.txt", c.newBytes), {}, c.encoding);
    // The order of the phrases counts as well: the last row expects spacing before line ends.
    EXPECT_EQ(FormDifferences(files.oldLines, files.newLines), c.differences) << c.name;
  }
}

TEST(DescribeFormDifferences, JoinsThePhrasesAsASentence) {
  // No differences give an empty string, not a sentence without an ending.
  EXPECT_EQ(DescribeFormDifferences({}), "");
  EXPECT_EQ(DescribeFormDifferences({"line ends"}), "the files differ only in line ends");
  EXPECT_EQ(DescribeFormDifferences({"spacing", "line ends"}),
            "the files differ only in spacing and line ends");
  EXPECT_EQ(DescribeFormDifferences({"spacing", "line ends", "the signature"}),
            "the files differ only in spacing, line ends and the signature");
}

} // namespace
} // namespace mirvo
