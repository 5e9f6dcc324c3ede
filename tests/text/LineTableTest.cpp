#include "text/Line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace mirvo {
namespace {

// A file's text of count lines from a small vocabulary in several spellings (indentation,
// doubled spaces), so that equal texts, texts equal up to spacing and different texts abound.
std::vector<std::u16string> Lines(std::mt19937& random, std::size_t count) {
  static const std::u16string words[] = {u"x", u"y = 1;", u"", u"{", u"}", u"f(a,  b)"};
  std::vector<std::u16string> lines;
  for (std::size_t i = 0; i < count; ++i)
    lines.push_back(std::u16string(random() % 3, u' ') + words[random() % std::size(words)] +
                    std::u16string(random() % 2, u' '));
  return lines;
}

// The other version: lines replaced, respaced, inserted and deleted here and there.
std::vector<std::u16string> Edited(std::mt19937& random, std::vector<std::u16string> lines) {
  for (int edit = static_cast<int>(random() % 6); edit > 0 && !lines.empty(); --edit) {
    const std::size_t at = random() % lines.size();
    switch (random() % 4) {
    case 0: lines[at] = Lines(random, 1)[0]; break;
    case 1: lines[at] = u" " + lines[at]; break;
    case 2:
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Lines(random, 1)[0]);
      break;
    default: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
    }
  }
  return lines;
}

std::u16string Joined(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const std::u16string& line : lines)
    text += line + u'\n';
  return text;
}

TEST(LineTable, LinesOfTheCounterpartsTextTakeTheIdsAndCanonicalTextsTheMapGives) {
  std::mt19937 random(31337);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<std::u16string> newTexts = Lines(random, random() % 40);
    const std::vector<std::u16string> oldTexts = Edited(random, newTexts);
    // Loaded as LoadFiles does, the new file first, with and without the counterpart.
    LineIdMap plainMap, fastMap;
    LineTable plainNew, plainOld, fastNew, fastOld;
    plainNew.AddLinesOf(plainNew.Keep(Joined(newTexts)), plainMap);
    plainOld.AddLinesOf(plainOld.Keep(Joined(oldTexts)), plainMap);
    fastNew.AddLinesOf(fastNew.Keep(Joined(newTexts)), fastMap);
    fastOld.AddLinesOf(fastOld.Keep(Joined(oldTexts)), fastMap, &fastNew);
    ASSERT_EQ(fastOld.size(), plainOld.size());
    for (std::size_t i = 0; i < plainOld.size(); ++i) {
      EXPECT_EQ(fastOld[i].id, plainOld[i].id) << "old line " << i;
      EXPECT_EQ(fastOld[i].text, plainOld[i].text);
    }
    ASSERT_EQ(fastMap.Size(), plainMap.Size());
    for (LineId id = 0; id < plainMap.Size(); ++id)
      EXPECT_EQ(fastMap.Text(id), plainMap.Text(id)) << "class " << id;
  }
}

// The lines of text as the straightforward reading gives them, a line per line feed.
std::vector<std::u16string> LinesByLineFeeds(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::u16string line;
  for (const char16_t unit : text) {
    if (unit == u'\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += unit;
    }
  }
  if (!line.empty())
    lines.push_back(line);
  return lines;
}

std::vector<std::u16string> TextsOf(const LineTable& table) {
  std::vector<std::u16string> texts;
  for (std::size_t i = 0; i < table.size(); ++i)
    texts.emplace_back(table[i].text);
  return texts;
}

TEST(LineTable, SplittingAtLineFeedsFoundOrGivenGivesTheLinesOfEachLineFeed) {
  std::mt19937 random(2718);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Line feeds often, side by side too, at every place of the words read at once.
    std::u16string text(random() % 80, u'a');
    for (char16_t& unit : text)
      unit = random() % 3 == 0 ? u'\n' : static_cast<char16_t>(u'a' + random() % 3);
    std::vector<std::uint32_t> lineFeeds;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == u'\n')
        lineFeeds.push_back(static_cast<std::uint32_t>(i));
    const std::vector<std::u16string> expected = LinesByLineFeeds(text);
    LineTable found, given;
    ASSERT_TRUE(found.SplitLines(text, expected.size()));
    ASSERT_TRUE(given.SplitLines(text, std::vector<std::uint32_t>(lineFeeds), expected.size()));
    EXPECT_EQ(TextsOf(found), expected);
    EXPECT_EQ(TextsOf(given), expected);
    EXPECT_EQ(given.size(), expected.size());
    if (!expected.empty()) {
      // One line fewer allowed: refused, nothing added.
      LineTable refusedFound, refusedGiven;
      EXPECT_FALSE(refusedFound.SplitLines(text, expected.size() - 1));
      EXPECT_FALSE(refusedGiven.SplitLines(text, std::move(lineFeeds), expected.size() - 1));
      EXPECT_TRUE(refusedFound.empty());
      EXPECT_TRUE(refusedGiven.empty());
    }
  }
}

} // namespace
} // namespace mirvo
