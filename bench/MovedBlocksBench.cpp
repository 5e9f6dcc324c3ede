// What finding the moved blocks costs beside the comparison, on real files.
//   bench_moved_blocks OLD NEW [OLD NEW]...
//
// For each pair, the medians of seven runs: the comparison (WriteListing into a sink that
// keeps nothing), the search for moved blocks on its line kinds (FindMovedBlocks), and the
// listing with its moves shown (WriteMovedListing, which also gathers the listing and gives it
// again); the search's share of the comparison, how many blocks and lines moved, and the
// search's steps of work against its limit.

#include "listing/MovedListing.h"
#include "text/LoadLines.h"

#include <algorithm>
#include <chrono>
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

// The median time of runs of run, in seconds.
double Median(const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < 7; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    times.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: bench_moved_blocks OLD NEW [OLD NEW]...\n");
    return 2;
  }
  std::printf("%-22s %7s %7s %8s %8s %6s %8s %7s %6s %7s\n", "pair", "deleted", "added", "compare",
              "moves", "share", "listing", "blocks", "lines", "work");
  for (int i = 1; i + 1 < argc; i += 2) {
    const mirvo::LoadedFiles files = mirvo::LoadFiles(
        std::filesystem::path(argv[i]).u16string(), std::filesystem::path(argv[i + 1]).u16string());
    NoListing sink;
    mirvo::ChangeKindList kinds;
    const double compare =
        Median([&] { kinds = mirvo::WriteListing(files.oldLines, files.newLines, sink); });
    mirvo::MovedBlocks moves;
    const double search =
        Median([&] { moves = mirvo::FindMovedBlocks(files.oldLines, files.newLines, kinds); });
    const double moved =
        Median([&] { mirvo::WriteMovedListing(files.oldLines, files.newLines, sink); });
    long deleted = 0, added = 0, movedLines = 0;
    for (const mirvo::ChangeKind kind : kinds) {
      deleted += kind == mirvo::ChangeKind::Deleted ? 1 : 0;
      added += kind == mirvo::ChangeKind::Added ? 1 : 0;
    }
    for (const mirvo::MovedBlock& block : moves.blocks)
      movedLines += block.length;
    std::printf("%-22s %7ld %7ld %7.2fms %7.3fms %5.2f%% %7.2fms %7zu %6ld %6.4f%%\n",
                std::filesystem::path(argv[i]).filename().string().substr(0, 22).c_str(), deleted,
                added, 1000 * compare, 1000 * search, 100 * search / compare, 1000 * moved,
                moves.blocks.size(), movedLines,
                100.0 * static_cast<double>(moves.work) /
                    static_cast<double>(mirvo::MoveLimits{}.work));
  }
  return 0;
}
