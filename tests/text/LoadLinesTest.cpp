#include "text/LoadLines.h"

#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace mirvo {
namespace {

using test::TempFolder;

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
  std::string bytes;
  Lines expected;
};

TEST(LoadLines, SplitsDecodesAndTranslatesLikeATextModeStream) {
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
      {"0x1A ends the content", "a\nb\x1A" "c\nd\n", {u"a", u"b"}},
      {"0x1A first", "\x1A" "abc", {}},
      {"NUL and tab stay", std::string("a\0b\tc\n", 6), {std::u16string(u"a\0b\tc", 5)}},
      {"bytes without signature are ISO 8859-1", "caf\xC3\xA9\n\xFF",
       {u"caf\u00C3\u00A9", u"\u00FF"}},
      {"signature: UTF-8", "\xEF\xBB\xBF" "caf\xC3\xA9\r\n\xE2\x82\xAC", {u"caf\u00E9", u"\u20AC"}},
      {"signature: astral character as surrogate pair", "\xEF\xBB\xBF\xF0\x9F\x98\x80!",
       {u"\U0001F600!"}},
      {"signature: second signature is a character", "\xEF\xBB\xBF\xEF\xBB\xBFx", {u"\uFEFFx"}},
      {"signature: error ends the text mid-line", "\xEF\xBB\xBF" "1\n2\n3\n4\nab\x80" "cd\n6\n",
       {u"1", u"2", u"3", u"4", u"ab"}},
      {"signature: error at a line's start", "\xEF\xBB\xBF" "1\n2\n3\n4\n\xFF" "5\n6\n",
       {u"1", u"2", u"3", u"4"}},
      {"signature: cut-off sequence", "\xEF\xBB\xBF" "ok\n\xE2\x82", {u"ok"}},
      {"signature: 0x1A inside a sequence cuts it off", "\xEF\xBB\xBF" "x\xC3\x1A\xA9", {u"x"}},
  };
  TempFolder folder;
  for (const Case& c : cases)
    EXPECT_EQ(LoadTexts(folder, c.bytes), c.expected) << c.name;
}

TEST(LoadLines, CrLfAndLfFilesGiveTheSameLines) {
  TempFolder folder;
  EXPECT_EQ(LoadTexts(folder, "int a;\r\n\r\n  x = 1;\r\n}"), LoadTexts(folder, "int a;\n\n  x = 1;\n}"));
}

TEST(LoadLines, BothFilesShareIdsThroughTheMap) {
  TempFolder folder;
  LineIdMap map;
  const LineTable newLines = LoadLines(folder.Write("new.c", "int x;\nreturn 0;\n\n"), map);
  const LineTable oldLines =
      LoadLines(folder.Write("old.c", " int  x; \nreturn 1;\n   \nInt x;\nint\tx;\n"), map);
  ASSERT_EQ(newLines.size(), 3u);
  ASSERT_EQ(oldLines.size(), 5u);
  EXPECT_EQ(oldLines[0].id, newLines[0].id);
  EXPECT_EQ(oldLines[0].text, u" int  x; "); // each line keeps its own text
  EXPECT_NE(oldLines[1].id, newLines[1].id);
  EXPECT_EQ(oldLines[2].id, newLines[2].id); // spaces only and empty
  EXPECT_NE(oldLines[3].id, newLines[0].id);
  EXPECT_NE(oldLines[4].id, newLines[0].id);
  EXPECT_EQ(map.Text(oldLines[0].id), u"int x;"); // the file loaded first wins
}

TEST(LoadLines, MissingFileRaisesFileNotFoundAndAddsNothing) {
  TempFolder folder;
  LineIdMap map;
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
  for (bool oldMissing : {true, false}) {
    SCOPED_TRACE(oldMissing ? "old file missing" : "new file missing");
    try {
      LoadFiles(oldMissing ? missing : oldPath, oldMissing ? newPath : missing);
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
  for (int i = 0; i < 30000; ++i)
    bytes += "line " + std::to_string(i) + "\r\n";
  auto lines = LoadTexts(folder, bytes);
  ASSERT_EQ(lines.size(), 30000u);
  EXPECT_EQ(lines[12345], u"line 12345");
  EXPECT_EQ(lines.back(), u"line 29999");
}

TEST(LoadLines, NonAsciiPath) {
  TempFolder folder;
  LineIdMap map;
  EXPECT_EQ(Texts(LoadLines(folder.Write("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC.txt", "x\n"), map)),
            Lines{u"x"});
}

} // namespace
} // namespace mirvo
