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

// Three lines moved, the middle one edited on the way: shown inline where it is, moved out
// where it was, in every format.
class MovedAndEditedLine : public testing::Test {
protected:
  void SetUp() override {
    Fill(files, {u"int a1 = f(b1);", u"int a2 = f(b2);", u"int a3 = f(b3);", u"a", u"b", u"c"},
         {u"a", u"b", u"c", u"int a1 = f(b1);", u"int a2 = g(b2);", u"int a3 = f(b3);"});
  }
  Compared files;
};

TEST_F(MovedAndEditedLine, TheTextFormatShowsTheEditInline) {
  EXPECT_EQ(Format(files, ListingFormat::Text, true),
            "< int a1 = f(b1);\n< int a2 = f(b2);\n< int a3 = f(b3);\n  a\n  b\n  c\n"
            "> int a1 = f(b1);\n>~int a2 = [-f-]{+g+}(b2);\n> int a3 = f(b3);\n");
  std::string out;
  HunkListingSink hunks(out, 0, false);
  WriteMovedListing(files.oldLines, files.newLines, hunks);
  hunks.Finish();
  EXPECT_NE(out.find(">~int a2 = [-f-]{+g+}(b2);\n"), std::string::npos) << out;
}

TEST_F(MovedAndEditedLine, JsonKeepsTheAddedLineAndAddsItsInlineRuns) {
  const std::string json = Format(files, ListingFormat::Json, true);
  EXPECT_NE(json.find("{\"kind\":2,\"runs\":[{\"style\":\"deleted\",\"text\":\"int a2 = "
                      "f(b2);\"}],\"moved_to\":5}\n"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"kind\":1,\"runs\":[{\"style\":\"added\",\"text\":\"int a2 = "
                      "g(b2);\"}],\"moved_from\":2,\"inline\":[{\"style\":\"unchanged\","
                      "\"text\":\"int a2 = \"},{\"style\":\"deleted\",\"text\":\"f\"},{"
                      "\"style\":\"added\",\"text\":\"g\"},{\"style\":\"unchanged\","
                      "\"text\":\"(b2);\"}]}\n"),
            std::string::npos)
      << json;
  // The lines moved as they were have no inline runs.
  EXPECT_NE(json.find("\"moved_from\":1}\n"), std::string::npos) << json;
}

TEST_F(MovedAndEditedLine, AnsiAndHtmlShowTheEditInTheAddedAndDeletedColours) {
  const std::string movedIn = "\x1b[1;" + AnsiColorCode(DefaultPalette.movedInColor) + "m";
  const std::string deleted = "\x1b[9;" + AnsiColorCode(DefaultPalette.deletedColor) + "m";
  const std::string added = "\x1b[1;" + AnsiColorCode(DefaultPalette.addedColor) + "m";
  const std::string ansi = Format(files, ListingFormat::Ansi, true);
  EXPECT_NE(ansi.find(movedIn + "int a2 = \x1b[0m" + deleted + "f\x1b[0m" + added + "g\x1b[0m" +
                      movedIn + "(b2);\x1b[0m\n"),
            std::string::npos)
      << ansi;
  const std::string html = Format(files, ListingFormat::Html, true);
  EXPECT_NE(html.find("<span class=\"moved-in\" title=\"moved from line 2\">int a2 = </span>"
                      "<span class=\"deleted\" title=\"moved from line 2\">f</span>"
                      "<span class=\"added\" title=\"moved from line 2\">g</span>"),
            std::string::npos);
}

TEST_F(MovedAndEditedLine, TheDocumentHoldsTheMoveAndTheEdit) {
  MovedBlocks moves;
  ListingCollector collector;
  WriteMovedListing(files.oldLines, files.newLines, collector, &moves);
  EXPECT_EQ(moves.blocks, (std::vector<MovedBlock>{{0, 3, 3}}));
  const ListingDocument document = collector.TakeDocument();
  ASSERT_EQ(document.lines.size(), 9u);
  std::vector<bool> edited;
  for (const ListingLine& line : document.lines)
    edited.push_back(MovedAndEdited(line));
  EXPECT_EQ(edited,
            (std::vector<bool>{false, false, false, false, false, false, false, true, false}));
  EXPECT_EQ(document.lines[7].movedLine, 2);
  EXPECT_EQ(document.lines[1].movedLine, 5);
  EXPECT_EQ(document.lines[1].runs.front().style, RunStyle::MovedOut);
}

// The moves are found before the pairing: a moved line that the pairing would have made one
// side of a changed line is a move, and the line it was paired with is added.
TEST(MovedListing, AMovedLineIsPairedWithNoOtherLine) {
  Compared files;
  Fill(files, {u"#define MAXTAGLOOP 2000", u"a", u"b", u"c"},
       {u"#define MAXTAGLOOP 1000", u"a", u"b", u"c", u"#define MAXTAGLOOP 2000"});
  EXPECT_EQ(Format(files, ListingFormat::Text, false), "~ #define MAXTAGLOOP [-2000-]{+1000+}\n"
                                                       "  a\n  b\n  c\n"
                                                       "+ #define MAXTAGLOOP 2000\n");
  EXPECT_EQ(Format(files, ListingFormat::Text, true),
            "< #define MAXTAGLOOP 2000\n+ #define MAXTAGLOOP 1000\n  a\n  b\n  c\n"
            "> #define MAXTAGLOOP 2000\n");
}

// The listing with moves is the listing without them but in the change blocks that hold a
// moved line: cut at its unchanged lines, every other part is the same lines, and a part with
// a moved line holds the same old and new lines, in "< " and "> " for "- " and "+ " where they
// moved. A reader of the JSON lines of today finds a kind and runs on every line, and a
// moved line in JSON is the text line's kind and text with one member more after the runs.
// The parts of a text listing: runs of two or more unchanged lines (which the line
// comparison keeps whatever is paired) and the lines between them.
std::vector<std::vector<std::string>> Parts(const std::string& listing) {
  std::vector<std::string> lines;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  const auto unchanged = [&lines](std::size_t at) {
    return at < lines.size() && lines[at].starts_with("  ");
  };
  std::vector<std::vector<std::string>> parts;
  bool lastCommon = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool common = unchanged(i) && (unchanged(i + 1) || (i > 0 && unchanged(i - 1)));
    if (parts.empty() || common != lastCommon)
      parts.emplace_back();
    parts.back().push_back(lines[i]);
    lastCommon = common;
  }
  return parts;
}

// A moved line of a text listing, out or in, edited or not.
bool MovedMark(const std::string& line) {
  return line.starts_with("< ") || line.starts_with("> ") || line.starts_with(">~");
}

TEST(MovedListing, OnTheCorpusOnlyThePartsWithMovedLinesDiffer) {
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

    const std::string movedText = Format(files, ListingFormat::Text, true);
    const auto moved = Parts(movedText);
    const auto plain = Parts(Format(files, ListingFormat::Text, false));
    ASSERT_EQ(moved.size(), plain.size());
    std::int32_t marked = 0;
    for (std::size_t part = 0; part < moved.size(); ++part) {
      std::int32_t movedHere = 0;
      bool changed = false;
      for (const std::string& line : moved[part]) {
        movedHere += MovedMark(line) ? 1 : 0;
        changed = changed || line.starts_with("~ ");
      }
      for (const std::string& line : plain[part])
        changed = changed || line.starts_with("~ ");
      marked += movedHere;
      if (movedHere == 0 && !changed) {
        EXPECT_EQ(moved[part], plain[part]);
      }
    }
    EXPECT_EQ(marked, movedLines);
    // Read whole, the listing with moves still gives every new line once, in order (its runs
    // but the deleted ones), and as many old lines as the old file has.
    const ListingDocument document = collector.TakeDocument();
    std::size_t newLine = 0, oldLines = 0;
    for (const ListingLine& line : document.lines) {
      oldLines += line.kind != ChangeKind::Added ? 1 : 0;
      if (line.kind == ChangeKind::Deleted)
        continue;
      std::u16string text;
      for (const StyledRun& run : line.runs)
        if (run.style != RunStyle::Deleted)
          text += run.text;
      ASSERT_LT(newLine, files.newLines.size());
      EXPECT_EQ(text, files.newLines[newLine++].text);
    }
    EXPECT_EQ(newLine, files.newLines.size());
    EXPECT_EQ(oldLines, files.oldLines.size());

    // JSON: the text listing's kinds, every line with its runs, a moved one with its end.
    std::istringstream json(Format(files, ListingFormat::Json, true));
    std::istringstream text(movedText);
    std::string jsonLine, textLine;
    std::int32_t ends = 0;
    while (std::getline(text, textLine)) {
      ASSERT_TRUE(std::getline(json, jsonLine));
      const char kind = textLine.starts_with("  ")                                ? '0'
                        : textLine.starts_with("+ ") || textLine.starts_with(">") ? '1'
                        : textLine.starts_with("- ") || textLine.starts_with("<") ? '2'
                                                                                  : '3';
      EXPECT_TRUE(jsonLine.starts_with(std::string("{\"kind\":") + kind + ",\"runs\":["))
          << jsonLine;
      const char* end = textLine.starts_with("<")   ? "],\"moved_to\":"
                        : textLine.starts_with(">") ? "],\"moved_from\":"
                                                    : nullptr;
      if (end == nullptr) {
        EXPECT_TRUE(jsonLine.ends_with("]}")) << jsonLine;
        continue;
      }
      // The runs hold no quote but escaped ones: the first "]," after them ends them.
      const std::size_t member = jsonLine.find(end);
      ASSERT_NE(member, std::string::npos) << jsonLine;
      EXPECT_GT(std::stoi(jsonLine.substr(member + std::string_view(end).size())), 0);
      // A line moved and edited has its inline runs after, the others nothing.
      EXPECT_EQ(jsonLine.find(",\"inline\":[{", member) != std::string::npos,
                textLine.starts_with(">~"))
          << jsonLine;
      ++ends;
    }
    EXPECT_FALSE(std::getline(json, jsonLine));
    EXPECT_EQ(ends, movedLines);
  }
}

} // namespace
} // namespace mirvo
