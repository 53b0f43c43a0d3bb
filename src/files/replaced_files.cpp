#include "files/replaced_files.h"

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "errors/failure_words.h"
#include "errors/run_error.h"
#include "files/image_copy.h"
#include "text/escaped_text.h"

namespace vexar {
namespace {

struct WrittenCopy {
  std::string name;
  bool made = false;
  std::unique_ptr<platform::OpenFile> file;  // open until it is on the disk
};

// Writes the whole file into a new copy beside its path and starts putting
// it on the disk: 0 or the error number, with what else the failure is noted
// with.
int writeCopy(platform::FileSystem& files, const FileToWrite& target, WrittenCopy& copy,
              ReplacementFailure& failure) {
  // The rename would put the copy in place of a link and leave a file's
  // other names with the old bytes; opening a pipe would wait for a reader.
  const platform::EntryKind kind = files.entryKind(target.path);
  if (!platform::replaceableKind(kind)) {
    if (kind != platform::EntryKind::unknown) failure.refusedKind = kind;
    return error::kAccessDenied;
  }
  std::optional<std::string_view> original;
  platform::OpenResult existing = files.openExisting(target.path, platform::FileAccess::writeOnly);
  if (existing.error == 0) {
    if (const int error = existing.file->close()) return error;
    original = target.path;
  } else if (existing.error != error::kFileNotFound) {
    return existing.error;
  }
  // The file is written whole: the copy takes the old file's permissions,
  // owner and group, but none of its bytes.
  platform::OpenResult opened =
      createCopyBeside(files, target.path, original, platform::CopyStart::empty,
                       platform::FileAccess::readWrite, copy.name);
  if (opened.error != 0) {
    failure.copyNamesTaken = opened.nameTaken;
    return opened.error;
  }
  copy.made = true;
  copy.file = std::move(opened.file);
  const auto* bytes = reinterpret_cast<const unsigned char*>(target.bytes.data());
  std::uint64_t written = 0;
  while (written < target.bytes.size()) {
    const platform::IoResult result = copy.file->writeAt(
        written, bytes + written, static_cast<std::size_t>(target.bytes.size() - written));
    if (result.error != 0) {
      failure.sizeLimit = result.sizeLimit;
      return result.error;
    }
    if (result.count == 0) return error::kDiskFull;
    written += result.count;
  }
  copy.file->startFlush();
  return 0;
}

// Waits until the written copy is on the disk, and closes it.
int finishCopy(WrittenCopy& copy) {
  const std::unique_ptr<platform::OpenFile> file = std::move(copy.file);
  if (const int error = file->flushToDisk()) return error;
  return file->close();
}

// After the path: why an entry of the kind is never replaced.
std::optional<std::string> refusalWords(platform::EntryKind kind) {
  switch (kind) {
    case platform::EntryKind::folder: return "is a folder; a folder is never replaced";
    case platform::EntryKind::symbolicLink:
      return "is a symbolic link; links are refused, as the file renamed into its place would "
             "replace the link, not the file it points to";
    case platform::EntryKind::fileWithOtherNames:
      return "has other names too (hard links); it is refused, as those names would keep the "
             "old bytes";
    case platform::EntryKind::special:
      return "is not an ordinary file (a pipe or a device); only an ordinary file is replaced";
    default: return std::nullopt;
  }
}

}  // namespace

ReplacementFailure replaceFiles(platform::FileSystem& files,
                                const std::vector<FileToWrite>& targets) {
  std::vector<WrittenCopy> copies(targets.size());
  const auto removeCopies = [&](std::size_t replaced) {
    for (std::size_t i = replaced; i < copies.size(); ++i) {
      copies[i].file.reset();  // a copy is closed before it is removed
      if (copies[i].made) files.removeCopy(copies[i].name);
    }
  };
  const auto failed = [&](std::size_t file, int error, ReplacementFailure failure) {
    removeCopies(0);
    failure.file = file;
    failure.error = error;
    return failure;
  };
  try {
    // Every copy is written before the first is waited for, so that the
    // disk takes them all at once.
    for (std::size_t i = 0; i < targets.size(); ++i) {
      ReplacementFailure failure;
      if (const int error = writeCopy(files, targets[i], copies[i], failure)) {
        return failed(i, error, failure);
      }
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (const int error = finishCopy(copies[i])) return failed(i, error, {});
    }
    std::vector<platform::CopyReplacement> replacements;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      replacements.push_back({copies[i].name, targets[i].path});
    }
    const platform::IoResult replaced = files.replaceWithCopies(replacements);
    if (replaced.error != 0) {
      removeCopies(replaced.count);
      ReplacementFailure failure;
      failure.file = replaced.count;
      failure.error = replaced.error;
      failure.replaced = replaced.count;
      return failure;
    }
  } catch (const std::bad_alloc&) {
    removeCopies(0);
    throw;
  }
  return {};
}

std::string outputRefusal(platform::FileSystem& files, std::string_view command,
                          const std::string& path, Replacing replacing, bool force) {
  const platform::EntryKind kind = files.entryKind(path);
  const std::string said = "vexar " + std::string(command) + ": " + escapedText(path) + " ";
  if (const std::optional<std::string> words = refusalWords(kind)) return said + *words + "\n";
  if (replacing == Replacing::withForce && !force && kind != platform::EntryKind::none) {
    return said + "exists; --force replaces it\n";
  }
  return "";
}

WrittenOutputs writeOutputFiles(platform::FileSystem& files, std::string_view command,
                                const std::vector<FileToWrite>& targets) {
  WrittenOutputs written{replaceFiles(files, targets), ""};
  const ReplacementFailure& failure = written.failure;
  if (failure.error == 0) return written;
  const std::string path = escapedText(targets[failure.file].path);
  std::string text;
  if (const std::optional<std::string> words = refusalWords(failure.refusedKind)) {
    text = path + " " + *words;
  } else {
    const std::string because =
        failure.copyNamesTaken
            ? "the names " + path + ".vexar-new to " + path + ".vexar-new-" +
                  std::to_string(kCopyNameAttempts) +
                  " of its copy are all taken; copies may be left by an ended run (error " +
                  std::to_string(failure.error) + ")"
        : failure.sizeLimit ? "the file size limit was reached (error " +
                                  std::to_string(failure.error) + ")"
                            : std::string(failureText(failure.error).view());
    text = "cannot write " + path + ": " + because;
  }
  written.errors = "vexar " + std::string(command) + ": " + text + "\n";
  return written;
}

std::string nothingWrittenText(std::string_view command) {
  return "vexar " + std::string(command) + ": nothing written\n";
}

}  // namespace vexar
