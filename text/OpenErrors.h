#pragma once
// Why a file could not be opened, from the system's error code: a table from each code met
// when opening a file for reading to the few words that say so.

#include "text/FileBytes.h"

#include <optional>
#include <string_view>

namespace mirvo {

struct OpenErrorReason {
  LoadFailure failure;
  // What DescribeLoadFailure shows for it: its fixed words for NotFound, Folder and
  // PermissionDenied, and these words alone for OpenFailed.
  std::string_view words;
};

// errno of a failed open (POSIX, and the C run-time's on Windows): ENOENT is "File not found",
// EISDIR a folder, EACCES and EPERM "Permission denied", ELOOP, ENAMETOOLONG, ENOTDIR and
// the others their own words. Null for a code the table does not hold.
std::optional<OpenErrorReason> ReasonOfErrno(int error);

// A Windows error code (GetLastError, which the C run-time keeps as _doserrno): the same
// words for the same reasons, and the reasons of Windows' own (another program holds the
// file without sharing it, an invalid name, a network path not found). Null for a code the
// table does not hold.
std::optional<OpenErrorReason> ReasonOfWindowsError(unsigned long code);

} // namespace mirvo
