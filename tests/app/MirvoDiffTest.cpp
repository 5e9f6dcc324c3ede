// The console program, run as a child process on fixture files.

#include "text/TextConversion.h"
#include "tests/app/RunProgram.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::ProgramResult;
using test::TempFolder;

// Runs the built console program on small files in a temporary folder and checks its output, error
// text and exit status. The fixture's two files give one unchanged, one edited, one deleted and
// one added line, so a single comparison covers the four kinds in JSON, text and ANSI; tests of
// special cases write further files into the same folder. MirvoDiff looks for the program in the
// test executable's own folder.
ProgramResult MirvoDiff(const TempFolder& folder, const std::vector<std::u16string>& arguments) {
  return test::RunProgram(test::ExecutableFolder() / MIRVO_DIFF_PROGRAM, arguments, folder);
}

class MirvoDiffProgram : public testing::Test {
protected:
  // Must stay above the two paths: members are initialised in declaration order, and both
  // initialisers write into this folder.
  TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "keep\nint total = 1;\ngone\n");
  const std::u16string newPath = folder.Write("new.txt", "keep\nint total = 2;\nnew \"line\"\n");
};

// Kind 0 is unchanged, 1 added, 2 deleted and 3 edited in place. "int total = " comes as a single
// run because neighbouring pieces of one style are joined.
TEST_F(MirvoDiffProgram, JsonGivesOneObjectPerLineWithMergedRuns) {
  const ProgramResult result = MirvoDiff(folder, {u"--format=json", oldPath, newPath});
  EXPECT_EQ(result.output,
            "{\"kind\":0,\"runs\":[{\"style\":\"unchanged\",\"text\":\"keep\"}]}\n"
            "{\"kind\":3,\"runs\":[{\"style\":\"unchanged\",\"text\":\"int total = \"},"
            "{\"style\":\"deleted\",\"text\":\"1\"},{\"style\":\"added\",\"text\":\"2\"},"
            "{\"style\":\"unchanged\",\"text\":\";\"}]}\n"
            "{\"kind\":2,\"runs\":[{\"style\":\"deleted\",\"text\":\"gone\"}]}\n"
            "{\"kind\":1,\"runs\":[{\"style\":\"added\",\"text\":\"new \\\"line\\\"\"}]}\n");
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.status, 1);
}

TEST_F(MirvoDiffProgram, TextIsTheDefaultOffATerminal) {
  const std::string expected = "  keep\n"
                               "~ int total = [-1-]{+2+};\n"
                               "- gone\n"
                               "+ new \"line\"\n";
  for (const auto& arguments : {std::vector<std::u16string>{oldPath, newPath},
                                std::vector<std::u16string>{u"--format=text", oldPath, newPath}}) {
    const ProgramResult result = MirvoDiff(folder, arguments);
    EXPECT_EQ(result.output, expected);
    EXPECT_EQ(result.status, 1);
  }
}

TEST_F(MirvoDiffProgram, AnsiUsesTheWindowsDefaultLook) {
  const ProgramResult result = MirvoDiff(folder, {u"--format=ansi", oldPath, newPath});
  // Unchanged text is grey (90), deleted text struck out in red (9;31) and added text bold blue
  // (1;34). The reset after each run keeps its style from reaching the next run or line.
  EXPECT_EQ(result.output, "\x1b[90mkeep\x1b[0m\n"
                           "\x1b[90mint total = \x1b[0m\x1b[9;31m1\x1b[0m\x1b[1;34m2\x1b[0m"
                           "\x1b[90m;\x1b[0m\n"
                           "\x1b[9;31mgone\x1b[0m\n"
                           "\x1b[1;34mnew \"line\"\x1b[0m\n");
  EXPECT_EQ(result.status, 1);
}

TEST_F(MirvoDiffProgram, HtmlIsOneEscapedPageNamingBothFiles) {
  const std::u16string odd = folder.Write("a&b.txt", "x < y\n");
  const ProgramResult result = MirvoDiff(folder, {u"--format=html", odd, newPath});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.output.starts_with("<!DOCTYPE html>\n")) << result.output;
  EXPECT_NE(result.output.find("<meta charset=\"utf-8\">"), std::string::npos);
  // PathOf only builds the expected text here; no file has the escaped name. The match relies on a
  // temporary path that itself needs no HTML escaping.
  const std::string title = "<title>Mirvo - " + Utf16ToUtf8(folder.PathOf("a&amp;b.txt")) +
                            " against " + Utf16ToUtf8(newPath) + "</title>";
  EXPECT_NE(result.output.find(title), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("<span class=\"deleted\">x &lt; y</span>\n"), std::string::npos);
  EXPECT_NE(result.output.find("<span class=\"added\">new &quot;line&quot;</span>\n"),
            std::string::npos);
  EXPECT_TRUE(result.output.ends_with("</pre>\n</body>\n</html>\n"));
}

TEST_F(MirvoDiffProgram, TheStatusTellsWhetherAnyLineChanged) {
  const std::u16string spaced = folder.Write("spaced.txt", "keep \nint  total = 1;\ngone\n");
  EXPECT_EQ(MirvoDiff(folder, {oldPath, oldPath}).status, 0);
  // The files differ only by a trailing space and a doubled one, which does not count as a change,
  // hence status 0.
  const ProgramResult result = MirvoDiff(folder, {oldPath, spaced});
  EXPECT_EQ(result.status, 0);
  // The new file's text is shown for lines equal up to spacing.
  EXPECT_EQ(result.output, "  keep \n  int  total = 1;\n  gone\n");
}

TEST_F(MirvoDiffProgram, AMissingFileIsTroubleWithOneLineAndNoOutput) {
  const std::u16string missing = folder.PathOf("missing.txt");
  for (const auto& arguments : {std::vector<std::u16string>{missing, newPath},
                                std::vector<std::u16string>{oldPath, missing}}) {
    const ProgramResult result = MirvoDiff(folder, arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.output, "");
    // The message names the missing file whichever side it is on, and status 2 keeps trouble apart
    // from the 1 of a difference.
    EXPECT_EQ(result.error, "mirvo-diff: File not found: " + Utf16ToUtf8(missing) + "\n");
  }
}

// An empty file has no lines, rather than one blank line, so no bare "+ " or "- " appears and two
// empty files give no JSON at all.
TEST_F(MirvoDiffProgram, AnEmptyFileMakesEveryLineAddedOrDeleted) {
  const std::u16string empty = folder.Write("empty.txt", "");
  EXPECT_EQ(MirvoDiff(folder, {empty, oldPath}).output,
            "+ keep\n+ int total = 1;\n+ gone\n");
  EXPECT_EQ(MirvoDiff(folder, {oldPath, empty}).output,
            "- keep\n- int total = 1;\n- gone\n");
  const ProgramResult same = MirvoDiff(folder, {u"--format=json", empty, empty});
  EXPECT_EQ(same.output, "");
  EXPECT_EQ(same.status, 0);
}

TEST_F(MirvoDiffProgram, ASignatureFileIsReadAsUtf8AndWrittenAsUtf8) {
  // The literal is split because a hex escape takes in every hex digit after it: unsplit, \xBF
  // would swallow "caf".
  const std::u16string utf8 = folder.Write("utf8.txt", "\xEF\xBB\xBF" "caf\xC3\xA9\n\xE2\x82\xAC\n");
  const std::u16string latin1 = folder.Write("latin1.txt", "caf\xE9\n");
  // Without a signature the byte E9 is read as Latin-1, the same character as the decoded C3 A9,
  // so the first line is unchanged.
  const ProgramResult result = MirvoDiff(folder, {latin1, utf8});
  EXPECT_EQ(result.output, "  caf\xC3\xA9\n+ \xE2\x82\xAC\n");
  // An encoded surrogate decodes to a lone one, which JSON keeps as an escape.
  const std::u16string lone = folder.Write("lone.txt", "\xEF\xBB\xBF" "a\xED\xA0\x80" "b\n");
  EXPECT_EQ(MirvoDiff(folder, {u"--format=json", lone, lone}).output,
            "{\"kind\":0,\"runs\":[{\"style\":\"unchanged\",\"text\":\"a\\ud800b\"}]}\n");
}

TEST_F(MirvoDiffProgram, UsageMistakesGetTheUsageAndStatusTwo) {
  const std::vector<std::vector<std::u16string>> mistakes = {
      {},
      {oldPath},
      {oldPath, newPath, oldPath},
      {u"--colour", oldPath, newPath},
      {u"--format=xml", oldPath, newPath},
  };
  for (const auto& arguments : mistakes) {
    const ProgramResult result = MirvoDiff(folder, arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(result.error.starts_with("mirvo-diff: ")) << result.error;
    // The text searched for begins with a line break, so the usage has to start on a line of its
    // own after the message.
    EXPECT_NE(result.error.find("\nusage: mirvo-diff [--format=FORMAT] OLD NEW\n"),
              std::string::npos)
        << result.error;
  }
}

TEST_F(MirvoDiffProgram, AfterTwoDashesEveryArgumentIsAFile) {
  const std::u16string dashed = folder.Write("-x.txt", "keep\n");
  // The two dashes are not counted as a file: two operands remain, both the same file, hence
  // status 0.
  const ProgramResult result = MirvoDiff(folder, {u"--", folder.PathOf("-x.txt"), dashed});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "  keep\n");
}

} // namespace
} // namespace mirvo
