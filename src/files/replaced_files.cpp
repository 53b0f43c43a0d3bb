/*
 * Replaces files in two phases: writeCopy puts the bytes of each target into a copy beside its
 * path, and only then does replaceFiles hand the copies over for renaming, in the order of the
 * targets. The copies vector runs parallel to the targets and records what was created, so that
 * removeCopies can clean up from a given index on. Errors come back as a ReplacementFailure, while
 * running out of memory is thrown on after the clean-up.
 */
#include "files/replaced_files.h"

#include <cstdint>
#include <new>
#include <optional>
#include <string_view>

#include "errors/run_error.h"
#include "files/image_copy.h"

namespace vexar {
namespace {

struct WrittenCopy {
  std::string name;
  // Needed besides the name, which is already filled in when a creation fails and may then be that
  // of a file made by someone else.
  bool made = false;
};

// Writes the whole file into a new copy beside its path and closes the copy:
// 0 or the error number.
int writeCopy(platform::FileSystem& files, const FileToWrite& target, WrittenCopy& copy) {
  // The rename would put the copy in place of a link and leave a file's
  // other names with the old bytes; opening a pipe would wait for a reader.
  if (files.entryKind(target.path) == platform::EntryKind::other) return error::kAccessDenied;
  std::optional<std::string_view> original;
  // Opened only to learn whether the existing file may be written; nothing is written through it.
  // A missing file is no failure and leaves original unset.
  platform::OpenResult existing = files.openExisting(target.path, platform::FileAccess::writeOnly);
  if (existing.error == 0) {
    if (const int error = existing.file->close()) return error;
    original = target.path;
  } else if (existing.error != error::kFileNotFound) {
    return existing.error;
  }
  platform::OpenResult opened =
      createCopyBeside(files, target.path, original, platform::FileAccess::readWrite, copy.name);
  if (opened.error != 0) return opened.error;
  copy.made = true;
  // The copy starts with the original's bytes: without this, 300 new bytes over an old 500 would
  // keep the last 200 old ones.
  if (const int error = opened.file->setEnd(0)) return error;
  const auto* bytes = reinterpret_cast<const unsigned char*>(target.bytes.data());
  std::uint64_t written = 0;
  // A short write is continued where it stopped. One that takes nothing counts as a full disk,
  // which also keeps the loop from running forever.
  while (written < target.bytes.size()) {
    const platform::IoResult result = opened.file->writeAt(
        written, bytes + written, static_cast<std::size_t>(target.bytes.size() - written));
    if (result.error != 0) return result.error;
    if (result.count == 0) return error::kDiskFull;
    written += result.count;
  }
  if (const int error = opened.file->flushToDisk()) return error;
  return opened.file->close();
}

}  // namespace

ReplacementFailure replaceFiles(platform::FileSystem& files,
                                const std::vector<FileToWrite>& targets) {
  std::vector<WrittenCopy> copies(targets.size());
  const auto removeCopies = [&](std::size_t replaced) {
    for (std::size_t i = replaced; i < copies.size(); ++i) {
      if (copies[i].made) files.removeCopy(copies[i].name);
    }
  };
  try {
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (const int error = writeCopy(files, targets[i], copies[i])) {
        removeCopies(0);
        return {i, error, 0};
      }
    }
    std::vector<platform::CopyReplacement> replacements;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      replacements.push_back({copies[i].name, targets[i].path});
    }
    const platform::IoResult replaced = files.replaceWithCopies(replacements);
    if (replaced.error != 0) {
      // The count is also the index of the file that failed: with 1 of 3 renamed, file is 1 and
      // the copies at 1 and 2 are removed.
      removeCopies(replaced.count);
      return {replaced.count, replaced.error, replaced.count};
    }
  } catch (const std::bad_alloc&) {
    removeCopies(0);
    throw;
  }
  return {};
}

}  // namespace vexar
