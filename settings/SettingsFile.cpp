/*
 * Moves settings between a file and a Settings value. Reading feeds pieces of the file to a
 * SettingsLines until it wants no more, then has TakeSettings interpret the lines on a copy, which
 * replaces the caller's values unless a line was too long. Writing makes the text first and then
 * checks the target, so a name that cannot be stored or a read-only file is refused before
 * ReplaceFileContents is called.
 */
#include "settings/SettingsFile.h"

#include "settings/ReplaceFileContents.h"
#include "settings/SettingsFormat.h"
#include "settings/SettingsLines.h"

#include <array>
#include <string_view>

namespace mirvo {
namespace {

// The bytes read at a time: a settings file's seven lines take at most 7 × 33.
constexpr std::size_t PieceSize = 256;

SettingsFileRead Failed(SettingsFileRead::Outcome outcome, std::u16string reason) {
  SettingsFileRead read;
  read.outcome = outcome;
  read.reason = std::move(reason);
  return read;
}

std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

} // namespace

SettingsFileRead ReadSettingsFile(const std::u16string& path, Settings& settings,
                                  FileSystem& files) {
  using Outcome = SettingsFileRead::Outcome;
  FileSystem::Opened opened = files.OpenForReading(path);
  if (opened.error) {
    switch (opened.error->kind) {
    case FileError::Kind::NotFound: return Failed(Outcome::Missing, {});
    case FileError::Kind::Folder: return Failed(Outcome::Folder, u"Not a file but a folder.");
    case FileError::Kind::Other: break;
    }
    return Failed(Outcome::Unreadable, opened.error->reason);
  }

  SettingsLines lines;
  std::array<char, PieceSize> piece{};
  // A read of size 0 is the end of the file; End then makes lines complete, which ends the loop. A
  // CR LF pair split between two pieces is still one line end, because SettingsLines remembers the
  // CR from one Add to the next.
  while (!lines.Complete()) {
    const InputFile::Piece read = opened.file->Read(piece.data(), piece.size());
    if (read.error)
      return Failed(Outcome::Unreadable, u"Read error: " + read.error->reason);
    if (read.size == 0)
      lines.End();
    else
      lines.Add(std::string_view(piece.data(), read.size));
  }

  Settings taken = settings;
  SettingsFileRead result;
  result.problem = TakeSettings(lines, taken);
  result.outcome = result.problem ? Outcome::NotUnderstood : Outcome::Read;
  if (!result.problem || result.problem->kind != SettingsProblem::Kind::LongLine)
    settings = std::move(taken);
  return result;
}

WriteResult WriteSettingsFile(const std::u16string& path, const Settings& settings,
                              FileSystem& files) {
  std::optional<std::string> text = FormatSettings(settings);
  // FormatSettings gives null both for a name that is too long and for a character it cannot
  // store. The length tells the two apart: a name of 32 characters gets this message, a shorter
  // one the next.
  if (!text && settings.fontFace.size() > MaximumFaceNameLength)
    return WriteResult::Failed(u"The font name \"" + settings.fontFace + u"\" is longer than the " +
                               Ascii(std::to_string(MaximumFaceNameLength)) +
                               u" characters a font name has.");
  if (!text)
    return WriteResult::Failed(u"The font name \"" + settings.fontFace +
                               u"\" has characters the settings file cannot hold: it "
                               u"holds one line of ISO 8859-1 (Western European) characters.");
  const FileSystem::Resolved target = files.FollowLinks(path);
  if (target.error)
    return WriteResult::Failed(target.error->reason);
  // Asked of the file a link leads to, since that is the one to be replaced.
  if (files.IsReadOnlyFile(target.path))
    return WriteResult::Failed(u"The file is read-only, and Mirvo does not replace a read-only "
                               u"file. Make it writable to save the settings in it.");
  return ReplaceFileContents(target.path, *text, files);
}

} // namespace mirvo
