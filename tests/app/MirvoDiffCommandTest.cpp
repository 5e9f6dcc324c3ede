// The console program's command in-process: its default format and its help.

#include "app/MirvoDiffCommand.h"

#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

namespace mirvo {
namespace {

TEST(RunMirvoDiff, TheDefaultFormatIsAnsiOnATerminalAndTextElsewhere) {
  test::TempFolder folder;
  const std::u16string oldPath = folder.Write("old.txt", "same\n");
  const std::u16string newPath = folder.Write("new.txt", "same\nadded\n");
  const MirvoDiffResult terminal = RunMirvoDiff({oldPath, newPath}, true);
  EXPECT_EQ(terminal.output, "\x1b[90msame\x1b[0m\n\x1b[1;34madded\x1b[0m\n");
  EXPECT_EQ(terminal.status, 1);
  EXPECT_EQ(RunMirvoDiff({oldPath, newPath}, false).output, "  same\n+ added\n");
}

TEST(RunMirvoDiff, HelpGoesToTheOutputWithStatusZero) {
  const MirvoDiffResult help = RunMirvoDiff({u"--help"}, false);
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.output.starts_with("usage: mirvo-diff [--format=FORMAT] OLD NEW\n"));
  EXPECT_EQ(help.error, "");
}

} // namespace
} // namespace mirvo
