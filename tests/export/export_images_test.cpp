/*
 * Checks that an export which fails partway leaves the folder in a known state. Each case starts
 * from three images and three older export files, plants one fault in the memory file system, runs
 * the export for a 2716 and compares messages, status and every file. The cases follow the order
 * of the work: copies are written and flushed first, and only then renamed over the older files
 * one by one.
 */
#include "export/export_images.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "platform/memory_file_system.h"

namespace vexar {
namespace {

// The length is given because the first byte is zero; without it the string would be empty.
const std::string kTrailer("\x00\xFF\xFF", 3);

// The images of one channel, and older files of the three names that export
// writes, each of which the export must either replace or leave as it was.
MemoryFileSystem filesWithOlderCopies() {
  MemoryFileSystem files;
  files.put("VexarRx.Bin", std::string("\x0A\x03\x0C\x09\x00\x0C\x03\x00", 8) + kTrailer);
  files.put("VexarTx.Bin", std::string("\x0A\x00\x07\x0B\x00\x0C\x03\x00", 8) + kTrailer);
  files.put("VexarPL.Bin", "\x2C\x1C");
  for (const char* name : {"VexarRx.2716.bin", "VexarTx.2716.bin", "VexarPL.2716.bin"}) {
    files.put(name, "older");
  }
  return files;
}

struct ExportRun {
  int status;
  std::string output;
  std::string errors;
};

// Both streams are captured before the export starts and fetched after it ends, so the messages
// can be compared as strings.
ExportRun exportTo2716(MemoryFileSystem& files) {
  ExportSettings settings;
  settings.chip = *findChip("2716");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = exportImages(files, settings);
  const std::string output = testing::internal::GetCapturedStdout();
  return {status, output, testing::internal::GetCapturedStderr()};
}

// A failure at any step of the writing leaves no copy behind; the older
// files stay as they were, except those whose copies had already been
// renamed over them when a later rename failed.
TEST(ExportImages, FailureLeavesNoCopyAndOnlyTheFilesAlreadyReplaced) {
  // fault is applied after the older files are in place, so it acts on the export alone.
  struct FailureCase {
    const char* name;
    std::function<void(MemoryFileSystem&)> fault;
    std::size_t replaced;  // the files written, in order
    std::string errors;
  };
  // Makes a fault that sets one failure field of one copy when the export creates it. The member
  // pointer chooses between flush and rename, and the values are captured by copy because the hook
  // runs after this call has returned.
  const auto failingCopy = [](const std::string& copyName, int error,
                              int MemoryFileSystem::Content::*failure) {
    return [=](MemoryFileSystem& files) {
      files.onCopy = [=](const std::string& name, MemoryFileSystem::Content& copy) {
        if (name == copyName) copy.*failure = error;
      };
    };
  };
  // With 2048 + 1000 bytes of space the first padded copy fits and the second does not. "nothing
  // written" is expected only while no rename has succeeded.
  const std::vector<FailureCase> cases = {
      {"the tone file's copy cannot be flushed",
       failingCopy("VexarPL.2716.bin.vexar-new", error::kMediaError,
                   &MemoryFileSystem::Content::flushFailure),
       0,
       "vexar export: cannot write VexarPL.2716.bin: read or write fault (error 72)\n"
       "vexar export: nothing written\n"},
      {"the disk takes no more than the first file",
       [](MemoryFileSystem& files) { files.diskSpace = 2048 + 1000; }, 0,
       "vexar export: cannot write VexarTx.2716.bin: disk full (error 61)\n"
       "vexar export: nothing written\n"},
      {"the first rename fails",
       failingCopy("VexarRx.2716.bin.vexar-new", error::kWriteProtected,
                   &MemoryFileSystem::Content::replaceFailure),
       0,
       "vexar export: cannot write VexarRx.2716.bin: write-protected or locked (error 70)\n"
       "vexar export: nothing written\n"},
      {"the second rename fails",
       failingCopy("VexarTx.2716.bin.vexar-new", error::kAccessDenied,
                   &MemoryFileSystem::Content::replaceFailure),
       1, "vexar export: cannot write VexarTx.2716.bin: permission denied (error 75)\n"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files = filesWithOlderCopies();
    // Taken before the fault is planted, this is the state that a failure without any rename must
    // leave.
    std::map<std::string, std::string> expected = files.allBytes();
    c.fault(files);

    const ExportRun run = exportTo2716(files);

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, c.errors);
    const std::string written = "VexarRx.2716.bin: 11 bytes of VexarRx.Bin, padded to 2048\n";
    EXPECT_EQ(run.output, c.replaced == 0 ? "" : written);
    // After one rename the receive file is new: 11 image bytes and 2037 bytes of 0xFF make 2048.
    if (c.replaced == 1) {
      expected["VexarRx.2716.bin"] =
          files.bytesOf("VexarRx.Bin").substr(0, 11) + std::string(2048 - 11, '\xFF');
    }
    // Compares names as well as contents, so a leftover .vexar-new copy fails here.
    EXPECT_EQ(files.allBytes(), expected);
  }
}

}  // namespace
}  // namespace vexar
