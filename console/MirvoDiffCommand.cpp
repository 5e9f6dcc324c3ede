#include "console/MirvoDiffCommand.h"

#include "console/OptionParser.h"
#include "console/PatchTime.h"
#include "listing/ListingChanges.h"
#include "listing/ListingFormat.h"
#include "listing/ListingHunks.h"
#include "listing/ListingWriter.h"
#include "listing/MovedListing.h"
#include "listing/UnifiedPatch.h"
#include "text/BinaryContent.h"
#include "text/CodeUnits.h"
#include "text/DecodeText.h"
#include "text/ExactLineIds.h"
#include "text/FileFingerprint.h"
#include "text/FormDifferences.h"
#include "text/LoadLines.h"
#include "text/RereadByteLines.h"
#include "text/StandardInput.h"
#include "text/TextConversion.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <optional>

namespace mirvo {
namespace {

// The help: this, the options from the table, then the rest.
constexpr std::string_view HelpStart =
    "usage: mirvo-diff [OPTION]... OLD NEW\n"
    "Writes the merged listing of OLD against NEW: every line of both files once,\n"
    "unchanged, added, deleted or changed (the change inline). A file named - is the\n"
    "standard input.\n"
    "\n";

constexpr std::string_view HelpEnd =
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
    "unified: diff -u's patch of the bytes, as patch and git apply take it.\n"
    "Lines that differ only in spacing match (leading and trailing spaces, the\n"
    "length of a run of spaces; a tab is not a space) unless --exact-spacing.\n"
    "The default encoding is latin1; auto reads a file as UTF-8 when it all is.\n"
    "\n"
    "As git's external diff (diff.external or GIT_EXTERNAL_DIFF) it takes the seven\n"
    "operands git gives, PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE\n"
    "(nine for a rename), writes \"mirvo-diff a/PATH b/PATH\" before a text or ansi\n"
    "listing of hunks with 3 lines of context and the notes after it, and exits 0\n"
    "also when the files differ. --color=auto colours for git's pager too.\n"
    "\n"
    "Exit status: 0 when the files are the same up to spacing, 1 when they differ,\n"
    "2 on trouble.\n";

enum OptionId {
  FormatId,
  ColorId,
  ContextId,
  UnifiedId,
  UnifiedContextId,
  LabelId,
  BriefId,
  IdenticalId,
  TextId,
  NewFileId,
  ExactSpacingId,
  MovedId,
  EncodingId,
  HelpId,
  VersionId,
};

constexpr std::u16string_view ColorValues[] = {u"auto", u"always", u"never"};

// Every option, in the order the help lists them.
constexpr OptionSpec OptionTable[] = {
    {FormatId,
     0,
     u"format",
     OptionValue::Required,
     "FORMAT",
     {},
     "text, ansi, json, html or unified; given, --color does not\nmatter"},
    {ColorId, 0, u"color", OptionValue::Optional, "WHEN", ColorValues,
     "auto (ansi on a terminal or in git's pager, unless\n"
     "NO_COLOR), always (also --color alone), never"},
    {ContextId,
     0,
     u"context",
     OptionValue::Required,
     "N",
     {},
     "only N unchanged lines around each change, in @@ hunks;\n"
     "--context=all: the whole files"},
    {UnifiedId,
     u'u',
     u"unified",
     OptionValue::Optional,
     "N",
     {},
     "a unified diff with 3 (or N) lines of context: a patch of\n"
     "the files' bytes for patch and git apply"},
    {UnifiedContextId,
     u'U',
     {},
     OptionValue::Required,
     "N",
     {},
     "N lines of context: a unified diff unless --format is given"},
    {LabelId,
     u'L',
     u"label",
     OptionValue::Required,
     "LABEL",
     {},
     "names the old file (given again, the new one) instead of\n"
     "its path: in a line before a text or ansi listing, in the\n"
     "messages and in a patch's header"},
    {BriefId,
     u'q',
     u"brief",
     OptionValue::None,
     {},
     {},
     "no listing: \"Files OLD and NEW differ\" when they differ\n"
     "(no line search, so no note of an approximate listing)"},
    {IdenticalId,
     u's',
     u"report-identical-files",
     OptionValue::None,
     {},
     {},
     "\"Files OLD and NEW are identical\" when they hold the same\nbytes"},
    {TextId,
     u'a',
     u"text",
     OptionValue::None,
     {},
     {},
     "compare binary files as text too; a file whose first 8000\n"
     "bytes hold a NUL is binary, unless UTF-16 with a signature"},
    {NewFileId,
     u'N',
     u"new-file",
     OptionValue::None,
     {},
     {},
     "a file that is not there is read as an empty one"},
    {ExactSpacingId,
     0,
     u"exact-spacing",
     OptionValue::None,
     {},
     {},
     "compare lines as they stand: lines that differ only in\n"
     "spacing are changes, their spacing shown inline"},
    {MovedId,
     0,
     u"moved",
     OptionValue::None,
     {},
     {},
     "show blocks of lines that moved as moves (\"< \" and \"> \"\nin text)"},
    {EncodingId,
     0,
     u"encoding",
     OptionValue::Required,
     "ENC",
     {},
     "for files without a signature: latin1, utf-8 or auto"},
    {VersionId, u'v', u"version", OptionValue::None, {}, {}, "\"mirvo-diff VERSION\""},
    {HelpId, u'h', u"help", OptionValue::None, {}, {}, "this text"},
};

constexpr std::string_view SpacingReason =
    "the listing matches lines that differ only in spacing already (leading and trailing "
    "spaces, the length of a run of spaces; a tab is not a space); --exact-spacing compares "
    "lines as they stand";
constexpr std::string_view FolderReason = "folders are not compared";

// What users of diff type that this program has not, and why.
constexpr RefusedOption RefusedOptions[] = {
    {u'b', u"ignore-space-change", SpacingReason},
    {u'w', u"ignore-all-space", SpacingReason},
    {u'Z', u"ignore-trailing-space", SpacingReason},
    {u'E', u"ignore-tab-expansion", SpacingReason},
    {u'B', u"ignore-blank-lines", "blank lines are compared as any other line"},
    {u'i', u"ignore-case", "case always counts"},
    {u'r', u"recursive", FolderReason},
    {u'x', u"exclude", FolderReason},
    {u'y', u"side-by-side", "the listing is merged; --format chooses how it looks"},
    {u'c', {}, "a copied-context diff is not written; -u writes a unified diff"},
    {u'p', u"show-c-function", "a hunk's header names no function"},
};

constexpr std::string_view Usage = "usage: mirvo-diff [OPTION]... OLD NEW\n"
                                   "Try 'mirvo-diff --help' for more information.\n";

#ifndef MIRVO_VERSION
#error "MIRVO_VERSION is defined by console/CMakeLists.txt"
#endif

// The lines of context of git's external diff when none are asked for, as git's own diff.
constexpr std::size_t GitContext = 3;

// The lines of context of a unified diff when none are asked for, as diff -u gives.
constexpr std::size_t UnifiedContext = 3;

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
  bool unified = false;               // --format=unified, -u, --unified
  bool contextOfU = false;            // the context came from -U: unified unless a format is given
  bool wholeFiles = false;            // --context=all
  std::vector<std::u16string> labels; // -L, --label: the old file's, then the new one's
  ColorChoice color = ColorChoice::Auto;
  std::optional<std::size_t> context;
  bool brief = false;
  bool text = false;            // -a, --text: binary files compared as text too
  bool reportIdentical = false; // -s
  bool absentAsEmpty = false;   // -N
  bool exactSpacing = false;    // --exact-spacing
  bool moved = false;           // --moved: moved blocks shown as moves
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

// A file's whole content, read for decoding (LinesOfContent); throws LoadError when it cannot
// be read.
// absentAsEmpty: a file that is not there is returned empty, its failure NotFound kept.
FileContent ReadContent(const std::u16string& path, bool absentAsEmpty) {
  FileContent content = ReadFileContent(path);
  if (absentAsEmpty && content.failure == LoadFailure::NotFound)
    return FileContent{{}, 0, LoadFailure::NotFound, {}};
  if (content.failure)
    throw LoadError(path, *content.failure, content.detail);
  return content;
}

// The bytes of one file that its patch is made of. A regular file is read again as the patch
// reaches its lines (RereadByteLines), which makes sure that they are the bytes compared;
// anything else (the standard input, a pipe, a device, a file whose size says nothing of its
// bytes) cannot be read twice: its bytes are kept before they are decoded.
class PatchFile {
public:
  PatchFile(const std::u16string& filePath, FileContent& content) : path(filePath) {
    const std::string_view bytes(content.Bytes(), content.byteCount);
    fingerprint = FingerprintOf(path, bytes);
    if (!fingerprint)
      kept.assign(bytes);
  }
  // The lines, from here on; a file read again is opened (and checked) now.
  ByteLineSource& Lines() {
    if (!fingerprint)
      return cursor.emplace(kept);
    return reread.emplace(path, *fingerprint);
  }
  // The trouble, in the program's words, when the lines taken are not the file's.
  std::string Problem() const {
    return reread && reread->Failed() ? ShownPath(path) + ": " + reread->Problem() : std::string();
  }

private:
  std::u16string path;
  std::optional<FileFingerprint> fingerprint;
  std::string kept;
  std::optional<ByteLineCursor> cursor;
  std::optional<RereadByteLines> reread;
};

bool IsUtf16(FileContent& content) {
  const std::string_view bytes(content.Bytes(), content.byteCount);
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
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
  const ParsedCommandLine parsed =
      ParseCommandLine(OptionTable, RefusedOptions, arguments,
                       [](std::u16string_view name) { return ShownPath(name); });
  // --help and --version answer at once, whatever comes after them.
  for (const ParsedOption& option : parsed.options) {
    if (option.id == HelpId)
      return {0, std::string(HelpStart) + OptionHelp(OptionTable) + std::string(HelpEnd), {}};
    if (option.id == VersionId)
      return {0, "mirvo-diff " MIRVO_VERSION "\n", {}};
  }
  if (!parsed.error.empty())
    return Trouble(parsed.error, true);

  // When an option is given twice, the last one counts.
  Options options;
  options.operands = parsed.operands;
  for (const ParsedOption& option : parsed.options) {
    const std::u16string_view value = option.value;
    switch (static_cast<OptionId>(option.id)) {
    case FormatId: {
      const std::string name = ShownPath(value);
      ListingFormat format;
      if (name == "unified") {
        options.unified = true;
        options.format.reset();
      } else if (ParseListingFormat(name, format)) {
        options.unified = false;
        options.format = format;
      } else {
        return Trouble("unknown format: " + name, true);
      }
      break;
    }
    case ColorId:
      if (!option.hasValue)
        options.color = ColorChoice::Always; // --color alone, as diff's and git's
      else if (!ParseColorChoice(value, options.color))
        return Trouble("--color takes auto, always or never, not " + ShownPath(value), true);
      break;
    case UnifiedId:
      options.unified = true;
      options.format.reset();
      if (!option.hasValue)
        break;
      [[fallthrough]];
    case ContextId:
    case UnifiedContextId: {
      std::size_t lines = 0;
      options.wholeFiles = value == u"all" && option.id != UnifiedId;
      if (options.wholeFiles)
        options.context.reset();
      else if (ParseCount(value, lines))
        options.context = lines;
      else
        return Trouble("the context is a number of lines, not " + ShownPath(value), true);
      if (option.id == UnifiedContextId)
        options.contextOfU = true;
      else if (option.id == ContextId)
        options.contextOfU = false;
      break;
    }
    case LabelId:
      options.labels.push_back(option.value);
      if (options.labels.size() > 2)
        return Trouble("a label names the old file, a second the new one: no third", true);
      break;
    case BriefId: options.brief = true; break;
    case IdenticalId: options.reportIdentical = true; break;
    case TextId: options.text = true; break;
    case NewFileId: options.absentAsEmpty = true; break;
    case ExactSpacingId: options.exactSpacing = true; break;
    case MovedId: options.moved = true; break;
    case EncodingId:
      if (!ParseEncoding(value, options.encoding))
        return Trouble("--encoding takes latin1, utf-8 or auto, not " + ShownPath(value), true);
      break;
    case HelpId:
    case VersionId: break;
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

  // -U N is diff's: a unified diff, unless a format is given.
  const bool unified = options.unified || (options.contextOfU && !options.format);
  // git's pager shows what a terminal would: colours, and control characters as marks.
  const bool forTerminal = output.isTerminal || output.pagerInUse;
  const bool colored = options.color == ColorChoice::Always ||
                       (options.color == ColorChoice::Auto && forTerminal && !output.noColor);
  const ListingFormat format =
      options.format.value_or(colored ? ListingFormat::Ansi : ListingFormat::Text);
  const bool ansi = !unified && format == ListingFormat::Ansi;
  const bool hunkFormat = unified || ansi || format == ListingFormat::Text;
  if (options.context && !hunkFormat)
    return Trouble("--context works with the text, ansi and unified formats only", true);
  // As git's own diff, git's external diff shows hunks with 3 lines of context unless told
  // otherwise (--context=all: the whole files).
  std::optional<std::size_t> context = options.context;
  if (git && hunkFormat && !context && !options.wholeFiles)
    context = GitContext;
  if (unified && options.wholeFiles)
    context = std::numeric_limits<std::size_t>::max();
  // Notes go into the output where git's pager shows it, in the formats that have room.
  const bool notesInOutput = git && !unified && (ansi || format == ListingFormat::Text);

  // As git's external diff the files are named by their path in the repository, the new one
  // by its new path after a rename, as git's own header names them.
  // -L names a file instead.
  const std::string oldName = !options.labels.empty() ? ShownPath(options.labels[0])
                              : git                   ? "a/" + ShownPath(operands[0])
                                                      : ShownPath(oldPath);
  const std::string newName =
      options.labels.size() > 1 ? ShownPath(options.labels[1])
      : git                     ? "b/" + ShownPath(operands.size() == 9 ? operands[7] : operands[0])
                                : ShownPath(newPath);
  // The notes on stderr say which file they are about when git gives many.
  const std::string notePrefix = git ? "mirvo-diff: " + ShownPath(operands[0]) + ": "
                                     : "mirvo-diff: ";

  try {
    // The new file first, as LoadFiles reads them: its failure is the one named.
    // -N: a file that is not there is read as empty, but not both.
    FileContent newContent = ReadContent(newPath, options.absentAsEmpty);
    FileContent oldContent = ReadContent(oldPath, options.absentAsEmpty);
    if (newContent.failure && oldContent.failure)
      throw LoadError(newPath, LoadFailure::NotFound);
    newContent.failure.reset();
    oldContent.failure.reset();
    const std::string_view oldView(oldContent.Bytes(), oldContent.byteCount);
    const std::string_view newView(newContent.Bytes(), newContent.byteCount);
    // Files of the same bytes have no change to answer or patch, nor anything a note could
    // say: they need no decoding.
    if ((options.brief || unified) && oldView == newView) {
      MirvoDiffResult result;
      result.status = 0;
      if (options.reportIdentical)
        result.output = "Files " + oldName + " and " + newName + " are identical\n";
      return result;
    }
    // Binary data has no lines to show: only whether the bytes differ, as diff and git say.
    if (!options.text && (IsBinaryContent(oldView) || IsBinaryContent(newView))) {
      MirvoDiffResult result;
      const bool same = oldView == newView;
      result.status = same || git ? 0 : 1;
      if (!same) {
        result.output = (options.brief ? "Files " : "Binary files ") + oldName + " and " + newName +
                        " differ\n";
      } else if (options.reportIdentical) {
        result.output = "Files " + oldName + " and " + newName + " are identical\n";
      }
      return result;
    }
    // patch and git apply read lines of bytes, which a UTF-16 file's lines are not: such a
    // file has no patch of its lines, and is one as diff and git take it, binary.
    const bool patchable = !IsUtf16(oldContent) && !IsUtf16(newContent);
    // A patch is of the files' bytes, which decoding overwrites: what stands for them is
    // taken first. (Files of the same bytes were answered above.)
    std::optional<PatchFile> oldPatch, newPatch;
    if (unified && !options.brief && patchable) {
      oldPatch.emplace(oldPath, oldContent);
      newPatch.emplace(newPath, newContent);
    }
    LoadedFiles files;
    if (options.exactSpacing) {
      // Ids of the very texts alone: no line goes through a map of texts up to spacing.
      files.newLines = SplitContent(newContent, newPath, {}, options.encoding);
      files.oldLines = SplitContent(oldContent, oldPath, {}, options.encoding);
      GiveExactIds(files.oldLines, files.newLines);
    } else {
      files = LinesOfContents(oldContent, oldPath, newContent, newPath, {}, options.encoding);
      files.idMap = {}; // the ids are given; its table is not needed again
    }
    ApproximationList approximations;
    std::string moveNote; // the moved lines' search stopped
    MirvoDiffResult result;
    bool same = true;
    if (unified && !patchable && !options.brief) {
      same = false;
      result.output = "Binary files " + oldName + " and " + newName + " differ\n";
    } else if (options.brief) {
      // No listing is written, so none needs comparing: the files differ exactly when a
      // listing would hold a change, when their lines' ids differ. No note of an approximate
      // listing can come.
      same = files.oldLines.size() == files.newLines.size() &&
             std::equal(files.oldLines.Ids(), files.oldLines.Ids() + files.oldLines.size(),
                        files.newLines.Ids());
    } else {
      // Where many listings follow each other (git's, difftool's), a line names the files.
      if ((git || !options.labels.empty()) && (format == ListingFormat::Text || ansi) && !unified) {
        const std::string header = "mirvo-diff " + oldName + " " + newName;
        result.output = ansi ? "\x1b[1m" + header + "\x1b[0m\n" : header + "\n";
      }
      // Written as the listing is produced: nothing of it is gathered. On a terminal the
      // files' control characters are shown, never sent.
      std::unique_ptr<ListingFormatSink> sink;
      if (unified) {
        std::string oldHeader = "--- " + oldName, newHeader = "+++ " + newName;
        if (!options.labels.empty()) {
          // A label stands for the name and the time, as diff's.
        } else if (git) {
          // As git's own diff: no times, and /dev/null for the side of an added or a
          // deleted file.
          if (operands[1] == u"/dev/null")
            oldHeader = "--- /dev/null";
          if (operands[4] == u"/dev/null")
            newHeader = "+++ /dev/null";
        } else {
          oldHeader += "\t" + PatchTimeOf(oldPath);
          newHeader += "\t" + PatchTimeOf(newPath);
        }
        ByteLineSource& oldLines = oldPatch->Lines();
        ByteLineSource& newLines = newPatch->Lines();
        // A file changed since it was read is mostly found on opening it again: before a line
        // of the patch is written.
        for (const PatchFile* file : {&*newPatch, &*oldPatch})
          if (const std::string problem = file->Problem(); !problem.empty())
            return Trouble(problem);
        sink = std::make_unique<UnifiedPatchSink>(result.output,
                                                  options.context.value_or(UnifiedContext),
                                                  std::move(oldHeader), std::move(newHeader),
                                                  oldLines, newLines);
      } else if (context) {
        sink = std::make_unique<HunkListingSink>(result.output, *context, ansi, forTerminal);
      } else {
        sink = MakeListingFormatSink(format, result.output,
                                     options.labels.empty() ? oldPath : options.labels[0],
                                     options.labels.size() < 2 ? newPath : options.labels[1],
                                     forTerminal, options.moved);
      }
      bool written = true;
      if (writeOutput) {
        result.output.reserve(2 * OutputPiece);
        sink->DrainEvery(OutputPiece, [&](std::string& piece) {
          written = written && writeOutput(piece);
          piece.clear();
        });
      }
      // With moves the listing is gathered first: a line's other end may come after it. A
      // patch has no moves.
      MovedBlocks moves;
      const ChangeKindList kinds =
          options.moved && !unified
              ? WriteMovedListing(files.oldLines, files.newLines, *sink, &moves, &approximations)
              : WriteListing(files.oldLines, files.newLines, *sink, &approximations);
      sink->Finish();
      moveNote = DescribeMoveSearchStop(moves);
      // A file whose size and time stayed, or that changed once it was opened again, shows
      // only as it is read, at the latest at its end: the pieces handed on before then are
      // out, as diff's output is when a file changes under it; the rest is not written, and
      // the run fails.
      if (unified)
        for (const PatchFile* file : {&*newPatch, &*oldPatch})
          if (const std::string problem = file->Problem(); !problem.empty())
            return Trouble(problem);
      if (!written)
        return Trouble("Cannot write the output");
      same = CountChanges(kinds) == 0;
      // A patch also changes what differs only in the bytes.
      if (unified)
        same = false;
    }
    // git takes any other status of an external diff for a failure.
    result.status = same || git ? 0 : 1;
    if (options.brief && !same)
      result.output = "Files " + oldName + " and " + newName + " differ\n";
    std::string& notes = notesInOutput ? result.output : result.error;
    for (const ApproximateComparison& approximation : approximations)
      notes += notePrefix + DescribeApproximation(approximation) + "\n";
    if (!moveNote.empty())
      notes += notePrefix + moveNote + "\n";
    // The same up to spacing, but maybe not byte for byte: say what differs.
    bool identical = same;
    if (same && !(unified && !options.brief)) {
      const std::string differences =
          DescribeFormDifferences(FormDifferences(files.oldLines, files.newLines));
      identical = differences.empty();
      if (!differences.empty())
        notes += notePrefix + differences + "\n";
    }
    if (identical && options.reportIdentical)
      result.output += "Files " + oldName + " and " + newName + " are identical\n";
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
