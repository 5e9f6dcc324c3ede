/*
 * Runs WriteListing on texts held in memory and keeps what it wrote, so that tests can examine a
 * listing without files. The texts become two line tables with ids from one shared map, the writer
 * fills the recording sink, and the kinds it returns are checked against the lines the sink saw
 * begin. ExpectListingStyles then checks such a result line by line.
 */
#include "tests/listing/EmitListing.h"

#include "text/LineIdMap.h"

#include <gtest/gtest.h>

namespace mirvo::test {
namespace {

LineTable Table(const std::vector<std::u16string>& texts, LineIdMap& idMap) {
  LineTable lines;
  for (const std::u16string& text : texts)
    lines.Add(text, idMap);
  return lines;
}

// A changed line has no single style of its own, so Changed falls under default and gives the
// unchanged style.
RecordedRun Styled(std::u16string text, ChangeKind kind) {
  switch (kind) {
  case ChangeKind::Added: return {std::move(text), RunStyle::Added};
  case ChangeKind::Deleted: return {std::move(text), RunStyle::Deleted};
  default: return {std::move(text), RunStyle::Unchanged};
  }
}

} // namespace

std::vector<std::string> EmittedListing::MarkedLines() const {
  std::vector<std::string> marked;
  for (const RecordedLine& line : sink.Lines())
    marked.push_back(Marked(line));
  return marked;
}

EmittedListing EmitListing(const std::vector<std::u16string>& oldTexts,
                           const std::vector<std::u16string>& newTexts) {
  return EmitListing(oldTexts, newTexts, ComparisonLimits{});
}

EmittedListing EmitListing(const std::vector<std::u16string>& oldTexts,
                           const std::vector<std::u16string>& newTexts,
                           const ComparisonLimits& limits, ApproximationList* approximations) {
  LineIdMap idMap;
  // Both tables must go through the same map, because ids are compared across the two files and
  // ids from separate maps would not correspond.
  LineTable newLines = Table(newTexts, idMap);
  LineTable oldLines = Table(oldTexts, idMap);
  EmittedListing listing;
  listing.kinds = WriteListing(oldLines, newLines, listing.sink, approximations, limits);
  // Every line began with its kind, in document order.
  EXPECT_EQ(listing.sink.beganLines, listing.kinds);
  return listing;
}

std::vector<std::u16string> Letters(const std::u16string& letters) {
  std::vector<std::u16string> lines;
  for (char16_t letter : letters)
    lines.emplace_back(1, letter);
  return lines;
}

void ExpectListingStyles(const EmittedListing& listing) {
  const std::vector<RecordedLine> lines = listing.sink.Lines();
  // Stops here on a mismatch, since the loop indexes kinds by the line's number.
  ASSERT_EQ(lines.size(), listing.kinds.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("listing line " + std::to_string(i) + ": " + Marked(lines[i]));
    const ChangeKind kind = listing.kinds[i];
    if (kind == ChangeKind::Changed) {
      EXPECT_EQ(lines[i].lineBreak, Styled(u"\n", ChangeKind::Unchanged));
      for (const RecordedRun& run : lines[i].runs)
        EXPECT_FALSE(run.text.empty());
    } else {
      ASSERT_EQ(lines[i].runs.size(), 1u);
      // The expected run borrows the recorded text, so this checks the style alone.
      EXPECT_EQ(lines[i].runs[0], Styled(lines[i].runs[0].text, kind));
      EXPECT_EQ(lines[i].lineBreak, Styled(u"\n", kind));
    }
  }
}

} // namespace mirvo::test
