#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace vexar::platform {

// Files that the disk only lends: an opening for reading reaches the disk,
// while a file opened for writing, or created, lives in memory, so that a run
// over this file system changes nothing on the disk yet meets what it would
// meet there. An opening for writing is made on the disk too and closed at
// once, unwritten, so that a refusal (a read-only file, a directory) is the
// disk's own; the file's bytes are then read into memory. A creation cannot
// be tried without making the file: it fails only where the disk can tell
// without one that the folder takes no new file. Copies of an atomic run are
// refused.
class OverlayFileSystem : public FileSystem {
 public:
  enum class Images { asOnDisk, noneOnDisk };
  enum class Writes { kept, dropped };

  // With noneOnDisk every name opened for writing counts as missing, as in a
  // folder that holds no images. Writes that are dropped cost no memory; the
  // files then read as empty.
  explicit OverlayFileSystem(FileSystem& disk, Images images = Images::asOnDisk,
                             Writes writes = Writes::kept);

  OpenResult openExisting(std::string_view name, FileAccess access) override;
  OpenResult createNew(std::string_view name) override;
  int creationFailure() override;
  EntryKind entryKind(std::string_view name) override;
  bool sameFile(std::string_view first, std::string_view second) override;
  OpenResult createCopy(std::string_view copyName, std::optional<std::string_view> original,
                        CopyStart start, FileAccess access) override;
  IoResult replaceWithCopies(const std::vector<CopyReplacement>& replacements) override;
  int removeCopy(std::string_view copyName) override;

  // The bytes of a file that was opened for writing or created, as the
  // writes left them (empty when dropped); nothing for any other name.
  std::optional<std::string> contents(std::string_view name) const;

 private:
  OpenResult openInMemory(const std::string& name);

  FileSystem& disk_;
  Images images_;
  Writes writes_;
  std::map<std::string, std::string> files_;
};

}  // namespace vexar::platform
