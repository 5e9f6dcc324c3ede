// Reading that fails part of the way, through the file-reading layer's seam (SetFileReader):
// the load fails with the read's own error, and nothing of the file is taken.

#include "text/LoadLines.h"

#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

namespace mirvo {
namespace {

// One read of a script: at most limit bytes of those asked, then error (0: none).
struct ScriptedRead {
  std::size_t limit;
  int error;
};

std::vector<ScriptedRead> script;
std::size_t nextRead = 0;

// Reads the file as the script says; past its end, as std::fread does.
BytesRead ReadByScript(std::FILE* file, char* buffer, std::size_t size) {
  const ScriptedRead step = nextRead < script.size() ? script[nextRead++] : ScriptedRead{size, 0};
  BytesRead read;
  read.count = std::fread(buffer, 1, std::min(size, step.limit), file);
  read.error = step.error;
  return read;
}

TEST(FileReadFault, AReadThatFailsAnywhereFailsTheLoadWithItsError) {
  std::string bytes;
  for (int i = 0; i < 10000; ++i)
    bytes += "line " + std::to_string(i) + "\n";
  struct Case {
    const char* name;
    std::vector<ScriptedRead> reads;
    int error; // 0: the file loads whole
  };
  const Case cases[] = {
      {"the first read fails at once", {{0, EIO}}, EIO},
      {"the first read fails after a few bytes", {{5, EIO}}, EIO},
      {"the file seems shorter, then the read of the rest fails", {{100, 0}, {0, EIO}}, EIO},
      {"the file seems shorter, the rest fails after a block",
       {{100, 0}, {1 << 16, 0}, {7, ENXIO}},
       ENXIO},
      {"the file is read whole, then the read of its end fails",
       {{bytes.size(), 0}, {0, EINTR}},
       EINTR},
      {"the file seems shorter, the rest comes", {{100, 0}}, 0},
      {"every read as the file is", {}, 0},
  };
  test::TempFolder folder;
  const std::u16string path = folder.Write("file.txt", bytes);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script = c.reads;
    nextRead = 0;
    LineIdMap map;
    LineTable kept = LoadLines(folder.Write("kept.txt", "line 1\n"), map);
    const FileReader before = SetFileReader(ReadByScript);
    try {
      const LineTable lines = LoadLines(path, map);
      SetFileReader(before);
      EXPECT_EQ(c.error, 0) << "loaded " << lines.size() << " lines";
      EXPECT_EQ(lines.size(), 10000u);
    } catch (const LoadError& failure) {
      SetFileReader(before);
      EXPECT_EQ(failure.failure, LoadFailure::ReadError);
      EXPECT_EQ(std::string(failure.what()),
                "Read error: " + std::generic_category().message(c.error));
      EXPECT_EQ(failure.path, path);
      EXPECT_EQ(map.Size(), 1u); // nothing of the file is taken
    }
  }
}

} // namespace
} // namespace mirvo
