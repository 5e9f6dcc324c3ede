#pragma once
// The system's file operations with a failure put where a test chooses: a read or a write
// that fails after so many bytes, a temporary file, a close or a rename that fails. Each
// failure gives its own reason, so that a test can tell which one a message names. It also
// counts the bytes read.

#include "settings/FileSystem.h"

#include <cstddef>
#include <optional>
#include <string>

namespace mirvo::test {

inline constexpr char16_t InjectedOpenReason[] = u"Injected: the file cannot be opened.";
inline constexpr char16_t InjectedReadReason[] = u"Injected: the device stopped answering.";
inline constexpr char16_t InjectedWriteReason[] = u"Injected: the disk is full.";
inline constexpr char16_t InjectedCreateReason[] = u"Injected: no file can be created here.";
inline constexpr char16_t InjectedCloseReason[] = u"Injected: the data did not reach the disk.";
inline constexpr char16_t InjectedReplaceReason[] = u"Injected: the rename was refused.";

struct Faults {
  bool openFails = false;
  std::optional<std::size_t> readFailsAfter;  // bytes read before a read fails
  bool createFails = false;                   // the temporary file
  std::optional<std::size_t> writeFailsAfter; // bytes written before a write fails
  bool closeFails = false;
  bool replaceFails = false;
};

// One fault each.
inline Faults OpenFails() {
  Faults faults;
  faults.openFails = true;
  return faults;
}
inline Faults ReadFailsAfter(std::size_t bytes) {
  Faults faults;
  faults.readFailsAfter = bytes;
  return faults;
}
inline Faults CreateFails() {
  Faults faults;
  faults.createFails = true;
  return faults;
}
inline Faults WriteFailsAfter(std::size_t bytes) {
  Faults faults;
  faults.writeFailsAfter = bytes;
  return faults;
}
inline Faults CloseFails() {
  Faults faults;
  faults.closeFails = true;
  return faults;
}
inline Faults ReplaceFails() {
  Faults faults;
  faults.replaceFails = true;
  return faults;
}

class FaultyFileSystem final : public FileSystem {
public:
  explicit FaultyFileSystem(Faults injected = {}) : faults(injected) {}

  Opened OpenForReading(const std::u16string& path) override;
  Resolved FollowLinks(const std::u16string& path) override;
  bool IsReadOnlyFile(const std::u16string& path) override;
  Created CreateTemporaryBeside(const std::u16string& target) override;
  std::optional<FileError> Replace(const std::u16string& from,
                                   const std::u16string& target) override;
  void Remove(const std::u16string& path) override;

  Faults faults;
  std::size_t bytesRead = 0;    // by every file opened for reading
  std::size_t bytesWritten = 0; // into the temporary files, before any failure
};

} // namespace mirvo::test
