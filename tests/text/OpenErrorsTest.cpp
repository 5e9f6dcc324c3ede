// The tables from a failed open's error code to its reason.

#include "text/LoadLines.h"
#include "text/OpenErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace mirvo {
namespace {

// Shared by both tables, so ELOOP and the Windows code 1921 are held to the same words.
constexpr std::string_view Loop = "Symbolic links in a loop, or too many in a row";

struct ReasonCase {
  // Wide enough for both kinds of code; each test casts it to the type its function takes.
  long code;
  LoadFailure failure;
  std::string_view words;
};

// Several codes may share a reason, as EACCES and EPERM do. ENOTDIR speaks of a file not found but
// is an OpenFailed, whose description is the given words unchanged, while NotFound has fixed words
// of its own.
TEST(ReasonOfErrno, GivesEachOpenErrorItsOwnWords) {
  const ReasonCase cases[] = {
      {ENOENT, LoadFailure::NotFound, "File not found"},
      {EISDIR, LoadFailure::Folder, "Not a file but a folder"},
      {EACCES, LoadFailure::PermissionDenied, "Permission denied"},
      {EPERM, LoadFailure::PermissionDenied, "Permission denied"},
      {ELOOP, LoadFailure::OpenFailed, Loop},
      {ENAMETOOLONG, LoadFailure::OpenFailed, "File name too long"},
      {ENOTDIR, LoadFailure::OpenFailed, "File not found: a part of the path is a file"},
      {EMFILE, LoadFailure::OpenFailed, "Too many files open"},
      {ENFILE, LoadFailure::OpenFailed, "Too many files open"},
      {ENXIO, LoadFailure::OpenFailed, "No such device or address (a socket cannot be read)"},
      {EINVAL, LoadFailure::OpenFailed, "Invalid file name"},
  };
  for (const ReasonCase& c : cases) {
    const std::optional<OpenErrorReason> reason = ReasonOfErrno(static_cast<int>(c.code));
    // Ends the test before an empty reason is read below.
    ASSERT_TRUE(reason) << c.words;
    EXPECT_EQ(reason->failure, c.failure) << c.words;
    EXPECT_EQ(reason->words, c.words);
    // What the window and the console show is these words.
    EXPECT_EQ(DescribeLoadFailure(reason->failure, std::string(reason->words)), c.words);
  }
  // Zero and negative values are no error codes, and they give no reason at all instead of a
  // general one.
  EXPECT_FALSE(ReasonOfErrno(0));
  EXPECT_FALSE(ReasonOfErrno(-1));
}

// The codes stand as plain numbers, so this table needs no Windows header and is tested on other
// platforms too.
TEST(ReasonOfWindowsError, GivesTheSameWordsForTheSameReasons) {
  const ReasonCase cases[] = {
      {2, LoadFailure::NotFound, "File not found"},            // ERROR_FILE_NOT_FOUND
      {3, LoadFailure::NotFound, "File not found"},            // ERROR_PATH_NOT_FOUND
      {5, LoadFailure::PermissionDenied, "Permission denied"}, // ERROR_ACCESS_DENIED
      {32, LoadFailure::OpenFailed,
       "File in use: another program holds it open and shares it with none"},
      {123, LoadFailure::OpenFailed, "Invalid file name"},  // ERROR_INVALID_NAME
      {206, LoadFailure::OpenFailed, "File name too long"}, // ERROR_FILENAME_EXCED_RANGE
      {1921, LoadFailure::OpenFailed, Loop},                // ERROR_CANT_RESOLVE_FILENAME
  };
  for (const ReasonCase& c : cases) {
    const std::optional<OpenErrorReason> reason =
        ReasonOfWindowsError(static_cast<unsigned long>(c.code));
    ASSERT_TRUE(reason) << c.words;
    EXPECT_EQ(reason->failure, c.failure) << c.words;
    EXPECT_EQ(reason->words, c.words);
  }
  // Zero is the Windows code for success, so it has no reason either.
  EXPECT_FALSE(ReasonOfWindowsError(0));
}

} // namespace
} // namespace mirvo
