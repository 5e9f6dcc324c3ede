/*
 * Translates a system error code into a LoadFailure and the words to show for it, by looking it up
 * in one of two constant tables. The two public functions differ only in the table they pass to
 * Find. A code without a row gives nullopt, which leaves the wording to the caller. The words are
 * views of string literals, so a returned reason can be copied and kept for as long as the program
 * runs.
 */
#include "text/OpenErrors.h"

#include <cerrno>

namespace mirvo {
namespace {

// Each of these six texts is used in both tables, so rewording one here changes it for errno and
// Windows codes alike. Words written out in the rows, such as "Permission denied", have to be
// changed in each place.
constexpr std::string_view SymbolicLinkLoop = "Symbolic links in a loop, or too many in a row";
constexpr std::string_view NameTooLong = "File name too long";
// Its rows use OpenFailed although the text begins with "File not found": NotFound is shown with
// fixed words, which would lose the part after the colon.
constexpr std::string_view NotAFolderOnTheWay = "File not found: a part of the path is a file";
constexpr std::string_view TooManyOpen = "Too many files open";
constexpr std::string_view OutOfMemory = "Out of memory";
constexpr std::string_view InvalidName = "Invalid file name";

// Code is the type in which the system delivers the error, int or unsigned long, so a lookup
// compares like with like and needs no signed to unsigned conversion.
template <typename Code>
struct Entry {
  Code code;
  OpenErrorReason reason;
};

// Keyed by the macros because the numbers differ between systems: ELOOP is 40 on Linux and 62 on
// macOS. Should two macros share a number somewhere, the earlier row wins.
constexpr Entry<int> ErrnoTable[] = {
    {ENOENT, {LoadFailure::NotFound, "File not found"}},
    {EISDIR, {LoadFailure::Folder, "Not a file but a folder"}},
    {EACCES, {LoadFailure::PermissionDenied, "Permission denied"}},
    {EPERM, {LoadFailure::PermissionDenied, "Permission denied"}},
    {ELOOP, {LoadFailure::OpenFailed, SymbolicLinkLoop}},
    {ENAMETOOLONG, {LoadFailure::OpenFailed, NameTooLong}},
    {ENOTDIR, {LoadFailure::OpenFailed, NotAFolderOnTheWay}},
    {EMFILE, {LoadFailure::OpenFailed, TooManyOpen}},
    {ENFILE, {LoadFailure::OpenFailed, TooManyOpen}},
    {ENOMEM, {LoadFailure::OpenFailed, OutOfMemory}},
    {ENXIO, {LoadFailure::OpenFailed, "No such device or address (a socket cannot be read)"}},
    {ENODEV, {LoadFailure::OpenFailed, "No such device"}},
    {EOVERFLOW, {LoadFailure::OpenFailed, "File too large to open on this system"}},
    {EFBIG, {LoadFailure::OpenFailed, "File too large to open on this system"}},
    {EIO, {LoadFailure::OpenFailed, "Input/output error while opening the file"}},
    {EINTR, {LoadFailure::OpenFailed, "Opening the file was interrupted"}},
    {EBUSY, {LoadFailure::OpenFailed, "Device or resource busy"}},
    {EAGAIN, {LoadFailure::OpenFailed, "File not ready to be read (try again)"}},
    {ETXTBSY, {LoadFailure::OpenFailed, "File busy"}},
    {EINVAL, {LoadFailure::OpenFailed, InvalidName}},
    {EILSEQ, {LoadFailure::OpenFailed, InvalidName}},
};

// The codes of winerror.h, by number: this layer does not include windows.h.
constexpr Entry<unsigned long> WindowsTable[] = {
    {2, {LoadFailure::NotFound, "File not found"}},            // ERROR_FILE_NOT_FOUND
    {3, {LoadFailure::NotFound, "File not found"}},            // ERROR_PATH_NOT_FOUND
    {5, {LoadFailure::PermissionDenied, "Permission denied"}}, // ERROR_ACCESS_DENIED
    {4, {LoadFailure::OpenFailed, TooManyOpen}},               // ERROR_TOO_MANY_OPEN_FILES
    {8, {LoadFailure::OpenFailed, OutOfMemory}},               // ERROR_NOT_ENOUGH_MEMORY
    {14, {LoadFailure::OpenFailed, OutOfMemory}},              // ERROR_OUTOFMEMORY
    {15, {LoadFailure::OpenFailed, "No such drive"}},          // ERROR_INVALID_DRIVE
    {21, {LoadFailure::OpenFailed, "Device not ready"}},       // ERROR_NOT_READY
    {32,
     {LoadFailure::OpenFailed, "File in use: another program holds it open and shares it with "
                               "none"}},                               // ERROR_SHARING_VIOLATION
    {33, {LoadFailure::OpenFailed, "File locked by another program"}}, // ERROR_LOCK_VIOLATION
    {53, {LoadFailure::OpenFailed, "Network path not found"}},         // ERROR_BAD_NETPATH
    {67, {LoadFailure::OpenFailed, "Network name not found"}},         // ERROR_BAD_NET_NAME
    {123, {LoadFailure::OpenFailed, InvalidName}},                     // ERROR_INVALID_NAME
    {161, {LoadFailure::OpenFailed, InvalidName}},                     // ERROR_BAD_PATHNAME
    {206, {LoadFailure::OpenFailed, NameTooLong}},                     // ERROR_FILENAME_EXCED_RANGE
    {267, {LoadFailure::OpenFailed, NotAFolderOnTheWay}},              // ERROR_DIRECTORY
    {1920, {LoadFailure::OpenFailed, "File cannot be accessed"}},      // ERROR_CANT_ACCESS_FILE
    {1921, {LoadFailure::OpenFailed, SymbolicLinkLoop}}, // ERROR_CANT_RESOLVE_FILENAME
};

// Taking the array by reference keeps its length, so a row added to a table is searched without a
// count to update. Code is deduced from both arguments and must agree. The scan is linear: Windows
// code 206 passes the rows before it and returns OpenFailed with "File name too long", while 0
// matches no row and returns nullopt.
template <typename Code, std::size_t size>
std::optional<OpenErrorReason> Find(const Entry<Code> (&table)[size], Code code) {
  for (const Entry<Code>& entry : table) {
    if (entry.code == code)
      return entry.reason;
  }
  return std::nullopt;
}

} // namespace

std::optional<OpenErrorReason> ReasonOfErrno(int error) { return Find(ErrnoTable, error); }

// The two kinds of code overlap in number and must not be mixed: 5 is access denied here, but as
// an errno it is EIO, an input/output error.
std::optional<OpenErrorReason> ReasonOfWindowsError(unsigned long code) {
  return Find(WindowsTable, code);
}

} // namespace mirvo
