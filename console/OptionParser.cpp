/*
 * Reads a command line against a table of options in one pass and writes the help text from that
 * same table. ParseCommandLine looks each option up by its full name, takes a value from the same
 * argument or the next one, and stops at the first mistake. An unknown name is checked against the
 * refused list first and then, if it is a long one, compared with the table for a suggestion.
 * Nothing is kept between calls.
 */
#include "console/OptionParser.h"

#include "text/TextConversion.h"

#include <algorithm>
#include <cstddef>

namespace mirvo {
namespace {

// A name of up to 20 characters, indent included, shares its line with the text, which leaves at
// least one space between them.
constexpr std::size_t HelpColumn = 21;

// The test for an empty long name keeps "--=x", whose name is empty, from matching an option that
// has only a short form.
const OptionSpec* FindLong(std::span<const OptionSpec> table, std::u16string_view name) {
  for (const OptionSpec& option : table)
    if (!option.longName.empty() && option.longName == name)
      return &option;
  return nullptr;
}

const OptionSpec* FindShort(std::span<const OptionSpec> table, char16_t name) {
  for (const OptionSpec& option : table)
    if (option.shortName != 0 && option.shortName == name)
      return &option;
  return nullptr;
}

// The edits (insertions, deletions, substitutions, swaps of two neighbours) between two
// names.
std::size_t EditDistance(std::u16string_view a, std::u16string_view b) {
  const std::size_t width = b.size() + 1;
  // Cell (i, j) holds the edits between the first i characters of a and the first j of b, so the
  // first column is all deletions and the first row all insertions.
  std::vector<std::size_t> d((a.size() + 1) * width);
  auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * width + j]; };
  for (std::size_t i = 0; i <= a.size(); ++i)
    at(i, 0) = i;
  for (std::size_t j = 0; j <= b.size(); ++j)
    at(0, j) = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      at(i, j) = std::min(
          {at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Without this case a swap would cost two edits; with it "breif" is one edit from "brief".
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  }
  return at(a.size(), b.size());
}

std::string UnknownOption(std::span<const OptionSpec> table, std::span<const RefusedOption> refused,
                          std::u16string_view shown, char16_t shortName,
                          std::u16string_view longName,
                          std::string (*showName)(std::u16string_view)) {
  // A reason from refused wins over a suggestion. The caller passes 0 or an empty name for the
  // form that was not typed, and the guards keep that from matching an entry that lacks the same
  // form.
  for (const RefusedOption& option : refused) {
    if ((shortName != 0 && option.shortName == shortName) ||
        (!longName.empty() && option.longName == longName))
      return "unknown option " + showName(shown) + ": " + std::string(option.reason);
  }
  std::string message = "unknown option " + showName(shown);
  if (!longName.empty()) {
    const std::u16string_view nearest = NearestLongOption(table, longName);
    if (!nearest.empty())
      message += "; the nearest is --" + showName(nearest);
  }
  return message;
}

// Built by appending: GCC 12 at -O2 warns falsely (-Wrestrict) on "literal" + std::string.
std::string OptionName(const OptionSpec& option) {
  std::string name;
  if (option.shortName != 0) {
    name += '-';
    name += static_cast<char>(option.shortName);
    if (option.longName.empty() && option.value != OptionValue::None) {
      name += ' ';
      name += option.valueName;
    }
  }
  if (!option.longName.empty()) {
    if (!name.empty())
      name += ", ";
    name += "--";
    name += Utf16ToUtf8(option.longName);
    if (option.value == OptionValue::Required) {
      name += '=';
      name += option.valueName;
    } else if (option.value == OptionValue::Optional) {
      name += "[=";
      name += option.valueName;
      name += ']';
    }
  }
  return name;
}

} // namespace

std::u16string_view NearestLongOption(std::span<const OptionSpec> table, std::u16string_view name) {
  std::u16string_view nearest;
  std::size_t fewest = 0;
  for (const OptionSpec& option : table) {
    if (option.longName.empty() || option.help.empty())
      continue;
    // A prefix of two or more characters returns at once, even when an earlier option was only a
    // few edits away.
    if (name.size() >= 2 && option.longName.starts_with(name))
      return option.longName;
    const std::size_t edits = EditDistance(name, option.longName);
    // A name of 5 letters allows one edit, one of 6 allows two. As fewest starts at 0, the first
    // candidate gets in because nearest is empty; after that only a smaller count replaces it, so
    // a tie stays with the earlier option.
    if (3 * edits <= option.longName.size() && (nearest.empty() || edits < fewest)) {
      nearest = option.longName;
      fewest = edits;
    }
  }
  return nearest;
}

ParsedCommandLine ParseCommandLine(std::span<const OptionSpec> table,
                                   std::span<const RefusedOption> refused,
                                   const std::vector<std::u16string>& arguments,
                                   std::string (*showName)(std::u16string_view)) {
  ParsedCommandLine parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
    const std::u16string& argument = arguments[i];
    if (optionsEnded || argument == u"-" || !argument.starts_with(u"-")) {
      parsed.operands.push_back(argument);
    } else if (argument == u"--") {
      optionsEnded = true;
    } else if (argument.starts_with(u"--")) {
      // The first "=" splits the argument, so a value may hold more of them. In "--context=3" it
      // is at index 9, and the name is the 7 characters from index 2.
      const std::size_t equals = argument.find(u'=');
      const std::u16string_view name = std::u16string_view(argument).substr(
          2, equals == std::u16string::npos ? std::u16string::npos : equals - 2);
      const std::u16string shown = u"--" + std::u16string(name);
      const OptionSpec* option = FindLong(table, name);
      if (option == nullptr) {
        parsed.error = UnknownOption(table, refused, shown, 0, name, showName);
        break;
      }
      ParsedOption taken{option->id, shown, false, {}};
      if (equals != std::u16string::npos) {
        if (option->value == OptionValue::None) {
          parsed.error = showName(shown) + " takes no value";
          break;
        }
        taken.hasValue = true;
        taken.value = argument.substr(equals + 1);
      } else if (option->value == OptionValue::Required) {
        if (i + 1 == arguments.size()) {
          parsed.error = showName(shown) + " needs " + std::string(option->valueName);
          break;
        }
        taken.hasValue = true;
        // The next argument is taken whatever it looks like, even "--"; advancing i keeps it from
        // being read again as an operand or option.
        taken.value = arguments[++i];
      } else if (option->value == OptionValue::Optional && i + 1 < arguments.size() &&
                 std::find(option->nextValues.begin(), option->nextValues.end(),
                           std::u16string_view(arguments[i + 1])) != option->nextValues.end()) {
        // Only a word listed in nextValues is consumed here; another argument keeps its own turn,
        // so a file name after the option stays an operand.
        taken.hasValue = true;
        taken.value = arguments[++i];
      }
      parsed.options.push_back(std::move(taken));
    } else {
      // One or more short options, the last maybe with its value.
      for (std::size_t at = 1; at < argument.size(); ++at) {
        const char16_t name = argument[at];
        const std::u16string shown = std::u16string(u"-") + name;
        const OptionSpec* option = FindShort(table, name);
        if (option == nullptr) {
          // The break below leaves only the inner loop; the outer one ends because error is now
          // set.
          parsed.error = UnknownOption(table, refused, shown, name, {}, showName);
          break;
        }
        ParsedOption taken{option->id, shown, false, {}};
        // Only a required value ends the group. An option with an optional value is stored bare,
        // and the characters after it are read as further short options.
        if (option->value == OptionValue::Required) {
          if (at + 1 < argument.size()) {
            taken.value = argument.substr(at + 1);
          } else if (i + 1 < arguments.size()) {
            taken.value = arguments[++i];
          } else {
            parsed.error = showName(shown) + " needs " + std::string(option->valueName);
            break;
          }
          taken.hasValue = true;
          parsed.options.push_back(std::move(taken));
          break;
        }
        parsed.options.push_back(std::move(taken));
      }
    }
  }
  return parsed;
}

std::string OptionHelp(std::span<const OptionSpec> table) {
  std::string help;
  for (const OptionSpec& option : table) {
    if (option.help.empty())
      continue;
    std::string name = "  " + OptionName(option);
    if (name.size() + 1 > HelpColumn) {
      help += name + "\n";
      name.clear();
    }
    name.resize(HelpColumn, ' ');
    std::string_view text = option.help;
    for (bool first = true; !text.empty(); first = false) {
      const std::size_t end = text.find('\n');
      help +=
          (first ? name : std::string(HelpColumn, ' ')) + std::string(text.substr(0, end)) + "\n";
      // A line feed at the very end of the text adds no blank line, because the loop stops once
      // nothing is left.
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
  }
  return help;
}

} // namespace mirvo
