// The console program's command in-process: its options, its default format and its help.

#include "console/ConsoleStream.h"
#include "console/MirvoDiffCommand.h"
#include "console/PatchTime.h"

#include "tests/support/TempFiles.h"
#include "text/FileBytes.h"
#include "text/TextConversion.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace mirvo {
namespace {

// Runs the command in the test's own process on files written to a temporary folder and compares
// the status, the output and the error text it returns with what is expected. Many tests are
// tables whose rows hold a command line, the kind of output and the result. Status 0 stands for no
// difference, 1 for a difference and 2 for trouble, but git's external diff form gives 0 for
// differing files too. Some tests also pass a writer, whose pieces followed by the returned output
// make up the whole, or swap the file reader, which has to be put back before the next ordinary
// run.
constexpr ConsoleOutput Terminal{true, false};
// The fields are isTerminal and noColor. A third one, left at its default here, is set further
// down for output that goes to git's pager.
constexpr ConsoleOutput Pipe{false, false};

using Arguments = std::vector<std::u16string>;

TEST(RunMirvoDiff, TheDefaultFormatIsAnsiOnATerminalAndTextElsewhere) {
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "same\n");
  const std::u16string newPath = folder.Write("new.txt", "same\nadded\n");
  const MirvoDiffResult terminal = RunMirvoDiff({oldPath, newPath}, Terminal);
  // The ansi format has no sign before a line: grey (90) means unchanged and bold blue (1;34)
  // added. The colour is reset before the line feed, so it never runs on into the next line.
  EXPECT_EQ(terminal.output, "\x1b[90msame\x1b[0m\n\x1b[1;34madded\x1b[0m\n");
  EXPECT_EQ(terminal.status, 1);
  EXPECT_EQ(RunMirvoDiff({oldPath, newPath}, Pipe).output, "  same\n+ added\n");
}

// Two files and their listing in each format that --color and --format choose between.
class MirvoDiffOptions : public testing::Test {
protected:
  // Must stay the first member: members are initialised in the order of their declaration, and
  // oldPath and newPath are written into this folder by their initialisers.
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "one\ntwo\nthree\n");
  const std::u16string newPath = folder.Write("new.txt", "one\ntwo\nthree\nfour\n");
  const std::string text = "  one\n  two\n  three\n+ four\n";
  const std::string ansi = "\x1b[90mone\x1b[0m\n\x1b[90mtwo\x1b[0m\n\x1b[90mthree\x1b[0m\n"
                           "\x1b[1;34mfour\x1b[0m\n";
  const std::string json = "{\"kind\":0,\"runs\":[{\"style\":\"unchanged\",\"text\":\"one\"}]}\n"
                           "{\"kind\":0,\"runs\":[{\"style\":\"unchanged\",\"text\":\"two\"}]}\n"
                           "{\"kind\":0,\"runs\":[{\"style\":\"unchanged\",\"text\":\"three\"}]}\n"
                           "{\"kind\":1,\"runs\":[{\"style\":\"added\",\"text\":\"four\"}]}\n";

  // Puts the two files after the options. For a row that holds only --color this places the old
  // file right behind it, so the row also shows that a path which is no colour value is left alone
  // as an operand.
  Arguments With(Arguments options) const {
    options.push_back(oldPath);
    options.push_back(newPath);
    return options;
  }
};

TEST_F(MirvoDiffOptions, ColorChoosesBetweenTextAndAnsiWhenNoFormatIsGiven) {
  struct ColorCase {
    Arguments options;
    ConsoleOutput output;
    // Points at the text, ansi or json member of the fixture, so the long listings are written
    // once and a row names the one it expects.
    const std::string* expected;
  };
  const ConsoleOutput refusingTerminal{true, true};
  const ConsoleOutput refusingPipe{false, true};
  // Without a format, auto gives ansi when the output is a terminal and NO_COLOR is not in force,
  // and text otherwise; always and never override both conditions. A format that is given wins
  // over --color whichever of the two comes first.
  const ColorCase cases[] = {
      {{}, Terminal, &ansi},
      {{}, Pipe, &text},
      {{}, refusingTerminal, &text}, // NO_COLOR turns auto into never
      {{u"--color=auto"}, Terminal, &ansi},
      {{u"--color=auto"}, refusingTerminal, &text},
      {{u"--color=auto"}, Pipe, &text},
      {{u"--color=always"}, Pipe, &ansi},
      {{u"--color=always"}, refusingTerminal, &ansi}, // asked for on the command line
      {{u"--color=always"}, refusingPipe, &ansi},
      {{u"--color=never"}, Terminal, &text},
      {{u"--color=never", u"--color=always"}, Pipe, &ansi}, // the last one counts
      // An explicit format stays what it says.
      {{u"--format=ansi"}, refusingPipe, &ansi},
      {{u"--format=ansi", u"--color=never"}, Pipe, &ansi},
      {{u"--color=never", u"--format=ansi"}, Pipe, &ansi},
      {{u"--format=text", u"--color=always"}, Terminal, &text},
      {{u"--color=always", u"--format=json"}, Terminal, &json},
      // diff's and git's forms: --color alone is always; a value and a format may follow.
      {{u"--color"}, Pipe, &ansi},
      {{u"--color", u"always"}, Pipe, &ansi},
      {{u"--color", u"never"}, Terminal, &text},
      {{u"--color", u"auto"}, Pipe, &text},
      {{u"--format", u"json"}, Terminal, &json},
  };
  for (const ColorCase& c : cases) {
    const MirvoDiffResult result = RunMirvoDiff(With(c.options), c.output);
    std::string name;
    for (const std::u16string& option : c.options)
      name += ShownPath(option) + " ";
    // The rows compare the same two files, so a failure could not be told apart by its output
    // alone; the trace adds the options and the kind of output.
    SCOPED_TRACE(name + (c.output.isTerminal ? "terminal" : "pipe") +
                 (c.output.noColor ? " NO_COLOR" : ""));
    EXPECT_EQ(result.output, *c.expected);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.error, "");
  }
  // An empty value is a mistake, though --color with no equals sign is not. The British spelling
  // is refused as well, not taken as another name.
  for (const char16_t* wrong : {u"--color=yes", u"--color=", u"--colour"}) {
    const MirvoDiffResult result = RunMirvoDiff(With({wrong}), Pipe);
    EXPECT_EQ(result.status, 2) << ShownPath(wrong);
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(result.error.starts_with("mirvo-diff: ")) << result.error;
  }
}

// The argument is the variable's value, null when it is not set. Only its length matters: "0"
// refuses colour just as "1" does, while an empty value counts as not set.
TEST(RefusesColor, WhenNoColorIsSetAndNotEmpty) {
  EXPECT_FALSE(RefusesColor(nullptr));
  EXPECT_FALSE(RefusesColor(""));
  EXPECT_TRUE(RefusesColor("1"));
  EXPECT_TRUE(RefusesColor("0")); // any value, even one that reads as false
}

TEST(RunMirvoDiff, ContextShowsOnlyHunksWithTheirLineNumbers) {
  // Twelve lines; the second changed, the tenth deleted.
  auto line = [](int number) { return "line " + std::to_string(number) + " of the file"; };
  std::string oldText, newText;
  for (int i = 1; i <= 12; ++i) {
    oldText += line(i) + "\n";
    newText += i == 2 ? "line two of the file\n" : i == 10 ? "" : line(i) + "\n";
  }
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", oldText);
  const std::u16string newPath = folder.Write("new.txt", newText);
  const std::u16string samePath = folder.Write("same.txt", oldText);
  const std::string changed = "~ line [-2-]{+two+} of the file\n";
  const std::string oneLine = "@@ -1,3 +1,3 @@\n  " + line(1) + "\n" + changed + "  " + line(3) +
                              "\n@@ -9,3 +9,2 @@\n  " + line(9) + "\n- " + line(10) + "\n  " +
                              line(11) + "\n";
  // One hunk over everything: all 12 old lines against the 11 that are left in the new file.
  std::string whole = "@@ -1,12 +1,11 @@\n";
  for (int i = 1; i <= 12; ++i)
    whole += i == 2 ? changed : (i == 10 ? "- " : "  ") + line(i) + "\n";
  const std::string ansi = "\x1b[36m@@ -2,1 +2,1 @@\x1b[0m\n"
                           "\x1b[90mline \x1b[0m\x1b[9;31m2\x1b[0m\x1b[1;34mtwo\x1b[0m"
                           "\x1b[90m of the file\x1b[0m\n"
                           "\x1b[36m@@ -10,1 +9,0 @@\x1b[0m\n"
                           "\x1b[9;31mline 10 of the file\x1b[0m\n";
  struct ContextCase {
    Arguments arguments;
    ConsoleOutput output;
    int status;
    std::string expected;
  };
  const ContextCase cases[] = {
      {{u"--context=1", oldPath, newPath}, Pipe, 1, oneLine},
      {{u"--context", u"1", oldPath, newPath}, Pipe, 1, oneLine},
      // -U N is a unified diff unless a format is given (below).
      {{u"--format=text", u"-U1", oldPath, newPath}, Pipe, 1, oneLine},
      {{oldPath, u"-U", u"1", u"--format=text", newPath}, Pipe, 1, oneLine},
      {{u"--context=0", oldPath, newPath},
       Pipe,
       1,
       "@@ -2,1 +2,1 @@\n" + changed + "@@ -10,1 +9,0 @@\n- " + line(10) + "\n"},
      // Contexts of 4 lines overlap between lines 2 and 10: one hunk.
      {{u"--context=4", oldPath, newPath}, Pipe, 1, whole},
      {{u"--context=3", oldPath, samePath}, Pipe, 0, ""}, // nothing changed, nothing shown
      {{u"--context=0", u"--format=ansi", oldPath, newPath}, Pipe, 1, ansi},
      {{u"--context=0", oldPath, newPath}, Terminal, 1, ansi},
  };
  for (const ContextCase& c : cases) {
    // The rows hold at least three arguments, so the first two can be read without a check.
    SCOPED_TRACE(ShownPath(c.arguments[0]) + " " + ShownPath(c.arguments[1]));
    const MirvoDiffResult result = RunMirvoDiff(c.arguments, c.output);
    EXPECT_EQ(result.output, c.expected);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.error, "");
  }
  // Mistakes: no number, a negative or odd one, and the formats that have no hunks.
  const Arguments mistakes[] = {
      {u"--context", oldPath, newPath}, // takes the old file for its number
      {oldPath, newPath, u"--context"},
      {u"--context=-1", oldPath, newPath},
      {u"--context=", oldPath, newPath},
      {u"--context=3x", oldPath, newPath},
      {u"-U", u"+2", oldPath, newPath},
      {u"--context=99999999999999999999999", oldPath, newPath},
      {u"--context=2", u"--format=json", oldPath, newPath},
      {u"--format=html", u"-U2", oldPath, newPath},
  };
  // Each of these is refused before anything is listed: status 2, an empty output, and the usage
  // line after the reason. The long run of nines is more than 64 bits can hold and has to be
  // rejected as a number, not wrapped round to some small context. The two formats without hunks
  // refuse a context whether it comes before or after them.
  for (const Arguments& arguments : mistakes) {
    const MirvoDiffResult result = RunMirvoDiff(arguments, Pipe);
    EXPECT_EQ(result.status, 2) << ShownPath(arguments[0]) << " " << ShownPath(arguments[1]);
    EXPECT_EQ(result.output, "");
    EXPECT_NE(result.error.find("\nusage: mirvo-diff [OPTION]... OLD NEW\n"), std::string::npos)
        << result.error;
  }
}

// A unified diff's header line without its time, and the time (checked for its form).
struct PatchHeader {
  std::string line;
  std::string time;
};

// Cuts at the first tab and drops the tab itself. A line without one keeps its whole text and gets
// an empty time, which is what headers made from labels look like. The caller runs this on every
// line but uses the result only for the two headers, so a tab in the text of a file would do no
// harm.
PatchHeader SplitHeader(const std::string& line) {
  const std::size_t tab = line.find('\t');
  return tab == std::string::npos ? PatchHeader{line, ""}
                                  : PatchHeader{line.substr(0, tab), line.substr(tab + 1)};
}

TEST(RunMirvoDiff, UnifiedIsAPatchOfTheFilesBytes) {
  test::TempFolder folder;
  std::string oldText, newText;
  for (int i = 1; i <= 12; ++i) {
    oldText += "line " + std::to_string(i) + "\r\n";
    newText += i == 2 ? "line two\r\n" : (i == 10 ? "" : "line " + std::to_string(i) + "\r\n");
  }
  newText += "no line feed";
  const std::u16string oldPath = folder.Write("old.txt", oldText);
  const std::u16string newPath = folder.Write("new.txt", newText);
  // Only the names: the times depend on when the files were written, so they are cut from the
  // output before it is compared.
  const std::string headers = "--- " + ShownPath(oldPath) + "\n+++ " + ShownPath(newPath) + "\n";
  const std::string three = headers +
                            "@@ -1,5 +1,5 @@\n line 1\r\n-line 2\r\n+line two\r\n line 3\r\n"
                            " line 4\r\n line 5\r\n"
                            "@@ -7,6 +7,6 @@\n line 7\r\n line 8\r\n line 9\r\n-line 10\r\n"
                            " line 11\r\n line 12\r\n+no line feed\n"
                            "\\ No newline at end of file\n";
  const std::string zero = headers +
                           "@@ -2 +2 @@\n-line 2\r\n+line two\r\n"
                           "@@ -10 +9,0 @@\n-line 10\r\n"
                           "@@ -12,0 +12 @@\n+no line feed\n\\ No newline at end of file\n";
  std::string one = headers + "@@ -1,3 +1,3 @@\n line 1\r\n-line 2\r\n+line two\r\n line 3\r\n"
                              "@@ -9,4 +9,4 @@\n line 9\r\n-line 10\r\n line 11\r\n line 12\r\n"
                              "+no line feed\n\\ No newline at end of file\n";
  struct UnifiedCase {
    Arguments options;
    ConsoleOutput output;
    const std::string* expected;
  };
  // The default is three lines of context. A bare -u chooses the format without resetting a number
  // given earlier: -U1 followed by --format=json and -u still gives one line of context.
  const UnifiedCase cases[] = {
      {{u"-u"}, Pipe, &three},
      {{u"--unified"}, Pipe, &three},
      {{u"--format=unified"}, Pipe, &three},
      {{u"--format=unified"}, Terminal, &three}, // no colours, no marks: the bytes
      {{u"--color=always", u"-u"}, Pipe, &three},
      {{u"-U0"}, Pipe, &zero},
      {{u"-U", u"0"}, Pipe, &zero},
      {{u"--unified=0"}, Pipe, &zero},
      {{u"-u", u"--context=0"}, Pipe, &zero},
      {{u"--format=unified", u"-U1"}, Pipe, &one},
      {{u"-U1", u"--format=json", u"-u"}, Pipe, &one}, // the last format given counts
  };
  for (const UnifiedCase& c : cases) {
    Arguments arguments = c.options;
    arguments.push_back(oldPath);
    arguments.push_back(newPath);
    SCOPED_TRACE(ShownPath(c.options[0]));
    const MirvoDiffResult result = RunMirvoDiff(arguments, c.output);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.error, "");
    // Each header line names the file, a tab and its time as diff writes it.
    std::string withoutTimes;
    // Splits at line feeds only, so a carriage return stays at the end of its line and is compared
    // too. The loop counts on the output ending in a line feed, as the expected patches do thanks
    // to their marker line; that is how the end of the last line is found.
    for (std::size_t start = 0; start < result.output.size();) {
      const std::size_t end = result.output.find('\n', start);
      const std::string line = result.output.substr(start, end - start);
      const PatchHeader header = SplitHeader(line);
      // A deleted line whose text began with two hyphens and a space would look like a header as
      // well. No line of these files does, so the test picks out the two real headers.
      const bool named = line.starts_with("--- ") || line.starts_with("+++ ");
      if (named) {
        // Only the length is checked, 35 characters: ten for the day, eight for the time, nine
        // digits of a second, five for the offset, and the four separators between them.
        EXPECT_EQ(header.time.size(), std::string("2026-12-26 10:38:16.123456789 +0000").size())
            << header.time;
      }
      withoutTimes += (named ? header.line : line) + "\n";
      start = end + 1;
    }
    EXPECT_EQ(withoutTimes, *c.expected);
  }
  // Files that differ only in spacing differ as bytes: each such line is deleted and added.
  const std::u16string spaced = folder.Write("spaced.txt", "a  b\nc\n");
  const std::u16string single = folder.Write("single.txt", "a b\nc\n");
  const MirvoDiffResult spacing = RunMirvoDiff({u"-U0", spaced, single}, Pipe);
  EXPECT_EQ(spacing.status, 1);
  // The listing formats treat these files as equal, but a patch that left the difference out would
  // not turn one file into the other. Only the first line differs, so only it is replaced. The
  // beginning of the output is not compared because the headers hold the times.
  EXPECT_TRUE(spacing.output.ends_with("\n@@ -1 +1 @@\n-a  b\n+a b\n")) << spacing.output;
  EXPECT_EQ(spacing.error, "");
  // The same bytes: no patch, status 0.
  const MirvoDiffResult same = RunMirvoDiff({u"-u", spaced, spaced}, Pipe);
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.output, "");
}

// The old file changed by another program once the comparison has read both files (the new
// one first, then the old one, each from its start), as its patch begins: on the disk, as the
// old file (the first line of the listing is a change) is read again, or in the bytes that
// reading each file again gives.
struct PatchFileChange {
  const test::TempFolder* folder = nullptr;
  std::string onDisk; // the old file's bytes from then on; empty: as they were
  // What the rereads give: the true bytes, a first byte that is changed, or an error after the
  // first block. It applies to both files, while onDisk concerns the old file alone.
  enum { AsItIs, OtherByte, Fails } again = AsItIs;
  // Counts the reads that begin at position 0, over both files together: 1 is the new file, 2 the
  // old one, and from 3 on the files are being read again. It has to be back at 0 before each run.
  int readsFromStart = 0;
};
// The reader is handed a file and a buffer and nothing else, so the case it has to play is passed
// to it through this variable.
PatchFileChange patchFileChange;

// Reads as usual and, once both files have been read in full, plays the change that the current
// case asks for. It tells the phases apart only by counting reads from position 0, so another pass
// over a file during the comparison, or another order of the two, would shift the moment of the
// change.
BytesRead ReadAndChangeTheOldFile(std::FILE* file, char* buffer, std::size_t size) {
  PatchFileChange& change = patchFileChange;
  // Has to be asked before fread moves the position; afterwards no block would look like the
  // first.
  const bool atStart = std::ftell(file) == 0;
  change.readsFromStart += atStart ? 1 : 0;
  const bool again = change.readsFromStart > 2;
  // Exactly 3 and not more, so the file is rewritten once, just before its second reading begins.
  // An empty onDisk leaves the disk alone.
  if (atStart && change.readsFromStart == 3 && !change.onDisk.empty()) {
    const std::filesystem::path path = change.folder->Folder() / "old.txt";
    // Taken before the write, which gives the file a new time; five seconds are then added to this
    // old one.
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path);
    change.folder->Write("old.txt", change.onDisk);
    // A time of its own, whatever the steps of the file system's clock.
    std::filesystem::last_write_time(path, time + std::chrono::seconds(5));
  }
  BytesRead read;
  read.count = std::fread(buffer, 1, size, file);
  if (again && change.again == PatchFileChange::OtherByte && atStart && read.count > 0)
    buffer[0] ^= 1;
  // The first block of a reread still succeeds and the error comes with a later one, so the
  // failure falls in the middle of a file.
  if (again && change.again == PatchFileChange::Fails && !atStart)
    read.error = EIO;
  return read;
}

TEST(RunMirvoDiff, AFileChangedWhileItsPatchIsMadeFailsTheRunAndNamesIt) {
  test::TempFolder folder;
  std::string oldText, newText;
  for (int i = 0; i < 7000; ++i) { // a patch of many hunks, more than a piece of output
    oldText += "line " + std::to_string(i) + "\n";
    // Every eighth line changes, 875 of 7000. With three lines of context on either side one line
    // between two changes stays out, so each change keeps a hunk of its own and the patch grows
    // long.
    newText += "line " + std::to_string(i) + (i % 8 == 0 ? " changed\n" : "\n");
  }
  const std::u16string oldPath = folder.Write("old.txt", oldText);
  const std::u16string newPath = folder.Write("new.txt", newText);
  const std::string changed = "changed while it was compared";
  struct Case {
    const char* name;
    std::string onDisk;
    // The enumeration has no name, so its type is taken from the member.
    decltype(PatchFileChange::again) again;
    std::string problem;
  };
  const Case cases[] = {
      {"as it was", "", PatchFileChange::AsItIs, ""},
      {"a line more on the disk", oldText + "more\n", PatchFileChange::AsItIs, changed},
      {"a line fewer on the disk", oldText.substr(7), PatchFileChange::AsItIs, changed},
      {"other bytes on the disk", "x" + oldText.substr(1), PatchFileChange::AsItIs, changed},
      {"other bytes read", "", PatchFileChange::OtherByte, changed},
      {"reading fails", "", PatchFileChange::Fails,
       "Read error: " + std::generic_category().message(EIO)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier row may have left other bytes on the disk, so the old file is written anew for
    // each one.
    folder.Write("old.txt", oldText);
    // Made with the ordinary reader, this is the patch that the undisturbed row must produce again
    // and the measure of how much of it the failing rows hold back.
    const MirvoDiffResult patch = RunMirvoDiff({u"-u", oldPath, newPath}, Pipe);
    ASSERT_EQ(patch.status, 1);
    ASSERT_GT(patch.output.size(), std::size_t{1} << 16);
    // Sets the case and puts the count back to 0. This comes after the reference run and before
    // the reader is swapped, so only the reads of the run under test are counted.
    patchFileChange = {&folder, c.onDisk, c.again, 0};
    std::string written;
    const FileReader before = SetFileReader(ReadAndChangeTheOldFile);
    const MirvoDiffResult result =
        RunMirvoDiff({u"-u", oldPath, newPath}, Pipe, [&](std::string_view piece) {
          written += piece;
          return true;
        });
    // Put back before the results are checked, so the reference run of the next row reads the
    // files as they are.
    SetFileReader(before);
    if (c.problem.empty()) {
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.error, "");
      // With a writer, result.output holds just the part that was not handed on, so the two have
      // to be joined in this order. EXPECT_TRUE keeps a failure from printing both long patches.
      EXPECT_TRUE(written + result.output == patch.output);
      continue;
    }
    // The pieces of output handed on before the change was found are out; the rest never is.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.output, "");
    if (c.onDisk.empty()) { // both files read again are changed: the first checked is named
      EXPECT_TRUE(result.error == "mirvo-diff: " + ShownPath(newPath) + ": " + c.problem + "\n" ||
                  result.error == "mirvo-diff: " + ShownPath(oldPath) + ": " + c.problem + "\n")
          << result.error;
    } else {
      EXPECT_EQ(result.error, "mirvo-diff: " + ShownPath(oldPath) + ": " + c.problem + "\n");
    }
    // Shorter than the whole patch, so the failure is found before all of it has been handed on.
    EXPECT_LT(written.size(), patch.output.size());
  }
}

TEST(RunMirvoDiff, AFileWithANulInItsFirst8000BytesIsBinaryUnlessReadAsText) {
  test::TempFolder folder;
  // Not nul.bin: on Windows NUL with any extension names the null device.
  const std::u16string nul = folder.Write("zero.bin", std::string("abc\0def\n", 8));
  // The length is given because a string built from the literal alone would end at the NUL. The
  // eight bytes are three letters, the NUL, three more letters and the line feed.
  const std::u16string nul2 = folder.Write("zero2.bin", std::string("abc\0XYZ\n", 8));
  const std::u16string same = folder.Write("same.bin", std::string("abc\0def\n", 8));
  const std::u16string text = folder.Write("text.txt", "abc\n");
  // The x characters fill offsets 0 to 7999 and the line feed is at 8000, so the NUL at 8001 lies
  // just outside the part that decides whether a file is binary.
  const std::u16string late =
      folder.Write("late.txt", std::string(8000, 'x') + "\n" + std::string(1, '\0') + "\n");
  // UTF-16 with its signature: NULs in every character, and text.
  const std::u16string utf16 = folder.Write("utf16.txt", std::string("\xFF\xFE"
                                                                     "a\0\n\0",
                                                                     6));
  const std::string differ =
      "Binary files " + ShownPath(nul) + " and " + ShownPath(nul2) + " differ\n";
  struct BinaryCase {
    const char* name;
    Arguments arguments;
    ConsoleOutput output;
    int status;
    std::string expected;
  };
  // The one sentence replaces the listing in every format, json and html included, and equal bytes
  // give no output at all. With -a the same equal files are listed as text again. One binary file
  // is enough for the sentence. The UTF-16 file has NULs in its first bytes but is text because of
  // its signature, so it is compared line by line. In git's form the sentence comes with status 0.
  const BinaryCase cases[] = {
      {"the default format", {nul, nul2}, Pipe, 1, differ},
      {"ansi on a terminal", {nul, nul2}, Terminal, 1, differ},
      {"json", {u"--format=json", nul, nul2}, Pipe, 1, differ},
      {"html", {u"--format=html", nul, nul2}, Pipe, 1, differ},
      {"unified", {u"-u", nul, nul2}, Pipe, 1, differ},
      {"hunks", {u"--context=1", nul, nul2}, Pipe, 1, differ},
      {"brief",
       {u"-q", nul, nul2},
       Pipe,
       1,
       "Files " + ShownPath(nul) + " and " + ShownPath(nul2) + " differ\n"},
      {"one of the two",
       {text, nul},
       Pipe,
       1,
       "Binary files " + ShownPath(text) + " and " + ShownPath(nul) + " differ\n"},
      {"the same bytes", {nul, same}, Pipe, 0, ""},
      {"the same bytes, json", {u"--format=json", nul, same}, Pipe, 0, ""},
      {"--text: a NUL is a character",
       {u"--text", nul, nul2},
       Pipe,
       1,
       std::string("- abc\0def\n+ abc\0XYZ\n", 20)},
      {"-a", {u"-a", nul, same}, Pipe, 0, std::string("  abc\0def\n", 10)},
      {"a NUL after the first 8000 bytes",
       {late, late},
       Pipe,
       0,
       "  " + std::string(8000, 'x') + "\n  " + std::string(1, '\0') + "\n"},
      {"UTF-16 with its signature is text", {text, utf16}, Pipe, 1, "- abc\n+ a\n"},
      {"as git's external diff",
       {u"f.bin", nul, std::u16string(40, u'1'), u"100644", nul2, std::u16string(40, u'2'),
        u"100644"},
       Pipe,
       0,
       "Binary files a/f.bin and b/f.bin differ\n"},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MirvoDiffResult result = RunMirvoDiff(c.arguments, c.output);
    EXPECT_EQ(result.status, c.status);
    // One row lists a line of 8000 characters, so a failure prints no more than the first 200.
    EXPECT_TRUE(result.output == c.expected) << result.output.substr(0, 200);
    EXPECT_EQ(result.error, "");
  }
}

TEST(RunMirvoDiff, LabelsNameTheFilesInAHeaderLineAndInEveryMessage) {
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("git-blob-1", "a\nb\n");
  const std::u16string newPath = folder.Write("git-blob-2", "a\nc\n");
  struct LabelCase {
    Arguments options;
    std::string expected;
  };
  // A single label replaces the old file's name and leaves the new file its path. One label is
  // enough to put a header line over a text listing, which two plain paths do not get. In a
  // unified diff a label takes the place of the time as well, so no tab follows it and the headers
  // can be compared whole. JSON keeps its one object per line and gets no header.
  const LabelCase cases[] = {
      {{u"-L", u"src/x.c"}, "mirvo-diff src/x.c " + ShownPath(newPath) + "\n  a\n- b\n+ c\n"},
      {{u"-L", u"a/x.c", u"-L", u"b/x.c"}, "mirvo-diff a/x.c b/x.c\n  a\n- b\n+ c\n"},
      {{u"--label", u"a/x.c", u"--label=b/x.c"}, "mirvo-diff a/x.c b/x.c\n  a\n- b\n+ c\n"},
      {{u"-La/x.c", u"-Lb/x.c", u"--context=0"},
       "mirvo-diff a/x.c b/x.c\n@@ -2,1 +2,1 @@\n- b\n+ c\n"},
      // A label stands for the name and the time.
      {{u"-L", u"a/x.c", u"-L", u"b/x.c", u"-u"},
       "--- a/x.c\n+++ b/x.c\n@@ -1,2 +1,2 @@\n a\n-b\n+c\n"},
      {{u"-L", u"a/x.c", u"-L", u"b/x.c", u"-q"}, "Files a/x.c and b/x.c differ\n"},
      {{u"-L", u"a/x.c", u"-L", u"b/x.c", u"--format=json"},
       "{\"kind\":0,\"runs\":[{\"style\":\"unchanged\",\"text\":\"a\"}]}\n"
       "{\"kind\":2,\"runs\":[{\"style\":\"deleted\",\"text\":\"b\"}]}\n"
       "{\"kind\":1,\"runs\":[{\"style\":\"added\",\"text\":\"c\"}]}\n"},
  };
  for (const LabelCase& c : cases) {
    Arguments arguments = c.options;
    arguments.push_back(oldPath);
    arguments.push_back(newPath);
    SCOPED_TRACE(ShownPath(c.options.back()));
    const MirvoDiffResult result = RunMirvoDiff(arguments, Pipe);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, c.expected);
    EXPECT_EQ(result.error, "");
  }
  const MirvoDiffResult html =
      RunMirvoDiff({u"-L", u"a/x.c", u"-L", u"b/x.c", u"--format=html", oldPath, newPath}, Pipe);
  EXPECT_NE(html.output.find("<title>Mirvo - a/x.c against b/x.c</title>"), std::string::npos);
  // Labels go by position, the first to the old file and the second to the new one, so a third has
  // nothing to name and is refused.
  const MirvoDiffResult third =
      RunMirvoDiff({u"-L", u"a", u"-L", u"b", u"-L", u"c", oldPath, newPath}, Pipe);
  EXPECT_EQ(third.status, 2);
  EXPECT_TRUE(third.error.starts_with("mirvo-diff: a label names the old file, a second the new "
                                      "one: no third\n"))
      << third.error;
}

TEST(RunMirvoDiff, GitsPagerTakesColoursAsATerminalDoes) {
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "same\n");
  // The sequence would clear the screen of a terminal that acted on it.
  const std::u16string newPath = folder.Write("new.txt", "same\n\x1b[2J\n");
  const std::string marked = "  same\n+ ^[[2J\n";
  const std::string bytes = "  same\n+ \x1b[2J\n";
  struct PagerCase {
    Arguments options;
    ConsoleOutput output;
    std::string expected;
  };
  // Not a terminal, yet treated as one: without options the listing is ansi, and control
  // characters become marks because the pager passes what it gets on to a screen. Turning colour
  // off changes the format but leaves the marks, while a plain pipe gets the bytes as they are.
  const ConsoleOutput pager{false, false, true};
  const ConsoleOutput pagerWithoutColor{false, true, true};
  const PagerCase cases[] = {
      {{}, pager, ""},                 // ansi, the escape shown as a mark
      {{}, pagerWithoutColor, marked}, // NO_COLOR: text, control characters still as marks
      {{u"--color=never"}, pager, marked},
      {{}, Pipe, bytes},
  };
  for (const PagerCase& c : cases) {
    Arguments arguments = c.options;
    arguments.push_back(oldPath);
    arguments.push_back(newPath);
    const MirvoDiffResult result = RunMirvoDiff(arguments, c.output);
    // An empty expectation stands for the ansi row, where colour codes surround the mark. So its
    // first line is compared, and then the raw sequence must be absent.
    if (c.expected.empty()) {
      EXPECT_TRUE(result.output.starts_with("\x1b[90msame\x1b[0m\n")) << result.output;
      EXPECT_EQ(result.output.find("\x1b[2J"), std::string::npos) << result.output;
    } else {
      EXPECT_EQ(result.output, c.expected);
    }
  }
  struct ValueCase {
    const char* value;
    bool inUse;
  };
  // The value null stands for a variable that is not set. A number counts when it is not zero, so
  // 12 is a yes and 00 a no; TRUE shows that capitals are accepted. A word that is neither a yes
  // nor a no, such as maybe, counts as no.
  const ValueCase values[] = {{nullptr, false}, {"", false},     {"true", true},   {"TRUE", true},
                              {"yes", true},    {"on", true},    {"1", true},      {"12", true},
                              {"0", false},     {"00", false},   {"false", false}, {"no", false},
                              {"off", false},   {"maybe", false}};
  for (const ValueCase& v : values)
    EXPECT_EQ(SaysPagerInUse(v.value), v.inUse) << (v.value ? v.value : "(not set)");
}

// The command lines of diff users, each with what it gives: the status, the output's
// beginning and the error's.
TEST(RunMirvoDiff, TheOptionsDiffUsersTypeDoWhatDiffsDo) {
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "one\ntwo\nthree\n");
  const std::u16string newPath = folder.Write("new.txt", "one\n2\nthree\n");
  const std::u16string indented = folder.Write("indented.c", "int f() {\n  return 1;\n}\n");
  const std::u16string reindented = folder.Write("reindented.c", "int f() {\n    return 1;\n}\n");
  const std::u16string missing = folder.PathOf("missing.txt");
  const std::u16string missingToo = folder.PathOf("missing-too.txt");
  const std::string oldName = ShownPath(oldPath), newName = ShownPath(newPath);
  const std::string listing = "  one\n- two\n+ 2\n  three\n";
  const std::string usage = "\nusage: mirvo-diff [OPTION]... OLD NEW\n";
  // The refusal tells a user of diff that the wanted behaviour is already the default, and names
  // the option for the opposite. The text is compared word for word, with the usage after it.
  const std::string spacing =
      "mirvo-diff: unknown option -w: the listing matches lines that differ only in spacing "
      "already (leading and trailing spaces, the length of a run of spaces; a tab is not a "
      "space); --exact-spacing compares lines as they stand" +
      usage;
  struct CommandCase {
    Arguments arguments;
    int status;
    std::string outputStart;
    std::string errorStart;
  };
  // Letters may be joined, but one that takes a value takes all that follows: -qU3 is -q and a
  // context of 3, while -U3q asks for a context of "3q" and fails. With -N a missing file counts
  // as empty, yet not when both are missing. The indented files show the three grades of equality:
  // the same up to spacing gives status 0 and a note, is not reported as identical by -s, and is a
  // change under --exact-spacing.
  const CommandCase cases[] = {
      {{u"--color", oldPath, newPath}, 1, "\x1b[90mone\x1b[0m\n", ""},
      {{u"--color", u"always", oldPath, newPath}, 1, "\x1b[90mone\x1b[0m\n", ""},
      {{u"--format", u"json", oldPath, newPath}, 1, "{\"kind\":0,", ""},
      {{u"-qU3", oldPath, newPath}, 1, "Files " + oldName + " and " + newName + " differ\n", ""},
      {{u"-U3q", oldPath, newPath}, 2, "", "mirvo-diff: the context is a number of lines, not 3q"},
      {{u"-uN", oldPath, missing}, 1, "--- " + oldName + "\t", ""},
      {{u"-N", missing, newPath}, 1, "+ one\n+ 2\n+ three\n", ""},
      {{u"--new-file", oldPath, missing}, 1, "- one\n- two\n- three\n", ""},
      {{u"-N", missing, missingToo}, 2, "", "mirvo-diff: " + ShownPath(missingToo) + ": File"},
      {{u"-h"}, 0, "usage: mirvo-diff [OPTION]... OLD NEW\n", ""},
      {{u"-v"}, 0, "mirvo-diff " MIRVO_VERSION "\n", ""},
      {{u"-s", oldPath, oldPath},
       0,
       "  one\n  two\n  three\nFiles " + oldName + " and " + oldName + " are identical\n",
       ""},
      {{u"--report-identical-files", u"-q", oldPath, oldPath},
       0,
       "Files " + oldName + " and " + oldName + " are identical\n",
       ""},
      {{u"-u", u"-s", oldPath, oldPath},
       0,
       "Files " + oldName + " and " + oldName + " are identical\n",
       ""},
      {{u"-s", oldPath, newPath}, 1, listing, ""},
      // Identical up to spacing is not identical.
      {{u"-sq", indented, reindented}, 0, "", "mirvo-diff: the files differ only in spacing\n"},
      {{indented, reindented},
       0,
       "  int f() {\n      return 1;\n  }\n",
       "mirvo-diff: the files differ only in spacing\n"},
      {{u"--exact-spacing", indented, reindented},
       1,
       "  int f() {\n~   {+  +}return 1;\n  }\n",
       ""},
      {{u"--exact-spacing", u"-q", indented, reindented}, 1, "Files ", ""},
      {{u"--exact-spacing", indented, indented}, 0, "  int f() {\n    return 1;\n  }\n", ""},
      {{u"-w", oldPath, newPath}, 2, "", spacing},
      {{u"-b", oldPath, newPath}, 2, "", "mirvo-diff: unknown option -b: the listing matches "},
      {{u"--ignore-space-change", oldPath, newPath},
       2,
       "",
       "mirvo-diff: unknown option --ignore-space-change: the listing matches "},
      {{u"-r", oldPath, newPath},
       2,
       "",
       "mirvo-diff: unknown option -r: folders are not compared" + usage},
      {{u"--colour=always", oldPath, newPath},
       2,
       "",
       "mirvo-diff: unknown option --colour; the nearest is --color" + usage},
      {{u"--brief=yes", oldPath, newPath}, 2, "", "mirvo-diff: --brief takes no value" + usage},
  };
  for (const CommandCase& c : cases) {
    std::string line;
    for (const std::u16string& argument : c.arguments)
      line += ShownPath(argument) + " ";
    SCOPED_TRACE(line);
    const MirvoDiffResult result = RunMirvoDiff(c.arguments, Pipe);
    EXPECT_EQ(result.status, c.status);
    // Beginnings are compared, not whole texts, because the headers of a unified diff go on with
    // the time and the refusals with the usage.
    EXPECT_TRUE(result.output.starts_with(c.outputStart)) << result.output;
    EXPECT_TRUE(result.error.starts_with(c.errorStart)) << result.error;
    // Every text starts with the empty one, so a row that expects no error needs this stricter
    // check; the rows with status 2 get the same for their output below.
    if (c.errorStart.empty()) {
      EXPECT_EQ(result.error, "");
    }
    if (c.status == 2) {
      EXPECT_EQ(result.output, "");
    }
  }
}

TEST(FormatPatchTime, WritesTheLocalTimeToTheNanosecondWithTheOffset) {
  using namespace std::chrono;
  // Two seconds before the end of a leap day, so an offset that moves the time forward has to
  // carry into the next month. The fraction is given in microseconds because the system clock's
  // own unit can be coarser than a nanosecond; the last three of the nine digits are therefore
  // zeros.
  const system_clock::time_point time = sys_days(year(2024) / 2 / 29) + hours(23) + minutes(59) +
                                        seconds(58) +
                                        duration_cast<system_clock::duration>(microseconds(123456));
  // The offset in minutes is added to the time and then written as hours and minutes: 90 becomes
  // +0130 and moves 23:59:58 to 01:29:58 of the next day, -300 becomes -0500 and gives 18:59:58.
  EXPECT_EQ(FormatPatchTime(time, minutes(0)), "2024-02-29 23:59:58.123456000 +0000");
  EXPECT_EQ(FormatPatchTime(time, minutes(90)), "2024-03-01 01:29:58.123456000 +0130");
  EXPECT_EQ(FormatPatchTime(time, minutes(-300)), "2024-02-29 18:59:58.123456000 -0500");
}

TEST(RunMirvoDiff, BriefSaysOnlyWhetherTheFilesDiffer) {
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "a\nb\n");
  const std::u16string newPath = folder.Write("new.txt", "a\nc\n");
  // Differs from the old file in a trailing space and in its line ends, both of which the
  // comparison overlooks and the note on stderr reports.
  const std::u16string spaced = folder.Write("spaced.txt", "a \r\nb\r\n");
  const std::u16string longer = folder.Write("longer.txt", "a\nb\nb\n");
  const std::u16string empty = folder.Write("empty.txt", "");
  const std::u16string emptyLine = folder.Write("empty-line.txt", "\n");
  const std::string differ =
      "Files " + ShownPath(oldPath) + " and " + ShownPath(newPath) + " differ\n";
  auto differs = [](const std::u16string& a, const std::u16string& b) {
    return "Files " + ShownPath(a) + " and " + ShownPath(b) + " differ\n";
  };
  struct BriefCase {
    Arguments arguments;
    int status;
    std::string output;
    std::string error;
  };
  // The last rows hold the lengths apart: a file that is the beginning of the other still differs
  // from it, and so does an empty file from one that holds a single empty line. Two empty files
  // are the same.
  const BriefCase cases[] = {
      {{u"-q", oldPath, newPath}, 1, differ, ""},
      {{u"--brief", oldPath, newPath}, 1, differ, ""},
      {{oldPath, newPath, u"-q"}, 1, differ, ""},
      {{u"-q", u"--format=json", oldPath, newPath}, 1, differ, ""}, // no listing in any format
      {{u"-q", u"--color=always", oldPath, newPath}, 1, differ, ""},
      {{u"-q", oldPath, oldPath}, 0, "", ""},
      // The same up to spacing is the same; stderr still says how the bytes differ.
      {{u"--brief", oldPath, spaced},
       0,
       "",
       "mirvo-diff: the files differ only in spacing and line ends\n"},
      // One file the other's first lines; no lines against one empty line.
      {{u"-q", oldPath, longer}, 1, differs(oldPath, longer), ""},
      {{u"-q", longer, oldPath}, 1, differs(longer, oldPath), ""},
      {{u"-q", empty, emptyLine}, 1, differs(empty, emptyLine), ""},
      {{u"-q", empty, empty}, 0, "", ""},
  };
  for (const BriefCase& c : cases) {
    SCOPED_TRACE(ShownPath(c.arguments[0]) + " " + ShownPath(c.arguments[1]));
    // On a terminal the default listing would be coloured; the one line that -q gives is plain
    // there too, even with --color=always.
    const MirvoDiffResult result = RunMirvoDiff(c.arguments, Terminal);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.error, c.error);
    // The answer is the listing's: the files differ when their listing holds a change.
    Arguments listing;
    for (const std::u16string& argument : c.arguments)
      if (argument != u"-q" && argument != u"--brief")
        listing.push_back(argument);
    // The same command line without -q, so the short answer cannot drift away from what the full
    // comparison says.
    EXPECT_EQ(RunMirvoDiff(listing, Terminal).status, c.status);
  }
}

TEST(RunMirvoDiff, MovedShowsMovesOnlyWhenAskedFor) {
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.c", "#define MAXTAGLOOP 2000\na\nb\nc\nd\n");
  const std::u16string newPath = folder.Write("new.c", "a\nb\nc\nd\n#define MAXTAGLOOP 2000\n");
  struct MovedCase {
    Arguments options;
    std::string output;
  };
  const MovedCase cases[] = {
      {{}, "- #define MAXTAGLOOP 2000\n  a\n  b\n  c\n  d\n+ #define MAXTAGLOOP 2000\n"},
      {{u"--moved"}, "< #define MAXTAGLOOP 2000\n  a\n  b\n  c\n  d\n> #define MAXTAGLOOP 2000\n"},
      {{u"--moved", u"--context=0"},
       "@@ -1,1 +0,0 @@\n< #define MAXTAGLOOP 2000\n@@ -5,0 +5,1 @@\n> #define MAXTAGLOOP 2000\n"},
      {{u"--moved", u"--format=json"},
       "{\"kind\":2,\"runs\":[{\"style\":\"deleted\",\"text\":\"#define MAXTAGLOOP "
       "2000\"}],\"moved_to\":5}\n"
       "{\"kind\":0,\"runs\":[{\"style\":\"unchanged\",\"text\":\"a\"}]}\n"
       "{\"kind\":0,\"runs\":[{\"style\":\"unchanged\",\"text\":\"b\"}]}\n"
       "{\"kind\":0,\"runs\":[{\"style\":\"unchanged\",\"text\":\"c\"}]}\n"
       "{\"kind\":0,\"runs\":[{\"style\":\"unchanged\",\"text\":\"d\"}]}\n"
       "{\"kind\":1,\"runs\":[{\"style\":\"added\",\"text\":\"#define MAXTAGLOOP "
       "2000\"}],\"moved_from\":1}\n"},
  };
  for (const MovedCase& c : cases) {
    Arguments arguments = c.options;
    arguments.push_back(oldPath);
    arguments.push_back(newPath);
    const MirvoDiffResult result = RunMirvoDiff(arguments, Pipe);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.status, 1); // moved lines are changes
    EXPECT_EQ(result.error, "");
  }
}

TEST(RunMirvoDiff, VersionIsTheProjectsVersion) {
  const std::string expected = "mirvo-diff " MIRVO_VERSION "\n";
  EXPECT_NE(std::string(MIRVO_VERSION), "");
  // As --help: at once, whatever else the command line holds.
  for (const Arguments& arguments : {Arguments{u"--version"}, Arguments{u"--version", u"x"},
                                     Arguments{u"a", u"--version", u"--format=xml"}}) {
    // An operand too few and an unknown format would each end in status 2 by themselves; next to
    // --version they are not looked at.
    const MirvoDiffResult result = RunMirvoDiff(arguments, Pipe);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, expected);
    EXPECT_EQ(result.error, "");
  }
}

TEST(RunMirvoDiff, EncodingSaysHowToReadAFileWithoutASignature) {
  test::TempFolder folder;
  // The literal is cut in two after the signature because a hexadecimal escape takes every hex
  // digit that follows, and c, a and f are hex digits.
  const std::u16string signed8 = folder.Write("signed.txt", "\xEF\xBB\xBF"
                                                            "caf\xC3\xA9\n");
  const std::u16string plain8 = folder.Write("utf8.txt", "caf\xC3\xA9\n");
  const std::u16string latin1 = folder.Write("latin1.txt", "caf\xE9\n");
  struct EncodingCase {
    const char16_t* option; // none: the default
    std::u16string file;    // compared against the UTF-8 file with a signature
    int status;
  };
  // By default a file without a signature is read as Latin-1, so the two bytes of the accented
  // letter in UTF-8 become two characters and the files differ. With auto they are read as UTF-8,
  // while a single E9 before a line feed is not valid UTF-8 and is read as Latin-1. The file with
  // a signature is UTF-8 in every row: even under --encoding=latin1 it equals the Latin-1 file.
  const EncodingCase cases[] = {
      {nullptr, plain8, 1},
      {u"--encoding=latin1", plain8, 1},
      {u"--encoding=utf-8", plain8, 0},
      {u"--encoding=utf8", plain8, 0},
      {u"--encoding=auto", plain8, 0},
      {nullptr, latin1, 0},
      {u"--encoding=latin1", latin1, 0},
      {u"--encoding=utf-8", latin1, 1},
      {u"--encoding=auto", latin1, 0},
  };
  for (const EncodingCase& c : cases) {
    Arguments arguments;
    if (c.option)
      arguments.push_back(c.option);
    arguments.push_back(c.file);
    arguments.push_back(signed8);
    SCOPED_TRACE(ShownPath(c.option ? c.option : u"(default)") + " " + ShownPath(c.file));
    const MirvoDiffResult result = RunMirvoDiff(arguments, Pipe);
    EXPECT_EQ(result.status, c.status) << result.output;
    if (c.status == 0) {
      // The output is UTF-8 whatever the file was read as, so the Latin-1 file gives these same
      // bytes.
      EXPECT_EQ(result.output, "  caf\xC3\xA9\n");
      EXPECT_EQ(result.error, "mirvo-diff: the files differ only in the signature\n");
    }
  }
  const MirvoDiffResult wrong = RunMirvoDiff({u"--encoding=cp1252", latin1, signed8}, Pipe);
  EXPECT_EQ(wrong.status, 2);
  EXPECT_TRUE(wrong.error.starts_with("mirvo-diff: --encoding takes latin1, utf-8 or auto, not "
                                      "cp1252\nusage:"))
      << wrong.error;
}

// git's external diff: PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE.
TEST(RunMirvoDiff, AsGitsExternalDiffNamesThePathAndSucceedsWhenTheFilesDiffer) {
  test::TempFolder folder;
  const std::u16string oldFile = folder.Write("git-blob-old", "int a;\nint b;\n");
  const std::u16string newFile = folder.Write("work.c", "int a;\nint c;\n");
  const std::u16string oldHex = u"422c2b7ab3b3c668038da977e4e93a5fc623169c";
  const std::u16string zeros(40, u'0');
  // A hash of SHA-256 has 64 digits, so git's form has to be recognised with this length as well
  // as with 40.
  const std::u16string sha256(64, u'e');
  struct GitCase {
    const char* name;
    Arguments arguments;
    int status;
    std::string output;
  };
  // Differences give status 0 here, and the listing is cut to hunks unless --context=all is given.
  // An absent side comes as /dev/null with a dot for both its hash and its mode; a unified diff
  // names it so in its header, while a text listing keeps a/ and b/ before the path. A change of
  // mode alone leaves just the header line. A rename brings two more operands, of which the first
  // gives the name after b/.
  const GitCase cases[] = {
      {"a changed file",
       {u"src/work.c", oldFile, oldHex, u"100644", newFile, zeros, u"100644"},
       0,
       "mirvo-diff a/src/work.c b/src/work.c\n@@ -1,2 +1,2 @@\n  int a;\n~ int [-b-]{+c+};\n"},
      {"--context=all: the whole files",
       {u"--context=all", u"src/work.c", oldFile, oldHex, u"100644", newFile, zeros, u"100644"},
       0,
       "mirvo-diff a/src/work.c b/src/work.c\n  int a;\n~ int [-b-]{+c+};\n"},
      {"options before the operands",
       {u"--context=0", u"src/work.c", oldFile, oldHex, u"100644", newFile, zeros, u"100755"},
       0,
       "mirvo-diff a/src/work.c b/src/work.c\n@@ -2,1 +2,1 @@\n~ int [-b-]{+c+};\n"},
      {"a unified diff, as git's own: no times",
       {u"-U0", u"src/work.c", oldFile, oldHex, u"100644", newFile, zeros, u"100755"},
       0,
       "--- a/src/work.c\n+++ b/src/work.c\n@@ -2 +2 @@\n-int b;\n+int c;\n"},
      {"a unified diff of an added file",
       {u"-u", u"work.c", u"/dev/null", u".", u".", newFile, sha256, u"100644"},
       0,
       "--- /dev/null\n+++ b/work.c\n@@ -0,0 +1,2 @@\n+int a;\n+int c;\n"},
      {"a mode change only",
       {u"work.c", newFile, oldHex, u"100644", newFile, oldHex, u"100755"},
       0,
       "mirvo-diff a/work.c b/work.c\n"},
      {"an added file",
       {u"work.c", u"/dev/null", u".", u".", newFile, sha256, u"100644"},
       0,
       "mirvo-diff a/work.c b/work.c\n@@ -0,0 +1,2 @@\n+ int a;\n+ int c;\n"},
      {"a deleted file",
       {u"work.c", oldFile, oldHex, u"100644", u"/dev/null", u".", u"."},
       0,
       "mirvo-diff a/work.c b/work.c\n@@ -1,2 +0,0 @@\n- int a;\n- int b;\n"},
      {"a rename",
       {u"old.c", oldFile, oldHex, u"100644", newFile, zeros, u"100644", u"new.c",
        u"similarity index 50%\nrename from old.c\nrename to new.c\n"},
       0,
       "mirvo-diff a/old.c b/new.c\n@@ -1,2 +1,2 @@\n  int a;\n~ int [-b-]{+c+};\n"},
      {"labels name the files",
       {u"-L", u"old/work.c", u"--label=new/work.c", u"src/work.c", oldFile, oldHex, u"100644",
        newFile, zeros, u"100644"},
       0,
       "mirvo-diff old/work.c new/work.c\n@@ -1,2 +1,2 @@\n  int a;\n~ int [-b-]{+c+};\n"},
      {"brief",
       {u"-q", u"work.c", oldFile, oldHex, u"100644", newFile, zeros, u"100644"},
       0,
       "Files a/work.c and b/work.c differ\n"},
      {"ansi, the header in bold",
       {u"--color=always", u"w.c", oldFile, oldHex, u"100644", newFile, zeros, u"100644"},
       0,
       "\x1b[1mmirvo-diff a/w.c b/w.c\x1b[0m\n\x1b[36m@@ -1,2 +1,2 @@\x1b[0m\n"
       "\x1b[90mint a;\x1b[0m\n"
       "\x1b[90mint \x1b[0m\x1b[9;31mb\x1b[0m\x1b[1;34mc\x1b[0m\x1b[90m;\x1b[0m\n"},
      {"json, no header",
       {u"--format=json", u"w.c", oldFile, oldHex, u"100644", newFile, zeros, u"100644"},
       0,
       "{\"kind\":0,\"runs\":[{\"style\":\"unchanged\",\"text\":\"int a;\"}]}\n"
       "{\"kind\":3,\"runs\":[{\"style\":\"unchanged\",\"text\":\"int \"},"
       "{\"style\":\"deleted\",\"text\":\"b\"},{\"style\":\"added\",\"text\":\"c\"},"
       "{\"style\":\"unchanged\",\"text\":\";\"}]}\n"},
  };
  for (const GitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MirvoDiffResult result = RunMirvoDiff(c.arguments, Pipe);
    EXPECT_EQ(result.status, c.status) << result.error;
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.error, "");
  }

  // Seven or nine operands that are not git's are a mistake, as any number but two.
  const std::u16string a = folder.Write("a", "a\n");
  // Each row misses git's form in one respect: names in place of hashes and modes, a mode of five
  // or three digits or with an 8 in it, a hash of 39 digits, a word or capital letters for a hash,
  // or an eighth operand without a ninth. Taken as ordinary operands they are then too many.
  const Arguments notGits[] = {
      {a, a, a, a, a, a, a},
      {u"w.c", oldFile, oldHex, u"100644", newFile, zeros, u"10064"},
      {u"w.c", oldFile, oldHex, u"100644", newFile, zeros, u"100648"},
      {u"w.c", oldFile, oldHex.substr(1), u"100644", newFile, zeros, u"100644"},
      {u"w.c", oldFile, oldHex, u"644", newFile, zeros, u"100644"},
      {u"w.c", oldFile, oldHex, u"100644", newFile, u"HEAD", u"100644"},
      {u"w.c", oldFile, u"422C2B7AB3B3C668038DA977E4E93A5FC623169C", u"100644", newFile, zeros,
       u"100644"},
      {u"w.c", oldFile, oldHex, u"100644", newFile, zeros, u"100644", u"x.c"},
      {a, a, a, a, a, a, a, a, a},
  };
  for (const Arguments& arguments : notGits) {
    const MirvoDiffResult result = RunMirvoDiff(arguments, Pipe);
    // Names the operands that decide the form. Even the shortest rows have seven, so index 6
    // exists in each.
    EXPECT_EQ(result.status, 2) << arguments.size() << " " << ShownPath(arguments[2]) << " "
                                << ShownPath(arguments[3]) << " " << ShownPath(arguments[5]) << " "
                                << ShownPath(arguments[6]);
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(result.error.starts_with("mirvo-diff: too many file operands\nusage:"))
        << result.error;
  }

  // Trouble is still trouble: git then stops and says that the external diff failed.
  const MirvoDiffResult missing = RunMirvoDiff(
      {u"w.c", folder.PathOf("gone"), oldHex, u"100644", newFile, zeros, u"100644"}, Pipe);
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.output, "");
  // The message names the file that could not be opened, which is the one to look for, and not the
  // path that git gave as the first operand.
  EXPECT_EQ(missing.error,
            "mirvo-diff: " + ShownPath(folder.PathOf("gone")) + ": File not found\n");
  // The notes about files that are the same name the path.
  const std::u16string crlf = folder.Write("crlf.c", "int a;\r\nint c;\r\n");
  const MirvoDiffResult lineEnds =
      RunMirvoDiff({u"w.c", newFile, oldHex, u"100644", crlf, zeros, u"100644"}, Pipe);
  EXPECT_EQ(lineEnds.status, 0);
  // In the output, where git's pager shows it, in the formats with room for it.
  EXPECT_EQ(lineEnds.output,
            "mirvo-diff a/w.c b/w.c\nmirvo-diff: w.c: the files differ only in line ends\n");
  EXPECT_EQ(lineEnds.error, "");
  const MirvoDiffResult json = RunMirvoDiff(
      {u"--format=json", u"w.c", newFile, oldHex, u"100644", crlf, zeros, u"100644"}, Pipe);
  // Each line of this format is a JSON object, which a sentence among them would spoil for a
  // program that reads them, so the note goes to the error text instead.
  EXPECT_EQ(json.output.find("line ends"), std::string::npos) << json.output;
  EXPECT_EQ(json.error, "mirvo-diff: w.c: the files differ only in line ends\n");
}

TEST(ShownPath, WritesBadBytesAndControlsAsEscapes) {
  struct ShownCase {
    std::u16string path;
    std::string shown;
  };
  const ShownCase cases[] = {
      {u"plain/name.txt", "plain/name.txt"},
      {u"caf\u00E9 \U0001F600", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {u"tab\there", "tab\\x09here"},
      {u"line\nfeed\x1b[31m\x7F", "line\\x0Afeed\\x1B[31m\\x7F"},
      {u"lone \xD800 high", "lone \\uD800 high"},
      {u"c1 \x9B"
       u"2J \x85",
       "c1 \\u009B2J \\u0085"},
#ifdef _WIN32
      {u"a\xDCFF.txt", "a\\uDCFF.txt"}, // a Windows name's lone surrogate
#else
      {u"a\xDCFF.txt", "a\\xFF.txt"}, // the byte 0xFF of a POSIX name (PathFromNative)
      {u"\xDC80\xDCC3\xDCA9", "\\x80\\xC3\\xA9"},
#endif
  };
  for (const ShownCase& c : cases)
    EXPECT_EQ(ShownPath(c.path), c.shown) << c.shown;
}

TEST(RunMirvoDiff, ControlCharactersOfTheFilesReachATerminalOnlyAsMarks) {
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "same\n");
  // ESC ] 0 ; up to the BEL is the sequence with which a terminal is told to change its title.
  const std::u16string newPath = folder.Write("new.txt", "same\n\x1b]0;title\x07\n");
  EXPECT_EQ(RunMirvoDiff({u"--format=text", oldPath, newPath}, Terminal).output,
            "  same\n+ ^[]0;title^G\n");
  // To a file or a pipe the text format keeps every byte.
  EXPECT_EQ(RunMirvoDiff({u"--format=text", oldPath, newPath}, Pipe).output,
            "  same\n+ \x1b]0;title\x07\n");
  const std::string ansi = RunMirvoDiff({oldPath, newPath}, Terminal).output;
  // The listing has escapes of its own for the colours, so the test cannot forbid ESC altogether;
  // it looks for the BEL and for ESC followed by a bracket that opens a command.
  EXPECT_EQ(ansi.find('\x07'), std::string::npos) << ansi;
  EXPECT_EQ(ansi.find("\x1b]"), std::string::npos) << ansi; // no operating system command
  // Marks are set in reverse video, which 7 turns on and 27 off. That tells a mark made from a
  // control character from the same two characters standing in the file.
  EXPECT_NE(ansi.find("^[\x1b[27m]0;title\x1b[7m^G"), std::string::npos) << ansi;
}

TEST(RunMirvoDiff, HelpListsEveryOptionAndGoesToTheOutputWithStatusZero) {
  const MirvoDiffResult help = RunMirvoDiff({u"--help"}, Pipe);
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.output.starts_with("usage: mirvo-diff [OPTION]... OLD NEW\n"));
  EXPECT_EQ(help.error, "");
  // Each option on a line of its own.
  for (const char* option :
       {"\n  --format=FORMAT ", "\n  --color[=WHEN] ", "\n  --context=N ", "\n  -u, --unified[=N] ",
        "\n  -U N ", "\n  -q, --brief ", "\n  --moved ", "\n  --encoding=ENC ",
        "\n  -v, --version ", "\n  -h, --help ", "\n  -- "})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  // These passages are compared word for word, line breaks included, so rewording them in the help
  // means changing them here as well.
  for (const char* passage : {"{\"kind\":K,\"runs\":[{\"style\":S,\"text\":T},...]}",
                              "K 0 unchanged, 1 added, 2 deleted, 3 changed",
                              "PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE",
                              "Exit status: 0 when the files are the same up to spacing, 1 when "
                              "they differ,\n2 on trouble.\n"})
    EXPECT_NE(help.output.find(passage), std::string::npos) << passage;
  // Walks over the lines to see that each fits into 80 columns. Like the walk over a patch above,
  // it depends on the text ending in a line feed.
  for (std::size_t start = 0; start < help.output.size();) {
    const std::size_t end = help.output.find('\n', start);
    EXPECT_LE(end - start, 80u) << help.output.substr(start, end - start);
    start = end + 1;
  }
}

TEST(RunMirvoDiff, SaysOnStderrWhatWasComparedApproximately) {
  // One line of 150 000 tokens on each side, one token apart: past the exact comparison's
  // limit. The listing still holds the whole line, the change marked.
  std::string line;
  for (int i = 0; i < 75000; ++i)
    line += "a ";
  std::string changed = line;
  // The line alternates between a and a space, so the even offset 70000 holds an a. Exactly that
  // one token differs between the files.
  changed[70000] = 'b';
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "first\n" + line + "\n");
  const std::u16string newPath = folder.Write("new.txt", "first\n" + changed + "\n");
  const MirvoDiffResult result = RunMirvoDiff({oldPath, newPath}, Pipe);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.error, "mirvo-diff: old line 2 and new line 2 were compared approximately: "
                          "lines too long to compare exactly\n");
  // The same 70000 characters, then both versions of the one at 70000, then the rest from 70001.
  // An approximate comparison may still not lose or double a character.
  const std::string expected =
      "  first\n~ " + line.substr(0, 70000) + "[-a-]{+b+}" + line.substr(70001) + "\n";
  // The sizes are compared first because they print briefly; the comparison of the whole text
  // reports no more than that it failed.
  EXPECT_EQ(result.output.size(), expected.size());
  EXPECT_TRUE(result.output == expected);
}

TEST(RunMirvoDiff, AWriterThatFailsEndsTheRunWithStatus2) {
  std::string oldText, newText;
  for (int i = 0; i < 20000; ++i) {
    const std::string line = "line " + std::to_string(i) + " of a long file\n";
    oldText += line;
    // Twenty changed lines among 20000. What matters is the length: the writer is called for
    // pieces before the last one, so a short listing would not reach it.
    newText += i % 1000 == 7 ? "changed " + line : line;
  }
  test::TempFolder folder;
  const std::vector<std::u16string> arguments = {u"--format=json", folder.Write("old.txt", oldText),
                                                 folder.Write("new.txt", newText)};
  // Returning false tells the command that the piece could not be written. The run then ends in
  // status 2, although the comparison itself found an ordinary difference.
  const MirvoDiffResult failed =
      RunMirvoDiff(arguments, Pipe, [](std::string_view) { return false; });
  EXPECT_EQ(failed.status, 2);
  EXPECT_EQ(failed.error, "mirvo-diff: Cannot write the output\n");
}

TEST(RunMirvoDiff, EveryFormatAndTheHunksAreHandedOnInPiecesThatMakeTheWholeOutput) {
  std::string oldText, newText;
  for (int i = 0; i < 30000; ++i) {
    const std::string line = "line " + std::to_string(i) + " of a long file\n";
    oldText += line;
    // One line in twenty is changed, 1500 in all, so that the formats that show only hunks also
    // grow past the length required below.
    newText += i % 20 == 7 ? "changed " + line : line;
  }
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", oldText);
  const std::u16string newPath = folder.Write("new.txt", newText);
  const std::vector<std::u16string> options[] = {
      {u"--format=json"},
      {u"--format=text"},
      {u"--format=ansi"},
      {u"--format=html"},
      {u"--context=3"},
      {u"--format=ansi", u"-U", u"1"},
      {u"-u"},
  };
  // A copy of the row, because the two paths are appended to it.
  for (std::vector<std::u16string> arguments : options) {
    SCOPED_TRACE(Utf16ToUtf8(arguments[0]));
    arguments.push_back(oldPath);
    arguments.push_back(newPath);
    // Without a writer the result holds the complete output, which the pieces are measured
    // against.
    const MirvoDiffResult whole = RunMirvoDiff(arguments, Pipe);
    ASSERT_EQ(whole.status, 1);
    ASSERT_GT(whole.output.size(), 200000u); // more than three pieces
    std::vector<std::string> pieces;
    const MirvoDiffResult streamed = RunMirvoDiff(arguments, Pipe, [&](std::string_view piece) {
      // Copies the text, since a view does not keep the characters it points at.
      pieces.emplace_back(piece);
      return true;
    });
    EXPECT_EQ(streamed.status, 1);
    EXPECT_GT(pieces.size(), 2u); // not held whole
    std::string joined;
    // A JSON record closes with a bracket and a brace, so for this format the check also shows
    // that no piece ends inside a record.
    const std::string lineEnd = arguments[0] == u"--format=json" ? "]}\n" : "\n";
    for (const std::string& piece : pieces) {
      EXPECT_TRUE(piece.ends_with(lineEnd)); // whole lines only
      joined += piece;
    }
    // What the writer did not get is in streamed.output and belongs at the end. A caller that
    // writes the pieces out has to write this rest after them.
    EXPECT_TRUE(joined + streamed.output == whole.output);
    EXPECT_LT(streamed.output.size(), 200000u); // the rest: the last piece
  }
}

} // namespace
} // namespace mirvo
