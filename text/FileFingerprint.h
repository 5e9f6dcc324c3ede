#pragma once
// What tells a file read whole from the same path holding other bytes later: its size, its
// modification time and identity as the system gives them, and a hash of the bytes read.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mirvo {

struct FileFingerprint {
  std::uint64_t size = 0;
  std::uint64_t hash = 0; // HashOfContent of the bytes
  std::filesystem::file_time_type modified;
  // The device and the file on it, where the system numbers them (POSIX); 0 on Windows.
  std::uint64_t device = 0;
  std::uint64_t file = 0;
};

// The fingerprint of the file at path, whose bytes were just read whole. Nothing when the path
// is not a regular file whose size is that of the bytes: the standard input, a pipe, a device,
// a file of the system whose size says nothing of its bytes, or one that changed while it was
// read. Such a file cannot be read twice with the same bytes.
std::optional<FileFingerprint> FingerprintOf(const std::u16string& path, std::string_view bytes);

// Whether file, opened from path, is still the file of the fingerprint as far as the system
// tells without reading it: a regular file of that size, time and identity. The bytes
// themselves are only known once read.
bool LooksUnchanged(std::FILE* file, const std::u16string& path,
                    const FileFingerprint& fingerprint);

} // namespace mirvo
