#include "platform/overlay_file_system.h"

#include <algorithm>
#include <memory>

#include "errors/run_error.h"

namespace vexar::platform {
namespace {

// A file whose bytes live in a string of the overlay, or go nowhere.
class MemoryFile : public OpenFile {
 public:
  MemoryFile(std::string& bytes, bool dropWrites) : bytes_(bytes), dropWrites_(dropWrites) {}

  IoResult read(unsigned char* buffer, std::size_t capacity) override {
    // setEnd may have cut the string below the read position; clamping makes such a read report
    // the end of the file.
    const std::size_t start = std::min(readPosition_, bytes_.size());
    const std::size_t count = std::min(capacity, bytes_.size() - start);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(start), count, buffer);
    readPosition_ = start + count;
    return {count, 0};
  }
  IoResult writeAt(std::uint64_t position, const unsigned char* bytes, std::size_t size) override {
    // Claims the full size, so that the caller sees a complete write and not a short one.
    if (dropWrites_) return {size, 0};
    const auto start = static_cast<std::size_t>(position);
    // A write past the end fills the gap with zero bytes: 2 bytes at position 6 of a 4-byte file
    // make it 8 long.
    if (bytes_.size() < start + size) bytes_.resize(start + size);
    std::copy_n(bytes, size, bytes_.begin() + static_cast<std::ptrdiff_t>(start));
    return {size, 0};
  }
  int setEnd(std::uint64_t position) override {
    if (dropWrites_) return 0;
    bytes_.resize(static_cast<std::size_t>(position));
    return 0;
  }
  int flushToDisk() override { return 0; }
  int close() override { return 0; }

 private:
  std::string& bytes_;
  bool dropWrites_;
  std::size_t readPosition_ = 0;
};

// The whole content of a file open for reading; the error of a failed read.
int readAll(OpenFile& file, std::string& bytes) {
  unsigned char buffer[65536];
  for (;;) {
    const IoResult got = file.read(buffer, sizeof buffer);
    if (got.error != 0) return got.error;
    if (got.count == 0) return 0;
    bytes.append(reinterpret_cast<const char*>(buffer), got.count);
  }
}

}  // namespace

OverlayFileSystem::OverlayFileSystem(FileSystem& disk, Images images, Writes writes)
    : disk_(disk), images_(images), writes_(writes) {}

OpenResult OverlayFileSystem::openInMemory(const std::string& name) {
  // Indexing the map creates an empty entry for a new name, which is how createNew makes its file.
  return {std::make_unique<MemoryFile>(files_[name], writes_ == Writes::dropped), 0};
}

OpenResult OverlayFileSystem::openExisting(std::string_view name, FileAccess access) {
  const std::string key(name);
  if (files_.count(key) != 0) return openInMemory(key);
  if (images_ == Images::noneOnDisk && access != FileAccess::readOnly) {
    return {nullptr, error::kFileNotFound};
  }
  // Opened with the requested access first, so that a refusal by the disk reaches the caller
  // unchanged.
  OpenResult opened = disk_.openExisting(name, access);
  if (opened.error != 0 || access == FileAccess::readOnly) return opened;
  opened.file->close();
  if (writes_ == Writes::dropped) return openInMemory(key);
  // Opened a second time because the requested access may be write-only.
  OpenResult reading = disk_.openExisting(name, FileAccess::readOnly);
  std::string bytes;
  const int failure = reading.error != 0 ? reading.error : readAll(*reading.file, bytes);
  if (reading.file) reading.file->close();
  if (failure != 0) return {nullptr, failure};
  // Stored only after a complete read: a partial entry would be served by later opens as the whole
  // file.
  files_[key] = std::move(bytes);
  return openInMemory(key);
}

OpenResult OverlayFileSystem::createNew(std::string_view name) {
  const std::string key(name);
  if (files_.count(key) != 0) return {nullptr, error::kAccessDenied, true};
  if (const int failure = creationFailure()) return {nullptr, failure};
  return openInMemory(key);
}

// A folder that holds no images for the run is not the disk's folder.
int OverlayFileSystem::creationFailure() {
  return images_ == Images::noneOnDisk ? 0 : disk_.creationFailure();
}

EntryKind OverlayFileSystem::entryKind(std::string_view name) {
  // An entry in memory has no links or other names, so it counts as an ordinary file whatever the
  // disk holds.
  return files_.count(std::string(name)) != 0 ? EntryKind::soleFile : disk_.entryKind(name);
}

bool OverlayFileSystem::sameFile(std::string_view first, std::string_view second) {
  return disk_.sameFile(first, second);
}

OpenResult OverlayFileSystem::createCopy(std::string_view, std::optional<std::string_view>,
                                         CopyStart, FileAccess) {
  return {nullptr, error::kAccessDenied};
}

IoResult OverlayFileSystem::replaceWithCopies(const std::vector<CopyReplacement>&) {
  return {0, error::kAccessDenied};
}

int OverlayFileSystem::removeCopy(std::string_view) { return error::kFileNotFound; }

std::optional<std::string> OverlayFileSystem::contents(std::string_view name) const {
  const auto found = files_.find(std::string(name));
  // No value means that the name has no entry in memory; an empty file gives an empty string
  // instead.
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

}  // namespace vexar::platform
