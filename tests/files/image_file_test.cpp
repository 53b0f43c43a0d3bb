/*
 * Checks the writing of an image in place through openImageFile, appendToImage and rewindImage.
 * Opening creates a missing file but does not change an existing one. Appends start at position 0
 * and move it forward, overwriting old bytes and keeping those beyond, while an append of zero
 * bytes cuts the file at the position instead. Errors arrive as a RunError that names the place.
 */
#include "files/image_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/raised_error.h"
#include "errors/run_error.h"
#include "platform/memory_file_system.h"

namespace vexar {
namespace {

using Bytes = std::vector<unsigned char>;

RunError appendFailure(ImageFile& image, std::string_view bytes) {
  return raisedError([&] { appendToImage(image, bytes); });
}

TEST(ImageFile, MissingImageIsCreatedEmpty) {
  MemoryFileSystem files;
  ImageFile image = openImageFile(files, "VexarRx.Bin");
  EXPECT_TRUE(files.exists("VexarRx.Bin"));
  EXPECT_TRUE(files.file("VexarRx.Bin").bytes.empty());
  EXPECT_EQ(image.position(), 0u);
  EXPECT_EQ(image.access(), platform::FileAccess::readWrite);
}

TEST(ImageFile, AppendsOverwriteFromTheStartAndKeepTheTail) {
  MemoryFileSystem files;
  files.file("VexarRx.Bin").bytes = Bytes(10, 0xEE);
  ImageFile image = openImageFile(files, "VexarRx.Bin");
  EXPECT_EQ(files.file("VexarRx.Bin").bytes, Bytes(10, 0xEE)) << "opening changed the file";
  appendToImage(image, "\x01");
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  // The position becomes 1 + 3 = 4, and the six bytes after it stay.
  appendToImage(image, std::string("\x02\x00\x03", 3));
  EXPECT_EQ(image.position(), 4u);
  EXPECT_EQ(files.file("VexarRx.Bin").bytes,
            (Bytes{1, 2, 0, 3, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(files.file("VexarRx.Bin").writes, 2u) << "one write per append";
}

TEST(ImageFile, ZeroBytesCutTheFileAtThePosition) {
  MemoryFileSystem files;
  files.file("VexarPL.Bin").bytes = Bytes(100, 0xEE);
  ImageFile image = openImageFile(files, "VexarPL.Bin");
  appendToImage(image, "\x2C");
  // The position is 1 after the first append, so the empty one shortens the file from 100 bytes to
  // 1; repeating it finds nothing left to cut.
  appendToImage(image, "");
  EXPECT_EQ(files.file("VexarPL.Bin").bytes, Bytes{0x2C});
  appendToImage(image, "");
  EXPECT_EQ(files.file("VexarPL.Bin").bytes, Bytes{0x2C});
  EXPECT_EQ(files.file("VexarPL.Bin").writes, 1u) << "zero bytes write nothing";
}

TEST(ImageFile, RewoundImageWritesOverItsFirstBytesAndKeepsTheRest) {
  MemoryFileSystem files;
  ImageFile image = openImageFile(files, "VexarRx.Bin");
  appendToImage(image, "\x01\x02\x03");
  // Only the position goes back to 0. Without an empty append afterwards, the bytes past the new
  // ones stay in the file.
  rewindImage(image);
  EXPECT_EQ(image.position(), 0u);
  EXPECT_EQ(files.file("VexarRx.Bin").bytes, (Bytes{1, 2, 3})) << "rewinding changed the file";
  appendToImage(image, "\x09");
  EXPECT_EQ(image.position(), 1u);
  EXPECT_EQ(files.file("VexarRx.Bin").bytes, (Bytes{9, 2, 3}));
}

TEST(ImageFile, ReadOnlyImageOpensAndRefusesItsFirstAppend) {
  MemoryFileSystem files;
  files.file("VexarTx.Bin") = {Bytes{7, 7}, true};
  ImageFile image = openImageFile(files, "VexarTx.Bin");
  EXPECT_EQ(image.access(), platform::FileAccess::readOnly);
  // Zero bytes are refused as well, since they would otherwise cut the file.
  for (const std::string_view bytes : {std::string_view("\x01"), std::string_view()}) {
    const RunError failure = appendFailure(image, bytes);
    EXPECT_EQ(failure.number, error::kAccessDenied);
    EXPECT_EQ(failure.place, ErrorPlace::appendToReadOnlyImage);
  }
  EXPECT_EQ(files.file("VexarTx.Bin").bytes, (Bytes{7, 7}));
}

TEST(ImageFile, ShortWriteKeepsWhatWasWrittenAndReportsDiskFull) {
  MemoryFileSystem files;
  ImageFile image = openImageFile(files, "VexarRx.Bin");
  // Room for two of the three bytes: both are kept, the position moves by 2 rather than 3, and the
  // append still fails.
  files.diskSpace = 2;
  const RunError failure = appendFailure(image, std::string("\x00\xFF\xFF", 3));
  EXPECT_EQ(failure.number, error::kDiskFull);
  EXPECT_EQ(files.file("VexarRx.Bin").bytes, (Bytes{0x00, 0xFF}));
  EXPECT_EQ(image.position(), 2u);
}

}  // namespace
}  // namespace vexar
