#pragma once
// Fixture files for tests, written to a fresh folder under the system's temporary folder.

#include <filesystem>
#include <string>
#include <string_view>

namespace mirvo::test {

// A folder that lives as long as the object; files written into it are removed with it.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Writes bytes, exactly as given, to a file of that name and returns its path.
  std::u16string Write(std::string_view name, std::string_view bytes) const;
  // The path a file of that name would have, without creating it.
  std::u16string PathOf(std::string_view name) const;
  const std::filesystem::path& Folder() const { return folder; }

private:
  std::filesystem::path folder;
};

std::u16string ToU16(const std::filesystem::path& path);

} // namespace mirvo::test
