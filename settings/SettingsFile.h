#pragma once
// Reading and writing the settings file.

#include "settings/Settings.h"
#include "settings/WriteResult.h"

#include <string>

namespace mirvo {

// The file's name; it lives in the executable's directory.
inline constexpr char16_t SettingsFileName[] = u"mirvoconfig.txt";

// Takes the file's values into settings (ParseSettings). False, with settings unchanged,
// when the file cannot be opened for reading.
bool ReadSettingsFile(const std::u16string& path, Settings& settings);

// Replaces the file with the text of settings in one step (ReplaceFileContents). Not
// written, with the file as it was, when the face name cannot be stored in the file's
// encoding or any step of the write fails; the result says which.
WriteResult WriteSettingsFile(const std::u16string& path, const Settings& settings);

} // namespace mirvo
