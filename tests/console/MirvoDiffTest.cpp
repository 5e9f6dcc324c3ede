// The console program, run as a child process on fixture files.

#include "tests/console/RunProgram.h"
#include "tests/support/TempFiles.h"
#include "text/TextConversion.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mirvo {
namespace {

using test::ProgramResult;
using test::TempFolder;

// The program is looked for beside the test executable, so both must be built into the same
// folder. RunProgram sends the child's output to files in the folder, so the program never sees a
// terminal here. Each call overwrites those files, but the result holds its own copy of the text,
// so results of several runs can be compared.
ProgramResult MirvoDiff(const TempFolder& folder, const std::vector<std::u16string>& arguments) {
  return test::RunProgram(test::ExecutableFolder() / MIRVO_DIFF_PROGRAM, arguments, folder);
}

// GoogleTest builds a new fixture for each test, so a test may add files without disturbing the
// others.
class MirvoDiffProgram : public testing::Test {
protected:
  // Declared before the paths because members are initialised in the order of declaration, and
  // both paths come from writing files into this folder.
  TempFolder folder;
  // The two files give one line of each kind: keep is equal, the second line differs only in its
  // number, gone has no partner in the new file and new "line" has none in the old one.
  const std::u16string oldPath = folder.Write("old.txt", "keep\nint total = 1;\ngone\n");
  const std::u16string newPath = folder.Write("new.txt", "keep\nint total = 2;\nnew \"line\"\n");
};

// The kinds seen here are 0 for an unchanged line, 1 for an added one, 2 for a deleted one and 3
// for a line changed in part.
TEST_F(MirvoDiffProgram, JsonGivesOneObjectPerLineWithMergedRuns) {
  const ProgramResult result = MirvoDiff(folder, {u"--format=json", oldPath, newPath});
  // Neighbouring pieces of one style must come as a single run: int total = with its spaces is one
  // run, not one for each word. In the changed line the deleted 1 stands before the added 2. The
  // last two lines are too unlike to be paired, so each is an object of its own, and the quotes in
  // the text are escaped for JSON.
  EXPECT_EQ(result.output,
            "{\"kind\":0,\"runs\":[{\"style\":\"unchanged\",\"text\":\"keep\"}]}\n"
            "{\"kind\":3,\"runs\":[{\"style\":\"unchanged\",\"text\":\"int total = \"},"
            "{\"style\":\"deleted\",\"text\":\"1\"},{\"style\":\"added\",\"text\":\"2\"},"
            "{\"style\":\"unchanged\",\"text\":\";\"}]}\n"
            "{\"kind\":2,\"runs\":[{\"style\":\"deleted\",\"text\":\"gone\"}]}\n"
            "{\"kind\":1,\"runs\":[{\"style\":\"added\",\"text\":\"new \\\"line\\\"\"}]}\n");
  EXPECT_EQ(result.error, "");
  // Status 1 reports a difference and is no failure, which is why the error output is empty beside
  // it.
  EXPECT_EQ(result.status, 1);
}

TEST_F(MirvoDiffProgram, TextIsTheDefaultOffATerminal) {
  // Each line opens with a two-character mark: spaces for equal, ~ for changed within, - for
  // deleted and + for added. Only the ~ line carries the inner brackets, since in the others the
  // whole line has one style.
  const std::string expected = "  keep\n"
                               "~ int total = [-1-]{+2+};\n"
                               "- gone\n"
                               "+ new \"line\"\n";
  // Naming the text format must give exactly what leaving the option out gives when the output
  // goes to a file.
  for (const auto& arguments : {std::vector<std::u16string>{oldPath, newPath},
                                std::vector<std::u16string>{u"--format=text", oldPath, newPath}}) {
    const ProgramResult result = MirvoDiff(folder, arguments);
    EXPECT_EQ(result.output, expected);
    EXPECT_EQ(result.status, 1);
  }
}

TEST_F(MirvoDiffProgram, AnsiUsesTheWindowsDefaultLook) {
  const ProgramResult result = MirvoDiff(folder, {u"--format=ansi", oldPath, newPath});
  // Each run is opened by its own sequence and closed by a reset, so no colour leaks into the next
  // run. The line feed comes after the reset. Code 90 is grey, 9;31 is red struck through and 1;34
  // is bold blue. The second line has four runs and so four pairs of sequences.
  EXPECT_EQ(result.output, "\x1b[90mkeep\x1b[0m\n"
                           "\x1b[90mint total = \x1b[0m\x1b[9;31m1\x1b[0m\x1b[1;34m2\x1b[0m"
                           "\x1b[90m;\x1b[0m\n"
                           "\x1b[9;31mgone\x1b[0m\n"
                           "\x1b[1;34mnew \"line\"\x1b[0m\n");
  EXPECT_EQ(result.status, 1);
}

TEST_F(MirvoDiffProgram, HtmlIsOneEscapedPageNamingBothFiles) {
  // The name holds an ampersand and the text a less-than sign, so that escaping is tested both in
  // the title and in the listing.
  const std::u16string odd = folder.Write("a&b.txt", "x < y\n");
  // The files share no line: the one old line is deleted and the three new ones are added. The
  // summary still says 2, so it does not count line by line.
  const ProgramResult result = MirvoDiff(folder, {u"--format=html", odd, newPath});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.output.starts_with("<!DOCTYPE html>\n")) << result.output;
  EXPECT_NE(result.output.find("<meta charset=\"utf-8\">"), std::string::npos);
  // No file has this name: PathOf only builds the expected text, with the ampersand already
  // escaped. The rest of the path is expected as it stands, so the temporary folder's own path
  // must not hold characters that HTML escapes.
  const std::string title = "<title>Mirvo - " + Utf16ToUtf8(folder.PathOf("a&amp;b.txt")) +
                            " against " + Utf16ToUtf8(newPath) + "</title>";
  EXPECT_NE(result.output.find(title), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("<span class=\"deleted\">x &lt; y</span>\n"), std::string::npos);
  EXPECT_NE(result.output.find("<span class=\"added\">new &quot;line&quot;</span>\n"),
            std::string::npos);
  // The changes counted after the listing: a deleted and an added line are two.
  EXPECT_NE(result.output.find("</pre>\n<p id=\"summary\">2 changes<span"), std::string::npos);
  // The page must be closed to its last tag, which shows that the output was not cut off.
  EXPECT_TRUE(result.output.ends_with("</p>\n</body>\n</html>\n"));
}

TEST_F(MirvoDiffProgram, TheStatusTellsWhetherAnyLineChanged) {
  // This differs from old.txt only in a space after keep and a second space after int, so the
  // lines count as equal.
  const std::u16string spaced = folder.Write("spaced.txt", "keep \nint  total = 1;\ngone\n");
  // A file against itself is the plain case of status 0.
  EXPECT_EQ(MirvoDiff(folder, {oldPath, oldPath}).status, 0);
  const ProgramResult result = MirvoDiff(folder, {oldPath, spaced});
  EXPECT_EQ(result.status, 0);
  // The new file's text is shown for lines equal up to spacing.
  EXPECT_EQ(result.output, "  keep \n  int  total = 1;\n  gone\n");
}

TEST_F(MirvoDiffProgram, AMissingFileIsTroubleWithOneLineAndNoOutput) {
  // The path is only built, never written, so opening it must fail.
  const std::u16string missing = folder.PathOf("missing.txt");
  // The missing file stands once on each side, with a readable file on the other, so the message
  // must pick out the right one.
  for (const auto& arguments : {std::vector<std::u16string>{missing, newPath},
                                std::vector<std::u16string>{oldPath, missing}}) {
    const ProgramResult result = MirvoDiff(folder, arguments);
    EXPECT_EQ(result.status, 2);
    // Nothing may be written before both files have been read. Otherwise a missing new file would
    // leave part of a listing behind.
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.error, "mirvo-diff: " + Utf16ToUtf8(missing) + ": File not found\n");
  }
}

TEST_F(MirvoDiffProgram, AnEmptyFileMakesEveryLineAddedOrDeleted) {
  // An empty file has no lines at all, not one empty line; otherwise the listings below would hold
  // an extra entry.
  const std::u16string empty = folder.Write("empty.txt", "");
  EXPECT_EQ(MirvoDiff(folder, {empty, oldPath}).output, "+ keep\n+ int total = 1;\n+ gone\n");
  EXPECT_EQ(MirvoDiff(folder, {oldPath, empty}).output, "- keep\n- int total = 1;\n- gone\n");
  // With no lines on either side JSON gives no objects, so the output is empty, without even a
  // line feed.
  const ProgramResult same = MirvoDiff(folder, {u"--format=json", empty, empty});
  EXPECT_EQ(same.output, "");
  EXPECT_EQ(same.status, 0);
}

TEST_F(MirvoDiffProgram, ASignatureFileIsReadAsUtf8AndWrittenAsUtf8) {
  // The first three bytes are the UTF-8 signature. The literal is split after them because a
  // hexadecimal escape takes in every hex digit that follows, and c, a and f are hex digits.
  const std::u16string utf8 = folder.Write("utf8.txt", "\xEF\xBB\xBF"
                                                       "caf\xC3\xA9\n\xE2\x82\xAC\n");
  // Without a signature the byte 0xE9 is read as one character, é.
  const std::u16string latin1 = folder.Write("latin1.txt", "caf\xE9\n");
  const ProgramResult result = MirvoDiff(folder, {latin1, utf8});
  // The first lines are equal although their bytes differ, 0xE9 against 0xC3 0xA9, because
  // characters are compared and not bytes. The listing is UTF-8 whatever the inputs were.
  EXPECT_EQ(result.output, "  caf\xC3\xA9\n+ \xE2\x82\xAC\n");
  // An encoded surrogate is not well-formed: each of its bytes is kept as a character of its
  // own (U+DC00 plus the byte), which JSON keeps as an escape and text shows as U+FFFD.
  const std::u16string lone = folder.Write("lone.txt", "\xEF\xBB\xBF"
                                                       "a\xED\xA0\x80"
                                                       "b\n");
  // The three bytes 0xED, 0xA0 and 0x80 become U+DCED, U+DCA0 and U+DC80, and JSON writes each as
  // an escape between the a and the b.
  EXPECT_EQ(MirvoDiff(folder, {u"--format=json", lone, lone}).output,
            "{\"kind\":0,\"runs\":[{\"style\":\"unchanged\",\"text\":"
            "\"a\\udced\\udca0\\udc80b\"}]}\n");
}

// Awkward inputs, each with the outcome the program must give.
struct InputCase {
  // Shown by SCOPED_TRACE when a check of this case fails.
  const char* name;
  // Strings rather than character pointers, because the UTF-16 cases hold zero bytes.
  std::string oldBytes, newBytes;
  int status;
  std::string output; // the text format
  // The whole error output. It can be filled although the status is 0: the program then tells in
  // what the files differ when no line does.
  std::string error;
};

TEST_F(MirvoDiffProgram, AwkwardInputsAreComparedWholeAndNothingIsHidden) {
  const std::string signature = "\xEF\xBB\xBF";
  const std::string mark = "\xEF\xBF\xBD"; // U+FFFD, for a byte that is not UTF-8
  // The UTF-16 texts are given with their length, 10 or 6 bytes, since a string made from the bare
  // literal would end at its first zero byte. In the case of 0x80 against 0x81 both bytes are
  // shown as the same mark, yet the status is 1, because the comparison works on the kept bytes.
  // The cut-off sequence of two bytes gives two marks, one for each byte.
  const InputCase cases[] = {
      // A NUL makes a file binary; as text (--text) it is a character: RunMirvoDiff's tests.
      {"0x1A inside a file",
       "a\nb\x1A"
       "c\nd\n",
       "a\nb\n", 1,
       "  a\n- b\x1A"
       "c\n- d\n+ b\n",
       ""},
      {"a final 0x1A is the old end-of-file mark", "a\nb\n\x1A", "a\nb\n", 0, "  a\n  b\n",
       "mirvo-diff: the files differ only in the end-of-file mark\n"},
      {"bytes that are not UTF-8 are kept", signature + "good\n\x80x\n",
       signature + "good\n\x81x\n", 1, "  good\n- " + mark + "x\n+ " + mark + "x\n", ""},
      {"a cut-off sequence is kept", signature + "ok\n\xE2\x82", signature + "ok\n", 1,
       "  ok\n- " + mark + mark + "\n", ""},
      {"UTF-16 BE", std::string("\xFE\xFF\0a\0\n\0b\0\n", 10),
       std::string("\xFE\xFF\0a\0\n\0c\0\n", 10), 1, "  a\n- b\n+ c\n", ""},
      {"UTF-16 LE against UTF-8", std::string("\xFF\xFE\xE9\0\n\0", 6), signature + "\xC3\xA9\n", 0,
       "  \xC3\xA9\n", "mirvo-diff: the files differ only in the signature\n"},
      {"only line ends differ", "a\r\nb\r\n", "a\nb\n", 0, "  a\n  b\n",
       "mirvo-diff: the files differ only in line ends\n"},
      {"only spacing and the final line feed differ", "a  b", "a b\n", 0, "  a b\n",
       "mirvo-diff: the files differ only in spacing and the final line feed\n"},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both names are used again in each round, so a case sees only its own bytes.
    const ProgramResult result =
        MirvoDiff(folder, {folder.Write("a.txt", c.oldBytes), folder.Write("b.txt", c.newBytes)});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.error, c.error);
  }
}

TEST_F(MirvoDiffProgram, EveryFileThatCannotBeReadIsNamedWithItsReason) {
  const std::u16string missing = folder.PathOf("missing.txt");
  // A folder exists but has no text to read, so it needs a reason other than that of a missing
  // file.
  const std::u16string directory = test::ToU16(folder.Folder());
  struct FailureCase {
    std::u16string path;
    std::string reason;
  };
  std::vector<FailureCase> cases = {
      {missing, "File not found"},
      {directory, "Not a file but a folder"},
  };
#ifdef __linux__
  // This file can be opened, but reading it from the start fails, as nothing is mapped at address
  // zero. It tests an error that comes after a successful open, which must not pass for an empty
  // file.
  cases.push_back({u"/proc/self/mem", "Read error: Input/output error"});
#endif
  for (const FailureCase& c : cases) {
    // Each path is tried on both sides, so neither the old nor the new file may skip the check.
    for (bool asOld : {true, false}) {
      const ProgramResult result =
          MirvoDiff(folder, asOld ? std::vector<std::u16string>{c.path, newPath}
                                  : std::vector<std::u16string>{oldPath, c.path});
      EXPECT_EQ(result.status, 2);
      EXPECT_EQ(result.output, "");
      EXPECT_EQ(result.error, "mirvo-diff: " + Utf16ToUtf8(c.path) + ": " + c.reason + "\n");
    }
  }
}

TEST_F(MirvoDiffProgram, AMinusReadsTheStandardInput) {
  // The same file that oldPath names, given as a path for the child's standard input.
  const std::filesystem::path input = folder.Folder() / "old.txt";
  const ProgramResult asOld = test::RunProgram(test::ExecutableFolder() / MIRVO_DIFF_PROGRAM,
                                               {u"-", newPath}, folder, input);
  EXPECT_EQ(asOld.status, 1);
  // Compared with a run on the named file, so the source of the bytes must not show in the
  // listing.
  EXPECT_EQ(asOld.output, MirvoDiff(folder, {oldPath, newPath}).output);
  const ProgramResult asNew = test::RunProgram(test::ExecutableFolder() / MIRVO_DIFF_PROGRAM,
                                               {oldPath, u"-"}, folder, input);
  // The old file is compared with its own bytes from the standard input, so no line changes.
  EXPECT_EQ(asNew.status, 0);
  EXPECT_EQ(asNew.output, "  keep\n  int total = 1;\n  gone\n");

  // One stream cannot give two files, since the first reading would use it up. The program treats
  // this as a usage mistake.
  const ProgramResult both = MirvoDiff(folder, {u"-", u"-"});
  EXPECT_EQ(both.status, 2);
  EXPECT_TRUE(both.error.starts_with(
      "mirvo-diff: the standard input (-) can be only one of the files\nusage:"))
      << both.error;
}

// The output after its first line: a patch's lines after the header that names the old file.
std::string AfterFirstLine(const std::string& output) {
  // For two lines a and b this gives b with its line feed. A text without a line feed has nothing
  // after its first line and gives an empty string.
  const std::size_t lineFeed = output.find('\n');
  return lineFeed == std::string::npos ? std::string() : output.substr(lineFeed + 1);
}

TEST_F(MirvoDiffProgram, APatchOfTheStandardInputIsOfTheBytesItGave) {
  const ProgramResult named = MirvoDiff(folder, {u"-u", oldPath, newPath});
  // Ends the test at once if this run fails, since the checks below take its output as the model.
  ASSERT_EQ(named.status, 1);
  const std::filesystem::path input = folder.Folder() / "old.txt";
  const ProgramResult asOld = test::RunProgram(test::ExecutableFolder() / MIRVO_DIFF_PROGRAM,
                                               {u"-u", u"-", newPath}, folder, input);
  EXPECT_EQ(asOld.status, 1);
  // The header shows the minus as the name, followed by a tab. Only this line may differ from the
  // patch of the named file.
  EXPECT_TRUE(asOld.output.starts_with("--- -\t")) << asOld.output;
  EXPECT_EQ(AfterFirstLine(asOld.output), AfterFirstLine(named.output));
  EXPECT_EQ(asOld.error, "");
}

#ifndef _WIN32
// A word in single quotes for the shell (no name here holds a quote). Built by appending:
// GCC 12 at -O2 warns falsely (-Wrestrict) on "'" + std::string.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

// Runs the program through the shell, which can give it names of any bytes; returns the exit
// status, the output in the file output and the error in error.
int RunThroughShell(const std::string& arguments, const std::filesystem::path& output,
                    const std::filesystem::path& error) {
  // The program and both output paths are quoted, but the arguments go in as they are, so that the
  // shell can expand them. The caller must quote what is to stay literal.
  const std::string command = Quoted((test::ExecutableFolder() / MIRVO_DIFF_PROGRAM).string()) +
                              " " + arguments + " >" + Quoted(output.string()) + " 2>" +
                              Quoted(error.string());
  const int status = std::system(command.c_str());
  // The value of std::system holds the exit code in coded form. A program ended by a signal gives
  // -1, which can never equal an exit status.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadBytes(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
  // string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(MirvoDiffProgram, APatchOfAPipeOrADeviceIsOfTheBytesItGave) {
  const ProgramResult named = MirvoDiff(folder, {u"-u", oldPath, newPath});
  const std::filesystem::path output = folder.Folder() / "output.txt";
  // A pipe gives its bytes only once and cannot be rewound, so the patch must come from the bytes
  // already read.
  const std::string command = "cat " + Quoted(Utf16ToUtf8(oldPath)) + " | " +
                              Quoted((test::ExecutableFolder() / MIRVO_DIFF_PROGRAM).string()) +
                              " -u - " + Quoted(Utf16ToUtf8(newPath)) + " >" +
                              Quoted(output.string());
  // The shell returns the status of the last command in a pipeline, here the program and not cat.
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(AfterFirstLine(ReadBytes(output)), AfterFirstLine(named.output));

  const ProgramResult device = MirvoDiff(folder, {u"-u", u"/dev/null", newPath});
  EXPECT_EQ(device.status, 1);
  EXPECT_TRUE(device.output.starts_with("--- /dev/null\t")) << device.output;
  EXPECT_TRUE(AfterFirstLine(AfterFirstLine(device.output)) ==
              "@@ -0,0 +1,3 @@\n+keep\n+int total = 2;\n+new \"line\"\n")
      << device.output;
}

TEST_F(MirvoDiffProgram, ANameThatIsNotUtf8OpensAndIsShownWithItsBadBytes) {
  // The shell makes the byte 0xFF, which no test argument in UTF-16 can carry.
  const std::string folderName = folder.Folder().string();
  {
    // The inner block closes the stream, so the text is on disk before the program opens the file.
    std::ofstream file(folder.Folder() / std::string("a\xff.txt"), std::ios::binary);
    file << "keep\nint total = 1;\n";
  }
  const std::filesystem::path output = folder.Folder() / "output.txt";
  const std::filesystem::path error = folder.Folder() / "error.txt";
  // printf turns the octal 377 into the byte 0xFF, and the double quotes keep the result one word.
  // The folder's name is part of printf's format inside single quotes, so it must hold no percent
  // sign, backslash or single quote.
  EXPECT_EQ(RunThroughShell("\"$(printf '" + folderName + "/a\\377.txt')\" '" +
                                Utf16ToUtf8(oldPath) + "'",
                            output, error),
            1);
  // The odd file lacks the third line of old.txt and stands on the old side, so gone is added.
  EXPECT_EQ(ReadBytes(output), "  keep\n  int total = 1;\n+ gone\n");
  EXPECT_EQ(ReadBytes(error), "");

  // A missing one is named with the byte as \xFF, and never cut short into the name of
  // another file.
  folder.Write("b", "keep\n");
  EXPECT_EQ(RunThroughShell(Quoted(Utf16ToUtf8(oldPath)) + " \"$(printf '" + folderName +
                                "/b\\377.txt')\"",
                            output, error),
            2);
  EXPECT_EQ(ReadBytes(output), "");
  EXPECT_EQ(ReadBytes(error), "mirvo-diff: " + folderName + "/b\\xFF.txt: File not found\n");
}
#endif

TEST_F(MirvoDiffProgram, AsGitsExternalDiffItExitsZeroAndReadsDevNullAsEmpty) {
  const std::u16string hex = u"422c2b7ab3b3c668038da977e4e93a5fc623169c";
  // git passes seven arguments to an external diff: the path, then file, object name and mode of
  // the old side, then the same three of the new side.
  const ProgramResult changed = MirvoDiff(folder, {u"src/total.c", oldPath, hex, u"100644", newPath,
                                                   std::u16string(40, u'0'), u"100644"});
  // Status 0 in spite of the changes, because git takes another status from an external diff as a
  // failure and stops.
  EXPECT_EQ(changed.status, 0);
  // The header is made from the first argument and not from the temporary files that hold the two
  // sides.
  EXPECT_EQ(changed.output, "mirvo-diff a/src/total.c b/src/total.c\n"
                            "@@ -1,3 +1,3 @@\n"
                            "  keep\n"
                            "~ int total = [-1-]{+2+};\n"
                            "- gone\n"
                            "+ new \"line\"\n");
  EXPECT_EQ(changed.error, "");
  // git names the missing side of an added or a deleted file /dev/null, also on Windows.
  const ProgramResult added =
      MirvoDiff(folder, {u"total.c", u"/dev/null", u".", u".", oldPath, hex, u"100644"});
  // The missing side has a dot for both its object name and its mode. It is read as empty, so the
  // hunk starts with -0,0.
  EXPECT_EQ(added.status, 0) << added.error;
  EXPECT_EQ(added.output, "mirvo-diff a/total.c b/total.c\n"
                          "@@ -0,0 +1,3 @@\n"
                          "+ keep\n"
                          "+ int total = 1;\n"
                          "+ gone\n");
}

TEST_F(MirvoDiffProgram, VersionAndBriefAreWrittenToTheOutput) {
  const ProgramResult version = MirvoDiff(folder, {u"--version"});
  EXPECT_EQ(version.status, 0);
  // MIRVO_VERSION is a string literal, joined to its neighbours when the test is compiled.
  EXPECT_EQ(version.output, "mirvo-diff " MIRVO_VERSION "\n");
  const ProgramResult brief = MirvoDiff(folder, {u"-q", oldPath, newPath});
  EXPECT_EQ(brief.status, 1);
  // Brief replaces the listing by one line but keeps the status of a full comparison.
  EXPECT_EQ(brief.output,
            "Files " + Utf16ToUtf8(oldPath) + " and " + Utf16ToUtf8(newPath) + " differ\n");
}

TEST_F(MirvoDiffProgram, UsageMistakesGetTheUsageAndStatusTwo) {
  // Each list holds one mistake: no file, one file, three files, an unknown option, or an option
  // with a value that is not accepted.
  const std::vector<std::vector<std::u16string>> mistakes = {
      {},
      {oldPath},
      {oldPath, newPath, oldPath},
      {u"--colour", oldPath, newPath},
      {u"--format=xml", oldPath, newPath},
      {u"--color=sometimes", oldPath, newPath},
      {u"--context=many", oldPath, newPath},
      {u"--encoding=ebcdic", oldPath, newPath},
      {u"-x", oldPath, newPath},
  };
  for (const auto& arguments : mistakes) {
    const ProgramResult result = MirvoDiff(folder, arguments);
    EXPECT_EQ(result.status, 2);
    // The usage goes to the error output here, so a command that reads the output gets nothing.
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(result.error.starts_with("mirvo-diff: ")) << result.error;
    // The leading line feed in the search makes sure that the usage starts on a line of its own,
    // after the message.
    EXPECT_NE(result.error.find("\nusage: mirvo-diff [OPTION]... OLD NEW\n"), std::string::npos)
        << result.error;
  }
}

TEST_F(MirvoDiffProgram, AfterTwoDashesEveryArgumentIsAFile) {
  const std::u16string dashed = folder.Write("-x.txt", "keep\n");
  const ProgramResult result = MirvoDiff(folder, {u"--", folder.PathOf("-x.txt"), dashed});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "  keep\n");
}

} // namespace
} // namespace mirvo
