/*
 * Checks how openImageCopy makes the working copy of an image that a run then writes to. The copy
 * takes the image's bytes and its read-only state, gets a free name beside the image, and is
 * recorded in the caller's list for the later rename or removal. A missing image gives an empty
 * copy. An image that a rename could not properly replace is refused with an error, and then
 * neither a file nor a list entry is left behind.
 */
#include "files/image_copy.h"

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

// The image name is fixed, so a case has to prepare "VexarTx.Bin" to have any effect on the
// opening.
RunError openingFailure(MemoryFileSystem& files, std::vector<ImageCopy>& copies) {
  return raisedError([&] { openImageCopy(files, "VexarTx.Bin", copies); });
}

TEST(ImageCopy, CopyStartsAsTheImageAndTheImageStaysAsItIs) {
  MemoryFileSystem files;
  files.file("VexarRx.Bin").bytes = Bytes(6, 0xEE);
  std::vector<ImageCopy> copies;
  ImageFile copy = openImageCopy(files, "VexarRx.Bin", copies);
  // Two bytes go over the first two of six, so the copy ends as 1, 2 and four times EE while the
  // image keeps its six.
  appendToImage(copy, "\x01\x02");

  EXPECT_EQ(files.file("VexarRx.Bin").bytes, Bytes(6, 0xEE));
  EXPECT_EQ(files.file("VexarRx.Bin.vexar-new").bytes, (Bytes{1, 2, 0xEE, 0xEE, 0xEE, 0xEE}));
  // ASSERT ends the test here if the list is empty; the lines below index into it.
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].name, "VexarRx.Bin.vexar-new");
  EXPECT_EQ(copies[0].image, "VexarRx.Bin");
  EXPECT_FALSE(copies[0].replaced);
}

TEST(ImageCopy, MissingImageGivesAnEmptyCopyAndIsNotCreated) {
  MemoryFileSystem files;
  std::vector<ImageCopy> copies;
  const ImageFile copy = openImageCopy(files, "VexarPL.Bin", copies);
  EXPECT_EQ(copy.access(), platform::FileAccess::readWrite);
  // The list of names is compared before file() is called for the copy, so that the lookup cannot
  // influence it.
  EXPECT_EQ(files.names(), Names{"VexarPL.Bin.vexar-new"});
  EXPECT_TRUE(files.file("VexarPL.Bin.vexar-new").bytes.empty());
}

// The run then fails where a normal run fails: at the first append.
TEST(ImageCopy, ReadOnlyImageGivesACopyOpenedForReadingOnly) {
  MemoryFileSystem files;
  // The second value marks the file read-only, and the copy takes that over along with the bytes.
  files.file("VexarTx.Bin") = {Bytes{7, 7}, true};
  std::vector<ImageCopy> copies;
  ImageFile copy = openImageCopy(files, "VexarTx.Bin", copies);
  EXPECT_EQ(copy.access(), platform::FileAccess::readOnly);
  const RunError failure = raisedError([&] { appendToImage(copy, "\x01"); });
  EXPECT_EQ(failure.number, error::kAccessDenied);
  EXPECT_EQ(failure.place, ErrorPlace::appendToReadOnlyImage);
  EXPECT_EQ(files.file("VexarTx.Bin.vexar-new").bytes, (Bytes{7, 7}));
}

// The suffix is tried plain first, then with -2, -3 and so on; with the first two taken, the copy
// gets -3. Files that already have such a name may hold something of the user's, so their bytes
// must not change.
TEST(ImageCopy, NamesThatAreTakenAreLeftAlone) {
  MemoryFileSystem files;
  files.file("VexarRx.Bin.vexar-new").bytes = Bytes{1};
  files.file("VexarRx.Bin.vexar-new-2").bytes = Bytes{2};
  std::vector<ImageCopy> copies;
  openImageCopy(files, "VexarRx.Bin", copies);
  EXPECT_EQ(copies.at(0).name, "VexarRx.Bin.vexar-new-3");
  EXPECT_EQ(files.file("VexarRx.Bin.vexar-new").bytes, Bytes{1});
  EXPECT_EQ(files.file("VexarRx.Bin.vexar-new-2").bytes, Bytes{2});
}

// A state of the file system in which the copy must be refused, with the error expected for it.
struct RefusalCase {
  const char* name;
  std::function<void(MemoryFileSystem&)> prepare;
  int number;
  ErrorPlace place;
};

TEST(ImageCopy, ImageThatCannotBeCopiedStopsTheRunAndLeavesNoCopy) {
  const std::vector<RefusalCase> cases = {
      {"not an ordinary file",
       [](MemoryFileSystem& files) { files.file("VexarTx.Bin").regular = false; },
       error::kAccessDenied, ErrorPlace::imageNotRegularFile},
      // A rename over these would put the copy in place of the link, or
      // leave the image's other names with the old bytes.
      {"a dangling link", [](MemoryFileSystem& files) { files.danglingLinks.insert("VexarTx.Bin"); },
       error::kAccessDenied, ErrorPlace::imageNotRegularFile},
      {"a file with other names",
       [](MemoryFileSystem& files) { files.file("VexarTx.Bin").otherNames = true; },
       error::kAccessDenied, ErrorPlace::imageNotRegularFile},
      {"a file whose owner the copy cannot be given",
       [](MemoryFileSystem& files) { files.file("VexarTx.Bin").foreignOwner = true; },
       error::kAccessDenied, ErrorPlace::createImageCopy},
      {"a folder that takes no new file",
       [](MemoryFileSystem& files) {
         // Naming the file is enough to create it, so this case fails at the copying of an
         // existing image and the next one at a missing image.
         files.file("VexarTx.Bin");
         files.copyFailure = error::kWriteProtected;
       },
       error::kWriteProtected, ErrorPlace::createImageCopy},
      {"a missing image in such a folder",
       [](MemoryFileSystem& files) { files.copyFailure = error::kAccessDenied; },
       error::kAccessDenied, ErrorPlace::createImageCopy},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    c.prepare(files);
    // Taken after prepare, so the comparison at the end shows just what the refused opening left
    // behind.
    const Names before = files.names();
    std::vector<ImageCopy> copies;
    const RunError failure = openingFailure(files, copies);
    EXPECT_EQ(failure.number, c.number);
    EXPECT_EQ(failure.place, c.place);
    // An entry without a file would later be taken for a copy to rename or remove.
    EXPECT_TRUE(copies.empty());
    EXPECT_EQ(files.names(), before);
  }
}

}  // namespace
}  // namespace vexar
