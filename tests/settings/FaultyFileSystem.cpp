/*
 * Passes file operations on to the system's file system and makes the chosen ones fail with their
 * own reasons. Opening and creating wrap the real file in an input or output that consults the
 * owner's faults on each read, write or close and adds to the owner's byte counts. Those counts
 * are shared by the files of one FaultyFileSystem, so a byte limit covers them together, and the
 * owner must outlive the files it hands out.
 */
#include "tests/settings/FaultyFileSystem.h"

#include <algorithm>

namespace mirvo::test {
namespace {

FileError Injected(const char16_t* reason) { return {FileError::Kind::Other, reason}; }

class FaultyInput final : public InputFile {
public:
  FaultyInput(std::unique_ptr<InputFile> real, FaultyFileSystem& owner)
      : file(std::move(real)), files(owner) {}
  Piece Read(char* buffer, std::size_t size) override {
    const std::optional<std::size_t> limit = files.faults.readFailsAfter;
    if (limit && files.bytesRead >= *limit)
      return {0, Injected(InjectedReadReason)};
    // Cutting the request makes the failure fall exactly at the limit: with a limit of 5, a read
    // of 256 bytes gets at most 5, and once 5 have been read the next call fails.
    if (limit)
      size = std::min(size, *limit - files.bytesRead);
    const Piece piece = file->Read(buffer, size);
    files.bytesRead += piece.size;
    return piece;
  }

private:
  std::unique_ptr<InputFile> file;
  FaultyFileSystem& files;
};

class FaultyOutput final : public OutputFile {
public:
  FaultyOutput(std::unique_ptr<OutputFile> real, FaultyFileSystem& owner)
      : file(std::move(real)), files(owner) {}
  std::optional<FileError> Write(std::string_view bytes) override {
    const std::optional<std::size_t> limit = files.faults.writeFailsAfter;
    // The inner min keeps the unsigned subtraction from wrapping. With a limit of 20 and nothing
    // written yet, a write of 30 bytes puts 20 into the real file and then reports failure; a
    // write of exactly 20 succeeds.
    const std::size_t room = limit ? *limit - std::min(*limit, files.bytesWritten) : bytes.size();
    const std::string_view written = bytes.substr(0, std::min(room, bytes.size()));
    if (std::optional<FileError> error = file->Write(written))
      return error;
    files.bytesWritten += written.size();
    if (written.size() < bytes.size())
      return Injected(InjectedWriteReason);
    return std::nullopt;
  }
  std::optional<FileError> Close() override {
    // The real file is closed before the injected failure is reported, and a real error takes
    // precedence.
    std::optional<FileError> error = file->Close();
    if (!error && files.faults.closeFails)
      return Injected(InjectedCloseReason);
    return error;
  }

private:
  std::unique_ptr<OutputFile> file;
  FaultyFileSystem& files;
};

} // namespace

FileSystem::Opened FaultyFileSystem::OpenForReading(const std::u16string& path) {
  if (faults.openFails)
    return {nullptr, Injected(InjectedOpenReason)};
  Opened opened = SystemFileSystem().OpenForReading(path);
  if (opened.file)
    opened.file = std::make_unique<FaultyInput>(std::move(opened.file), *this);
  return opened;
}

FileSystem::Resolved FaultyFileSystem::FollowLinks(const std::u16string& path) {
  return SystemFileSystem().FollowLinks(path);
}

bool FaultyFileSystem::IsReadOnlyFile(const std::u16string& path) {
  return SystemFileSystem().IsReadOnlyFile(path);
}

FileSystem::Created FaultyFileSystem::CreateTemporaryBeside(const std::u16string& target) {
  if (faults.createFails)
    return {nullptr, {}, Injected(InjectedCreateReason)};
  Created created = SystemFileSystem().CreateTemporaryBeside(target);
  if (created.file)
    created.file = std::make_unique<FaultyOutput>(std::move(created.file), *this);
  return created;
}

std::optional<FileError> FaultyFileSystem::Replace(const std::u16string& from,
                                                   const std::u16string& target) {
  // Returns before either file is touched, so the temporary file is still there for the caller to
  // remove.
  if (faults.replaceFails)
    return Injected(InjectedReplaceReason);
  return SystemFileSystem().Replace(from, target);
}

void FaultyFileSystem::Remove(const std::u16string& path) { SystemFileSystem().Remove(path); }

} // namespace mirvo::test
