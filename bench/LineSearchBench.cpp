// The line search alone on file pairs: its work, its time, and how much of its limit a pair
// needs.
//   bench_line_search OLD NEW [OLD NEW]...
//
// For each pair: the units of work (diff/SearchLimit.h) of the exact search, its time on one
// thread and on all, and so the nanoseconds a unit; the least limit under which the search
// still needs no heuristic split, found by halving, as a share of the program's limit for the
// pair (LineSearchLimitFor: limits::LineSearchWork and limits::LineSearchWorkPerLine for each
// line); and, with that limit, its time, its work and how many parts it noted as compared
// approximately.

#include "bench/LeastPassingWork.h"
#include "diff/DiffSequences.h"
#include "listing/ComparisonLimits.h"
#include "text/LoadLines.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Run {
  double ms = 0;
  mirvo::SearchOutcome outcome;
};

Run Search(const mirvo::LoadedFiles& files, unsigned threads, const mirvo::SearchLimit& limit) {
  Run run;
  const auto start = std::chrono::steady_clock::now();
  mirvo::DiffSequencesInParallel(
      files.oldLines.Ids(), static_cast<std::int32_t>(files.oldLines.size()), files.newLines.Ids(),
      static_cast<std::int32_t>(files.newLines.size()),
      [](mirvo::LineId oldId, mirvo::LineId newId) { return oldId == newId; },
      [](mirvo::RunKind, std::int32_t) {}, threads, mirvo::NoCheckpoint{}, limit, &run.outcome);
  run.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return run;
}

// The least limit from 0 to most under which the search splits no level by the heuristic
// (most + 1 when it does under most too).
std::int64_t LeastWork(const mirvo::LoadedFiles& files, std::int64_t most) {
  auto approximates = [&](std::int64_t work) {
    return !Search(files, 0, {work, mirvo::limits::LineSearchLevelWork})
                .outcome.approximated.empty();
  };
  return mirvo::bench::LeastPassingWork(most, approximates);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: bench_line_search OLD NEW [OLD NEW]...\n");
    return 2;
  }
  const mirvo::ComparisonLimits program;
  std::printf("%-40s %8s %13s %9s %9s %7s %10s %8s | %9s %11s %6s\n", "pair", "lines", "exact work",
              "1 thr ms", "all ms", "ns/unit", "least", "share", "limit ms", "limit work", "parts");
  for (int i = 1; i + 1 < argc; i += 2) {
    const mirvo::LoadedFiles files = mirvo::LoadFiles(
        std::filesystem::path(argv[i]).u16string(), std::filesystem::path(argv[i + 1]).u16string());
    const auto lines = static_cast<long long>(files.oldLines.size() + files.newLines.size());
    const Run one = Search(files, 1, {});
    const Run all = Search(files, 0, {});
    const mirvo::SearchLimit limit =
        mirvo::LineSearchLimitFor(program, files.oldLines.size() + files.newLines.size());
    const Run limited = Search(files, 0, limit);
    const std::int64_t least = LeastWork(files, limit.work);
    const std::string name = std::filesystem::path(argv[i]).filename().string() + " -> " +
                             std::filesystem::path(argv[i + 1]).filename().string();
    std::printf("%-40s %8lld %13lld %9.1f %9.1f %7.2f %10lld %8.5f | %9.1f %11lld %6zu\n",
                name.c_str(), lines, static_cast<long long>(one.outcome.work), one.ms, all.ms,
                one.ms * 1e6 / static_cast<double>(one.outcome.work), static_cast<long long>(least),
                static_cast<double>(least) / static_cast<double>(limit.work), limited.ms,
                static_cast<long long>(limited.outcome.work), limited.outcome.approximated.size());
  }
  return 0;
}
