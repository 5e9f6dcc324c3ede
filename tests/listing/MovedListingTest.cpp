// The listing with its moved lines shown as moves, in every format.

#include "listing/MovedListing.h"

#include "listing/ListingDocument.h"
#include "listing/ListingFormat.h"
#include "listing/ListingFormatAnsi.h"
#include "listing/ListingHunks.h"
#include "listing/MovedLinesSink.h"
#include "text/LineIdMap.h"
#include "text/LoadLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace mirvo {
namespace {

struct Compared {
  LineIdMap idMap;
  LineTable oldLines;
  LineTable newLines;
};

void Fill(Compared& files, const std::vector<std::u16string>& oldTexts,
          const std::vector<std::u16string>& newTexts) {
  for (const std::u16string& text : newTexts)
    files.newLines.Add(text, files.idMap);
  for (const std::u16string& text : oldTexts)
    files.oldLines.Add(text, files.idMap);
}

// The listing in format, with moves or without.
std::string Format(const Compared& files, ListingFormat format, bool moves) {
  std::string out;
  const std::unique_ptr<ListingFormatSink> sink =
      MakeListingFormatSink(format, out, u"old", u"new", false, moves);
  if (moves)
    WriteMovedListing(files.oldLines, files.newLines, *sink);
  else
    WriteListing(files.oldLines, files.newLines, *sink);
  sink->Finish();
  return out;
}

// "#define MAXTAGLOOP 2000" moved from old line 1 to new line 5; "x" deleted, "y" added.
class MovedLine : public testing::Test {
protected:
  void SetUp() override {
    Fill(files, {u"#define MAXTAGLOOP 2000", u"a", u"b", u"c", u"x"},
         {u"a", u"b", u"c", u"y", u"  #define  MAXTAGLOOP 2000"});
  }
  Compared files;
};

TEST_F(MovedLine, TheTextFormatMarksBothEnds) {
  EXPECT_EQ(Format(files, ListingFormat::Text, true),
            "< #define MAXTAGLOOP 2000\n  a\n  b\n  c\n- x\n+ y\n>   #define  MAXTAGLOOP 2000\n");
  EXPECT_EQ(Format(files, ListingFormat::Text, false),
            "- #define MAXTAGLOOP 2000\n  a\n  b\n  c\n- x\n+ y\n+   #define  MAXTAGLOOP 2000\n");
}

TEST_F(MovedLine, JsonAddsTheOtherEndAfterTheRuns) {
  const std::string moved = Format(files, ListingFormat::Json, true);
  EXPECT_EQ(moved.substr(0, moved.find('\n')),
            "{\"kind\":2,\"runs\":[{\"style\":\"deleted\",\"text\":\"#define MAXTAGLOOP "
            "2000\"}],\"moved_to\":5}");
  EXPECT_EQ(moved.substr(moved.rfind('\n', moved.size() - 2) + 1),
            "{\"kind\":1,\"runs\":[{\"style\":\"added\",\"text\":\"  #define  MAXTAGLOOP "
            "2000\"}],\"moved_from\":1}\n");
}

TEST_F(MovedLine, AnsiAndHtmlColourMovesInTheirOwnColours) {
  const std::string ansi = Format(files, ListingFormat::Ansi, true);
  const std::string movedOut = "\x1b[9;" + AnsiColorCode(DefaultPalette.movedOutColor) + "m";
  const std::string movedIn = "\x1b[1;" + AnsiColorCode(DefaultPalette.movedInColor) + "m";
  EXPECT_EQ(ansi.find(movedOut + "#define MAXTAGLOOP 2000\x1b[0m\n"), 0u) << ansi;
  EXPECT_NE(ansi.find(movedIn + "  #define  MAXTAGLOOP 2000\x1b[0m\n"), std::string::npos) << ansi;
  EXPECT_NE(ansi.find("\x1b[9;31mx\x1b[0m\n"), std::string::npos) << ansi; // deleted, not moved

  const std::string html = Format(files, ListingFormat::Html, true);
  EXPECT_NE(html.find(".moved-out { color: #800080; text-decoration: line-through; }"),
            std::string::npos);
  EXPECT_NE(html.find(".moved-in { color: #008080; font-weight: bold; }"), std::string::npos);
  EXPECT_NE(html.find("<span class=\"moved-out\" title=\"moved to line 5\">#define MAXTAGLOOP "
                      "2000</span>"),
            std::string::npos);
  EXPECT_NE(html.find("<span class=\"moved-in\" title=\"moved from line 1\">  #define  "
                      "MAXTAGLOOP 2000</span>"),
            std::string::npos);
  // Without moves the page has no style for them.
  EXPECT_EQ(Format(files, ListingFormat::Html, false).find("moved"), std::string::npos);
}

TEST_F(MovedLine, HunksMarkMovedLinesAsTheTextFormatDoes) {
  std::string out;
  HunkListingSink hunks(out, 0, false);
  WriteMovedListing(files.oldLines, files.newLines, hunks);
  hunks.Finish();
  EXPECT_EQ(out, "@@ -1,1 +0,0 @@\n< #define MAXTAGLOOP 2000\n@@ -5,1 +4,2 @@\n- x\n+ y\n"
                 ">   #define  MAXTAGLOOP 2000\n");
}

TEST_F(MovedLine, TheMarksAndKindsAreThoseOfTheListingAndItsMoves) {
  MovedBlocks moves;
  ListingCollector collector;
  const ChangeKindList kinds = WriteMovedListing(files.oldLines, files.newLines, collector, &moves);
  ListingCollector plain;
  EXPECT_EQ(kinds, WriteListing(files.oldLines, files.newLines, plain));
  EXPECT_EQ(moves.blocks, (std::vector<MovedBlock>{{0, 4, 1}}));
  const ListingDocument document = collector.TakeDocument();
  ASSERT_EQ(document.lines.size(), kinds.size());
  std::vector<std::int32_t> movedLines;
  for (const ListingLine& line : document.lines)
    movedLines.push_back(line.movedLine);
  EXPECT_EQ(movedLines, (std::vector<std::int32_t>{5, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(document.lines.front().runs.front().style, RunStyle::MovedOut);
  EXPECT_EQ(document.lines.back().runs.front().style, RunStyle::MovedIn);
}

// Each line of the listing with moves is the line without them but for the mark: in text "< "
// and "> " for "- " and "+ ", in JSON one member more after the runs. A reader of the JSON
// lines of today finds the same kind and runs on every line.
TEST(MovedListing, OnTheCorpusOnlyTheMovedLinesMarksDiffer) {
  const std::filesystem::path corpus = MIRVO_CORPUS;
  if (!std::filesystem::exists(corpus / "lua-5.3.6-lvm.c"))
    GTEST_SKIP() << "no corpus at " << corpus;
  for (const auto& [oldName, newName] : {std::pair{"lua-5.3.6-lvm.c", "lua-5.4.6-lvm.c"},
                                         std::pair{"stb_image-e3a63f3.h", "stb_image-013ac3b.h"}}) {
    SCOPED_TRACE(oldName);
    LoadedFiles loaded = LoadFiles((corpus / oldName).u16string(), (corpus / newName).u16string());
    Compared files;
    files.oldLines = std::move(loaded.oldLines);
    files.newLines = std::move(loaded.newLines);
    MovedBlocks moves;
    ListingCollector collector;
    WriteMovedListing(files.oldLines, files.newLines, collector, &moves);
    std::int32_t movedLines = 0;
    for (const MovedBlock& block : moves.blocks)
      movedLines += 2 * block.length;
    EXPECT_GT(movedLines, 0);
    for (const ListingFormat format : {ListingFormat::Text, ListingFormat::Json}) {
      std::istringstream moved(Format(files, format, true));
      std::istringstream plain(Format(files, format, false));
      std::string movedLine, plainLine;
      std::int32_t marked = 0;
      while (std::getline(plain, plainLine)) {
        ASSERT_TRUE(std::getline(moved, movedLine));
        if (movedLine == plainLine)
          continue;
        ++marked;
        if (format == ListingFormat::Text) {
          const bool out = plainLine.starts_with("- ");
          EXPECT_TRUE(out || plainLine.starts_with("+ ")) << plainLine;
          EXPECT_EQ((out ? "< " : "> ") + plainLine.substr(2), movedLine);
        } else {
          const std::string runs = plainLine.substr(0, plainLine.size() - 1); // without '}'
          ASSERT_TRUE(movedLine.starts_with(runs + ",\"moved_")) << movedLine;
          const std::string member = movedLine.substr(runs.size());
          const std::string name = plainLine.starts_with("{\"kind\":2,") ? ",\"moved_to\":"
                                                                         : ",\"moved_from\":";
          ASSERT_TRUE(member.starts_with(name)) << movedLine;
          const std::string number = member.substr(name.size(), member.size() - name.size() - 1);
          EXPECT_GT(std::stoi(number), 0) << movedLine;
          EXPECT_EQ(member.back(), '}');
        }
      }
      EXPECT_FALSE(std::getline(moved, movedLine));
      EXPECT_EQ(marked, movedLines) << static_cast<int>(format);
    }
  }
}

} // namespace
} // namespace mirvo
