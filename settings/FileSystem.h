#pragma once
// The file operations the settings file is read and replaced through: the system's own
// (SystemFileSystem), or others that a test puts in their place, to make any one of them
// fail where it chooses. Paths are UTF-16; natively they are opened by their native form.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mirvo {

// Why an operation failed.
struct FileError {
  enum class Kind {
    NotFound, // no such file (nor, natively, a folder on the way to it)
    Folder,   // the path names a folder
    Other,
  };
  Kind kind = Kind::Other;
  std::u16string reason; // the system's words
};

// A file open for reading; closed with the object.
class InputFile {
public:
  virtual ~InputFile() = default;
  struct Piece {
    std::size_t size = 0; // bytes read into the buffer; 0 at the end of the file
    std::optional<FileError> error;
  };
  // Reads at most size bytes into buffer.
  virtual Piece Read(char* buffer, std::size_t size) = 0;
};

// A new file open for writing; closed with the object when Close was not called.
class OutputFile {
public:
  virtual ~OutputFile() = default;
  // Writes every byte, or says why not (some bytes may have been written).
  virtual std::optional<FileError> Write(std::string_view bytes) = 0;
  // Puts what was written on the disk, then closes the file.
  virtual std::optional<FileError> Close() = 0;
};

class FileSystem {
public:
  virtual ~FileSystem() = default;

  struct Opened {
    std::unique_ptr<InputFile> file; // null with an error
    std::optional<FileError> error;
  };
  // Opens a file for reading, with no sharing restriction of its own.
  virtual Opened OpenForReading(const std::u16string& path) = 0;

  struct Resolved {
    std::u16string path;
    std::optional<FileError> error;
  };
  // The file that path names once every symbolic link it ends in is followed: path itself
  // when it is no link or names nothing yet. An error when the links cannot be followed (a
  // loop).
  virtual Resolved FollowLinks(const std::u16string& path) = 0;

  // The path names a file that may not be written (a read-only file).
  virtual bool IsReadOnlyFile(const std::u16string& path) = 0;

  struct Created {
    std::unique_ptr<OutputFile> file; // null with an error
    std::u16string path;
    std::optional<FileError> error;
  };
  // Creates a new file in the folder of target, under a name no other file has, with the
  // permissions target has when it exists.
  virtual Created CreateTemporaryBeside(const std::u16string& target) = 0;

  // Puts the file at from in target's place in one step, replacing target.
  virtual std::optional<FileError> Replace(const std::u16string& from,
                                           const std::u16string& target) = 0;

  // Removes a file, as far as it can.
  virtual void Remove(const std::u16string& path) = 0;
};

// The operating system's file operations.
FileSystem& SystemFileSystem();

} // namespace mirvo
