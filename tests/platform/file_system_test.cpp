#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/native_file_system.h"

namespace vexar {
namespace {

namespace fs = std::filesystem;
using platform::FileAccess;

constexpr FileAccess kAllAccesses[] = {FileAccess::readWrite, FileAccess::writeOnly,
                                       FileAccess::readOnly};

// Every test runs in a new, empty working directory of its own.
class NativeFileSystemTest : public ::testing::Test {
 protected:
  // The working directory belongs to the whole process, so two of these tests cannot run at once
  // on separate threads.
  void SetUp() override {
    previous_ = fs::current_path();
    std::random_device random;
    // create_directory returns false for a name that exists, and then another random number is
    // tried.
    do {
      directory_ = fs::temp_directory_path() / ("vexar-files-" + std::to_string(random()));
    } while (!fs::create_directory(directory_));
    fs::current_path(directory_);
  }

  void TearDown() override {
    // The directory is left before it is removed, since Windows refuses to remove the current
    // directory of a process.
    fs::current_path(previous_);
    fs::remove_all(directory_);
  }

  // Binary mode keeps "\r\n" as written on every platform. The stream is a temporary, so the file
  // is closed and complete when the statement ends.
  static void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }

  static std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The order of the names is unspecified; a test that expects more than one name would have to
  // sort them.
  static std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  static platform::IoResult write(platform::OpenFile& file, std::uint64_t position,
                                  std::string_view bytes) {
    return file.writeAt(position, reinterpret_cast<const unsigned char*>(bytes.data()),
                        bytes.size());
  }

  // Made before SetUp changes the directory, so the tests depend on relative names being resolved
  // at each call.
  std::unique_ptr<platform::FileSystem> files_ = testing::makeNativeFileSystem();

 private:
  fs::path previous_;
  fs::path directory_;
};

TEST_F(NativeFileSystemTest, MissingFileIsNotFoundForEveryAccess) {
  for (const FileAccess access : kAllAccesses) {
    const platform::OpenResult opened = files_->openExisting("VexarRx.Bin", access);
    EXPECT_EQ(opened.error, 53);
    EXPECT_EQ(opened.file, nullptr);
  }
  // Opening for writing must not create the file either.
  EXPECT_TRUE(entries().empty());
}

TEST_F(NativeFileSystemTest, CreatesAnEmptyFileOfTheExactSpelling) {
  platform::OpenResult created = files_->createNew("VexarRx.Bin");
  ASSERT_EQ(created.error, 0);
  // The file exists, and is empty, from its creation on and not only after the first write or the
  // close.
  EXPECT_EQ(readFile("VexarRx.Bin"), "");
  EXPECT_EQ(write(*created.file, 0, "abc").count, 3u);
  EXPECT_EQ(created.file->close(), 0);
  EXPECT_EQ(entries(), std::vector<std::string>{"VexarRx.Bin"});
  EXPECT_EQ(readFile("VexarRx.Bin"), "abc");
}

// The refusal must come before anything is cut, or the old content would be lost.
TEST_F(NativeFileSystemTest, CreatingAnExistingFileIsRefusedAndKeepsIt) {
  writeFile("VexarRx.Bin", "old");
  const platform::OpenResult created = files_->createNew("VexarRx.Bin");
  EXPECT_EQ(created.error, 75);
  EXPECT_EQ(readFile("VexarRx.Bin"), "old");
}

// This holds on file systems that tell case apart as well: the existing entry is used under its
// own spelling, and no second one appears. Writing "ab" changes two of ten bytes, so opening does
// not empty the file.
TEST_F(NativeFileSystemTest, OpensAFileWhoseNameDiffersInLetterCase) {
  writeFile("vexarRX.bin", "0123456789");
  platform::OpenResult opened = files_->openExisting("VexarRx.Bin", FileAccess::readWrite);
  ASSERT_EQ(opened.error, 0);
  EXPECT_EQ(write(*opened.file, 0, "ab").count, 2u);
  EXPECT_EQ(opened.file->close(), 0);
  EXPECT_EQ(entries(), std::vector<std::string>{"vexarRX.bin"});
  EXPECT_EQ(readFile("vexarRX.bin"), "ab23456789");
}

// Only the run's own names are found in any letter case; a name the user
// gives is taken as it is written.
TEST_F(NativeFileSystemTest, TakesANameNotOfTheRunAsItIsWritten) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows finds every name in any letter case";
#endif
  writeFile("NOTES.TXT", "keep");
  EXPECT_EQ(files_->openExisting("notes.txt", FileAccess::readOnly).error, 53);
  EXPECT_EQ(files_->entryKind("notes.txt"), platform::EntryKind::none);
  EXPECT_FALSE(files_->sameFile("NOTES.TXT", "notes.txt"));
}

struct SameFileCase {
  const char* name;
  const char* other;  // the name compared with "Vexar.Chn"
  bool same;
};

// The same file by its identity, through any name that reaches it.
TEST_F(NativeFileSystemTest, TellsWhetherTwoNamesReachTheSameFile) {
  writeFile("Vexar.Chn", "plan");
  writeFile("copy.chn", "plan");
  fs::create_directory("sub");
  fs::create_hard_link("Vexar.Chn", "second.chn");
  const std::vector<SameFileCase> cases = {
      {"the name itself", "Vexar.Chn", true},
      {"another path to it", "sub/../Vexar.Chn", true},
      {"a hard link", "second.chn", true},
      {"a file of the same bytes", "copy.chn", false},
      {"a folder", "sub", false},
      {"a missing name", "missing.chn", false},
  };
  for (const SameFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(files_->sameFile("Vexar.Chn", c.other), c.same);
  }
  EXPECT_FALSE(files_->sameFile("missing.chn", "missing.chn"));
}

// The same number is expected for reading alone, although some systems let a directory be opened
// that way.
TEST_F(NativeFileSystemTest, DirectoryIsRefusedForEveryAccess) {
  fs::create_directory("VexarRx.Bin");
  for (const FileAccess access : kAllAccesses) {
    const platform::OpenResult opened = files_->openExisting("VexarRx.Bin", access);
    EXPECT_EQ(opened.error, 75);
    EXPECT_EQ(opened.file, nullptr);
  }
}

struct EntryKindCase {
  const char* name;
  std::function<void()> make;  // in the empty working directory
  platform::EntryKind kind;    // of "VexarRx.Bin"
};

// Only an ordinary file of one name may be replaced by a rename: with
// another hard link, that name would keep the old bytes.
TEST_F(NativeFileSystemTest, TellsWhetherANameIsAnOrdinaryFileOfItsOwn) {
  const std::vector<EntryKindCase> cases = {
      {"no entry", [] {}, platform::EntryKind::none},
      {"another name only", [] { writeFile("VexarTx.Bin", "x"); }, platform::EntryKind::none},
      {"an ordinary file", [] { writeFile("VexarRx.Bin", "x"); }, platform::EntryKind::soleFile},
      {"one in other letter case", [] { writeFile("vexarRX.bin", "x"); },
       platform::EntryKind::soleFile},
      {"a file with another hard link",
       [] {
         writeFile("VexarRx.Bin", "x");
         fs::create_hard_link("VexarRx.Bin", "other");
       },
       platform::EntryKind::fileWithOtherNames},
      {"a hard link of another file",
       [] {
         writeFile("other", "x");
         fs::create_hard_link("other", "VexarRx.Bin");
       },
       platform::EntryKind::fileWithOtherNames},
      {"a folder", [] { fs::create_directory("VexarRx.Bin"); }, platform::EntryKind::folder},
#ifndef _WIN32  // making a link on Windows takes a privilege
      {"a dangling symbolic link", [] { fs::create_symlink("nowhere", "VexarRx.Bin"); },
       platform::EntryKind::symbolicLink},
#endif
  };
  for (const EntryKindCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : entries()) fs::remove_all(name);
    c.make();
    EXPECT_EQ(files_->entryKind("VexarRx.Bin"), c.kind);
  }
}

TEST_F(NativeFileSystemTest, ReadsTheWholeFileThenTheEnd) {
  writeFile("Vexar.Chn", "line\r\nmore");
  platform::OpenResult opened = files_->openExisting("Vexar.Chn", FileAccess::readOnly);
  ASSERT_EQ(opened.error, 0);
  // Four bytes are fewer than the ten of the file, so the loop needs several reads and joins them.
  // A count of 0 ends it, and the error after it tells the end of the file from a failure.
  unsigned char buffer[4];
  std::string read;
  platform::IoResult got;
  while ((got = opened.file->read(buffer, sizeof buffer)).count > 0) {
    read.append(reinterpret_cast<const char*>(buffer), got.count);
  }
  EXPECT_EQ(got.error, 0);
  EXPECT_EQ(read, "line\r\nmore");
  EXPECT_EQ(opened.file->close(), 0);
}

TEST_F(NativeFileSystemTest, WritesAtThePositionAndKeepsTheRest) {
  writeFile("VexarTx.Bin", "0123456789");
  platform::OpenResult opened = files_->openExisting("VexarTx.Bin", FileAccess::writeOnly);
  ASSERT_EQ(opened.error, 0);
  // The later position is written first, to show that each write goes by its own position:
  // "012345xy89", then "01ab45xy89".
  EXPECT_EQ(write(*opened.file, 6, "xy").count, 2u);
  EXPECT_EQ(write(*opened.file, 2, "ab").count, 2u);
  EXPECT_EQ(opened.file->close(), 0);
  EXPECT_EQ(readFile("VexarTx.Bin"), "01ab45xy89");
}

TEST_F(NativeFileSystemTest, SettingTheEndCutsTheFileThere) {
  writeFile("VexarPL.Bin", "0123456789");
  platform::OpenResult opened = files_->openExisting("VexarPL.Bin", FileAccess::readWrite);
  ASSERT_EQ(opened.error, 0);
  // Cutting ten bytes at 4 leaves "0123". Cutting again at the same place succeeds and changes
  // nothing, and the write at 4 then appends.
  EXPECT_EQ(opened.file->setEnd(4), 0);
  EXPECT_EQ(opened.file->setEnd(4), 0);
  EXPECT_EQ(write(*opened.file, 4, "x").count, 1u);
  EXPECT_EQ(opened.file->close(), 0);
  EXPECT_EQ(readFile("VexarPL.Bin"), "0123x");
}

// Setting the end of a device reports success although there is nothing to cut, so callers need no
// special case for it.
TEST_F(NativeFileSystemTest, ADeviceTakesWritesAndIsNotCut) {
  platform::OpenResult opened =
      files_->openExisting(testing::kNullDeviceName, FileAccess::readWrite);
  ASSERT_EQ(opened.error, 0);
  EXPECT_EQ(write(*opened.file, 0, "abc").count, 3u);
  EXPECT_EQ(opened.file->setEnd(0), 0);
  EXPECT_EQ(opened.file->close(), 0);
}

// Other programs, and the run itself, may open the files while they are open.
TEST_F(NativeFileSystemTest, AnOpenFileCanBeOpenedAgainAndRemoved) {
  writeFile("Vexar.Chn", "plan");
  platform::OpenResult first = files_->openExisting("Vexar.Chn", FileAccess::readWrite);
  ASSERT_EQ(first.error, 0);
  platform::OpenResult second = files_->openExisting("Vexar.Chn", FileAccess::readWrite);
  ASSERT_EQ(second.error, 0);
  // With an error code the removal returns false instead of throwing, so the message reaches the
  // report. On Windows it succeeds only if both open handles share deletion.
  std::error_code failure;
  EXPECT_TRUE(fs::remove("Vexar.Chn", failure)) << failure.message();
  EXPECT_EQ(first.file->close(), 0);
  EXPECT_EQ(second.file->close(), 0);
}

// A copy holds the original's bytes or starts empty, as asked; either way it
// keeps the original's permissions (Windows files have none of that kind).
TEST_F(NativeFileSystemTest, ACopyHoldsTheOriginalsBytesOrStartsEmpty) {
  const struct {
    platform::CopyStart start;
    std::string bytes;
  } cases[] = {{platform::CopyStart::originalBytes, "older bytes"},
               {platform::CopyStart::empty, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    writeFile("Vexar.html", "older bytes");
#ifndef _WIN32
    fs::permissions("Vexar.html",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    platform::OpenResult copy = files_->createCopy(
        "Vexar.html.vexar-new", std::string_view("Vexar.html"), c.start, FileAccess::readWrite);
    ASSERT_EQ(copy.error, 0);
    EXPECT_EQ(write(*copy.file, c.bytes.size(), "new").count, 3u);
    ASSERT_EQ(copy.file->close(), 0);
    EXPECT_EQ(readFile("Vexar.html.vexar-new"), c.bytes + "new");
#ifndef _WIN32
    EXPECT_EQ(fs::status("Vexar.html.vexar-new").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    EXPECT_EQ(readFile("Vexar.html"), "older bytes");
    EXPECT_EQ(files_->removeCopy("Vexar.html.vexar-new"), 0);
  }
}

}  // namespace
}  // namespace vexar
