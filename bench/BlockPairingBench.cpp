// The pairing of one change block, on generated blocks of C-like lines.
//   bench_block_pairing --benchmark_counters_tabular=true
//
// A block of n old and n new lines: half the new lines are old lines with a token changed,
// the rest unrelated, some indented otherwise. "Cold" pairs with a new pairing every time,
// so every verdict is found afresh; "Warm" pairs the same block again with one pairing, so
// the verdicts are the ones kept.

#include "diff/EditRun.h"
#include "pairing/BlockPairing.h"
#include "text/Line.h"
#include "text/LineIdMap.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::u16string CodeLine(std::mt19937& random) {
  static const char16_t* const words[] = {u"count",  u"buffer", u"index", u"result",
                                          u"node",   u"length", u"value", u"state",
                                          u"offset", u"table",  u"flags", u"entry"};
  std::u16string line(2 * (random() % 4), u' ');
  line += words[random() % std::size(words)];
  line += u" = ";
  for (int term = 0; term < 2 + static_cast<int>(random() % 4); ++term) {
    line += term > 0 ? u" + " : u"";
    line += random() % 2 ? std::u16string(words[random() % std::size(words)])
                         : std::u16string(1, static_cast<char16_t>(u'0' + random() % 10));
  }
  return line + u";";
}

struct Block {
  mirvo::LineIdMap idMap;
  mirvo::LineTable oldLines, newLines;
  std::vector<mirvo::EditRun> lineRuns;

  explicit Block(std::int32_t n) {
    std::mt19937 random(static_cast<unsigned>(n));
    std::vector<std::u16string> oldTexts;
    for (std::int32_t i = 0; i < n; ++i)
      oldTexts.push_back(CodeLine(random));
    for (std::int32_t i = 0; i < n; ++i) {
      std::u16string text = random() % 2 ? oldTexts[random() % oldTexts.size()] : CodeLine(random);
      if (!text.empty() && text.back() == u';')
        text.insert(text.size() - 1, u" + 1");
      if (random() % 4 == 0)
        text.insert(0, u"  ");
      newLines.Add(text, idMap);
    }
    for (const std::u16string& text : oldTexts)
      oldLines.Add(text, idMap);
    lineRuns = {{mirvo::RunKind::Deleted, n}, {mirvo::RunKind::Inserted, n}};
  }
  mirvo::ChangeBlock Whole() const {
    const auto n = static_cast<std::int32_t>(oldLines.size());
    return {0, n, 0, n, lineRuns};
  }
};

void Cold(benchmark::State& state) {
  const Block block(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    mirvo::BlockPairing pairing(block.oldLines, block.newLines, mirvo::PairingLimits{});
    benchmark::DoNotOptimize(pairing.Pair(block.Whole()).runs.data());
  }
  state.counters["blocks/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Warm(benchmark::State& state) {
  const Block block(static_cast<std::int32_t>(state.range(0)));
  mirvo::BlockPairing pairing(block.oldLines, block.newLines, mirvo::PairingLimits{});
  for (auto _ : state)
    benchmark::DoNotOptimize(pairing.Pair(block.Whole()).runs.data());
  state.counters["blocks/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(Cold)->Arg(8)->Arg(64)->Arg(256);
BENCHMARK(Warm)->Arg(8)->Arg(64)->Arg(256);
