#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "errors/run_error.h"

namespace vexar {

// Files held in memory, for tests that need no disk. A file can be made
// read-only or something other than an ordinary file, or made to fail its
// close, its flush or, as a copy, its renaming; the bytes that the disk
// still takes can be limited (copies take none of them).
class MemoryFileSystem : public platform::FileSystem {
 public:
  struct Content {
    std::vector<unsigned char> bytes;
    bool readOnly = false;
    std::size_t writes = 0;
    int closeFailure = 0;  // the error that closing this file reports
    bool regular = true;
    bool flushed = false;
    int flushFailure = 0;
    int replaceFailure = 0;  // the error of renaming this copy over its image
  };

  Content& file(const std::string& name) { return files_[name]; }
  bool exists(const std::string& name) const { return files_.count(name) != 0; }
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

  platform::OpenResult openExisting(std::string_view name, platform::FileAccess access) override {
    const auto found = files_.find(std::string(name));
    if (found == files_.end()) return {nullptr, error::kFileNotFound};
    if (found->second.readOnly && access != platform::FileAccess::readOnly) {
      return {nullptr, error::kAccessDenied};
    }
    return {std::make_unique<MemoryFile>(*this, found->first), 0};
  }

  // The error of every new file, as in a folder that takes no new file.
  int creationError = 0;

  platform::OpenResult createNew(std::string_view name) override {
    if (creationError != 0) return {nullptr, creationError};
    files_[std::string(name)];
    return {std::make_unique<MemoryFile>(*this, std::string(name)), 0};
  }

  int creationFailure() override { return creationError; }

  bool isRegularFile(std::string_view name) override {
    return exists(std::string(name)) && file(std::string(name)).regular;
  }

  platform::OpenResult createCopy(std::string_view copyName,
                                  std::optional<std::string_view> original,
                                  platform::FileAccess) override {
    const std::string name(copyName);
    if (exists(name)) return {nullptr, error::kAccessDenied, true};
    if (copyFailure != 0) return {nullptr, copyFailure};
    Content copy;
    if (original) {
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
      if (!exists(copy)) return {result.count, error::kFileNotFound};
      if (file(copy).replaceFailure != 0) return {result.count, file(copy).replaceFailure};
      files_[image] = files_[copy];
      files_.erase(copy);
      ++result.count;
    }
    return result;
  }

  int removeCopy(std::string_view copyName) override {
    return files_.erase(std::string(copyName)) == 1 ? 0 : error::kFileNotFound;
  }

 private:
  class MemoryFile : public platform::OpenFile {
   public:
    MemoryFile(MemoryFileSystem& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
    platform::IoResult read(unsigned char* buffer, std::size_t capacity) override {
      const std::vector<unsigned char>& bytes = owner_.file(name_).bytes;
      const std::size_t count =
          std::min(capacity, bytes.size() - std::min(bytes.size(), readPosition_));
      std::copy_n(bytes.begin() + static_cast<long>(readPosition_), count, buffer);
      readPosition_ += count;
      return {count, 0};
    }
    platform::IoResult writeAt(std::uint64_t position, const unsigned char* data,
                               std::size_t size) override {
      Content& content = owner_.file(name_);
      ++content.writes;
      const std::size_t count = std::min(size, owner_.diskSpace);
      owner_.diskSpace -= count;
      if (content.bytes.size() < position + count) content.bytes.resize(position + count);
      std::copy_n(data, count, content.bytes.begin() + static_cast<long>(position));
      return {count, 0};
    }
    int setEnd(std::uint64_t position) override {
      owner_.file(name_).bytes.resize(position);
      return 0;
    }
    int flushToDisk() override {
      Content& content = owner_.file(name_);
      content.flushed = true;
      return content.flushFailure;
    }
    int close() override {
      owner_.closeOrder.push_back(name_);
      return owner_.file(name_).closeFailure;
    }

   private:
    MemoryFileSystem& owner_;
    std::string name_;
    std::size_t readPosition_ = 0;
  };

  std::map<std::string, Content> files_;
};

}  // namespace vexar
