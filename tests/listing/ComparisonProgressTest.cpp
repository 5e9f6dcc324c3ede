// WriteListing's progress and stop hooks.

#include "listing/ComparisonProgress.h"
#include "listing/ListingWriter.h"
#include "tests/support/RecordingSink.h"
#include "text/LineIdMap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::RecordingSink;

// Two files of lines numbered from 0, the new one with every seventh line rewritten and a
// line added after every thirteenth: many runs of every kind.
struct FilePair {
  LineIdMap idMap;
  LineTable oldLines;
  LineTable newLines;
};

void Fill(FilePair& pair, int lineCount) {
  for (int i = 0; i < lineCount; ++i) {
    const std::u16string number(std::u16string(u"line ") + static_cast<char16_t>(u'0' + i % 10) +
                                static_cast<char16_t>(u'a' + (i / 10) % 26) +
                                static_cast<char16_t>(u'a' + (i / 260) % 26));
    pair.oldLines.Add(number, pair.idMap);
    pair.newLines.Add(i % 7 == 0 ? number + u" rewritten" : number, pair.idMap);
    if (i % 13 == 0)
      pair.newLines.Add(u"added " + number, pair.idMap);
  }
}

class RecordingProgress : public ComparisonProgress {
public:
  void Progress(std::size_t done, std::size_t total) override { reports.push_back({done, total}); }
  bool ShouldStop() override { return ++questions > stopAfter; }

  struct Report {
    std::size_t done, total;
  };
  std::vector<Report> reports;
  std::atomic<long> questions = 0;
  long stopAfter = 1L << 30; // questions answered "go on"
};

TEST(ComparisonProgress, ReportsNeverGoBackAndEndAtEveryLineOfBothFiles) {
  FilePair pair;
  Fill(pair, 3000);
  RecordingProgress progress;
  RecordingSink sink;
  const ChangeKindList kinds =
      WriteListing(pair.oldLines, pair.newLines, sink, nullptr, {}, &progress);
  const std::size_t total = pair.oldLines.size() + pair.newLines.size();
  ASSERT_GT(progress.reports.size(), 2u);
  std::size_t before = 0;
  for (const RecordingProgress::Report& report : progress.reports) {
    EXPECT_EQ(report.total, total);
    EXPECT_GE(report.done, before);
    before = report.done;
  }
  EXPECT_EQ(progress.reports.back().done, total);
  EXPECT_GT(progress.questions.load(), 0);

  // The hooks change nothing in the listing.
  RecordingSink plain;
  EXPECT_EQ(WriteListing(pair.oldLines, pair.newLines, plain), kinds);
  EXPECT_EQ(plain.runs, sink.runs);
}

TEST(ComparisonProgress, AStopEndsTheListingWithComparisonCancelled) {
  // Stopped at the first question, at a later one, and deep in the line search (a pair
  // whose search splits onto threads).
  for (const long stopAfter : {0L, 5L, 200L}) {
    SCOPED_TRACE("stop after " + std::to_string(stopAfter) + " questions");
    FilePair pair;
    Fill(pair, 20000);
    RecordingProgress progress;
    progress.stopAfter = stopAfter;
    RecordingSink sink;
    EXPECT_THROW(WriteListing(pair.oldLines, pair.newLines, sink, nullptr, {}, &progress),
                 ComparisonCancelled);
    EXPECT_LT(sink.Lines().size(), pair.newLines.size());
  }
}

// Stops as soon as the line search has reported its last run: only the pairing of the block
// still held can then end the listing early.
class StopAfterTheLineSearch : public ComparisonProgress {
public:
  void Progress(std::size_t done, std::size_t total) override { searched = done == total; }
  bool ShouldStop() override { return searched; }

private:
  bool searched = false;
};

TEST(ComparisonProgress, AStopComesThroughWhileOneLargeBlockIsPaired) {
  // Every line renamed and renumbered: one block of 600 lines each side that the line
  // search reports in its last runs and the pairing then works through.
  LineIdMap idMap;
  LineTable oldLines, newLines;
  for (int i = 0; i < 600; ++i) {
    const std::string oldText = "int v" + std::to_string(i) + " = " + std::to_string(i) + ";";
    const std::string newText = "int w" + std::to_string(i) + " = " + std::to_string(i + 1) + ";";
    oldLines.Add(std::u16string(oldText.begin(), oldText.end()), idMap);
    newLines.Add(std::u16string(newText.begin(), newText.end()), idMap);
  }
  StopAfterTheLineSearch progress;
  RecordingSink sink;
  EXPECT_THROW(WriteListing(oldLines, newLines, sink, nullptr, {}, &progress), ComparisonCancelled);
  EXPECT_TRUE(sink.Lines().empty());
}

} // namespace
} // namespace mirvo
