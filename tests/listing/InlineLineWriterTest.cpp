/*
 * Checks the exact sequence of runs InlineLineWriter sends to its sink for a changed line. Each
 * case takes the tokens of an old and a new text, lets CountTokenEdits find the edit operations,
 * has the writer carry them out and compares the recorded calls one by one. A run split or merged
 * differently therefore fails even when the joined text is the same.
 */
#include "listing/InlineLineWriter.h"

#include "text/Utf8.h"
#include "inline/DiffCounts.h"
#include "inline/Tokenize.h"
#include "tests/support/RecordingSink.h"

#include "tests/support/LinePair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

// Every AppendRun call as its style mark and text: "=" unchanged, "+" added, "-" deleted.
std::vector<std::string> Calls(const test::RecordingSink& sink) {
  std::vector<std::string> calls;
  for (const test::RecordedRun& run : sink.runs) {
    // The text follows the mark directly, so "==" is an unchanged equals sign and "+=" an added
    // one.
    const char* mark = run.style == RunStyle::Added     ? "+"
                       : run.style == RunStyle::Deleted ? "-"
                                                        : "=";
    calls.push_back(mark + Utf16ToUtf8(run.text));
  }
  return calls;
}

std::vector<std::string> WriteChanged(const std::u16string& oldText,
                                      const std::u16string& newText) {
  const test::LinePair pair(oldText, newText);
  DiffCounts counts;
  CountTokenEdits(pair.oldTokens, counts, pair.newTokens);
  test::RecordingSink sink;
  const TokenizedLine oldLine = pair.Old(), newLine = pair.New();
  InlineLineWriter writer(oldLine, newLine, sink);
  writer.WriteChangedLine(counts.ops);
  // The operations must use up both lines: each index ends at its line's token count, with no
  // token left over.
  EXPECT_EQ(writer.oldIndex, static_cast<std::int32_t>(pair.oldTokens.size()));
  EXPECT_EQ(writer.newIndex, static_cast<std::int32_t>(pair.newTokens.size()));
  return Calls(sink);
}

struct InlineCase {
  // Becomes part of the test's name, so GoogleTest needs it unique and without spaces or
  // punctuation.
  const char* name;
  std::u16string oldText, newText;
  std::vector<std::string> calls;
};

const InlineCase InlineCases[] = {
    // C = 0, I = 1, D = 1: (1 + 1) / 2 = 1 is not below (0 + 1 + 1) / 3 = 0.
    {"WholeTokensWhenNothingIsKept",
     u"int x = 1;",
     u"int x = 2;",
     {"=int", "= ", "=x", "= ", "==", "= ", "-1", "+2", "=;"}},
    {"CharactersWhenOnlyAdded",
     u"count = 1;",
     u"counter = 1;",
     {"=c", "=o", "=u", "=n", "=t", "+e", "+r", "= ", "==", "= ", "=1", "=;"}},
    {"CharactersWhenOnlyRemoved",
     u"printf(name);",
     u"print(name);",
     {"=p", "=r", "=i", "=n", "=t", "-f", "=(", "=name", "=)", "=;"}},
    // C = 4, I = 1, D = 1: 1 is below 2.
    {"CharactersWhenMostlyKept",
     u"x = alpha;",
     u"x = alXha;",
     {"=x", "= ", "==", "= ", "=a", "=l", "-p", "+X", "=h", "=a", "=;"}},
    // C = 4, I = 2, D = 2: 2 is not below 2.
    {"WholeTokensAtTheThreshold",
     u"abcdef = 1;",
     u"abXdeY = 1;",
     {"-abcdef", "+abXdeY", "= ", "==", "= ", "=1", "=;"}},
    {"InsertedTokens",
     u"foo(a, b);",
     u"foo(a, b, c);",
     {"=foo", "=(", "=a", "=,", "= ", "=b", "+,", "+ ", "+c", "=)", "=;"}},
    {"EmptyOldLine", u"", u"a = b;", {"+a", "+ ", "+=", "+ ", "+b", "+;"}},
    {"EmptyNewLine", u"a;", u"", {"-a", "-;"}},
};

class InlineLineWriterCases : public testing::TestWithParam<InlineCase> {};

TEST_P(InlineLineWriterCases, WritesTokensAndChangedTokensCallByCall) {
  const InlineCase& c = GetParam();
  EXPECT_EQ(WriteChanged(c.oldText, c.newText), c.calls);
}

INSTANTIATE_TEST_SUITE_P(Pairs, InlineLineWriterCases, testing::ValuesIn(InlineCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The length 11 counts six characters, the NUL and the four of "tail"; without it the string would
// end at the NUL.
TEST(InlineLineWriter, WritesNothingAfterANulOfTheLine) {
  // The characters after a NUL belong to no token.
  const std::u16string oldText(u"a = 1;\0tail", 11), newText(u"a = 2;\0tail", 11);
  EXPECT_EQ(WriteChanged(oldText, newText),
            (std::vector<std::string>{"=a", "= ", "==", "= ", "-1", "+2", "=;"}));
}

} // namespace
} // namespace mirvo
