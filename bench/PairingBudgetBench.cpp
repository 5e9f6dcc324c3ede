// How much of the block pairing's limits the comparison of real files needs.
//   bench_pairing_budget OLD NEW [OLD NEW]...
//
// For each pair: the least work a block's pairing must be allowed (blockPairingWork) for the
// listing to need no approximation, as a share of limits::BlockPairingWork, and the least
// work all blocks of the comparison together must be allowed (comparisonPairingWork, with no
// allowance per line), as a share of what the comparison of files of these lengths is
// allowed. Both are found by halving, from the listing's notes alone.

#include "bench/LeastPassingWork.h"
#include "listing/ListingWriter.h"
#include "text/LoadLines.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using mirvo::ApproximateComparison;
using mirvo::ComparisonLimits;

class NoListing : public mirvo::ListingSink {
public:
  void Append(std::u16string_view, mirvo::RunStyle) override {}
  void EndLine() override {}
};

// Whether the listing with these limits has a block paired approximately.
bool PassesLimits(const mirvo::LoadedFiles& files, const ComparisonLimits& limits) {
  NoListing sink;
  mirvo::ApproximationList notes;
  mirvo::WriteListing(files.oldLines, files.newLines, sink, &notes, limits);
  for (const ApproximateComparison& note : notes)
    if (note.reason == ApproximateComparison::Reason::LargeBlock)
      return true;
  return false;
}

// The least value from 0 to most for which limitsOf gives a listing without approximate
// blocks (most + 1 when none does), taking that to hold from some value on.
std::int64_t LeastWork(const mirvo::LoadedFiles& files, std::int64_t most,
                       const std::function<ComparisonLimits(std::int64_t)>& limitsOf) {
  return mirvo::bench::LeastPassingWork(most, [&](std::int64_t value) {
    return PassesLimits(files, limitsOf(value));
  });
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: bench_pairing_budget OLD NEW [OLD NEW]...\n");
    return 2;
  }
  std::printf("%-44s %12s %12s %8s %14s %8s\n", "pair", "lines", "block work", "share",
              "all blocks", "share");
  for (int i = 1; i + 1 < argc; i += 2) {
    const mirvo::LoadedFiles files = mirvo::LoadFiles(
        std::filesystem::path(argv[i]).u16string(), std::filesystem::path(argv[i + 1]).u16string());
    const auto lines = static_cast<std::int64_t>(files.oldLines.size() + files.newLines.size());
    const std::int64_t block =
        LeastWork(files, mirvo::limits::BlockPairingWork, [](std::int64_t work) {
          ComparisonLimits limits;
          limits.blockPairingWork = work;
          return limits;
        });
    const std::int64_t allowed =
        mirvo::limits::ComparisonPairingWork + mirvo::limits::PairingWorkPerLine * lines;
    const std::int64_t all = LeastWork(files, allowed, [](std::int64_t work) {
      ComparisonLimits limits;
      limits.comparisonPairingWork = work;
      limits.pairingWorkPerLine = 0;
      return limits;
    });
    const std::string name = std::filesystem::path(argv[i]).filename().string() + " -> " +
                             std::filesystem::path(argv[i + 1]).filename().string();
    std::printf("%-44s %12lld %12lld %8.5f %14lld %8.5f\n", name.c_str(),
                static_cast<long long>(lines), static_cast<long long>(block),
                static_cast<double>(block) / static_cast<double>(mirvo::limits::BlockPairingWork),
                static_cast<long long>(all),
                static_cast<double>(all) / static_cast<double>(allowed));
  }
  return 0;
}
