#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace vexar::platform {

// The outcome of a file operation: error is 0 on success, otherwise the
// run-time error number of the failure the file system reported.
struct IoResult {
  std::size_t count = 0;
  int error = 0;
};

// An open file of the working directory.
class OpenFile {
 public:
  virtual ~OpenFile() = default;
  // Reads up to capacity bytes from the read position on; a count of 0 with
  // no error is the end of the file.
  virtual IoResult read(unsigned char* buffer, std::size_t capacity) = 0;
  // One write of the bytes at the position; the count may fall short of size.
  virtual IoResult writeAt(std::uint64_t position, const unsigned char* bytes,
                           std::size_t size) = 0;
  // Makes position the end of the file.
  virtual int setEnd(std::uint64_t position) = 0;
  virtual int close() = 0;
};

enum class FileAccess { readWrite, writeOnly, readOnly };

struct OpenResult {
  std::unique_ptr<OpenFile> file;
  int error = 0;
};

// The files of the working directory. Names carry no directory; a file whose
// name differs from the one asked for only in letter case is that file.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens an existing ordinary file; a missing one is the error "file not
  // found", and a directory is refused.
  virtual OpenResult openExisting(std::string_view name, FileAccess access) = 0;
  // Creates a new, empty file of exactly that name, open for reading and writing.
  virtual OpenResult createNew(std::string_view name) = 0;
};

}  // namespace vexar::platform
