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

class WriteListingLetters : public testing::TestWithParam<LetterCase> {};

TEST_P(WriteListingLetters, WritesEveryLineOnceWithItsKind) {
  const LetterCase& c = GetParam();
  auto listing = EmitListing(Letters(c.oldLetters), Letters(c.newLetters));
  EXPECT_EQ(listing.MarkedLines(), c.lines);
  EXPECT_EQ(listing.kinds, c.kinds);
  test::ExpectListingStyles(listing);
}

INSTANTIATE_TEST_SUITE_P(LetterCases, WriteListingLetters, testing::ValuesIn(LetterCases));

TEST(WriteListing, LinesDifferingInSpacingAreOneUnchangedLineWithTheNewText) {
  auto listing = EmitListing({u"int  x = 1;", u"same line"}, {u"  int x = 1;  ", u"same line"});
  EXPECT_EQ(listing.MarkedLines(), (std::vector<std::string>{"  int x = 1;  ", "same line"}));
  EXPECT_EQ(listing.kinds, (ChangeKindList{U, U}));
  test::ExpectListingStyles(listing);
}

TEST(WriteListing, LineBreaksTakeTheStyleOfTheirLine) {
  auto listing = EmitListing({u"gone"}, {u"come"});
  using test::RecordedRun;
  const std::vector<RecordedRun> expected = {
      {u"gone", RunStyle::Deleted},
      {u"\n", RunStyle::Deleted},
      {u"come", RunStyle::Added},
      {u"\n", RunStyle::Added},
  };
  EXPECT_EQ(listing.sink.runs, expected);
}

TEST(WriteListing, EmptyLinesAreWrittenAsEmptyRunsWithTheirBreak) {
  auto listing = EmitListing({u"", u"x", u""}, {u"", u"", u""});
  EXPECT_EQ(listing.MarkedLines(), (std::vector<std::string>{"", "[-x-]", "{++}", ""}));
  EXPECT_EQ(listing.kinds, (ChangeKindList{U, D, A, U}));
  test::ExpectListingStyles(listing);
}

TEST(WriteListing, AHeldBlockIsWrittenBeforeTheCommonLinesThatCloseIt) {
  // x and y deleted, p added, then a run of two common lines: the block first, each old line
  // deleted and the new line added, as nothing in it is alike.
  const test::EmittedListing listing = EmitListing(Letters(u"xyab"), Letters(u"pab"));
  EXPECT_EQ(listing.MarkedLines(), (std::vector<std::string>{"[-x-]", "[-y-]", "{+p+}", "a", "b"}));
  EXPECT_EQ(listing.kinds, (ChangeKindList{D, D, A, U, U}));
}

} // namespace
} // namespace mirvo
