#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vexar::platform {

// The outcome of a file operation: error is 0 on success, otherwise the
// run-time error number of the failure the file system reported.
struct IoResult {
  std::size_t count = 0;
  int error = 0;
  // The write failed at the process's file size limit, not on a full disk
  // (the error is the disk-full one all the same).
  bool sizeLimit = false;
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
  // Returns once everything written is on the disk itself, not only in the
  // system's caches.
  virtual int flushToDisk() = 0;
  // Starts putting on the disk what was written, without waiting for it, so
  // that the flushes of several files overlap; flushToDisk still waits. A
  // system that cannot start one alone does nothing here.
  virtual void startFlush() {}
  virtual int close() = 0;
};

enum class FileAccess { readWrite, writeOnly, readOnly };

struct OpenResult {
  std::unique_ptr<OpenFile> file;
  int error = 0;
  // A creation failed because an entry of that name was already there.
  bool nameTaken = false;
};

// What a copy takes of the existing file it is made from besides its
// permissions, owner and group: its bytes, or none (a file written whole).
enum class CopyStart { originalBytes, empty };

// A copy that is to take the place of an image.
struct CopyReplacement {
  std::string_view copy;
  std::string_view image;
};

// What an entry of the working directory is. Only a sole file is replaced
// by a file renamed over it: that would put a new file in place of a link
// and leave a file's other names with the old bytes.
enum class EntryKind {
  none,            // no entry of that name
  soleFile,        // an ordinary file that has no other name (no further hard link)
  folder,
  symbolicLink,    // dangling or not
  fileWithOtherNames,
  special,         // a pipe, a device or a socket
  unknown,         // a name that cannot be looked up
};

// Whether a file renamed to the name would replace nothing but one ordinary
// file, or no entry at all.
constexpr bool replaceableKind(EntryKind kind) {
  return kind == EntryKind::none || kind == EntryKind::soleFile;
}

// The files of the working directory. The run's own names carry no
// directory, and a file whose name differs from one of them only in letter
// case is that file; a name that the user gives is taken as it is written
// (and may carry folders).
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens an existing ordinary file; a missing one is the error "file not
  // found", and a directory is refused.
  virtual OpenResult openExisting(std::string_view name, FileAccess access) = 0;
  // Creates a new, empty file of exactly that name, open for reading and writing.
  virtual OpenResult createNew(std::string_view name) = 0;
  // 0 when a new file could be created in the working directory; else the
  // error that a creation would meet, as far as that can be known without
  // creating a file (a folder that takes no new file).
  virtual int creationFailure() = 0;

  // What the name denotes itself, a symbolic link not followed: whether a
  // file renamed to it would replace nothing but one ordinary file.
  virtual EntryKind entryKind(std::string_view name) = 0;
  // Whether both names reach one and the same existing file, links followed
  // (on a POSIX system the same device and inode, on Windows the same volume
  // and file index): also through a link, a hard link or another spelling.
  virtual bool sameFile(std::string_view first, std::string_view second) = 0;
  // Creates a new file of exactly the name copyName (an existing entry of
  // that name is never touched: nameTaken) that holds the bytes (unless
  // start is empty) and the permissions of the existing file original and,
  // where files have an owning user and group, its owner and group; or
  // nothing without one. It is open with the access given. An owner or
  // group that the copy cannot be given fails the creation (the
  // access-denied error). Should the process be ended by a signal or a
  // console control event, the copy is removed, until it replaces its image
  // or is removed.
  virtual OpenResult createCopy(std::string_view copyName, std::optional<std::string_view> original,
                                CopyStart start, FileAccess access) = 0;
  // Renames each closed copy over its image in turn, stopping at the first
  // failure: over the file that the image's name denotes in any letter case,
  // which keeps its spelling, or else to exactly that name. The count is the
  // number of images replaced. No signal ends the process between two of the
  // renames.
  virtual IoResult replaceWithCopies(const std::vector<CopyReplacement>& replacements) = 0;
  // Removes a closed copy that createCopy made.
  virtual int removeCopy(std::string_view copyName) = 0;
};

}  // namespace vexar::platform
