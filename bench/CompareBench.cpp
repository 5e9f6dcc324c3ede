// Loading two files and the line comparison between them, on generated C-like files.
//   bench_compare --benchmark_counters_tabular=true

#include "diff/DiffSequences.h"
#include "text/LoadLines.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace {

// A plausible line of C: indentation, a statement with a few identifiers and numbers.
std::string CLine(std::mt19937& random) {
  static const char* const words[] = {"count", "buffer", "index",  "result", "node",  "length",
                                      "value", "state",  "offset", "table",  "flags", "entry"};
  static const char* const shapes[] = {"%s = %s + %d;",
                                       "if (%s < %d) {",
                                       "}",
                                       "return %s;",
                                       "%s[%s] = %s(%d);",
                                       "for (int i = 0; i < %s; ++i) {",
                                       "",
                                       "/* %s */",
                                       "%s->%s = %d;",
                                       "#define %s %d"};
  const char* shape = shapes[random() % std::size(shapes)];
  std::string line(2 * (random() % 4), ' ');
  for (const char* c = shape; *c; ++c) {
    if (*c == '%' && c[1] == 's') {
      line += words[random() % std::size(words)];
      ++c;
    } else if (*c == '%' && c[1] == 'd') {
      line += std::to_string(random() % 100);
      ++c;
    } else {
      line += *c;
    }
  }
  return line;
}

struct FilePair {
  std::u16string oldPath, newPath;
};

// Old and new file of the given length, a share of the new file's lines changed, deleted or
// inserted at random places. Made once per shape and kept for the run.
const FilePair& Pair(int lines, int changedPercent) {
  static std::map<std::pair<int, int>, FilePair> pairs;
  auto [entry, made] = pairs.try_emplace({lines, changedPercent});
  if (!made)
    return entry->second;
  std::mt19937 random(static_cast<unsigned>(lines * 100 + changedPercent));
  auto folder = std::filesystem::temp_directory_path() / "mirvo-bench";
  std::filesystem::create_directories(folder);
  auto name = std::to_string(lines) + "-" + std::to_string(changedPercent);
  std::ofstream oldFile(folder / (name + "-old.c"), std::ios::binary);
  std::ofstream newFile(folder / (name + "-new.c"), std::ios::binary);
  for (int i = 0; i < lines; ++i) {
    std::string line = CLine(random);
    if (static_cast<int>(random() % 100) >= changedPercent) {
      oldFile << line << '\n';
      newFile << line << '\n';
      continue;
    }
    switch (random() % 3) {
    case 0:
      oldFile << line << '\n';
      newFile << CLine(random) << '\n';
      break;                                 // changed
    case 1: oldFile << line << '\n'; break;  // deleted
    default: newFile << line << '\n'; break; // inserted
    }
  }
  auto u16 = [](const std::filesystem::path& path) { return path.u16string(); };
  entry->second = {u16(folder / (name + "-old.c")), u16(folder / (name + "-new.c"))};
  return entry->second;
}

// One comparison's line tables, the new file loaded first as the compare run does.
struct LoadedPair {
  mirvo::LoadedFiles files;
  const mirvo::LineTable& newLines;
  const mirvo::LineTable& oldLines;

  explicit LoadedPair(const FilePair& pair)
      : files(mirvo::LoadFiles(pair.oldPath, pair.newPath)), newLines(files.newLines),
        oldLines(files.oldLines) {}
  std::int64_t LineCount() const {
    return static_cast<std::int64_t>(oldLines.size() + newLines.size());
  }
};

std::vector<mirvo::LineId> IdsOf(const mirvo::LineTable& lines) {
  return std::vector<mirvo::LineId>(lines.Ids(), lines.Ids() + lines.size());
}

void LoadAndDiff(benchmark::State& state) {
  const FilePair& pair = Pair(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::int64_t lines = 0;
  for (auto _ : state) {
    LoadedPair loaded(pair);
    // The comparison runs over the lines' ids, as the compare run does: equal ids are
    // SameLineId, and eight bytes per line keep the search in cache.
    std::int32_t edits = mirvo::DiffSequences(IdsOf(loaded.oldLines), IdsOf(loaded.newLines),
                                              std::equal_to<>(),
                                              [](mirvo::RunKind, std::int32_t) {});
    benchmark::DoNotOptimize(edits);
    lines += loaded.LineCount();
    state.counters["edits"] = edits;
  }
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}

void LoadOnly(benchmark::State& state) {
  const FilePair& pair = Pair(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::int64_t lines = 0;
  for (auto _ : state)
    lines += LoadedPair(pair).LineCount();
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(LoadAndDiff)->ArgsProduct({{10000, 100000}, {1, 30}})->Unit(benchmark::kMillisecond);
BENCHMARK(LoadOnly)->ArgsProduct({{10000, 100000}, {1, 30}})->Unit(benchmark::kMillisecond);
