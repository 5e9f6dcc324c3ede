// The command-line parser on a table of its own: GNU diff's forms, the mistakes, the help.

#include "console/OptionParser.h"

#include "text/TextConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

// Describe prints these as numbers, so Brief is 0 and Version is 5 in the expected texts. A new
// entry in the middle would shift them.
enum { Brief, Unified, Context, Label, Color, Version };

// Words that --color also takes from the next argument. They do not limit what may follow the
// equals sign: --color=auto is accepted below.
constexpr std::u16string_view ColorValues[] = {u"always", u"never"};

// Each row gives the id, the letter, the long name, whether a value is taken, the value's name for
// help and messages, the words taken from the next argument, and the help text. A letter of 0 or
// an empty long name means that the option lacks that form.
constexpr OptionSpec Table[] = {
    {Brief, u'q', u"brief", OptionValue::None, {}, {}, "no listing"},
    {Unified, u'u', u"unified", OptionValue::Optional, "N", {}, "a patch"},
    {Context, u'U', {}, OptionValue::Required, "N", {}, "N lines\nof context"},
    {Label, u'L', u"label", OptionValue::Required, "LABEL", {}, "names a file"},
    {Color, 0, u"color", OptionValue::Optional, "WHEN", ColorValues, "colours"},
    {Version,
     u'v',
     u"version",
     OptionValue::None,
     {},
     {},
     "the version, a name too long to "
     "fit"},
};

// Options that are still unknown but get a reason after the message. An entry without a long name
// is matched by its letter alone.
constexpr RefusedOption Refused[] = {
    {u'w', u"ignore-all-space", "spacing is ignored already"},
    {u'r', {}, "folders are not compared"},
};

// Also handed to ParseCommandLine as its last argument.
std::string Shown(std::u16string_view name) { return Utf16ToUtf8(name); }

// The parse as one line: each option as id, =value when it has one; then the operands.
std::string Describe(const ParsedCommandLine& parsed) {
  // A mistake hides the options and operands, so those cases check only the message.
  if (!parsed.error.empty())
    return "error: " + parsed.error;
  std::string text;
  for (const ParsedOption& option : parsed.options) {
    // The name is printed as it was typed, so -q and --brief give 0-q and 0--brief although they
    // share an id.
    text += std::to_string(option.id) + Shown(option.name);
    // Asks hasValue and not whether the value is empty: --unified= gives 1--unified= while
    // --unified gives 1--unified.
    if (option.hasValue)
      text += "=" + Shown(option.value);
    text += " ";
  }
  // The bar is written even without options or operands, so an operand can never be mistaken for
  // an option.
  text += "|";
  for (const std::u16string& operand : parsed.operands)
    text += " " + Shown(operand);
  return text;
}

TEST(ParseCommandLine, ReadsGnuDiffsForms) {
  struct ParseCase {
    std::vector<std::u16string> arguments;
    std::string parsed;
  };
  // In -qU3 the q takes no value, so reading goes on to U, which takes the 3. In -uq the optional
  // value of u is not looked for in the rest, so q is an option again. A shortened name such as
  // --uni is refused, though the message names the option it begins.
  const ParseCase cases[] = {
      {{u"a", u"b"}, "| a b"},
      {{u"-q", u"a", u"--brief", u"b"}, "0-q 0--brief | a b"}, // options anywhere
      {{u"-qU3", u"a", u"b"}, "0-q 2-U=3 | a b"},              // combined, the value the rest
      {{u"-qU", u"3", u"a"}, "0-q 2-U=3 | a"},                 // or the next argument
      {{u"-U3q"}, "2-U=3q |"},                                 // the rest is the value
      {{u"-uq"}, "1-u 0-q |"},                                 // -u takes no value
      {{u"--unified", u"5"}, "1--unified | 5"},                // an optional value needs =
      {{u"--unified=5"}, "1--unified=5 |"},
      {{u"--unified="}, "1--unified= |"},
      {{u"--color", u"always", u"a"}, "4--color=always | a"}, // or is one of its next values
      {{u"--color", u"a"}, "4--color | a"},
      {{u"--color=auto"}, "4--color=auto |"},
      {{u"-L", u"x", u"--label", u"y", u"--label=z", u"-Lw"},
       "3-L=x 3--label=y 3--label=z 3-L=w |"},
      {{u"-L", u"-q"}, "3-L=-q |"}, // a required value is the next argument, whatever it is
      {{u"-", u"--", u"-q", u"--brief"}, "| - -q --brief"},
      {{u"-v"}, "5-v |"},
      // Mistakes.
      {{u"-U"}, "error: -U needs N"},
      {{u"a", u"--label"}, "error: --label needs LABEL"},
      {{u"--brief=yes"}, "error: --brief takes no value"},
      {{u"-x"}, "error: unknown option -x"},
      {{u"-qw"}, "error: unknown option -w: spacing is ignored already"},
      {{u"--ignore-all-space"},
       "error: unknown option --ignore-all-space: spacing is ignored "
       "already"},
      {{u"-r", u"a", u"b"}, "error: unknown option -r: folders are not compared"},
      {{u"--colour=always"}, "error: unknown option --colour; the nearest is --color"},
      {{u"--lable"}, "error: unknown option --lable; the nearest is --label"},
      {{u"--uni"}, "error: unknown option --uni; the nearest is --unified"}, // a beginning
      {{u"--frobnicate"}, "error: unknown option --frobnicate"},
  };
  for (const ParseCase& c : cases) {
    std::string line;
    // Rebuilds the command line, so that a failed check shows which arguments it was about.
    for (const std::u16string& argument : c.arguments)
      line += Shown(argument) + " ";
    EXPECT_EQ(Describe(ParseCommandLine(Table, Refused, c.arguments, Shown)), c.parsed) << line;
  }
}

TEST(OptionHelp, ListsEachOptionFromTheTableWithItsTextInAColumn) {
  // The widest entries, those of --unified and --label, take 19 characters with their indent, and
  // two spaces put the texts at column 21, counted from 0. An optional value stands in brackets
  // with its equals sign. Only a line feed in the table breaks a text, and the next line is
  // indented to the same column.
  EXPECT_EQ(OptionHelp(Table), "  -q, --brief        no listing\n"
                               "  -u, --unified[=N]  a patch\n"
                               "  -U N               N lines\n"
                               "                     of context\n"
                               "  -L, --label=LABEL  names a file\n"
                               "  --color[=WHEN]     colours\n"
                               "  -v, --version      the version, a name too long to fit\n");
}

} // namespace
} // namespace mirvo
