// The pairing of one change block, on generated blocks of C-like lines.
//   bench_block_pairing --benchmark_counters_tabular=true
//
// A block of n old and n new lines: half the new lines are old lines with a token changed,
// the rest unrelated, some indented otherwise. "Cold" pairs with a new pairing every time,
// so every verdict is found afresh; "Warm" pairs the same block again with one pairing, so
// the verdicts are the ones kept.
//
// "Limit" pairs blocks whose pairing passes limits::BlockPairingWork, of the shapes that
// once took seconds: declarations renamed and renumbered, lines of one small vocabulary,
// CSV rows of a hundred numbers, random letters of two alphabets, 'a' against 'b'. It gives
// the units of work done and the units done in a second, which is about 1G/s when the units
// are right (the time of one such block is the limit's time).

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

  Block() = default;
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

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The hard shapes: the old and the new line i of a block of n lines each.
using LineShape = std::u16string (*)(std::mt19937& random, std::int32_t n, std::int32_t i,
                                     bool old);

std::u16string RenamedDeclaration(std::mt19937&, std::int32_t n, std::int32_t i, bool old) {
  const std::string number = std::to_string(old ? i : n - i);
  return Widen(old ? "int v" + number + " = " + number + ";"
                   : "int w" + number + " = " + number + "+1;");
}

std::u16string Vocabulary(std::mt19937& random, std::int32_t, std::int32_t, bool) {
  static const char* const words[] = {"count", "buffer", "index",  "result", "node",  "length",
                                      "value", "state",  "offset", "table",  "flags", "entry"};
  static const char* const operators[] = {" + ", " - ", " * ", " / ", " & ", " | "};
  std::string line = "  ";
  line += words[random() % std::size(words)];
  line += " =";
  for (int term = 0, terms = 4 + static_cast<int>(random() % 6); term < terms; ++term) {
    line += term > 0 ? operators[random() % std::size(operators)] : " ";
    line += words[random() % std::size(words)];
  }
  return Widen(line + ";");
}

std::u16string CsvRow(std::mt19937& random, std::int32_t, std::int32_t, bool) {
  std::string row;
  for (int i = 0; i < 100; ++i) {
    row += i > 0 ? "," : "";
    row += std::to_string(random() % 1000);
  }
  return Widen(row);
}

std::u16string Letters(std::mt19937& random, std::int32_t, std::int32_t, bool old) {
  std::u16string line;
  for (int i = 0; i < 30; ++i)
    line += static_cast<char16_t>((old ? u'a' : u'n') + random() % 13);
  return line;
}

std::u16string AOrB(std::mt19937&, std::int32_t, std::int32_t i, bool old) {
  return old || i % 2 == 0 ? u"a" : u"b";
}

struct HardBlock : Block {
  HardBlock(std::int32_t n, LineShape shape) {
    std::mt19937 random(static_cast<unsigned>(n));
    for (std::int32_t i = 0; i < n; ++i)
      oldLines.Add(shape(random, n, i, true), idMap);
    for (std::int32_t i = 0; i < n; ++i)
      newLines.Add(shape(random, n, i, false), idMap);
    lineRuns = {{mirvo::RunKind::Deleted, n}, {mirvo::RunKind::Inserted, n}};
  }
};

void Limit(benchmark::State& state, LineShape shape) {
  const HardBlock block(static_cast<std::int32_t>(state.range(0)), shape);
  std::int64_t work = 0;
  bool largeBlock = false;
  for (auto _ : state) {
    mirvo::BlockPairing pairing(block.oldLines, block.newLines, mirvo::PairingLimits{});
    const mirvo::BlockPairs& pairs = pairing.Pair(block.Whole());
    work = pairs.work;
    largeBlock = pairs.largeBlock;
  }
  state.counters["approximate"] = largeBlock;
  state.counters["units"] = static_cast<double>(work);
  state.counters["units/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(work),
                         benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(Cold)->Arg(8)->Arg(64)->Arg(256);
BENCHMARK(Warm)->Arg(8)->Arg(64)->Arg(256);
BENCHMARK_CAPTURE(Limit, RenamedDeclarations, RenamedDeclaration)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Limit, Vocabulary, Vocabulary)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Limit, CsvRows, CsvRow)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Limit, Letters, Letters)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Limit, AOrB, AOrB)->Arg(64000)->Unit(benchmark::kMillisecond);
