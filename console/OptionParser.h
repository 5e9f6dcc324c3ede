#pragma once
// A command line read against a table of options, in GNU diff's forms, and the help text
// written from the same table.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

enum class OptionValue {
  None,     // -q, --brief
  Required, // -U N, -UN, --context N, --context=N
  Optional, // --unified, --unified=N; -u only bare
};

// One option of the program.
struct OptionSpec {
  int id = 0;                   // what the program knows it by
  char16_t shortName = 0;       // 0: none
  std::u16string_view longName; // empty: none
  OptionValue value = OptionValue::None;
  std::string_view valueName; // in the help: N, WHEN
  // An optional value may also be the next argument when it is one of these (--color always).
  std::span<const std::u16string_view> nextValues = {};
  // The help's text, lines separated by line feeds; empty: the option is not listed.
  std::string_view help;
};

// An option the program does not have that users of diff type, and why it has not.
struct RefusedOption {
  char16_t shortName = 0;
  std::u16string_view longName;
  std::string_view reason;
};

struct ParsedOption {
  int id = 0;
  std::u16string name; // as given, for messages: -U, --context
  bool hasValue = false;
  std::u16string value;
};

struct ParsedCommandLine {
  std::vector<ParsedOption> options; // in the order given
  std::vector<std::u16string> operands;
  std::string error; // a usage mistake, UTF-8, without "mirvo-diff: "; empty when none
};

// Reads arguments as getopt_long does with GNU diff's forms: options and operands in any
// order; "--" ends the options and "-" is an operand; a long option with its value after "="
// or, when it needs one, as the next argument; short options combined ("-qU3": -q, then -U
// with the rest as its value, or the next argument when nothing is left). An optional value
// is only given with "=" or, for a long option, as a next argument of its nextValues. An
// option not in the table is a mistake that says, from refused, why the program has not
// got it, or else names the nearest long option it has. showName gives a name in messages.
ParsedCommandLine ParseCommandLine(std::span<const OptionSpec> table,
                                   std::span<const RefusedOption> refused,
                                   const std::vector<std::u16string>& arguments,
                                   std::string (*showName)(std::u16string_view));

// The options of the table as the help lists them, one entry a line ("  -u, --unified[=N]"
// and its text from column 22; a longer name on a line of its own), more lines of text
// indented as the first.
std::string OptionHelp(std::span<const OptionSpec> table);

// The long option of the table nearest to name (a "--" option, without its value): the one
// fewest edits away (a swap of two neighbours is one), when they are at most a third of its
// length, or one that begins with it; empty when none is near.
std::u16string_view NearestLongOption(std::span<const OptionSpec> table, std::u16string_view name);

} // namespace mirvo
