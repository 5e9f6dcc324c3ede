#pragma once
// Reading and writing the settings file.

#include "settings/FileSystem.h"
#include "settings/Settings.h"
#include "settings/SettingsProblem.h"
#include "settings/WriteResult.h"

#include <optional>
#include <string>

namespace mirvo {

// The file's name; it lives in the executable's directory.
inline constexpr char16_t SettingsFileName[] = u"mirvoconfig.txt";

// How reading the settings file went.
struct SettingsFileRead {
  enum class Outcome {
    Read,          // every line taken as it stands
    Missing,       // there is no file: the values stay
    Folder,        // a folder has the file's name: the values stay
    Unreadable,    // it is there but could not be read whole: the values stay
    NotUnderstood, // problem says which line was not taken as it stands
  };
  Outcome outcome = Outcome::Missing;
  // Unreadable: why, in the system's words ("Read error: " and them, when reading failed
  // after the file was opened); Folder: "Not a file but a folder.".
  std::u16string reason;
  std::optional<SettingsProblem> problem; // NotUnderstood

  // The file holds something the values in effect did not come from: it is not to be
  // replaced without the user's word.
  bool KeepsFile() const {
    return outcome == Outcome::Unreadable || outcome == Outcome::NotUnderstood;
  }
  // The file was read and understood whole.
  explicit operator bool() const { return outcome == Outcome::Read; }
};

// Takes the file's values into settings (TakeSettings), reading it in pieces and no further
// than its seventh line, or than a line longer than any setting (MaximumSettingsLineLength),
// which refuses the whole file. Settings stay as they were unless the file could be read;
// with a problem other than a long line the values of the other lines are taken.
SettingsFileRead ReadSettingsFile(const std::u16string& path, Settings& settings,
                                  FileSystem& files = SystemFileSystem());

// Replaces the file with the text of settings in one step (ReplaceFileContents), through a
// symbolic link into the file it leads to. Not written, with the file as it was, when the
// face name cannot be stored in the file's encoding, when the file is read-only, or when
// any step of the write fails; the result says which.
WriteResult WriteSettingsFile(const std::u16string& path, const Settings& settings,
                              FileSystem& files = SystemFileSystem());

} // namespace mirvo
