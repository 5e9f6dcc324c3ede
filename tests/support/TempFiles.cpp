/*
 * Creates a separately named folder for fixture files, writes bytes into it unaltered and removes
 * it with all its contents in the destructor.
 */
#include "tests/support/TempFiles.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>

namespace mirvo::test {

std::u16string ToU16(const std::filesystem::path& path) {
  auto text = path.u16string();
  return std::u16string(text.begin(), text.end());
}

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // The counter sets apart folders that one process makes within the same clock tick.
  folder = std::filesystem::temp_directory_path() /
           ("mirvo-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(folder);
}

TempFolder::~TempFolder() {
  // With an error_code remove_all reports a failed removal instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

std::u16string TempFolder::PathOf(std::string_view name) const {
  // A path built from char8_t text takes the name as UTF-8.
  return ToU16(folder / std::filesystem::path(std::u8string(name.begin(), name.end())));
}

std::u16string TempFolder::Write(std::string_view name, std::string_view bytes) const {
  auto path = folder / std::filesystem::path(std::u8string(name.begin(), name.end()));
  // Text mode on Windows would write "\n" as "\r\n".
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write test fixture");
  return ToU16(path);
}

} // namespace mirvo::test
