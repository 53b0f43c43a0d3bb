/*
 * Checks how closeAllFiles closes the files of a run: the plan first, then the images against
 * their opening order, skipping those never opened or closed before. A close that fails ends the
 * closing at that file, and the CloseFailure argument decides whether the error is raised or
 * swallowed.
 */
#include "files/run_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/run_error.h"
#include "platform/memory_file_system.h"

namespace vexar {
namespace {

const std::vector<std::string> kLastOpenedFirst{"Vexar.Chn", "VexarPL.Bin", "VexarTx.Bin",
                                                "VexarRx.Bin"};

// The plan has to be created first, since openChannelPlan fails on a missing file, while
// openImageFile creates its image.
RunFiles openAll(MemoryFileSystem& files) {
  files.file("Vexar.Chn");
  RunFiles open;
  open.receiveImage = openImageFile(files, "VexarRx.Bin");
  open.transmitImage = openImageFile(files, "VexarTx.Bin");
  open.toneImage = openImageFile(files, "VexarPL.Bin");
  open.plan = openChannelPlan(files, "Vexar.Chn");
  return open;
}

TEST(RunFiles, ClosedLastOpenedFirstAndOnlyOnce) {
  MemoryFileSystem files;
  RunFiles open = openAll(files);
  closeAllFiles(open);
  EXPECT_EQ(files.closeOrder, kLastOpenedFirst);
  // closeOrder would grow if the first call had left a file marked as open.
  closeAllFiles(open);
  EXPECT_EQ(files.closeOrder, kLastOpenedFirst) << "a closed file is closed once";
}

TEST(RunFiles, OnlyTheFilesOpenedSoFarAreClosed) {
  MemoryFileSystem files;
  RunFiles open;
  open.receiveImage = openImageFile(files, "VexarRx.Bin");
  open.transmitImage = openImageFile(files, "VexarTx.Bin");
  closeAllFiles(open);
  EXPECT_EQ(files.closeOrder, (std::vector<std::string>{"VexarTx.Bin", "VexarRx.Bin"}));
}

TEST(RunFiles, FailingCloseStopsTheClosingThere) {
  // Both modes stop at the Tx image, so the Rx image is not closed by this call; they differ in
  // the exception alone.
  for (const CloseFailure onFailure : {CloseFailure::stopRun, CloseFailure::stopClosing}) {
    MemoryFileSystem files;
    RunFiles open = openAll(files);
    files.file("VexarTx.Bin").closeFailure = error::kMediaError;
    bool raised = false;
    try {
      closeAllFiles(open, onFailure);
    } catch (const RunError& failure) {
      raised = true;
      EXPECT_EQ(failure.number, error::kMediaError);
      EXPECT_EQ(failure.place, ErrorPlace::closeFile);
    }
    EXPECT_EQ(raised, onFailure == CloseFailure::stopRun);
    // The failing close is itself recorded, which is why the Tx image ends the list.
    EXPECT_EQ(files.closeOrder,
              (std::vector<std::string>{"Vexar.Chn", "VexarPL.Bin", "VexarTx.Bin"}));
  }
}

}  // namespace
}  // namespace vexar
