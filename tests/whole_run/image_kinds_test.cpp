#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "earlier_image.h"
#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using ImageKinds = WholeRun;
using Contents = std::map<std::string, std::string>;

constexpr std::size_t kReceiveLength = 40;
constexpr std::size_t kTransmitLength = 60;
constexpr std::size_t kToneLength = 20;

// The plan of the example channel and older, longer images of all three
// kinds, so that every byte that a run writes or keeps shows.
void writeFiles(const RunDirectory& directory) {
  directory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
  directory.write("VexarRx.Bin", earlierImage(kReceiveLength));
  directory.write("VexarTx.Bin", earlierImage(kTransmitLength));
  directory.write("VexarPL.Bin", earlierImage(kToneLength));
}

// An image as the run leaves it over the older bytes: its own bytes, then the
// older image's tail.
std::string overEarlier(const std::string& hexImage, std::size_t earlierLength) {
  const std::string written = bytesFromHex(hexImage);
  return hexOf(written + earlierImage(earlierLength).substr(written.size()));
}

// The directory after a run that completed: the run's receive image under
// each of the names (the image, a link's target, the image's other hard
// links), and the transmit and tone images.
Contents afterCompletedRun(Contents contents, const std::vector<std::string>& receiveNames) {
  for (const std::string& name : receiveNames) {
    contents[name] = overEarlier(exampleReceiveImage(), kReceiveLength);
  }
  contents["VexarTx.Bin"] = overEarlier(exampleTransmitImage(), kTransmitLength);
  contents["VexarPL.Bin"] = kExampleToneImage;
  return contents;
}

std::string completedOutput() { return exampleChannelRows() + std::string(kCompletionLine); }

// The rows shown before the first append to the receive image.
std::string rowsBeforeReceiveRecord() {
  return screenRow({" 1 ", " 146.52 ", " 147.12 ", " .0125 "}) +
         screenRow({" 60 ", " 156 ", " 58 "});
}

// Gives the folder and every entry in it to the user, so that a run as that
// user can enter it, make its copies there and own the images.
void giveTo(const RunDirectory& directory, const RunAs& user) {
  ASSERT_EQ(::chown(directory.path().c_str(), user.user, user.group), 0);
  for (const std::string& name : directory.entries()) {
    ASSERT_EQ(::lchown(directory.pathOf(name).c_str(), user.user, user.group), 0);
  }
}

struct ImageKindCase {
  const char* name;
  // Puts in place of the older receive image what the case is about, with
  // any other name of it.
  std::function<void(const RunDirectory&)> make;
  std::vector<std::string> arguments;
  // The permissions of the receive image during the run, which the
  // superuser would pass; the case then runs as another user.
  std::optional<mode_t> receiveMode;
  int status;
  std::string output;
  // Where the run's receive image is afterwards; none: everything as before.
  std::vector<std::string> receiveNames;
  // Wine shows a Windows program a symbolic link as the file that it leads
  // to, or as no file when it dangles, and writes into a pipe as into a
  // file; and its prefix serves no other user.
  bool onWindows;
};

// Whatever stands at an image's name, the plain run and the atomic run each
// end as told, and an atomic run leaves no copy behind. A plain run writes
// through a link and into every name of a file; an atomic run, whose rename
// would replace the link or part the names, refuses them all, as it refuses
// an image that it cannot read to copy.
TEST_F(ImageKinds, EachKindOfImageInAPlainAndAnAtomicRun) {
  const auto link = [](std::string target) {
    return [target](const RunDirectory& where) {
      if (target != "nowhere") where.write(target, earlierImage(kReceiveLength));
      ASSERT_EQ(::unlink(where.pathOf("VexarRx.Bin").c_str()), 0);
      where.makeSymlink("VexarRx.Bin", target);
    };
  };
  const auto hardLink = [](const RunDirectory& where) {
    ASSERT_EQ(::link(where.pathOf("VexarRx.Bin").c_str(), where.pathOf("other").c_str()), 0);
  };
  const auto fifo = [](const RunDirectory& where) {
    ASSERT_EQ(::unlink(where.pathOf("VexarRx.Bin").c_str()), 0);
    ASSERT_EQ(::mkfifo(where.pathOf("VexarRx.Bin").c_str(), 0644), 0);
  };
  const auto folder = [](const RunDirectory& where) {
    ASSERT_EQ(::unlink(where.pathOf("VexarRx.Bin").c_str()), 0);
    where.makeSubdirectory("VexarRx.Bin");
  };
  const auto regular = [](const RunDirectory&) {};
  const std::vector<std::string> plain;
  const std::vector<std::string> atomic = {"--atomic"};
  const std::string refusedAsNotItsOwn = errorReport(75, ErrorPlace::imageNotRegularFile);
  const std::vector<ImageKindCase> cases = {
      {"an ordinary file", regular, plain, {}, 0, completedOutput(), {"VexarRx.Bin"}, true},
      {"an ordinary file, atomic", regular, atomic, {}, 0, completedOutput(), {"VexarRx.Bin"},
       true},
      {"a link to a file", link("target"), plain, {}, 0, completedOutput(), {"target"}, true},
      {"a link to a file, atomic", link("target"), atomic, {}, 75, refusedAsNotItsOwn, {}, false},
      {"a dangling link", link("nowhere"), plain, {}, 75,
       errorReport(75, ErrorPlace::createImageFile), {}, true},
      {"a dangling link, atomic", link("nowhere"), atomic, {}, 75, refusedAsNotItsOwn, {}, false},
      {"a file with another hard link", hardLink, plain, {}, 0, completedOutput(),
       {"VexarRx.Bin", "other"}, true},
      {"a file with another hard link, atomic", hardLink, atomic, {}, 75, refusedAsNotItsOwn, {},
       true},
      {"a write-only file", regular, plain, 0222, 0, completedOutput(), {"VexarRx.Bin"}, false},
      {"a write-only file, atomic", regular, atomic, 0222, 75,
       errorReport(75, ErrorPlace::createImageCopy), {}, false},
      {"a pipe", fifo, plain, {}, 72,
       rowsBeforeReceiveRecord() + errorReport(72, ErrorPlace::appendToImage), {}, false},
      {"a pipe, atomic", fifo, atomic, {}, 75, refusedAsNotItsOwn, {}, true},
      {"a folder", folder, plain, {}, 75, errorReport(75, ErrorPlace::openImageFile), {}, true},
      {"a folder, atomic", folder, atomic, {}, 75, errorReport(75, ErrorPlace::openImageFile), {},
       true},
  };
  const bool superuser = ::geteuid() == 0;
  const std::optional<RunAs> otherUser = unprivilegedUser();
  std::vector<std::string> notRun;
  for (const ImageKindCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (vexarIsWindowsProgram() && !c.onWindows) continue;
    const bool asOtherUser = c.receiveMode && superuser;
    if (asOtherUser && !otherUser) {
      notRun.push_back(c.name);
      continue;
    }
    RunDirectory caseDirectory;
    writeFiles(caseDirectory);
    c.make(caseDirectory);
    const Contents before = caseDirectory.contents();
    RunOptions options;
    options.arguments = c.arguments;
    if (asOtherUser) {
      giveTo(caseDirectory, *otherUser);
      options.runAs = otherUser;
    }
    const std::string receiveImage = caseDirectory.pathOf("VexarRx.Bin");
    if (c.receiveMode) ::chmod(receiveImage.c_str(), *c.receiveMode);

    const ProcessResult run = runVexarIn(caseDirectory, options);

    if (c.receiveMode) ::chmod(receiveImage.c_str(), 0644);
    EXPECT_TRUE(endedWithStatus(run, c.status));
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(caseDirectory.contents(),
              c.receiveNames.empty() ? before : afterCompletedRun(before, c.receiveNames));
  }
  if (!notRun.empty()) {
    GTEST_SKIP() << "no user nobody to run " << notRun.front()
                 << " and the like as, where the superuser passes every permission";
  }
}

struct OwnerCase {
  const char* name;
  std::vector<std::string> arguments;
  bool asOtherUser;  // else as the superuser
  RunAs owner;       // of the receive image, before and after
  int status;
  std::string output;
};

// An atomic run's copy takes the place of the image with the image's owner
// and group; a user who may not give the copy to them is refused before
// anything is written, where a plain run writes into the image.
TEST_F(ImageKinds, AtomicRunKeepsTheImagesOwnerAndGroupOrIsRefused) {
  if (vexarIsWindowsProgram()) {
    GTEST_SKIP() << "a Windows program's files have no owner and group of this kind";
  }
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file another owner";
  const std::optional<RunAs> otherUser = unprivilegedUser();
  if (!otherUser) GTEST_SKIP() << "no user nobody to run as";
  const RunAs someoneElse{4321, 8765};
  const RunAs superuser{0, 0};
  const std::vector<OwnerCase> cases = {
      {"the superuser's run, atomic", {"--atomic"}, false, someoneElse, 0, completedOutput()},
      {"another user's run", {}, true, superuser, 0, completedOutput()},
      {"another user's run, atomic", {"--atomic"}, true, superuser, 75,
       errorReport(75, ErrorPlace::createImageCopy)},
  };
  for (const OwnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    writeFiles(caseDirectory);
    RunOptions options;
    options.arguments = c.arguments;
    if (c.asOtherUser) {
      giveTo(caseDirectory, *otherUser);
      options.runAs = otherUser;
    }
    const std::string receiveImage = caseDirectory.pathOf("VexarRx.Bin");
    // Writable by everyone, so that only its owner stands in the way.
    ASSERT_EQ(::chown(receiveImage.c_str(), c.owner.user, c.owner.group), 0);
    ASSERT_EQ(::chmod(receiveImage.c_str(), 0666), 0);
    const Contents before = caseDirectory.contents();

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, c.status));
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(caseDirectory.contents(),
              c.status == 0 ? afterCompletedRun(before, {"VexarRx.Bin"}) : before);
    struct stat status;
    ASSERT_EQ(::stat(receiveImage.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, c.owner.user);
    EXPECT_EQ(status.st_gid, c.owner.group);
    EXPECT_EQ(status.st_mode & 07777, 0666U);
  }
}

}  // namespace
}  // namespace vexar
