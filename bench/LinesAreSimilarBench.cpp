// The line similarity test of the change-block pairing, on C/C++ line pairs.
//   bench_lines_are_similar --benchmark_counters_tabular=true
//
// As in the pairing, every line is tokenized once and then compared with its tokens kept;
// Tokenize and the token and character scripts that the inline rendering needs are measured
// separately. The Work benchmarks give the units of work (inline/SimilarityWork.h) that one
// test counts and the units done in a second, on lines of many shapes: the units are right
// when that rate is about the same for all of them.

#include "inline/DiffCounts.h"
#include "inline/LinesAreSimilar.h"
#include "inline/TokenIdMap.h"
#include "inline/Tokenize.h"

#include <benchmark/benchmark.h>

#include <deque>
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

// Old and new line of one pair, with ids from one map and their tokens already made, the
// tokens' ids from one map too, as the pairing gives them.
struct LinePair {
  std::u16string oldText, newText; // the texts the lines view
  mirvo::LineIdMap idMap;
  mirvo::Line oldLine, newLine;
  std::vector<mirvo::Token> oldTokens, newTokens;
  mirvo::TokenIdMap tokenIds;
  std::vector<mirvo::TokenId> oldIds, newIds;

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
    tokenIds.InsertAll(oldTokens, oldIds);
    tokenIds.InsertAll(newTokens, newIds);
  }
  mirvo::TokenizedLine Old() const { return {oldLine, oldTokens, oldIds}; }
  mirvo::TokenizedLine New() const { return {newLine, newTokens, newIds}; }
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

// The shapes of the Work benchmarks: an old and a new line drawn from random.
using Texts = std::pair<std::string, std::string>;

// Rows of count numbers below 1000, separated by commas: a CSV file whose every row differs.
std::string CsvRow(std::mt19937& random, int count) {
  std::string row;
  for (int i = 0; i < count; ++i) {
    row += i > 0 ? "," : "";
    row += std::to_string(random() % 1000);
  }
  return row;
}

template <int Count>
Texts CsvRows(std::mt19937& random) {
  std::string oldRow = CsvRow(random, Count);
  return {std::move(oldRow), CsvRow(random, Count)};
}

// Assignments of Terms words of a small vocabulary: many unrelated lines look alike.
std::string Expression(std::mt19937& random, int terms) {
  static const char* const words[] = {"count", "buffer", "index",  "result", "node",  "length",
                                      "value", "state",  "offset", "table",  "flags", "entry"};
  static const char* const operators[] = {" + ", " - ", " * ", " / ", " & ", " | "};
  std::string line = "  ";
  line += words[random() % std::size(words)];
  line += " = ";
  for (int term = 0; term < terms; ++term) {
    line += term > 0 ? operators[random() % std::size(operators)] : "";
    line += words[random() % std::size(words)];
  }
  return line + ";";
}

template <int Terms>
Texts Expressions(std::mt19937& random) {
  std::string oldLine = Expression(random, Terms);
  return {std::move(oldLine), Expression(random, Terms)};
}

// Declarations renamed and renumbered.
Texts Declarations(std::mt19937& random) {
  const std::string oldNumber = std::to_string(random() % 2000);
  const std::string newNumber = std::to_string(random() % 2000);
  return {"int v" + oldNumber + " = " + oldNumber + ";",
          "int w" + newNumber + " = " + newNumber + "+1;"};
}

// Code lines of about Length characters, a tenth of their letters changed or unrelated.
template <std::size_t Length, bool Similar>
Texts CodeLines(std::mt19937& random) {
  std::string oldText = CodeLine(random, Length);
  if (!Similar)
    return {std::move(oldText), CodeLine(random, Length)};
  std::string newText = oldText;
  for (std::size_t place = random() % 10; place < newText.size(); place += 10) {
    if (newText[place] >= 'a' && newText[place] <= 'z')
      newText[place] = 'q';
  }
  return {std::move(oldText), std::move(newText)};
}

void Compare(benchmark::State& state, LinePair pair) {
  bool similar = false;
  mirvo::SimilarityScratch scratch;
  std::int64_t work = 0;
  for (auto _ : state) {
    similar = mirvo::LinesAreSimilar(pair.Old(), pair.New(), {}, work, scratch);
    benchmark::DoNotOptimize(similar);
  }
  state.counters["similar"] = similar;
  state.counters["calls/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The token script of a changed pair, as the inline rendering asks for it (by the tokens' ids).
void TokenScript(benchmark::State& state, LinePair pair) {
  mirvo::EditScratch scratch;
  for (auto _ : state) {
    mirvo::DiffCounts counts;
    mirvo::CountNumberedEdits(pair.oldIds, counts, pair.newIds, scratch);
    benchmark::DoNotOptimize(counts.ops.data());
  }
}

void CharScript(benchmark::State& state, LinePair pair) {
  mirvo::EditScratch scratch;
  for (auto _ : state) {
    mirvo::DiffCounts counts;
    mirvo::CountCharEdits(pair.oldLine.text, counts, pair.newLine.text, scratch);
    benchmark::DoNotOptimize(counts.ops.data());
  }
}

// The units of work one test counts, and the units done in a second, over 256 pairs of one
// shape in turn (as a block pairing tests ever other lines, not one pair again and again).
void Work(benchmark::State& state, Texts (*shape)(std::mt19937&)) {
  std::mt19937 random(1);
  std::deque<LinePair> pairs;
  for (int i = 0; i < 256; ++i) {
    const auto [oldText, newText] = shape(random);
    pairs.emplace_back(oldText, newText);
  }
  std::int64_t work = 0;
  std::size_t next = 0;
  mirvo::SimilarityScratch scratch;
  for (auto _ : state) {
    const LinePair& pair = pairs[next++ % pairs.size()];
    benchmark::DoNotOptimize(mirvo::LinesAreSimilar(pair.Old(), pair.New(), {}, work, scratch));
  }
  state.counters["units"] = static_cast<double>(work) / static_cast<double>(state.iterations());
  // About 1G/s when a unit is about a nanosecond.
  state.counters["units/s"] =
      benchmark::Counter(static_cast<double>(work), benchmark::Counter::kIsRate);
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
BENCHMARK_CAPTURE(TokenScript, Unrelated, Unrelated());
BENCHMARK_CAPTURE(CharScript, Unrelated, Unrelated());
BENCHMARK_CAPTURE(TokenScript, Long200Unrelated, LongPair(200, false));
BENCHMARK_CAPTURE(CharScript, Long200Unrelated, LongPair(200, false));
BENCHMARK_CAPTURE(TokenScript, Long2000Similar, LongPair(2000, true))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CharScript, Long2000Similar, LongPair(2000, true))->Unit(benchmark::kMillisecond);
BENCHMARK(TokenizeLine)->Arg(40)->Arg(2000);
BENCHMARK_CAPTURE(Work, Declarations, Declarations);
BENCHMARK_CAPTURE(Work, Expression3, Expressions<3>);
BENCHMARK_CAPTURE(Work, Expression8, Expressions<8>);
BENCHMARK_CAPTURE(Work, Expression40, Expressions<40>);
BENCHMARK_CAPTURE(Work, Csv5, CsvRows<5>);
BENCHMARK_CAPTURE(Work, Csv20, CsvRows<20>);
BENCHMARK_CAPTURE(Work, Csv100, CsvRows<100>);
BENCHMARK_CAPTURE(Work, Csv500, CsvRows<500>);
BENCHMARK_CAPTURE(Work, Code40Similar, (CodeLines<40, true>));
BENCHMARK_CAPTURE(Work, Code40Unrelated, (CodeLines<40, false>));
BENCHMARK_CAPTURE(Work, Code2000Similar, (CodeLines<2000, true>));
BENCHMARK_CAPTURE(Work, Code2000Unrelated, (CodeLines<2000, false>));
