/*
 * Checks that a run's three images are replaced by their finished copies, and what remains when
 * that fails partway. The copies are opened and appended to, then replaceImagesWithCopies flushes
 * and closes them all before the first rename, so a failing flush or close leaves the old images
 * in place. Renames go in opening order: Rx, Tx, PL. After a failure the caller closes what is
 * still open and then removes the copies that were not renamed; the list in RunFiles::copies tells
 * the two kinds apart.
 */
#include "files/atomic_images.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/raised_error.h"
#include "errors/run_error.h"
#include "platform/memory_file_system.h"

namespace vexar {
namespace {

using Bytes = std::vector<unsigned char>;
using Names = std::vector<std::string>;

const Names kImages{"VexarRx.Bin", "VexarTx.Bin", "VexarPL.Bin"};
const Bytes kNew{'n', 'e', 'w'};
const Bytes kNewTx{'n', 'e', 'w', 'T', 'x'};
// Longer than kNew on purpose: an append overwrites from the start, so the tail "Tx" survives and
// the result is kNewTx.
const Bytes kOldTx{'o', 'l', 'd', 'T', 'x'};
const Bytes kOldTone{'o', 'l', 'd'};

// The three images as copies, each holding its old bytes and then one append
// of "new"; the Rx image is missing.
RunFiles openCopies(MemoryFileSystem& files) {
  files.file("VexarTx.Bin").bytes = kOldTx;
  files.file("VexarPL.Bin").bytes = kOldTone;
  RunFiles open;
  open.receiveImage = openImageCopy(files, "VexarRx.Bin", open.copies);
  open.transmitImage = openImageCopy(files, "VexarTx.Bin", open.copies);
  open.toneImage = openImageCopy(files, "VexarPL.Bin", open.copies);
  // The first star follows the pointer, the second opens the optional, which openCopies has just
  // filled.
  for (std::optional<ImageFile>* image :
       {&open.receiveImage, &open.transmitImage, &open.toneImage}) {
    appendToImage(**image, "new");
  }
  return open;
}


// Both arguments are references, so after the failure the caller still holds the half-committed
// state and can clean it up.
RunError commitFailure(MemoryFileSystem& files, RunFiles& open) {
  return raisedError([&] { replaceImagesWithCopies(files, open); });
}

TEST(AtomicImages, CommitFlushesClosesAndRenamesEveryCopy) {
  MemoryFileSystem files;
  RunFiles open = openCopies(files);
  replaceImagesWithCopies(files, open);

  EXPECT_EQ(files.names(), (Names{"VexarPL.Bin", "VexarRx.Bin", "VexarTx.Bin"}));
  EXPECT_EQ(files.file("VexarRx.Bin").bytes, kNew);
  EXPECT_EQ(files.file("VexarTx.Bin").bytes, kNewTx);
  EXPECT_EQ(files.file("VexarPL.Bin").bytes, kNew);
  for (const std::string& image : kImages) EXPECT_TRUE(files.file(image).flushed) << image;
  // Closing runs against the opening order, and under the copies' names, which shows that it comes
  // before the renames.
  EXPECT_EQ(files.closeOrder, (Names{"VexarPL.Bin.vexar-new", "VexarTx.Bin.vexar-new",
                                     "VexarRx.Bin.vexar-new"}));
  EXPECT_FALSE(open.receiveImage || open.transmitImage || open.toneImage);
  for (const ImageCopy& copy : open.copies) EXPECT_TRUE(copy.replaced) << copy.image;
}

using Content = MemoryFileSystem::Content;

// One fault put into one copy; number is both the error injected and the error expected back.
struct FailureCase {
  const char* name;
  const char* copy;            // the copy that meets the fault
  int Content::*fault;
  int number;
  ErrorPlace place;
  std::size_t replaced;  // images replaced before the failure, in opening order
};

TEST(AtomicImages, FailingCommitReplacesOnlyWhatCameBeforeAndRemovesTheRest) {
  const std::vector<FailureCase> cases = {
      {"flush", "VexarPL.Bin.vexar-new", &Content::flushFailure, error::kMediaError,
       ErrorPlace::flushImageCopy, 0},
      {"close", "VexarTx.Bin.vexar-new", &Content::closeFailure, error::kMediaError,
       ErrorPlace::closeFile, 0},
      {"first rename", "VexarRx.Bin.vexar-new", &Content::replaceFailure, error::kWriteProtected,
       ErrorPlace::replaceImage, 0},
      {"second rename", "VexarTx.Bin.vexar-new", &Content::replaceFailure, error::kAccessDenied,
       ErrorPlace::replaceImage, 1},
      {"third rename", "VexarPL.Bin.vexar-new", &Content::replaceFailure, error::kAccessDenied,
       ErrorPlace::replaceImage, 2},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    RunFiles open = openCopies(files);
    // The fault is set after openCopies, because a file already standing under the copy's name
    // would make openImageCopy choose another name.
    files.file(c.copy).*c.fault = c.number;

    const RunError failure = commitFailure(files, open);
    EXPECT_EQ(failure.number, c.number);
    EXPECT_EQ(failure.place, c.place);
    // The copies are listed in opening order, so "second rename" with replaced = 1 expects true,
    // false, false.
    for (std::size_t i = 0; i < open.copies.size(); ++i) {
      EXPECT_EQ(open.copies[i].replaced, i < c.replaced) << open.copies[i].image;
    }
    closeAllFiles(open, CloseFailure::stopClosing);
    removeImageCopies(files, open);

    // The Rx image did not exist at first, so it is there only if its rename, the first of the
    // three, succeeded.
    const Names expectedNames = c.replaced > 0 ? Names{"VexarPL.Bin", "VexarRx.Bin", "VexarTx.Bin"}
                                               : Names{"VexarPL.Bin", "VexarTx.Bin"};
    EXPECT_EQ(files.names(), expectedNames);
    if (c.replaced > 0) {
      EXPECT_EQ(files.file("VexarRx.Bin").bytes, kNew);
    }
    EXPECT_EQ(files.file("VexarTx.Bin").bytes, c.replaced > 1 ? kNewTx : kOldTx);
    EXPECT_EQ(files.file("VexarPL.Bin").bytes, kOldTone);
  }
}

TEST(AtomicImages, RemovingBeforeTheCommitLeavesTheImagesAsTheyWere) {
  MemoryFileSystem files;
  RunFiles open = openCopies(files);
  closeAllFiles(open, CloseFailure::stopClosing);
  removeImageCopies(files, open);
  EXPECT_EQ(files.names(), (Names{"VexarPL.Bin", "VexarTx.Bin"}));
  EXPECT_EQ(files.file("VexarTx.Bin").bytes, kOldTx);
  EXPECT_TRUE(open.copies.empty());
}

}  // namespace
}  // namespace vexar
