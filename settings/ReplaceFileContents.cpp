/*
 * Runs a replacement as a chain of FileSystem steps: resolve links, create the temporary file,
 * write, close, replace. A step runs only when those before it succeeded, so the first error is
 * the one reported.
 */
#include "settings/ReplaceFileContents.h"

namespace mirvo {

WriteResult ReplaceFileContents(const std::u16string& path, std::string_view bytes,
                                FileSystem& files) {
  const FileSystem::Resolved target = files.FollowLinks(path);
  if (target.error)
    return WriteResult::Failed(target.error->reason);
  FileSystem::Created temporary = files.CreateTemporaryBeside(target.path);
  if (temporary.error)
    return WriteResult::Failed(temporary.error->reason);
  std::optional<FileError> error = temporary.file->Write(bytes);
  if (!error)
    error = temporary.file->Close();
  // Comes before Replace and Remove, so that neither works on a file still held open here.
  temporary.file.reset(); // closed, also after a failed write
  if (!error)
    error = files.Replace(temporary.path, target.path);
  if (!error)
    return WriteResult::Written();
  files.Remove(temporary.path);
  return WriteResult::Failed(error->reason);
}

} // namespace mirvo
