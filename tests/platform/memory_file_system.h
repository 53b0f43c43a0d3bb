#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "errors/run_error.h"

namespace vexar {

// Files held in memory, for tests that need no disk. A file can be made
// read-only, something other than an ordinary file, a file of several names
// (hard links) or of an owner that no copy can be given, or made to fail its
// close, its flush or, as a copy, its renaming; a name can be a dangling
// link. The bytes that the disk still takes can be limited (copies take none
// of them). Every operation is noted down in order, and a fault can make any
// of them fail.
class MemoryFileSystem : public platform::FileSystem {
 public:
  // The operations that are noted down; each rename of replaceWithCopies is
  // one of its own.
  enum class Operation { open, create, read, write, setEnd, close, copy, flush, rename, removal };
  struct LoggedOperation {
    Operation kind;
    std::string name;  // the file's; of a rename, the copy's
    std::uint64_t position = 0;        // of a write or a setting of the end
    std::vector<unsigned char> bytes;  // of a write: all that it was given
  };
  // What a failing operation meets, reported as a port reports it: a full
  // disk makes a write take only half of its bytes (rounded down) with no
  // error, makes a creation (of a file or a copy) fail as a full folder, the
  // access-denied error, and gives every other operation the disk-full error.
  enum class Condition {
    notFound,
    accessDenied,
    writeProtected,
    fullDisk,
    mediaFault,  // a read or write fault
    tooManyFiles,
    outOfMemory,
  };
  // The operations numbered first to first + count - 1 (from 0, in the order
  // of operations, failed ones included) fail with the condition.
  struct Fault {
    std::size_t first = 0;
    std::size_t count = 1;
    Condition condition = Condition::mediaFault;
    // Whether the operation with this number fails.
    bool covers(std::size_t number) const { return number >= first && number - first < count; }
  };

  // The error that an operation of the kind reports under the condition, as
  // told above; a write that a full disk cuts short reports none.
  static int errorOf(Condition condition, Operation kind) {
    switch (condition) {
      case Condition::notFound:
        return error::kFileNotFound;
      case Condition::accessDenied:
        return error::kAccessDenied;
      case Condition::writeProtected:
        return error::kWriteProtected;
      case Condition::fullDisk:
        return kind == Operation::create || kind == Operation::copy ? error::kAccessDenied
                                                                    : error::kDiskFull;
      case Condition::mediaFault:
        return error::kMediaError;
      case Condition::tooManyFiles:
        return error::kTooManyFiles;
      case Condition::outOfMemory:
        return error::kOutOfMemory;
    }
    return error::kInternalError;
  }

  struct Content {
    std::vector<unsigned char> bytes;
    bool readOnly = false;
    std::size_t writes = 0;
    int closeFailure = 0;  // the error that closing this file reports
    bool regular = true;
    bool otherNames = false;    // the file has further names (hard links)
    bool foreignOwner = false;  // owned by a user or group that no copy can be given
    bool flushed = false;
    int flushFailure = 0;
    int replaceFailure = 0;  // the error of renaming this copy over its image
  };

  Content& file(const std::string& name) { return files_[name]; }
  bool exists(const std::string& name) const { return files_.count(name) != 0; }
  // Symbolic links that lead nowhere: no opening finds them, and no file can
  // be created in their place.
  std::set<std::string> danglingLinks;
  // Makes the file hold exactly these bytes.
  void put(const std::string& name, std::string_view bytes) {
    files_[name].bytes.assign(bytes.begin(), bytes.end());
  }
  // The file's bytes; empty when there is no such file.
  std::string bytesOf(const std::string& name) const {
    const auto found = files_.find(name);
    if (found == files_.end()) return {};
    return std::string(found->second.bytes.begin(), found->second.bytes.end());
  }
  // Every file's bytes, by name.
  std::map<std::string, std::string> allBytes() const {
    std::map<std::string, std::string> all;
    for (const auto& entry : files_) all[entry.first] = bytesOf(entry.first);
    return all;
  }
  // The names of all files, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& entry : files_) all.push_back(entry.first);
    return all;
  }
  // Every close asked for, failed ones included, in order.
  std::vector<std::string> closeOrder;
  std::size_t diskSpace = static_cast<std::size_t>(-1);
  // The error of every creation of a copy, as in a folder that takes no new file.
  int copyFailure = 0;
  // Sees each new copy, by its name, to set faults on it.
  std::function<void(const std::string&, Content&)> onCopy = [](const std::string&, Content&) {};
  std::optional<Fault> fault;
  std::vector<LoggedOperation> operations;
  // Called as each operation is noted down, before it has any effect.
  std::function<void()> onOperation = [] {};

  platform::OpenResult openExisting(std::string_view name, platform::FileAccess access) override {
    if (const int failure = faultOf(Operation::open, name)) return {nullptr, failure};
    const auto found = files_.find(std::string(name));
    if (found == files_.end()) return {nullptr, error::kFileNotFound};
    if (found->second.readOnly && access != platform::FileAccess::readOnly) {
      return {nullptr, error::kAccessDenied};
    }
    return {std::make_unique<MemoryFile>(*this, found->first), 0};
  }

  // The error of every new file, as in a folder that takes no new file.
  int creationError = 0;

  // A new, empty file, also in place of one that an opening did not find.
  platform::OpenResult createNew(std::string_view name) override {
    if (const int failure = faultOf(Operation::create, name)) return {nullptr, failure};
    if (danglingLinks.count(std::string(name)) != 0) return {nullptr, error::kAccessDenied, true};
    if (creationError != 0) return {nullptr, creationError};
    files_[std::string(name)] = Content{};
    return {std::make_unique<MemoryFile>(*this, std::string(name)), 0};
  }

  int creationFailure() override { return creationError; }

  platform::EntryKind entryKind(std::string_view name) override {
    const std::string key(name);
    if (danglingLinks.count(key) != 0) return platform::EntryKind::symbolicLink;
    if (!exists(key)) return platform::EntryKind::none;
    const Content& content = files_.at(key);
    if (!content.regular) return platform::EntryKind::special;
    return content.otherNames ? platform::EntryKind::fileWithOtherNames
                              : platform::EntryKind::soleFile;
  }

  bool sameFile(std::string_view first, std::string_view second) override {
    return first == second && exists(std::string(first));
  }

  platform::OpenResult createCopy(std::string_view copyName,
                                  std::optional<std::string_view> original,
                                  platform::CopyStart start, platform::FileAccess) override {
    const std::string name(copyName);
    if (const int failure = faultOf(Operation::copy, name)) return {nullptr, failure};
    if (exists(name)) return {nullptr, error::kAccessDenied, true};
    if (copyFailure != 0) return {nullptr, copyFailure};
    if (original && file(std::string(*original)).foreignOwner) {
      return {nullptr, error::kAccessDenied};
    }
    Content copy;
    if (original) {
      if (start == platform::CopyStart::originalBytes)
        copy.bytes = file(std::string(*original)).bytes;
      copy.readOnly = file(std::string(*original)).readOnly;
    }
    onCopy(name, copy);
    files_[name] = copy;
    return {std::make_unique<MemoryFile>(*this, name), 0};
  }

  platform::IoResult replaceWithCopies(
      const std::vector<platform::CopyReplacement>& replacements) override {
    platform::IoResult result;
    for (const platform::CopyReplacement& replacement : replacements) {
      const std::string copy(replacement.copy);
      const std::string image(replacement.image);
      if (const int failure = faultOf(Operation::rename, copy)) return {result.count, failure};
      if (!exists(copy)) return {result.count, error::kFileNotFound};
      if (file(copy).replaceFailure != 0) return {result.count, file(copy).replaceFailure};
      files_[image] = files_[copy];
      files_.erase(copy);
      ++result.count;
    }
    return result;
  }

  int removeCopy(std::string_view copyName) override {
    if (const int failure = faultOf(Operation::removal, copyName)) return failure;
    return files_.erase(std::string(copyName)) == 1 ? 0 : error::kFileNotFound;
  }

 private:
  class MemoryFile : public platform::OpenFile {
   public:
    MemoryFile(MemoryFileSystem& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
    platform::IoResult read(unsigned char* buffer, std::size_t capacity) override {
      if (const int failure = owner_.faultOf(Operation::read, name_)) return {0, failure};
      const std::vector<unsigned char>& bytes = owner_.file(name_).bytes;
      const std::size_t count =
          std::min(capacity, bytes.size() - std::min(bytes.size(), readPosition_));
      std::copy_n(bytes.begin() + static_cast<long>(readPosition_), count, buffer);
      readPosition_ += count;
      return {count, 0};
    }
    platform::IoResult writeAt(std::uint64_t position, const unsigned char* data,
                               std::size_t size) override {
      const std::optional<Condition> condition =
          owner_.noteDown({Operation::write, name_, position, {data, data + size}});
      if (condition && *condition != Condition::fullDisk) {
        return {0, errorOf(*condition, Operation::write)};
      }
      Content& content = owner_.file(name_);
      ++content.writes;
      const std::size_t room = condition ? size / 2 : owner_.diskSpace;
      const std::size_t count = std::min({size, room, owner_.diskSpace});
      owner_.diskSpace -= count;
      if (content.bytes.size() < position + count) content.bytes.resize(position + count);
      std::copy_n(data, count, content.bytes.begin() + static_cast<long>(position));
      return {count, 0};
    }
    int setEnd(std::uint64_t position) override {
      if (const int failure = owner_.faultOf(Operation::setEnd, name_, position)) return failure;
      owner_.file(name_).bytes.resize(position);
      return 0;
    }
    int flushToDisk() override {
      if (const int failure = owner_.faultOf(Operation::flush, name_)) return failure;
      Content& content = owner_.file(name_);
      content.flushed = true;
      return content.flushFailure;
    }
    int close() override {
      const int failure = owner_.faultOf(Operation::close, name_);
      owner_.closeOrder.push_back(name_);
      return failure != 0 ? failure : owner_.file(name_).closeFailure;
    }

   private:
    MemoryFileSystem& owner_;
    std::string name_;
    std::size_t readPosition_ = 0;
  };

  // Notes the operation down; the condition of the fault that hits it, if any.
  std::optional<Condition> noteDown(LoggedOperation operation) {
    const std::size_t number = operations.size();
    operations.push_back(std::move(operation));
    onOperation();
    if (!fault || !fault->covers(number)) return std::nullopt;
    return fault->condition;
  }

  // Notes down an operation other than a write; the error of the fault that
  // hits it, else 0.
  int faultOf(Operation kind, std::string_view name, std::uint64_t position = 0) {
    const std::optional<Condition> condition = noteDown({kind, std::string(name), position, {}});
    return condition ? errorOf(*condition, kind) : 0;
  }

  std::map<std::string, Content> files_;
};

}  // namespace vexar
