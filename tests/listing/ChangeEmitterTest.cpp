/*
 * Checks which lines a comparison writes, in what order, and with which kind and style. The table
 * and the tests after it run whole files through EmitListing. The fixture tests feed runs to a
 * ChangeEmitter by hand and look at its pending lines, its positions and the sink between calls,
 * because a finished listing cannot show when a block is held back and when it is written.
 */
#include "listing/ChangeEmitter.h"

#include "tests/listing/EmitListing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::EmitListing;
using test::Letters;

constexpr ChangeKind U = ChangeKind::Unchanged;
constexpr ChangeKind A = ChangeKind::Added;
constexpr ChangeKind D = ChangeKind::Deleted;

// Lines named by letters: equal letters have equal ids, different letters are not similar.
struct LetterCase {
  std::u16string oldLetters, newLetters;
  std::vector<std::string> lines; // marked: [-deleted-], {+added+}
  ChangeKindList kinds;
};

// In abc against cba the order is reversed, so only one letter can stay in place. That is c: a and
// b are deleted before it, b and a added after it.
const LetterCase LetterCases[] = {
    {u"abc", u"abc", {"a", "b", "c"}, {U, U, U}},
    {u"abc", u"axc", {"a", "[-b-]", "{+x+}", "c"}, {U, D, A, U}},
    // The lone common k joins the block; with nothing similar it stays unchanged in place.
    {u"pk", u"kq", {"[-p-]", "k", "{+q+}"}, {D, U, A}},
    {u"k", u"qk", {"{+q+}", "k"}, {A, U}},
    {u"ab", u"ca", {"{+c+}", "a", "[-b-]"}, {A, U, D}},
    {u"abc", u"cba", {"[-a-]", "[-b-]", "c", "{+b+}", "{+a+}"}, {D, D, U, A, A}},
    {u"kabk", u"kck", {"k", "[-a-]", "[-b-]", "{+c+}", "k"}, {U, D, D, A, U}},
    {u"", u"xy", {"{+x+}", "{+y+}"}, {A, A}},
    {u"xy", u"", {"[-x-]", "[-y-]"}, {D, D}},
    {u"", u"", {}, {}},
};

class ChangeEmitterLetters : public testing::TestWithParam<LetterCase> {};

TEST_P(ChangeEmitterLetters, WritesEveryLineOnceWithItsKind) {
  const LetterCase& c = GetParam();
  auto listing = EmitListing(Letters(c.oldLetters), Letters(c.newLetters));
  EXPECT_EQ(listing.MarkedLines(), c.lines);
  EXPECT_EQ(listing.kinds, c.kinds);
  test::ExpectListingStyles(listing);
}

// Without a name generator GoogleTest numbers the cases by their place in the table, so a row put
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(LetterCases, ChangeEmitterLetters, testing::ValuesIn(LetterCases));

TEST(ChangeEmitter, LinesDifferingInSpacingAreOneUnchangedLineWithTheNewText) {
  // The first lines differ in spacing alone and count as equal. Only the new text is written, so
  // the old spacing cannot be read back from the listing.
  auto listing = EmitListing({u"int  x = 1;", u"same line"}, {u"  int x = 1;  ", u"same line"});
  EXPECT_EQ(listing.MarkedLines(), (std::vector<std::string>{"  int x = 1;  ", "same line"}));
  EXPECT_EQ(listing.kinds, (ChangeKindList{U, U}));
  test::ExpectListingStyles(listing);
}

TEST(ChangeEmitter, LineBreaksTakeTheStyleOfTheirLine) {
  auto listing = EmitListing({u"gone"}, {u"come"});
  using test::RecordedRun;
  const std::vector<RecordedRun> expected = {
      {u"gone", RunStyle::Deleted}, {u"\n", RunStyle::Deleted},
      {u"come", RunStyle::Added}, {u"\n", RunStyle::Added},
  };
  EXPECT_EQ(listing.sink.runs, expected);
}

TEST(ChangeEmitter, EmptyLinesAreWrittenAsEmptyRunsWithTheirBreak) {
  auto listing = EmitListing({u"", u"x", u""}, {u"", u"", u""});
  // An empty line still gets a run with its style: the added one shows as {++}, the unchanged ones
  // as plain empty text.
  EXPECT_EQ(listing.MarkedLines(), (std::vector<std::string>{"", "[-x-]", "{++}", ""}));
  EXPECT_EQ(listing.kinds, (ChangeKindList{U, D, A, U}));
  test::ExpectListingStyles(listing);
}

// The emitter driven run by run, to see what is written when.
class ChangeEmitterRuns : public testing::Test {
protected:
  // The old file is x, y, a, b and the new one p, a, b, so the files end in a common run of two.
  ChangeEmitterRuns() {
    for (const char16_t* text : {u"x", u"y", u"a", u"b"})
      oldLines.push_back(MakeLine(text));
    for (const char16_t* text : {u"p", u"a", u"b"})
      newLines.push_back(MakeLine(text));
  }
  Line MakeLine(const char16_t* text) {
    Line line;
    line.text = text;
    // Both tables share idMap, which gives a and b the same ids on either side.
    line.id = idMap.Insert(line.text);
    return line;
  }

  LineIdMap idMap;
  LineTable oldLines, newLines;
  test::RecordingSink sink;
  // Initialised before the constructor body runs, so the emitter is handed tables that are still
  // empty; the lines are added afterwards.
  ChangeEmitter emitter{oldLines, newLines, sink};
};

TEST_F(ChangeEmitterRuns, ADeletedRunAfterADeletedRunKeepsTheBlockOpen) {
  emitter.OnLineRun(RunKind::Deleted, 1);
  emitter.OnLineRun(RunKind::Deleted, 1);
  EXPECT_TRUE(sink.runs.empty());
  EXPECT_EQ(emitter.pendingOld, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(emitter.oldIndex, 2);
}

TEST_F(ChangeEmitterRuns, ADeletedRunAfterAnInsertedRunClosesTheBlock) {
  emitter.OnLineRun(RunKind::Inserted, 1);
  EXPECT_TRUE(sink.runs.empty());
  emitter.OnLineRun(RunKind::Deleted, 2);
  EXPECT_EQ(sink.Text(), u"p\n");
  EXPECT_EQ(emitter.lineKinds, (ChangeKindList{A}));
  EXPECT_EQ(emitter.pendingOld, (std::vector<std::int32_t>{0, 1}));
  EXPECT_TRUE(emitter.pendingNew.empty());
  EXPECT_EQ(emitter.lastRunKind, RunKind::Deleted);
}

TEST_F(ChangeEmitterRuns, ACommonRunOfTwoWritesTheHeldBlockAndThenItsLines) {
  emitter.OnLineRun(RunKind::Deleted, 2);
  emitter.OnLineRun(RunKind::Inserted, 1);
  EXPECT_TRUE(sink.runs.empty());
  // Two common lines are not a lone one, so they do not join the block: x, y and p are written
  // first, then a and b as unchanged.
  emitter.OnLineRun(RunKind::Common, 2);
  EXPECT_EQ(sink.Text(), u"x\ny\np\na\nb\n");
  EXPECT_EQ(emitter.lineKinds, (ChangeKindList{D, D, A, U, U}));
  // Nothing is held any more, so this flush adds no line and the count stays at five.
  emitter.FlushPending();
  EXPECT_EQ(emitter.lineKinds.size(), 5u);
  // Two deleted and two common lines make 4 on the old side; one inserted and two common make 3 on
  // the new.
  EXPECT_EQ(emitter.oldIndex, 4);
  EXPECT_EQ(emitter.newIndex, 3);
}

} // namespace
} // namespace mirvo
