#include "console/MirvoDiffCommand.h"

#include "listing/ListingChanges.h"
#include "listing/ListingFormat.h"
#include "listing/ListingHunks.h"
#include "listing/ListingWriter.h"
#include "listing/MovedListing.h"
#include "text/CodeUnits.h"
#include "text/DecodeText.h"
#include "text/FormDifferences.h"
#include "text/LoadLines.h"
#include "text/StandardInput.h"
#include "text/TextConversion.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <optional>

namespace mirvo {
namespace {

constexpr std::string_view Help =
    "usage: mirvo-diff [OPTION]... OLD NEW\n"
    "Writes the merged listing of OLD against NEW: every line of both files once,\n"
    "unchanged, added, deleted or changed (the change inline). A file named - is the\n"
    "standard input.\n"
    "\n"
    "  --format=FORMAT    text, ansi, json or html; given, --color does not matter\n"
    "  --color=WHEN       auto (ansi on a terminal, unless NO_COLOR), always, never\n"
    "  --context=N, -U N  only N unchanged lines around each change, in @@ hunks\n"
    "  -q, --brief        no listing: \"Files OLD and NEW differ\" when they differ\n"
    "                     (no line search, so no note of an approximate listing)\n"
    "  --encoding=ENC     for files without a signature: latin1, utf-8 or auto\n"
    "  --moved            show blocks that moved as moves (\"< \" and \"> \" in text)\n"
    "  --version          \"mirvo-diff VERSION\"\n"
    "  --help             this text\n"
    "  --                 every argument after it is a file\n"
    "\n"
    "text: each line after two characters, \"  \" unchanged, \"+ \" added, \"- \" deleted,\n"
    "\"~ \" changed, with its deleted text in [-...-] and its added text in {+...+}.\n"
    "ansi: the window's colours as terminal escapes. html: one standalone page.\n"
    "json: JSON Lines, one object per listing line,\n"
    "  {\"kind\":K,\"runs\":[{\"style\":S,\"text\":T},...]}\n"
    "K 0 unchanged, 1 added, 2 deleted, 3 changed; S unchanged, added or deleted.\n"
    "--moved: a line that moved is \"< \" where it was and \"> \" where it is in text,\n"
    "in colours of its own in ansi and html; in json a deleted or added line with\n"
    "\"moved_to\":N or \"moved_from\":N after its runs, the other end's line number.\n"
    "--context works with text and ansi; a hunk begins @@ -OLD,COUNT +NEW,COUNT @@.\n"
    "The default encoding is latin1; auto reads a file as UTF-8 when it all is.\n"
    "\n"
    "As git's external diff (diff.external or GIT_EXTERNAL_DIFF) it takes the seven\n"
    "operands git gives, PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE\n"
    "(nine for a rename), writes \"mirvo-diff a/PATH b/PATH\" before a text or ansi\n"
    "listing, and exits 0 also when the files differ.\n"
    "\n"
    "Exit status: 0 when the files are the same up to spacing, 1 when they differ,\n"
    "2 on trouble.\n";

constexpr std::string_view Usage = "usage: mirvo-diff [OPTION]... OLD NEW\n"
                                   "Try 'mirvo-diff --help' for more information.\n";

#ifndef MIRVO_VERSION
#error "MIRVO_VERSION is defined by console/CMakeLists.txt"
#endif

constexpr std::u16string_view FormatOption = u"--format=";
constexpr std::u16string_view ColorOption = u"--color=";
constexpr std::u16string_view ContextOption = u"--context=";
constexpr std::u16string_view EncodingOption = u"--encoding=";

// The size of the pieces in which a listing's output is handed on while it is produced.
constexpr std::size_t OutputPiece = std::size_t{1} << 16;

MirvoDiffResult Trouble(std::string message, bool withUsage = false) {
  MirvoDiffResult result;
  result.error = "mirvo-diff: " + message + "\n";
  if (withUsage)
    result.error += Usage;
  return result;
}

enum class ColorChoice { Auto, Always, Never };

bool ParseColorChoice(std::u16string_view name, ColorChoice& color) {
  if (name == u"auto")
    color = ColorChoice::Auto;
  else if (name == u"always")
    color = ColorChoice::Always;
  else if (name == u"never")
    color = ColorChoice::Never;
  else
    return false;
  return true;
}

bool ParseEncoding(std::u16string_view name, TextEncoding& encoding) {
  if (name == u"latin1")
    encoding = TextEncoding::Latin1;
  else if (name == u"utf-8" || name == u"utf8")
    encoding = TextEncoding::Utf8;
  else if (name == u"auto")
    encoding = TextEncoding::Auto;
  else
    return false;
  return true;
}

// A context length: decimal digits only.
bool ParseCount(std::u16string_view text, std::size_t& count) {
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
    return false;
  const std::string digits = Utf16ToUtf8(text);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  return error == std::errc() && end == digits.data() + digits.size();
}

struct Options {
  std::optional<ListingFormat> format;
  ColorChoice color = ColorChoice::Auto;
  std::optional<std::size_t> context;
  bool brief = false;
  bool moved = false;
  TextEncoding encoding = TextEncoding::Latin1;
  std::vector<std::u16string> operands;
};

// git's external diff operands: an object name in hex, "." for a file that is not there.
bool IsObjectName(std::u16string_view text) {
  return text == u"." || ((text.size() == 40 || text.size() == 64) &&
                          std::all_of(text.begin(), text.end(), [](char16_t c) {
                            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
                          }));
}

// A file mode in octal (100644), "." for a file that is not there.
bool IsFileMode(std::u16string_view text) {
  return text == u"." || (text.size() == 6 && std::all_of(text.begin(), text.end(), [](char16_t c) {
                            return c >= u'0' && c <= u'7';
                          }));
}

// The operands git gives an external diff: PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX
// NEW-MODE, and for a rename or a copy NEW-PATH and a description after them. Two file names
// are all mirvo-diff takes otherwise, so seven or nine operands are never a valid command
// line of its own; the object names and the modes make sure that a mistaken list of files
// (a pattern the shell expanded) is not taken for git's.
bool IsGitExternalDiff(const std::vector<std::u16string>& operands) {
  return (operands.size() == 7 || operands.size() == 9) && IsObjectName(operands[2]) &&
         IsFileMode(operands[3]) && IsObjectName(operands[5]) && IsFileMode(operands[6]);
}

// What git names a file that is not there; natively /dev/null opens as an empty file.
std::u16string GitFile(const std::u16string& operand) {
#ifdef _WIN32
  if (operand == u"/dev/null")
    return u"NUL";
#endif
  return operand;
}

void AppendCodeUnit(std::string& out, const char* prefix, unsigned value, int digits) {
  constexpr char hex[] = "0123456789ABCDEF";
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    out += hex[(value >> shift) & 0xF];
}

} // namespace

std::string ShownPath(std::u16string_view path) {
  std::string shown;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char16_t unit = path[i];
    if (IsHighSurrogate(unit) && !IsLoneSurrogateAt(path, i)) { // the first of a pair
      AppendAsUtf8(path.substr(i, 2), shown);
      ++i;
#ifndef _WIN32
    } else if (IsKeptByte(unit)) {
      AppendCodeUnit(shown, "\\x", unit - 0xDC00u, 2); // a byte that is not UTF-8
#endif
    } else if (IsSurrogate(unit) || (unit >= 0x80 && unit < 0xA0)) {
      AppendCodeUnit(shown, "\\u", unit, 4); // a lone surrogate, a C1 control
    } else if (unit < 0x20 || unit == 0x7F) {
      AppendCodeUnit(shown, "\\x", unit, 2);
    } else {
      AppendAsUtf8(path.substr(i, 1), shown);
    }
  }
  return shown;
}

MirvoDiffResult RunMirvoDiff(const std::vector<std::u16string>& arguments, ConsoleOutput output,
                             const std::function<bool(std::string_view)>& writeOutput) {
  Options options;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::u16string& argument = arguments[i];
    const std::u16string_view view = argument;
    if (optionsEnded || argument == u"-" || !argument.starts_with(u"-")) {
      options.operands.push_back(argument);
    } else if (argument == u"--") {
      optionsEnded = true;
    } else if (argument == u"--help") {
      return {0, std::string(Help), {}};
    } else if (argument == u"--version") {
      return {0, "mirvo-diff " MIRVO_VERSION "\n", {}};
    } else if (argument.starts_with(FormatOption)) {
      const std::string name = ShownPath(view.substr(FormatOption.size()));
      ListingFormat format;
      if (!ParseListingFormat(name, format))
        return Trouble("unknown format: " + name, true);
      options.format = format;
    } else if (argument.starts_with(ColorOption)) {
      if (!ParseColorChoice(view.substr(ColorOption.size()), options.color))
        return Trouble("--color takes auto, always or never, not " +
                           ShownPath(view.substr(ColorOption.size())),
                       true);
    } else if (argument.starts_with(EncodingOption)) {
      if (!ParseEncoding(view.substr(EncodingOption.size()), options.encoding))
        return Trouble("--encoding takes latin1, utf-8 or auto, not " +
                           ShownPath(view.substr(EncodingOption.size())),
                       true);
    } else if (argument == u"--context" || argument == u"-U" ||
               argument.starts_with(ContextOption) || argument.starts_with(u"-U")) {
      // --context=N, --context N, -UN, -U N.
      std::u16string_view count;
      if (argument == u"--context" || argument == u"-U") {
        if (i + 1 == arguments.size())
          return Trouble(ShownPath(argument) + " needs a number of lines", true);
        count = arguments[++i];
      } else {
        count = view.substr(argument.starts_with(ContextOption) ? ContextOption.size() : 2);
      }
      std::size_t lines = 0;
      if (!ParseCount(count, lines))
        return Trouble("the context is a number of lines, not " + ShownPath(count), true);
      options.context = lines;
    } else if (argument == u"-q" || argument == u"--brief") {
      options.brief = true;
    } else if (argument == u"--moved") {
      options.moved = true;
    } else {
      return Trouble("unknown option: " + ShownPath(argument), true);
    }
  }

  const std::vector<std::u16string>& operands = options.operands;
  const bool git = IsGitExternalDiff(operands);
  if (!git && operands.size() != 2)
    return Trouble(operands.size() < 2 ? "missing file operand" : "too many file operands", true);
  const std::u16string oldPath = git ? GitFile(operands[1]) : operands[0];
  const std::u16string newPath = git ? GitFile(operands[4]) : operands[1];
  if (NamesStandardInput(oldPath) && NamesStandardInput(newPath))
    return Trouble("the standard input (-) can be only one of the files", true);

  const bool colored = options.color == ColorChoice::Always ||
                       (options.color == ColorChoice::Auto && output.isTerminal && !output.noColor);
  const ListingFormat format =
      options.format.value_or(colored ? ListingFormat::Ansi : ListingFormat::Text);
  const bool ansi = format == ListingFormat::Ansi;
  if (options.context && !ansi && format != ListingFormat::Text)
    return Trouble("--context works with the text and ansi formats only", true);

  // As git's external diff the files are named by their path in the repository, the new one
  // by its new path after a rename, as git's own header names them.
  const std::string oldName = git ? "a/" + ShownPath(operands[0]) : ShownPath(oldPath);
  const std::string newName =
      git ? "b/" + ShownPath(operands.size() == 9 ? operands[7] : operands[0]) : ShownPath(newPath);
  // The notes on stderr say which file they are about when git gives many.
  const std::string notePrefix = git ? "mirvo-diff: " + ShownPath(operands[0]) + ": "
                                     : "mirvo-diff: ";

  try {
    LoadedFiles files = LoadFiles(oldPath, newPath, {}, options.encoding);
    files.idMap = {}; // the ids are given; its table is not needed again
    ApproximationList approximations;
    MirvoDiffResult result;
    bool same = true;
    std::string moveNote; // the moved lines' search stopped
    if (options.brief) {
      // No listing is written, so none needs comparing: the files differ exactly when a
      // listing would hold a change, when their lines' ids differ. No note of an approximate
      // listing can come.
      same = files.oldLines.size() == files.newLines.size() &&
             std::equal(files.oldLines.Ids(), files.oldLines.Ids() + files.oldLines.size(),
                        files.newLines.Ids());
    } else {
      if (git && (format == ListingFormat::Text || ansi)) {
        const std::string header = "mirvo-diff " + oldName + " " + newName;
        result.output = ansi ? "\x1b[1m" + header + "\x1b[0m\n" : header + "\n";
      }
      // Written as the listing is produced: nothing of it is gathered. On a terminal the
      // files' control characters are shown, never sent.
      const std::unique_ptr<ListingFormatSink> sink =
          options.context ? std::make_unique<HunkListingSink>(result.output, *options.context, ansi,
                                                              output.isTerminal)
                          : MakeListingFormatSink(format, result.output, oldPath, newPath,
                                                  output.isTerminal, options.moved);
      bool written = true;
      if (writeOutput) {
        result.output.reserve(2 * OutputPiece);
        sink->DrainEvery(OutputPiece, [&](std::string& piece) {
          written = written && writeOutput(piece);
          piece.clear();
        });
      }
      // With moves the listing is gathered first: a line's other end may come after it.
      MovedBlocks moves;
      const ChangeKindList kinds =
          options.moved
              ? WriteMovedListing(files.oldLines, files.newLines, *sink, &moves, &approximations)
              : WriteListing(files.oldLines, files.newLines, *sink, &approximations);
      sink->Finish();
      moveNote = DescribeMoveSearchStop(moves);
      if (!written)
        return Trouble("Cannot write the output");
      same = CountChanges(kinds) == 0;
    }
    // git takes any other status of an external diff for a failure.
    result.status = same || git ? 0 : 1;
    if (options.brief && !same)
      result.output = "Files " + oldName + " and " + newName + " differ\n";
    for (const ApproximateComparison& approximation : approximations)
      result.error += notePrefix + DescribeApproximation(approximation) + "\n";
    if (!moveNote.empty())
      result.error += notePrefix + moveNote + "\n";
    // The same up to spacing, but maybe not byte for byte: say what differs.
    if (same) {
      const std::string differences =
          DescribeFormDifferences(FormDifferences(files.oldLines, files.newLines));
      if (!differences.empty())
        result.error += notePrefix + differences + "\n";
    }
    return result;
  } catch (const LoadError& failure) {
    const std::string path = failure.path == StandardInputPath ? std::string("standard input")
                                                               : ShownPath(failure.path);
    return Trouble(path + ": " + failure.what());
  } catch (const std::bad_alloc&) {
    return Trouble("Out of memory");
  } catch (const std::exception& failure) {
    return Trouble(failure.what());
  }
}

} // namespace mirvo
