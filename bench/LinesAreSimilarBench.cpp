// The line similarity test of the change-block pairing, on C/C++ line pairs.
//   bench_lines_are_similar --benchmark_counters_tabular=true
//
// As in the pairing, every line is tokenized once and then compared with its tokens kept;
// Tokenize and the token and character scripts that the inline rendering needs are measured
// separately.

#include "inline/DiffCounts.h"
#include "inline/LinesAreSimilar.h"
#include "inline/Tokenize.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// A line of C++ of about length characters: statements of identifiers, numbers and operators.
std::string CodeLine(std::mt19937& random, std::size_t length) {
  static const char* const words[] = {"count", "buffer", "index",  "result", "node",  "length",
                                      "value", "state",  "offset", "table",  "flags", "entry"};
  static const char* const operators[] = {" = ", " + ", " - ", " * ", " < ", "->", "."};
  std::string line = "    ";
  while (line.size() < length) {
    line += words[random() % std::size(words)];
    line += operators[random() % std::size(operators)];
    line += random() % 2 ? std::to_string(random() % 1000) : words[random() % std::size(words)];
    line += random() % 3 ? "; " : ", ";
  }
  line.resize(length);
  return line;
}

// Old and new line of one pair, with ids from one map and their tokens already made.
struct LinePair {
  std::u16string oldText, newText; // the texts the lines view
  mirvo::LineIdMap idMap;
  mirvo::Line oldLine, newLine;
  std::vector<mirvo::Token> oldTokens, newTokens;

  LinePair(const LinePair&) = delete; // the lines view this object's texts
  LinePair& operator=(const LinePair&) = delete;
  LinePair(const std::string& oldLineText, const std::string& newLineText)
      : oldText(Widen(oldLineText)), newText(Widen(newLineText)) {
    oldLine.text = oldText;
    oldLine.id = idMap.Insert(oldLine.text);
    newLine.text = newText;
    newLine.id = idMap.Insert(newLine.text);
    mirvo::Tokenize(oldLine.text, oldTokens);
    mirvo::Tokenize(newLine.text, newTokens);
  }
};

// One token renamed: decided by the tokens.
LinePair OneTokenChanged() {
  return {"    result = table[index] + offset * 4;", "    result = table[index] + offset * 8;"};
}

// An identifier renamed in three places: the token level leaves it open, the characters
// decide.
LinePair IdentifierRenamed() {
  return {"    count = count + buffer[count];", "    counter = counter + buffer[counter];"};
}

// Two unrelated lines: both levels are run and both fail.
LinePair Unrelated() {
  return {"    if (node->next == nullptr) return false;", "    printf(\"%d items\\n\", total);"};
}

// Long lines of about length characters: a tenth of the tokens changed (similar) or two
// independent lines (unrelated).
LinePair LongPair(std::size_t length, bool similar) {
  std::mt19937 random(static_cast<unsigned>(length));
  const std::string oldText = CodeLine(random, length);
  if (!similar)
    return {oldText, CodeLine(random, length)};
  std::string newText = oldText;
  for (std::size_t place = 7; place < newText.size(); place += 10) {
    if (newText[place] >= 'a' && newText[place] <= 'z')
      newText[place] = 'q';
  }
  return {oldText, newText};
}

void Compare(benchmark::State& state, LinePair pair) {
  bool similar = false;
  for (auto _ : state) {
    similar =
        mirvo::LinesAreSimilar({pair.oldLine, pair.oldTokens}, {pair.newLine, pair.newTokens});
    benchmark::DoNotOptimize(similar);
  }
  state.counters["similar"] = similar;
  state.counters["calls/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The token script of a changed pair, as the inline rendering asks for it.
void TokenScript(benchmark::State& state, LinePair pair) {
  for (auto _ : state) {
    mirvo::DiffCounts counts;
    mirvo::CountTokenEdits(pair.oldTokens, counts, pair.newTokens);
    benchmark::DoNotOptimize(counts.ops.data());
  }
}

void CharScript(benchmark::State& state, LinePair pair) {
  for (auto _ : state) {
    mirvo::DiffCounts counts;
    mirvo::CountCharEdits(pair.oldLine.text, counts, pair.newLine.text);
    benchmark::DoNotOptimize(counts.ops.data());
  }
}

void TokenizeLine(benchmark::State& state) {
  std::mt19937 random(1);
  const std::u16string text = Widen(CodeLine(random, static_cast<std::size_t>(state.range(0))));
  std::vector<mirvo::Token> tokens;
  for (auto _ : state) {
    tokens.clear();
    mirvo::Tokenize(text, tokens);
    benchmark::DoNotOptimize(tokens.data());
  }
  state.counters["chars/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * text.size()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(Compare, OneTokenChanged, OneTokenChanged());
BENCHMARK_CAPTURE(Compare, IdentifierRenamed, IdentifierRenamed());
BENCHMARK_CAPTURE(Compare, Unrelated, Unrelated());
BENCHMARK_CAPTURE(Compare, Long2000Similar, LongPair(2000, true))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Compare, Long2000Unrelated, LongPair(2000, false))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TokenScript, Long2000Similar, LongPair(2000, true))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CharScript, Long2000Similar, LongPair(2000, true))->Unit(benchmark::kMillisecond);
BENCHMARK(TokenizeLine)->Arg(40)->Arg(2000);
