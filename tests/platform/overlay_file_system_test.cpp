/*
 * Runs OverlayFileSystem over a MemoryFileSystem that plays the disk, to show which of the disk's
 * refusals come through and that changes and new files stay in memory. The tests set up the disk,
 * act through the overlay, and then look at the disk itself, whose bytes, write counter and names
 * would give away anything that reached it.
 */
#include "platform/overlay_file_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/run_error.h"
#include "platform/memory_file_system.h"

namespace vexar {
namespace {

using platform::FileAccess;
using platform::OverlayFileSystem;

// Expects the full count as well as no error, because a write may take fewer bytes than it was
// given and still report none.
void write(platform::OpenFile& file, std::uint64_t position, const std::string& bytes) {
  const platform::IoResult written =
      file.writeAt(position, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  EXPECT_EQ(written.error, 0);
  EXPECT_EQ(written.count, bytes.size());
}

// What each opening meets: the disk's refusal, or a file in memory whose
// writes and cuts stay there.
TEST(OverlayFileSystem, OpeningsMeetTheDiskAndWritesStayInMemory) {
  struct Case {
    const char* name;
    FileAccess access;
    OverlayFileSystem::Images images;
    OverlayFileSystem::Writes writes;
    int error;
    std::optional<std::string> contents;  // after writing "xy" at 1 and cutting at 4
  };
  // Where writes are kept, the write turns abcdef into axydef and the cut at 4 leaves axyd. Where
  // they are dropped, the same calls succeed but contents() is an empty string, not the nullopt of
  // a refused opening.
  const std::vector<Case> cases = {
      {"Old.Bin", FileAccess::readWrite, OverlayFileSystem::Images::asOnDisk,
       OverlayFileSystem::Writes::kept, 0, "axyd"},
      {"Old.Bin", FileAccess::writeOnly, OverlayFileSystem::Images::asOnDisk,
       OverlayFileSystem::Writes::kept, 0, "axyd"},
      {"Old.Bin", FileAccess::readWrite, OverlayFileSystem::Images::noneOnDisk,
       OverlayFileSystem::Writes::kept, error::kFileNotFound, std::nullopt},
      {"Locked.Bin", FileAccess::readWrite, OverlayFileSystem::Images::asOnDisk,
       OverlayFileSystem::Writes::kept, error::kAccessDenied, std::nullopt},
      {"Folder.Bin", FileAccess::readWrite, OverlayFileSystem::Images::asOnDisk,
       OverlayFileSystem::Writes::kept, error::kAccessDenied, std::nullopt},
      {"Missing.Bin", FileAccess::readWrite, OverlayFileSystem::Images::asOnDisk,
       OverlayFileSystem::Writes::kept, error::kFileNotFound, std::nullopt},
      {"Old.Bin", FileAccess::readWrite, OverlayFileSystem::Images::asOnDisk,
       OverlayFileSystem::Writes::dropped, 0, ""},
      {"Locked.Bin", FileAccess::readWrite, OverlayFileSystem::Images::asOnDisk,
       OverlayFileSystem::Writes::dropped, error::kAccessDenied, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem disk;
    disk.put("Old.Bin", "abcdef");
    disk.put("Locked.Bin", "abcdef");
    disk.file("Locked.Bin").readOnly = true;
    // file() creates a missing entry, so Folder.Bin is on the disk although nothing was put there.
    disk.file("Folder.Bin").readOnly = true;  // a directory refuses writing as a read-only file
    OverlayFileSystem overlay(disk, c.images, c.writes);
    platform::OpenResult opened = overlay.openExisting(c.name, c.access);
    EXPECT_EQ(opened.error, c.error);
    if (opened.file) {
      write(*opened.file, 1, "xy");
      EXPECT_EQ(opened.file->setEnd(4), 0);
      EXPECT_EQ(opened.file->close(), 0);
    }
    EXPECT_EQ(overlay.contents(c.name), c.contents);
    EXPECT_EQ(disk.bytesOf("Old.Bin"), "abcdef");
    // The counter rises even for a write that leaves the bytes as they were, which the comparison
    // above would not notice.
    EXPECT_EQ(disk.file("Old.Bin").writes, 0u);
    // Asked with exists(), since file() would itself create the entry.
    EXPECT_EQ(disk.exists("Missing.Bin"), false);
  }
}

TEST(OverlayFileSystem, ReadingPassesThroughAndCreationStaysInMemory) {
  MemoryFileSystem disk;
  disk.put("Vexar.Chn", "plan");
  // The disk refuses a read-only file to every access but reading, so the opening below succeeds
  // only if the overlay asks for no more than that.
  disk.file("Vexar.Chn").readOnly = true;
  OverlayFileSystem overlay(disk);
  platform::OpenResult plan = overlay.openExisting("Vexar.Chn", FileAccess::readOnly);
  ASSERT_EQ(plan.error, 0);
  unsigned char buffer[8];
  EXPECT_EQ(plan.file->read(buffer, sizeof buffer).count, 4u);
  // Reading alone leaves no file of that name in the overlay's memory.
  EXPECT_EQ(overlay.contents("Vexar.Chn"), std::nullopt);

  platform::OpenResult created = overlay.createNew("New.Bin");
  ASSERT_EQ(created.error, 0);
  write(*created.file, 0, "new");
  // The bytes can be seen before the file is closed.
  EXPECT_EQ(overlay.contents("New.Bin"), "new");
  EXPECT_EQ(overlay.createNew("New.Bin").nameTaken, true);
  EXPECT_EQ(disk.names(), std::vector<std::string>{"Vexar.Chn"});
  // A later opening finds the file of memory, not the disk's.
  platform::OpenResult again = overlay.openExisting("New.Bin", FileAccess::readWrite);
  ASSERT_EQ(again.error, 0);
  // The first opening is still there; the second reads its 3 bytes from the start.
  EXPECT_EQ(again.file->read(buffer, sizeof buffer).count, 3u);
}

// A folder that takes no new file refuses a creation as the disk would, but
// not where the run counts every image as missing.
TEST(OverlayFileSystem, CreationMeetsAFolderThatTakesNoNewFile) {
  MemoryFileSystem disk;
  disk.creationError = error::kAccessDenied;
  OverlayFileSystem asOnDisk(disk);
  EXPECT_EQ(asOnDisk.creationFailure(), error::kAccessDenied);
  EXPECT_EQ(asOnDisk.createNew("VexarRx.Bin").error, error::kAccessDenied);
  // Same refusing disk, but here its creationError must have no effect.
  OverlayFileSystem noneOnDisk(disk, OverlayFileSystem::Images::noneOnDisk);
  EXPECT_EQ(noneOnDisk.createNew("VexarRx.Bin").error, 0);
  EXPECT_TRUE(disk.names().empty());
}

}  // namespace
}  // namespace vexar
