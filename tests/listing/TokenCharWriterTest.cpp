/*
 * Feeds hand-built edit runs to a TokenCharWriter and checks, through a recording sink, that each
 * code unit arrives as one styled call in run order.
 */
#include "listing/TokenCharWriter.h"

#include "tests/support/RecordingSink.h"

#include <gtest/gtest.h>

#include <vector>

namespace mirvo {
namespace {

TEST(TokenCharWriter, WritesOneCallPerCharacterInTheOrderOfTheRuns) {
  const std::u16string oldText = u"abcd", newText = u"aXcdY";
  EditRunList runs;
  runs(RunKind::Common, 1);
  // Inserted comes before Deleted here and after it in the next test, so neither order can be
  // hard-wired.
  runs(RunKind::Inserted, 1);
  runs(RunKind::Deleted, 1);
  runs(RunKind::Common, 2);
  runs(RunKind::Inserted, 1);
  test::RecordingSink sink;
  TokenCharWriter writer(oldText, newText, sink);
  writer.WriteTokenChars(runs);

  using enum RunStyle;
  // The common run of 2 must give two calls, c and d, not one of "cd".
  const std::vector<test::RecordedRun> expected = {
      {u"a", Unchanged}, {u"X", Added},     {u"b", Deleted},
      {u"c", Unchanged}, {u"d", Unchanged}, {u"Y", Added},
  };
  EXPECT_EQ(sink.runs, expected);
  // Common and deleted runs advance the old side, 1 + 1 + 2 = 4; common and inserted ones the new
  // side, 1 + 1 + 2 + 1 = 5, so both texts are used up.
  EXPECT_EQ(writer.oldPos, 4);
  EXPECT_EQ(writer.newPos, 5);
}

TEST(TokenCharWriter, WritesSurrogateHalvesAsTheirOwnCalls) {
  // The engine compares code units, so a changed character outside the BMP may be split;
  // every unit still reaches the listing exactly once.
  const std::u16string oldText = u"\U0001F600", newText = u"\U0001F601";
  EditRunList runs;
  // In UTF-16 the characters are D83D DE00 and D83D DE01: the high half is common, only the low
  // half differs.
  runs(RunKind::Common, 1);
  runs(RunKind::Deleted, 1);
  runs(RunKind::Inserted, 1);
  test::RecordingSink sink;
  TokenCharWriter writer(oldText, newText, sink);
  writer.WriteTokenChars(runs);
  // Fatal on failure, since the checks below index three runs.
  ASSERT_EQ(sink.runs.size(), 3u);
  EXPECT_EQ(sink.runs[0].text, oldText.substr(0, 1));
  EXPECT_EQ(sink.runs[1].text, oldText.substr(1, 1));
  EXPECT_EQ(sink.runs[2].text, newText.substr(1, 1));
}

} // namespace
} // namespace mirvo
