// The console program's command in-process: its default format and its help.

#include "app/MirvoDiffCommand.h"

#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

// Calls RunMirvoDiff directly on files in a temporary folder and checks the output, error and
// status it returns. The bool argument tells whether the output is a terminal: it picks ANSI or
// text as the default format and decides whether the text format shows control characters as
// marks. An optional callback takes a long output in pieces, and the rest stays in the result's
// output. Status 1 means changed lines, 2 trouble and 0 neither.
TEST(RunMirvoDiff, TheDefaultFormatIsAnsiOnATerminalAndTextElsewhere) {
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "same\n");
  const std::u16string newPath = folder.Write("new.txt", "same\nadded\n");
  const MirvoDiffResult terminal = RunMirvoDiff({oldPath, newPath}, true);
  EXPECT_EQ(terminal.output, "\x1b[90msame\x1b[0m\n\x1b[1;34madded\x1b[0m\n");
  EXPECT_EQ(terminal.status, 1);
  EXPECT_EQ(RunMirvoDiff({oldPath, newPath}, false).output, "  same\n+ added\n");
}

// The marks are caret notation, the character 64 above the control code: 0x1B becomes ^[ and 0x07
// becomes ^G.
TEST(RunMirvoDiff, ControlCharactersOfTheFilesReachATerminalOnlyAsMarks) {
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "same\n");
  const std::u16string newPath = folder.Write("new.txt", "same\n\x1b]0;title\x07\n");
  EXPECT_EQ(RunMirvoDiff({u"--format=text", oldPath, newPath}, true).output,
            "  same\n+ ^[]0;title^G\n");
  // To a file or a pipe the text format keeps every byte.
  EXPECT_EQ(RunMirvoDiff({u"--format=text", oldPath, newPath}, false).output,
            "  same\n+ \x1b]0;title\x07\n");
  const std::string ansi = RunMirvoDiff({oldPath, newPath}, true).output;
  // The ANSI look needs ESC bytes of its own, so only BEL and the pair ESC ] are ruled out, not
  // ESC itself.
  EXPECT_EQ(ansi.find('\x07'), std::string::npos) << ansi;
  EXPECT_EQ(ansi.find("\x1b]"), std::string::npos) << ansi; // no operating system command
  // Reverse video goes off (27) after the first mark and on again (7) before the second, so the
  // plain text between them is not reversed.
  EXPECT_NE(ansi.find("^[\x1b[27m]0;title\x1b[7m^G"), std::string::npos) << ansi;
}

TEST(RunMirvoDiff, HelpGoesToTheOutputWithStatusZero) {
  const MirvoDiffResult help = RunMirvoDiff({u"--help"}, false);
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.output.starts_with("usage: mirvo-diff [--format=FORMAT] OLD NEW\n"));
  EXPECT_EQ(help.error, "");
}

TEST(RunMirvoDiff, SaysOnStderrWhatWasComparedApproximately) {
  // One line of 150 000 tokens on each side, one token apart: past the exact comparison's
  // limit. The listing still holds the whole line, the change marked.
  std::string line;
  for (int i = 0; i < 75000; ++i)
    line += "a ";
  std::string changed = line;
  // Index 70000 is even, so it holds an "a" and not a space: one token is replaced and the count
  // stays at 150 000.
  changed[70000] = 'b';
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "first\n" + line + "\n");
  const std::u16string newPath = folder.Write("new.txt", "first\n" + changed + "\n");
  const MirvoDiffResult result = RunMirvoDiff({oldPath, newPath}, false);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.error, "mirvo-diff: old line 2 and new line 2 were compared approximately: "
                          "lines too long to compare exactly\n");
  const std::string expected = "  first\n~ " + line.substr(0, 70000) + "[-a-]{+b+}" +
                               line.substr(70001) + "\n";
  EXPECT_EQ(result.output.size(), expected.size());
  // A mismatch here does not print two strings of some 150 000 characters, as EXPECT_EQ would.
  EXPECT_TRUE(result.output == expected);
}

TEST(RunMirvoDiff, ALongJsonListingIsHandedOnInPiecesThatMakeTheWholeOutput) {
  std::string oldText, newText;
  for (int i = 0; i < 20000; ++i) {
    const std::string line = "line " + std::to_string(i) + " of a long file\n";
    oldText += line;
    // Changes 20 of the 20 000 lines: 7, 1007 and so on up to 19007.
    newText += i % 1000 == 7 ? "changed " + line : line;
  }
  test::TempFolder folder;
  const std::vector<std::u16string> arguments = {
      u"--format=json", folder.Write("old.txt", oldText), folder.Write("new.txt", newText)};
  const MirvoDiffResult whole = RunMirvoDiff(arguments, false);
  ASSERT_EQ(whole.status, 1);
  ASSERT_GT(whole.output.size(), 1000000u);

  std::vector<std::string> pieces;
  const MirvoDiffResult streamed = RunMirvoDiff(arguments, false, [&](std::string_view piece) {
    pieces.emplace_back(piece);
    return true;
  });
  EXPECT_EQ(streamed.status, 1);
  EXPECT_GT(pieces.size(), 2u); // not held whole
  std::string joined;
  for (const std::string& piece : pieces) {
    EXPECT_TRUE(piece.ends_with("]}\n")); // whole lines only
    joined += piece;
  }
  EXPECT_TRUE(joined + streamed.output == whole.output);

  // A callback that returns false counts as a failed write, which turns the status from 1 to 2
  // although the files differ.
  const MirvoDiffResult failed =
      RunMirvoDiff(arguments, false, [](std::string_view) { return false; });
  EXPECT_EQ(failed.status, 2);
  EXPECT_EQ(failed.error, "mirvo-diff: Cannot write the output\n");
}

} // namespace
} // namespace mirvo
