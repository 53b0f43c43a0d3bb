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

// Makes a new, empty copy beside the path: 0 or the error number, with what
// else the failure is noted with.
int makeCopy(platform::FileSystem& files, const std::string& path, WrittenCopy& copy,
             ReplacementFailure& failure) {
  // The rename would put the copy in place of a link and leave a file's
  // other names with the old bytes; opening a pipe would wait for a reader.
  const platform::EntryKind kind = files.entryKind(path);
  if (!platform::replaceableKind(kind)) {
    if (kind != platform::EntryKind::unknown) failure.refusedKind = kind;
    return error::kAccessDenied;
  }
  std::optional<std::string_view> original;
  platform::OpenResult existing = files.openExisting(path, platform::FileAccess::writeOnly);
  if (existing.error == 0) {
    if (const int error = existing.file->close()) return error;
    original = path;
  } else if (existing.error != error::kFileNotFound) {
    return existing.error;
  }
  // The file is written whole: the copy takes the old file's permissions,
  // owner and group, but none of its bytes.
  platform::OpenResult opened = createCopyBeside(files, path, original, platform::CopyStart::empty,
                                                 platform::FileAccess::readWrite, copy.name);
  if (opened.error != 0) {
    failure.copyNamesTaken = opened.nameTaken;
    return opened.error;
  }
  copy.made = true;
  copy.file = std::move(opened.file);
  return 0;
}

// Writes the bytes into the copy from the position on, which moves past
// them: 0 or the error number.
int writeIntoCopy(WrittenCopy& copy, std::uint64_t& position, std::string_view bytes,
                  ReplacementFailure& failure) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t written = 0;
  while (written < bytes.size()) {
    const platform::IoResult result =
        copy.file->writeAt(position, data + written, bytes.size() - written);
    if (result.error != 0) {
      failure.sizeLimit = result.sizeLimit;
      return result.error;
    }
    if (result.count == 0) return error::kDiskFull;
    written += result.count;
    position += result.count;
  }
  return 0;
}

// Writes the whole file into a new copy beside its path and starts putting
// it on the disk: 0 or the error number, with what else the failure is noted
// with.
int writeCopy(platform::FileSystem& files, const FileToWrite& target, WrittenCopy& copy,
              ReplacementFailure& failure) {
  if (const int error = makeCopy(files, target.path, copy, failure)) return error;
  std::uint64_t position = 0;
  if (const int error = writeIntoCopy(copy, position, target.bytes, failure)) return error;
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

// What the command tells on standard error of the failure to write the path.
std::string failureWords(std::string_view command, const std::string& path,
                         const ReplacementFailure& failure) {
  const std::string shownPath = escapedText(path);
  std::string text;
  if (const std::optional<std::string> words = refusalWords(failure.refusedKind)) {
    text = shownPath + " " + *words;
  } else {
    const std::string because =
        failure.copyNamesTaken
            ? "the names " + shownPath + ".vexar-new to " + shownPath + ".vexar-new-" +
                  std::to_string(kCopyNameAttempts) +
                  " of its copy are all taken; copies may be left by an ended run (error " +
                  std::to_string(failure.error) + ")"
        : failure.sizeLimit ? "the file size limit was reached (error " +
                                  std::to_string(failure.error) + ")"
                            : std::string(failureText(failure.error).view());
    text = "cannot write " + shownPath + ": " + because;
  }
  return "vexar " + std::string(command) + ": " + text + "\n";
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

ReplacementFailure replaceFileAsMade(platform::FileSystem& files, const std::string& path,
                                     const OutputMaker& make) {
  WrittenCopy copy;
  ReplacementFailure failure;
  const auto failed = [&](int error) {
    copy.file.reset();  // a copy is closed before it is removed
    if (copy.made) files.removeCopy(copy.name);
    failure.error = error;
    return failure;
  };
  try {
    if (const int error = makeCopy(files, path, copy, failure)) return failed(error);
    // After a failed write the blocks that follow are left unwritten: the
    // copy is removed once they are made.
    int writeError = 0;
    std::uint64_t position = 0;
    make([&](std::string_view block) {
      if (writeError == 0) writeError = writeIntoCopy(copy, position, block, failure);
    });
    if (writeError != 0) return failed(writeError);
    copy.file->startFlush();
    if (const int error = finishCopy(copy)) return failed(error);
    const platform::IoResult replaced = files.replaceWithCopies({{copy.name, path}});
    if (replaced.error != 0) return failed(replaced.error);
  } catch (const std::bad_alloc&) {
    failed(0);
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
  if (written.failure.error != 0) {
    written.errors = failureWords(command, targets[written.failure.file].path, written.failure);
  }
  return written;
}

WrittenOutputs writeOutputAsMade(platform::FileSystem& files, std::string_view command,
                                 const std::string& path, const OutputMaker& make) {
  WrittenOutputs written{replaceFileAsMade(files, path, make), ""};
  if (written.failure.error != 0) written.errors = failureWords(command, path, written.failure);
  return written;
}

std::string ownInputRefusal(platform::FileSystem& files, std::string_view command,
                            const std::string& plan, std::string_view inputKind,
                            const std::string& input) {
  if (!files.sameFile(input, plan)) return "";
  return "vexar " + std::string(command) + ": the plan " + escapedText(plan) +
         " would replace the " + std::string(inputKind) + " " + escapedText(input) +
         " itself (the same file); write the plan to another file\n";
}

std::string nothingWrittenText(std::string_view command) {
  return "vexar " + std::string(command) + ": nothing written\n";
}

}  // namespace vexar
