#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/run_error.h"
#include "platform/file_system.h"

namespace vexar {

// A folder that holds nothing but the plan, which is either bytes given or
// a file of any name on the disk, read and never written. Every other name
// is missing, and the folder refuses to write but lets an overlay above it
// take any new file: a run in memory then meets neither the images nor the
// plan of the working directory. Given other files, every other name is
// theirs, to be opened and looked at but never written.
class PlanAloneFolder : public platform::FileSystem {
 public:
  explicit PlanAloneFolder(std::string_view bytes) : bytes_(bytes) {}
  PlanAloneFolder(std::string_view bytes, platform::FileSystem& others)
      : bytes_(bytes), others_(&others) {}
  PlanAloneFolder(platform::FileSystem& disk, std::string planPath)
      : disk_(&disk), planPath_(std::move(planPath)) {}

  platform::OpenResult openExisting(std::string_view name, platform::FileAccess access) override;
  platform::OpenResult createNew(std::string_view) override;
  int creationFailure() override;
  platform::EntryKind entryKind(std::string_view name) override;
  bool sameFile(std::string_view first, std::string_view second) override;
  platform::OpenResult createCopy(std::string_view, std::optional<std::string_view>,
                                  platform::CopyStart, platform::FileAccess) override;
  platform::IoResult replaceWithCopies(const std::vector<platform::CopyReplacement>&) override;
  int removeCopy(std::string_view) override;

 private:
  class PlanBytes : public platform::OpenFile {
   public:
    explicit PlanBytes(std::string_view bytes) : rest_(bytes) {}
    platform::IoResult read(unsigned char* buffer, std::size_t capacity) override {
      const std::size_t count = std::min(capacity, rest_.size());
      std::copy_n(rest_.begin(), count, buffer);
      rest_.remove_prefix(count);
      return {count, 0};
    }
    platform::IoResult writeAt(std::uint64_t, const unsigned char*, std::size_t) override {
      return {0, error::kAccessDenied};
    }
    int setEnd(std::uint64_t) override { return error::kAccessDenied; }
    int flushToDisk() override { return 0; }
    int close() override { return 0; }

   private:
    std::string_view rest_;
  };

  std::string_view bytes_;
  platform::FileSystem* others_ = nullptr;
  // The disk that holds the plan at the path, instead of the bytes.
  platform::FileSystem* disk_ = nullptr;
  std::string planPath_;
};

}  // namespace vexar
