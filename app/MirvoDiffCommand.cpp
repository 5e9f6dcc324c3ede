/*
 * Turns the arguments into a format and two paths, loads both files and derives the exit status
 * from the change kinds that WriteListing returns. JSON goes through a sink that can hand its text
 * on in pieces, while the other formats are collected as a document first and formatted
 * afterwards. Notes about approximations and differences in form go to the error text without
 * changing the status. Mistakes in the arguments and the exceptions caught here become results
 * through Trouble, so printing them is left to the caller.
 */
#include "app/MirvoDiffCommand.h"

#include "listing/ListingDocument.h"
#include "listing/ListingFormat.h"
#include "listing/ListingFormatJson.h"
#include "listing/ListingWriter.h"
#include "text/FormDifferences.h"
#include "text/LoadLines.h"
#include "text/TextConversion.h"

#include <algorithm>
#include <exception>
#include <new>

namespace mirvo {
namespace {

constexpr std::string_view Usage =
    "usage: mirvo-diff [--format=FORMAT] OLD NEW\n"
    "Writes the merged listing of OLD against NEW. FORMAT is text (the default when the\n"
    "output is not a terminal), ansi (the default on a terminal), json or html.\n"
    "A file named - is the standard input.\n"
    "Exit status: 0 when the files are the same up to spacing, 1 when they differ,\n"
    "2 on trouble.\n";

constexpr std::u16string_view FormatOption = u"--format=";

// The size of the pieces in which a listing's output is handed on while it is produced.
constexpr std::size_t OutputPiece = std::size_t{1} << 16;

// The status is the 2 that MirvoDiffResult starts with. The result is a new one, so output
// gathered before the trouble is dropped.
MirvoDiffResult Trouble(std::string message, bool withUsage = false) {
  MirvoDiffResult result;
  result.error = "mirvo-diff: " + message + "\n";
  if (withUsage)
    result.error += Usage;
  return result;
}

} // namespace

MirvoDiffResult RunMirvoDiff(const std::vector<std::u16string>& arguments, bool outputIsTerminal,
                             const std::function<bool(std::string_view)>& writeOutput) {
  ListingFormat format = outputIsTerminal ? ListingFormat::Ansi : ListingFormat::Text;
  std::vector<std::u16string> paths;
  bool optionsEnded = false;
  for (const std::u16string& argument : arguments) {
    // A lone - is a path, and so is whatever follows --: the arguments -- -x y give the paths -x
    // and y.
    if (optionsEnded || argument == u"-" || !argument.starts_with(u"-")) {
      paths.push_back(argument);
    } else if (argument == u"--") {
      optionsEnded = true;
    } else if (argument == u"--help") {
      // Returns at once, so the number of paths does not matter and later arguments are not looked
      // at. An unknown option before it is still reported first.
      return {0, std::string(Usage), {}};
    } else if (argument.starts_with(FormatOption)) {
      const std::string name = Utf16ToUtf8(std::u16string_view(argument).substr(FormatOption.size()));
      if (!ParseListingFormat(name, format))
        return Trouble("unknown format: " + name, true);
    } else {
      return Trouble("unknown option: " + Utf16ToUtf8(argument), true);
    }
  }
  if (paths.size() != 2)
    return Trouble(paths.size() < 2 ? "missing file operand" : "too many file operands", true);
  // There is one standard input, and reading it for the first file would leave nothing for the
  // second.
  if (paths[0] == StandardInputPath && paths[1] == StandardInputPath)
    return Trouble("the standard input (-) can be only one of the files", true);

  try {
    LoadedFiles files = LoadFiles(paths[0], paths[1]);
    files.idMap = {}; // the ids are given; its table is not needed again
    ApproximationList approximations;
    MirvoDiffResult result;
    ChangeKindList kinds;
    if (format == ListingFormat::Json) {
      // Written as it is produced: nothing of the listing is gathered.
      JsonListingSink json(result.output);
      // Once a write fails this stays false and writeOutput is not called again. The text is still
      // cleared at each drain, so the rest of the listing does not pile up in memory.
      bool written = true;
      if (writeOutput) {
        // Room for 131072 bytes, twice the piece of 65536, so that text may run past the mark
        // before it is drained.
        result.output.reserve(2 * OutputPiece);
        json.DrainEvery(OutputPiece, [&](std::string& output) {
          written = written && writeOutput(output);
          output.clear();
        });
      }
      kinds = WriteListing(files.oldLines, files.newLines, json, &approximations);
      // The failure is looked at only after this call, so a write that fails at any drain, early
      // or late, ends in status 2.
      json.Finish();
      if (!written)
        return Trouble("Cannot write the output");
    } else {
      ListingCollector collector;
      kinds = WriteListing(files.oldLines, files.newLines, collector, &approximations);
      // On a terminal the file's control characters are shown, never sent.
      result.output = FormatListing(format, collector.TakeDocument(), paths[0], paths[1],
                                    outputIsTerminal);
    }
    // One kind other than Unchanged makes the status 1. An empty list counts as the same and gives
    // 0.
    const bool same = std::all_of(kinds.begin(), kinds.end(),
                                  [](ChangeKind kind) { return kind == ChangeKind::Unchanged; });
    result.status = same ? 0 : 1;
    for (const ApproximateComparison& approximation : approximations)
      result.error += "mirvo-diff: " + DescribeApproximation(approximation) + "\n";
    // The same up to spacing, but maybe not byte for byte: say what differs.
    if (same) {
      const std::string differences =
          DescribeFormDifferences(FormDifferences(files.oldLines, files.newLines));
      if (!differences.empty())
        result.error += "mirvo-diff: " + differences + "\n";
    }
    return result;
  } catch (const LoadError& failure) {
    // The path - would say little in a message, so the stream is named instead.
    const std::string path = failure.path == StandardInputPath ? std::string("standard input")
                                                               : Utf16ToUtf8(failure.path);
    return Trouble(path + ": " + failure.what());
  } catch (const std::bad_alloc&) {
    // bad_alloc is itself a std::exception, so its handler must stand before the general one to
    // give this text.
    return Trouble("Out of memory");
  } catch (const std::exception& failure) {
    return Trouble(failure.what());
  }
}

} // namespace mirvo
