/*
 * Tests the search for moved blocks: given two line tables and the change kinds of their listing,
 * it must report runs of deleted old lines that turn up again as added new lines. Compare fills
 * the tables and takes the kinds from WriteListing, FindMovedBlocks searches them, and
 * ExpectTrueMoves checks the result against rules that hold for any input, so the corpus test can
 * use it without a list of expected blocks. The hand-made cases also name the exact blocks.
 * Further tests lower one limit at a time and check both the blocks left and the note that says
 * where the search stopped.
 */
#include "listing/MovedBlocks.h"

#include "inline/LinesAreSimilar.h"
#include "inline/Tokenize.h"
#include "listing/ListingWriter.h"
#include "text/LineIdMap.h"
#include "text/LoadLines.h"
#include "text/TextConversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace mirvo {

// GoogleTest finds this by argument-dependent lookup, which does not look into the unnamed
// namespace below, so it has to stay outside it. It serves the failure messages of block lists as
// well as the trace in ExpectTrueMoves.
void PrintTo(const MovedBlock& block, std::ostream* out) {
  *out << "{old " << block.oldFirst << ", new " << block.newFirst << ", " << block.length
       << " lines}";
}

namespace {

// The tests need the kinds that WriteListing returns, not the listing, so the runs are dropped.
class NoSink : public ListingSink {
public:
  void Append(std::u16string_view, RunStyle) override {}
  void EndLine() override {}
};

// Letters and digits: 8 each ("int", "a1", "f", "b1"), so that a block needs three of them.
std::u16string Statement(int n) {
  const std::u16string digit = DecodeUtf8Replacing(std::to_string(n));
  return u"int a" + digit + u" = f(b" + digit + u");";
}

// One idMap serves both tables, so that equal text in the old and the new file can be matched by
// id. The kinds belong to exactly these two tables: one entry for each listing line, in listing
// order. The corpus test moves loaded tables in and leaves idMap unused.
struct Files {
  LineIdMap idMap;
  LineTable oldLines;
  LineTable newLines;
  ChangeKindList kinds;
};

// Expects a fresh Files, because the lines are appended to whatever the tables hold while the
// kinds are replaced; a second call on the same object would compare the lines of both calls.
void Compare(const std::vector<std::u16string>& oldTexts,
             const std::vector<std::u16string>& newTexts, Files& files) {
  for (const std::u16string& text : newTexts)
    files.newLines.Add(text, files.idMap);
  for (const std::u16string& text : oldTexts)
    files.oldLines.Add(text, files.idMap);
  NoSink sink;
  files.kinds = WriteListing(files.oldLines, files.newLines, sink);
}

// Whether the similarity test takes the two texts for one line changed.
bool Similar(const Line& oldLine, const Line& newLine) {
  // Both token lists are named variables that outlive the call below, so the TokenizedLine values
  // may refer to them.
  std::vector<Token> oldTokens, newTokens;
  Tokenize(oldLine.text, oldTokens);
  Tokenize(newLine.text, newTokens);
  return LinesAreSimilar(TokenizedLine{oldLine, oldTokens}, TokenizedLine{newLine, newTokens});
}

// Every block is a true move: its old lines deleted and its new lines added in the listing,
// line by line the same up to spacing or, in a block of at least minimumEditedLines, similar,
// big enough, and no line in two blocks.
void ExpectTrueMoves(const Files& files, const MovedBlocks& moves, const MoveLimits& limits = {}) {
  // One flag for each line of either file, filled by replaying the kinds; a block is then checked
  // by line index alone.
  std::vector<bool> deleted(files.oldLines.size()), added(files.newLines.size());
  std::size_t oldIndex = 0, newIndex = 0;
  for (const ChangeKind kind : files.kinds) {
    if (kind == ChangeKind::Deleted)
      deleted[oldIndex++] = true;
    else if (kind == ChangeKind::Added)
      added[newIndex++] = true;
    else
      ++oldIndex, ++newIndex;
  }
  // Declared outside the loop, so that a line shared by two blocks is caught as well as one
  // repeated within a block.
  std::set<std::int32_t> oldUsed, newUsed;
  for (const MovedBlock& block : moves.blocks) {
    SCOPED_TRACE(testing::PrintToString(block));
    // An ASSERT leaves only this helper; the calling test goes on after it.
    ASSERT_GT(block.length, 0);
    std::int32_t letters = 0;
    for (std::int32_t t = 0; t < block.length; ++t) {
      const auto oldLine = static_cast<std::size_t>(block.oldFirst + t);
      const auto newLine = static_cast<std::size_t>(block.newFirst + t);
      // The bounds are checked before anything is indexed. A negative line number fails here too,
      // since the cast to size_t makes it huge.
      ASSERT_LT(oldLine, files.oldLines.size());
      ASSERT_LT(newLine, files.newLines.size());
      EXPECT_TRUE(deleted[oldLine]);
      EXPECT_TRUE(added[newLine]);
      const Line& oldText = files.oldLines[oldLine];
      const Line& newText = files.newLines[newLine];
      // Holds in both directions: a line that differs in more than spacing must be reported as
      // edited, and one that differs in spacing alone must not be.
      EXPECT_EQ(SameUpToSpacing(oldText.text, newText.text),
                !MovedLineEdited(files.oldLines, files.newLines, block, t));
      if (MovedLineEdited(files.oldLines, files.newLines, block, t)) {
        EXPECT_TRUE(Similar(oldText, newText));
        EXPECT_GE(block.length, limits.minimumEditedLines);
      }
      EXPECT_TRUE(oldUsed.insert(block.oldFirst + t).second);
      EXPECT_TRUE(newUsed.insert(block.newFirst + t).second);
      // Counted on the old text and over the whole block, edited lines included: S1, S2, S3 moved
      // as E1, S2, E3 count 24, not the 8 of S2.
      letters += CountAlphanumerics(files.oldLines[oldLine].text);
    }
    EXPECT_GE(letters, limits.minimumAlphanumerics);
  }
}

// The blocks are written as old first line, new first line and length, with lines counted from 0.
// They are compared as a list, so their order matters too.
struct MoveCase {
  const char* name;
  std::vector<std::u16string> oldTexts;
  std::vector<std::u16string> newTexts;
  std::vector<MovedBlock> blocks;
};

const std::u16string S1 = Statement(1), S2 = Statement(2), S3 = Statement(3), S4 = Statement(4),
                     S5 = Statement(5), S6 = Statement(6), T1 = Statement(11), T2 = Statement(12),
                     T3 = Statement(13);
// S1 to S3 edited: one token other.
const std::u16string E1 = u"int a1 = g(b1);", E3 = u"int a3 = g(b3);";

// The lines of the parts one after the other.
std::vector<std::u16string> Join(std::initializer_list<std::vector<std::u16string>> parts) {
  std::vector<std::u16string> lines;
  // An empty part adds nothing, and the order of the parts decides the line numbers that the cases
  // expect.
  for (const std::vector<std::u16string>& part : parts)
    lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// Lines that stay where they are, more of them than any block moves, so that the line
// comparison keeps them and not the block.
const std::vector<std::u16string> Stay = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"};
// The lines of Stay in two halves, so that a case can put a block or a changed line between them
// while the halves still match Stay line for line.
const std::vector<std::u16string> StayFirst = {u"a", u"b", u"c", u"d"};
const std::vector<std::u16string> StayLast = {u"e", u"f", u"g", u"h"};

TEST(MovedBlocks, TableOfCases) {
  const std::vector<MoveCase> cases = {
      {"a block moved down", Join({{S1, S2, S3}, Stay}), Join({Stay, {S1, S2, S3}}), {{0, 8, 3}}},
      {"a block moved up", Join({Stay, {S1, S2, S3}}), Join({{S1, S2, S3}, Stay}), {{8, 0, 3}}},
      {"moved with other spacing",
       Join({{S1, S2, S3}, Stay}),
       Join({Stay, {u"    " + S1, u"  " + S2, S3 + u"  "}}),
       {{0, 8, 3}}},
      {"moved and edited on the way: the part before the edit too small, the part after kept",
       Join({{S1, S2, S3, S4, S5, S6}, Stay}),
       Join({Stay, {S1, S2, u"long x = 3;", S4, S5, S6}}),
       {{3, 11, 3}}},
      {"moved and edited: a similar line within the block",
       Join({{S1, S2, S3, S4}, Stay}),
       Join({Stay, {S1, S2, E3, S4}}),
       {{0, 8, 4}}},
      {"moved and edited at both ends",
       Join({{S1, S2, S3}, Stay}),
       Join({Stay, {E1, S2, E3}}),
       {{0, 8, 3}}},
      {"moved and edited in two lines: too small for an edit, the same line alone moves",
       Join({{u"#define MAXTAGLOOP 2000", S1}, Stay}),
       Join({Stay, {u"#define MAXTAGLOOP 2000", E1}}),
       {{0, 8, 1}}},
      {"edited lines alone never start a move",
       Join({{S1, S2, S3}, Stay}),
       Join({Stay, {E1, u"int a2 = g(b2);", E3}}),
       {}},
      {"moved and edited across a changed line",
       Join({{S1, S2, S3}, StayFirst, {u"int q = 1;"}, StayLast}),
       Join({StayFirst, {u"int q = 2;"}, StayLast, {S1, u"int a2 = g(b2);", S3}}),
       {{0, 9, 3}}},
      {"two blocks swapped: the line comparison keeps one, the other moved",
       Join({{S1, S2, S3, T1, T2, T3}, Stay}),
       Join({{T1, T2, T3, S1, S2, S3}, Stay}),
       {{0, 3, 3}}},
      {"a block copied rather than moved is no move",
       Join({{S1, S2, S3}, Stay}),
       Join({{S1, S2, S3}, Stay, {S1, S2, S3}}),
       {}},
      {"a block moved to two places: moved to the first, added at the second",
       Join({{S1, S2, S3}, Stay}),
       Join({StayFirst, {S1, S2, S3}, StayLast, {S1, S2, S3}}),
       {{0, 4, 3}}},
      {"the longest of the candidates wins",
       Join({{S1, S2, S3, S4}, Stay}),
       Join({StayFirst, {S1, S2, S3}, StayLast, {S1, S2, S3, S4}}),
       {{0, 11, 4}}},
      {"two lines too small to count", Join({{S1, S2}, Stay}), Join({Stay, {S1, S2}}), {}},
      {"one line of twenty letters and digits is a move",
       Join({{u"#define MAXTAGLOOP 2000"}, Stay}),
       Join({Stay, {u"#define MAXTAGLOOP 2000"}}),
       {{0, 8, 1}}},
      {"one line of nineteen is none",
       Join({{u"#define MAXLOOP 2000"}, Stay}),
       Join({Stay, {u"#define MAXLOOP 2000"}}),
       {}},
      {"lines without letters join a block but do not make one",
       Join({{u"}", S1, S2, S3, u"}", u"}"}, Stay, {u"x", u"y"}}),
       Join({Stay, {u"}", S1, S2, S3, u"}", u"x", u"}", u"y"}}),
       {{0, 8, 5}}},
      {"braces and blank lines alone never move",
       Join({{u"}", u"", u"}", u"}"}, Stay}),
       Join({Stay, {u"}", u"", u"}", u"}"}}),
       {}},
      {"a move across a changed line",
       Join({{S1, S2, S3}, StayFirst, {u"int q = 1;"}, StayLast}),
       Join({StayFirst, {u"int q = 2;"}, StayLast, {S1, S2, S3}}),
       {{0, 9, 3}}},
  };
  for (const MoveCase& moveCase : cases) {
    SCOPED_TRACE(moveCase.name);
    // New for each case, since Compare appends to the tables.
    Files files;
    Compare(moveCase.oldTexts, moveCase.newTexts, files);
    const MovedBlocks moves = FindMovedBlocks(files.oldLines, files.newLines, files.kinds);
    // An EXPECT rather than an ASSERT, so that a case with the wrong blocks still goes through the
    // general check below and the remaining cases still run.
    EXPECT_EQ(moves.blocks, moveCase.blocks);
    EXPECT_FALSE(moves.searchStopped);
    ExpectTrueMoves(files, moves);
  }
}

// S1 and S2 have 16 letters and digits together, so a minimum of 17 rejects them and 16 accepts
// them: the limit is inclusive. At 1 the single letters still form no block, because they are
// unchanged in the listing and only deleted and added lines can move.
TEST(MovedBlocks, TheMinimumSizeIsALimitOfItsOwn) {
  Files files;
  Compare({S1, S2, u"a", u"b", u"c", u"d"}, {u"a", u"b", u"c", u"d", S1, S2}, files);
  for (const auto& [minimum, blocks] :
       std::vector<std::pair<int, std::vector<MovedBlock>>>{{17, {}},
                                                            {16, {{0, 4, 2}}},
                                                            {1, {{0, 4, 2}}}}) {
    MoveLimits limits;
    limits.minimumAlphanumerics = minimum;
    EXPECT_EQ(FindMovedBlocks(files.oldLines, files.newLines, files.kinds, limits).blocks, blocks)
        << minimum;
  }
}

// Many deleted and added lines of one text, each alone between others: every deleted one has
// every added one as a candidate, and no block is big enough. The limit stops the search; what was
// found stays a true move.
TEST(MovedBlocks, TheWorkLimitStopsTheSearchAndSaysWhere) {
  // The 500 distinct lines in stay outnumber the 200 repeated ones, so the line comparison keeps
  // them and leaves every "x = 0;" deleted on one side and added on the other: 200 times 200
  // candidate pairs.
  std::vector<std::u16string> oldTexts, newTexts, stay;
  for (int i = 0; i < 500; ++i)
    stay.push_back(u"k" + DecodeUtf8Replacing(std::to_string(i)));
  for (int i = 0; i < 200; ++i) {
    oldTexts.push_back(u"x = 0;");
    oldTexts.push_back(u"old" + DecodeUtf8Replacing(std::to_string(i)));
  }
  oldTexts.insert(oldTexts.end(), stay.begin(), stay.end());
  newTexts = stay;
  for (int i = 0; i < 200; ++i) {
    // The distinct line comes before the repeated one here and after it in the old file.
    newTexts.push_back(u"new" + DecodeUtf8Replacing(std::to_string(i)));
    newTexts.push_back(u"x = 0;");
  }
  Files files;
  Compare(oldTexts, newTexts, files);
  const MovedBlocks unlimited = FindMovedBlocks(files.oldLines, files.newLines, files.kinds);
  EXPECT_FALSE(unlimited.searchStopped);
  EXPECT_EQ(DescribeMoveSearchStop(unlimited), "");
  MoveLimits limits;
  // Half of what the full search was measured to need, so the stop falls inside the search
  // whatever one unit of work is.
  limits.work = unlimited.work / 2;
  const MovedBlocks stopped = FindMovedBlocks(files.oldLines, files.newLines, files.kinds, limits);
  EXPECT_TRUE(stopped.searchStopped);
  // Above 0 means that some old lines were searched before the stop, which the "1-N only" wording
  // of the note depends on.
  EXPECT_GT(stopped.stoppedAtOldLine, 0);
  // The count may pass the limit by one unit, the one that trips it.
  EXPECT_LE(stopped.work, limits.work + 1);
  EXPECT_EQ(DescribeMoveSearchStop(stopped), "moved lines were searched for in old lines 1-" +
                                                 std::to_string(stopped.stoppedAtOldLine) +
                                                 " only: too many candidate lines to compare");
  ExpectTrueMoves(files, stopped);
  // With no work allowed no old line is searched, and the note has to say so instead of giving an
  // empty range.
  limits.work = 0;
  EXPECT_EQ(
      DescribeMoveSearchStop(FindMovedBlocks(files.oldLines, files.newLines, files.kinds, limits)),
      "moved lines were not searched for: too many candidate lines to compare");
}

// The similarity tests have a limit of their own: past it, blocks grow through equal lines
// alone, and the note says from which old line.
TEST(MovedBlocks, TheSimilarityLimitStopsTheEditedMovesAlone) {
  Files files;
  Compare(Join({{S1, S2, S3, S4}, Stay}), Join({Stay, {S1, S2, E3, S4}}), files);
  const MovedBlocks unlimited = FindMovedBlocks(files.oldLines, files.newLines, files.kinds);
  // The parentheses around the vector keep the preprocessor from splitting the macro argument at
  // the commas inside the braces.
  EXPECT_EQ(unlimited.blocks, (std::vector<MovedBlock>{{0, 8, 4}}));
  EXPECT_FALSE(unlimited.similarityStopped);
  // Shows that this input does use similarity tests; otherwise a limit of 0 would prove nothing.
  EXPECT_GT(unlimited.similarityWork, 0);
  MoveLimits limits;
  limits.similarityWork = 0;
  const MovedBlocks stopped = FindMovedBlocks(files.oldLines, files.newLines, files.kinds, limits);
  // S1 and S2 alone: 16 letters and digits, too few; S4 alone too.
  EXPECT_EQ(stopped.blocks, std::vector<MovedBlock>{});
  EXPECT_TRUE(stopped.similarityStopped);
  // The two limits have separate flags: the search through equal lines ran to its end, and the
  // note speaks of edited lines only.
  EXPECT_FALSE(stopped.searchStopped);
  EXPECT_EQ(DescribeMoveSearchStop(stopped),
            "moved and edited lines were not searched for: too many similar lines to compare");
}

// A move needs a deleted line and an added one. The four inputs lack one or both: two empty files,
// only deleted lines, only added lines, and two equal files.
TEST(MovedBlocks, NothingMovesWithoutDeletedAndAddedLines) {
  for (const auto& [oldTexts, newTexts] :
       std::vector<std::pair<std::vector<std::u16string>, std::vector<std::u16string>>>{
           {{}, {}},
           {{S1, S2, S3}, {}},
           {{}, {S1, S2, S3}},
           {{S1, S2, S3}, {S1, S2, S3}}}) {
    Files files;
    Compare(oldTexts, newTexts, files);
    EXPECT_EQ(FindMovedBlocks(files.oldLines, files.newLines, files.kinds).blocks,
              std::vector<MovedBlock>{});
  }
}

TEST(MovedBlocks, EveryMoveOfTheCorpusPairsIsATrueMove) {
  const std::filesystem::path corpus = MIRVO_CORPUS;
  // One file stands for the whole corpus: without it the test is skipped, not failed.
  if (!std::filesystem::exists(corpus / "lua-5.3.6-lvm.c"))
    GTEST_SKIP() << "no corpus at " << corpus;
  const std::vector<std::pair<const char*, const char*>> pairs = {
      {"json-v3.9.1.hpp", "json-v3.11.3.hpp"},        {"json-a259ecc.hpp", "json-c35d260.hpp"},
      {"stb_image-e3a63f3.h", "stb_image-013ac3b.h"}, {"lua-5.3.6-lvm.c", "lua-5.4.6-lvm.c"},
      {"lua-5.3.6-lparser.c", "lua-5.4.6-lparser.c"},
  };
  // Summed over all pairs and checked once after the loop, so a single pair may have no moves.
  std::size_t total = 0;
  for (const auto& [oldName, newName] : pairs) {
    SCOPED_TRACE(oldName);
    LoadedFiles loaded = LoadFiles((corpus / oldName).u16string(), (corpus / newName).u16string());
    Files files;
    files.oldLines = std::move(loaded.oldLines);
    files.newLines = std::move(loaded.newLines);
    NoSink sink;
    // Found on the line comparison's script, the moves are deleted and added lines of the
    // listing written for them.
    MovedBlocks moves;
    // Fills moves as well as returning the kinds, and both are needed below: the blocks are
    // checked against the kinds of the very listing that was written with them.
    files.kinds = WriteListingWithMoves(files.oldLines, files.newLines, sink, moves);
    EXPECT_FALSE(moves.searchStopped);
    ExpectTrueMoves(files, moves);
    total += moves.blocks.size();
    // Found on the listing's own kinds, they are too.
    const MovedBlocks onKinds = FindMovedBlocks(files.oldLines, files.newLines, files.kinds);
    ExpectTrueMoves(files, onKinds);
  }
  // The lua lvm.c pair moves "#define MAXTAGLOOP 2000" and more: the search finds moves.
  EXPECT_GT(total, 0u);
}

} // namespace
} // namespace mirvo
