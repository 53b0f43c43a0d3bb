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
  // A plan whose bytes are made as the run reads them, never held whole.
  class MadePlan {
   public:
    virtual ~MadePlan() = default;
    // Up to capacity of the next bytes into the buffer; 0 at the plan's end.
    virtual std::size_t read(unsigned char* buffer, std::size_t capacity) = 0;
  };

  explicit PlanAloneFolder(std::string_view bytes) : bytes_(bytes) {}
  // The plan made as it is read; opened once.
  explicit PlanAloneFolder(MadePlan& made) : made_(&made) {}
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
  // The plan opened: its bytes given, or made as they are read.
  class PlanBytes : public platform::OpenFile {
   public:
    explicit PlanBytes(std::string_view bytes) : rest_(bytes) {}
    explicit PlanBytes(MadePlan& made) : made_(&made) {}
    platform::IoResult read(unsigned char* buffer, std::size_t capacity) override {
      if (made_) return {made_->read(buffer, capacity), 0};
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
    MadePlan* made_ = nullptr;
  };

  std::string_view bytes_;
  MadePlan* made_ = nullptr;
  platform::FileSystem* others_ = nullptr;
  // The disk that holds the plan at the path, instead of the bytes.
  platform::FileSystem* disk_ = nullptr;
  std::string planPath_;
};

}  // namespace vexar
