// What finding the moved blocks costs beside the comparison, on real files.
//   bench_moved_blocks OLD NEW [OLD NEW]...
//
// For each pair, the medians of 21 runs, taken in turn: the comparison (WriteListing into a
// sink that keeps nothing) and the comparison for moves (WriteListingWithMoves: the search for
// moved blocks on the line comparison's script, then the pairing without the moved lines); of
// seven, the listing with its moves shown (WriteMovedListing, which also gathers the listing and
// gives it again); what the moves add to the comparison, as a share of it, how many blocks and
// lines moved (and of those, lines edited on the way), and the search's steps and similarity work
// against their limits.

#include "listing/ListingWriter.h"
#include "listing/MovedListing.h"
#include "text/LoadLines.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

class NoListing : public mirvo::ListingSink {
public:
  void Append(std::u16string_view, mirvo::RunStyle) override {}
  void EndLine() override {}
};

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double MedianOf(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The median time of seven runs of run, in seconds.
double Median(const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < 7; ++i)
    times.push_back(Seconds(run));
  return MedianOf(times);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: bench_moved_blocks OLD NEW [OLD NEW]...\n");
    return 2;
  }
  std::printf("%-22s %7s %7s %8s %8s %6s %8s %6s %6s %6s %7s %7s\n", "pair", "deleted", "added",
              "compare", "+moves", "share", "listing", "blocks", "lines", "edited", "work",
              "similar");
  for (int i = 1; i + 1 < argc; i += 2) {
    const mirvo::LoadedFiles files = mirvo::LoadFiles(
        std::filesystem::path(argv[i]).u16string(), std::filesystem::path(argv[i + 1]).u16string());
    NoListing sink;
    mirvo::ChangeKindList kinds;
    mirvo::MovedBlocks moves;
    // The two comparisons in turn, so that a busy machine slows both alike.
    std::vector<double> plainTimes, movesTimes;
    for (int run = 0; run < 21; ++run) {
      plainTimes.push_back(
          Seconds([&] { kinds = mirvo::WriteListing(files.oldLines, files.newLines, sink); }));
      movesTimes.push_back(Seconds(
          [&] { mirvo::WriteListingWithMoves(files.oldLines, files.newLines, sink, moves); }));
    }
    const double compare = MedianOf(plainTimes);
    const double withMoves = MedianOf(movesTimes);
    const double search = withMoves - compare;
    const double moved =
        Median([&] { mirvo::WriteMovedListing(files.oldLines, files.newLines, sink); });
    long deleted = 0, added = 0, movedLines = 0, edited = 0;
    for (const mirvo::ChangeKind kind : kinds) {
      deleted += kind == mirvo::ChangeKind::Deleted ? 1 : 0;
      added += kind == mirvo::ChangeKind::Added ? 1 : 0;
    }
    for (const mirvo::MovedBlock& block : moves.blocks) {
      movedLines += block.length;
      for (std::int32_t t = 0; t < block.length; ++t)
        edited += mirvo::MovedLineEdited(files.oldLines, files.newLines, block, t) ? 1 : 0;
    }
    std::printf("%-22s %7ld %7ld %7.2fms %7.3fms %5.2f%% %7.2fms %6zu %6ld %6ld %6.4f%% %6.3f%%\n",
                std::filesystem::path(argv[i]).filename().string().substr(0, 22).c_str(), deleted,
                added, 1000 * compare, 1000 * search, 100 * search / compare, 1000 * moved,
                moves.blocks.size(), movedLines, edited,
                100.0 * static_cast<double>(moves.work) /
                    static_cast<double>(mirvo::MoveLimits{}.work),
                100.0 * static_cast<double>(moves.similarityWork) /
                    static_cast<double>(mirvo::MoveLimits{}.similarityWork));
  }
  return 0;
}
