#include "settings/SettingsFile.h"

#include "text/FileBytes.h"
#include "settings/ReplaceFileContents.h"
#include "settings/SettingsFormat.h"

#include <optional>
#include <utility>

namespace mirvo {

bool ReadSettingsFile(const std::u16string& path, Settings& settings) {
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes)
    return false;
  ParseSettings(std::move(*bytes), settings);
  return true;
}

bool WriteSettingsFile(const std::u16string& path, const Settings& settings) {
  std::optional<std::string> text = FormatSettings(settings);
  return text && ReplaceFileContents(path, *text);
}

} // namespace mirvo
