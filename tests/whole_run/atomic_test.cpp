#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "earlier_image.h"
#include "expected_output.h"
#include "plan_text.h"
#include "plan_through_pipe.h"
#include "read_only_file.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Atomic = WholeRun;
using Names = std::vector<std::string>;
// Every entry of a directory: a file's bytes in hexadecimal, or what else it is.
using Contents = std::map<std::string, std::string>;

// Takes the options by value, so a caller can pass {} or the result of a prepare function and gets
// a changed copy back. Arguments already set are replaced, not extended.
RunOptions withArguments(RunOptions options, std::vector<std::string> arguments) {
  options.arguments = std::move(arguments);
  return options;
}

ChannelFields secondChannel() {
  ChannelFields fields = kExampleChannel;
  fields.channel = "2";
  fields.firstTone = "67.0";
  return fields;
}

// Called once for each of the two directories that are compared, so that --atomic is the only
// difference between the runs.
void fillDirectory(RunDirectory& directory) {
  directory.write("Vexar.Chn",
                  planText({channelLine(kExampleChannel), channelLine(secondChannel())}));
  directory.write("VexarRx.Bin", earlierImage(100));
  directory.write("vexartx.bin", earlierImage(50));
  ::chmod(directory.pathOf("vexartx.bin").c_str(), 0600);
  directory.write("VexarPL.Bin", earlierImage(300));
  // The name that the copy of VexarRx.Bin would take is in use here, so the run has to get by
  // without it and must not remove this file when it ends.
  directory.write("VexarRx.Bin.vexar-new", "a file of someone else's");
}

// Longer images keep their tails (the tone image is cut after its last code),
// an image in other letter case keeps its name and its permissions, and a
// file that has the name of a copy stays as it is.
TEST_F(Atomic, SucceedingRunLeavesWhatANormalRunLeaves) {
  RunDirectory normalDirectory;
  fillDirectory(normalDirectory);
  const ProcessResult normal = runVexarIn(normalDirectory);
  fillDirectory(directory);

  const ProcessResult atomic = runVexar(withArguments({}, {"--atomic"}));

  EXPECT_TRUE(endedWithStatus(normal, 0));
  EXPECT_TRUE(endedWithStatus(atomic, 0));
  EXPECT_EQ(atomic.output, normal.output);
  EXPECT_EQ(directory.contents(), normalDirectory.contents());
  EXPECT_EQ(directory.entries(),
            (Names{"Vexar.Chn", "VexarPL.Bin", "VexarRx.Bin", "VexarRx.Bin.vexar-new",
                   "vexartx.bin"}));
  // The permission check is left out for the Windows program; the comparison of contents above
  // holds for both.
  if (!vexarIsWindowsProgram()) {
    struct stat status {};
    ASSERT_EQ(::stat(directory.pathOf("vexartx.bin").c_str(), &status), 0);
    // The mask drops the file type bits and keeps the permission bits. An image replaced by a new
    // file with ordinary creation permissions such as 0644 would fail here.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
  }
}

struct FailureCase {
  const char* name;
  // Fills the directory and gives the options of the run.
  std::function<RunOptions(RunDirectory&)> prepare;
  // False leaves the case out when the program under test is the Windows one. Cases that don't
  // name it run everywhere.
  bool onWindows = true;
};

// Each prepare function is called twice, once for the normal and once for the atomic directory, so
// it must build the same state each time and keep nothing between the calls.
const std::vector<FailureCase> kFailureCases = {
    {"a tone without a row",
     [](RunDirectory& directory) {
       ChannelFields fields = kExampleChannel;
       fields.firstTone = "101.0";
       directory.write("Vexar.Chn", planText({channelLine(kExampleChannel), channelLine(fields)}));
       directory.write("VexarRx.Bin", earlierImage(40));
       return RunOptions{};
     }},
    {"a read-only transmit image",
     [](RunDirectory& directory) {
       directory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
       directory.write("VexarTx.Bin", earlierImage(40));
       const ReadOnlyFile readOnly = makeReadOnly(directory, "VexarTx.Bin");
       // EXPECT and not ASSERT, because an ASSERT returns without a value and this lambda has to
       // return its options.
       EXPECT_TRUE(readOnly.made) << "cannot make a read-only file: " << readOnly.failure;
       RunOptions options;
       // Permission bits do not bind the superuser, so the run has to go on as the user that comes
       // back with the read-only file.
       options.runAs = readOnly.runAs;
       return options;
     }},
    // Windows has no file size limit (see ImageFiles).
    {"a write past the file size limit",
     [](RunDirectory& directory) {
       directory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
       // The image starts with 2 bytes, below the limit of 4, so it can be opened and begun; what
       // the kernel refuses is growth past the fourth byte.
       directory.write("VexarRx.Bin", "ab");
       RunOptions options;
       options.fileSizeLimit = 4;
       return options;
     },
     false},
};

// The error of a normal run at the same point, with the same screen; but no
// file is changed, none is created, and no copy is left.
TEST_F(Atomic, FailingRunReportsAsANormalRunAndChangesNothing) {
  for (const FailureCase& c : kFailureCases) {
    SCOPED_TRACE(c.name);
    if (vexarIsWindowsProgram() && !c.onWindows) continue;
    RunDirectory normalDirectory;
    const ProcessResult normal = runVexarIn(normalDirectory, c.prepare(normalDirectory));
    RunDirectory atomicDirectory;
    const RunOptions options = withArguments(c.prepare(atomicDirectory), {"--atomic"});
    // Taken after prepare, which writes the files itself, and before the run.
    const Contents before = atomicDirectory.contents();

    const ProcessResult atomic = runVexarIn(atomicDirectory, options);

    // The exit status means something only if the process exited by itself, and the atomic run is
    // measured against it below.
    ASSERT_TRUE(normal.exited) << describe(normal);
    EXPECT_NE(normal.exitStatus, 0);
    EXPECT_TRUE(endedWithStatus(atomic, normal.exitStatus));
    EXPECT_EQ(atomic.output, normal.output);
    EXPECT_EQ(atomicDirectory.contents(), before);
  }
}

struct NotAFileCase {
  const char* name;
  // Returns nothing, which is what lets a case use ASSERT inside its lambda.
  std::function<void(RunDirectory&)> make;
};

TEST_F(Atomic, ImageThatIsNotAnOrdinaryFileIsRefusedWithError75) {
  const std::vector<NotAFileCase> cases = {
      {"a pipe", [](RunDirectory& where) {
         // Nobody reads from this pipe. A run that simply opened it for writing would block until
         // its time limit instead of ending with error 75.
         ASSERT_EQ(::mkfifo(where.pathOf("VexarTx.Bin").c_str(), 0644), 0);
       }},
      {"a link to a device",
       [](RunDirectory& where) { where.makeSymlink("VexarRx.Bin", "/dev/null"); }},
  };
  for (const NotAFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
    c.make(caseDirectory);
    const Contents before = caseDirectory.contents();

    const ProcessResult run = runVexarIn(caseDirectory, withArguments({}, {"--atomic"}));

    EXPECT_TRUE(endedWithStatus(run, 75));
    EXPECT_EQ(run.output, errorReport(75, ErrorPlace::imageNotRegularFile));
    EXPECT_EQ(caseDirectory.contents(), before);
  }
}

// Write permission on the folder does not stop the superuser, so the run
// goes on as an unprivileged user then.
TEST_F(Atomic, FolderThatTakesNoNewFileStopsTheRunAtTheFirstCopy) {
  writePlan(planText({channelLine(kExampleChannel)}));
  // This image exists and could be written in place; only the copy needs a new entry in the
  // folder.
  directory.write("VexarRx.Bin", earlierImage(40));
  RunOptions options = withArguments({}, {"--atomic"});
  if (::geteuid() == 0) {
    if (vexarIsWindowsProgram()) {
      GTEST_SKIP() << "the superuser passes the folder's permissions, and Wine's prefix serves "
                      "no other user";
    }
    options.runAs = unprivilegedUser();
    ASSERT_TRUE(options.runAs) << "no user nobody to run as";
  }
  const Contents before = directory.contents();
  ::chmod(directory.path().c_str(), 0555);

  // No assertion stands between the two chmod calls, so the folder has its write permission back
  // before a failed check can end the test.
  const ProcessResult run = runVexar(options);

  ::chmod(directory.path().c_str(), 0755);
  EXPECT_TRUE(endedWithStatus(run, 75));
  EXPECT_EQ(run.output, errorReport(75, ErrorPlace::createImageCopy));
  EXPECT_EQ(directory.contents(), before);
}

// Has the form of a cue's action. The signal goes to the process alone, not to its group.
void terminate(pid_t vexar) { ::kill(vexar, SIGTERM); }

// While the run reads its plan, copies of all three images exist.
TEST_F(Atomic, TerminationBeforeTheLastAppendLeavesEverythingAsItWas) {
  if (vexarIsWindowsProgram()) {
    GTEST_SKIP() << "Wine ends a Windows program without a console at SIGTERM or SIGINT and "
                    "calls no console control handler, so nothing can remove the copies";
  }
  if (vexarIsNodeScript()) {
    GTEST_SKIP() << "Node.js calls a script's signal handler only between its tasks, and "
                    "vexar.js runs as one task, so nothing can remove the copies";
  }
  directory.write("VexarRx.Bin", earlierImage(40));
  directory.write("VexarPL.Bin", earlierImage(10));
  PlanThroughPipe plan(directory);
  ASSERT_TRUE(plan.ready());
  const Contents before = directory.contents();
  RunOptions options = withArguments({}, {"--atomic"});
  options.cue = RunCue{transmitRecordWritten(directory, "VexarTx.Bin.vexar-new"), terminate};

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedBySignal(run, SIGTERM));
  EXPECT_EQ(directory.contents(), before);
}

// The images are replaced before the completion message asks for the key.
TEST_F(Atomic, TerminationDuringTheKeyWaitFindsTheImagesReplaced) {
  RunDirectory normalDirectory;
  for (const RunDirectory* each : {&normalDirectory, &directory}) {
    each->write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
    each->write("VexarTx.Bin", earlierImage(40));
  }
  EXPECT_TRUE(endedWithStatus(runVexarIn(normalDirectory), 0));
  RunOptions options = withArguments({}, {"--atomic"});
  options.input = InputKind::pipe;
  // With the write end held open the program sees no end of input, so its wait for a key lasts
  // until the signal.
  options.pipeStaysOpen = true;
  options.cue = RunCue{[](const ProcessResult& sofar) {
                         // Searches all the output collected so far, so the line is found even if
                         // it arrives in two pieces.
                         return sofar.output.find(kCompletionLine) != std::string::npos;
                       },
                       terminate};

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedBySignal(run, SIGTERM));
  EXPECT_EQ(directory.contents(), normalDirectory.contents());
}

// A copy that vanishes before its rename: the image before it is replaced
// already, the rest stay as they were.
TEST_F(Atomic, FailedRenameSaysWhichImagesWereReplaced) {
  directory.write("VexarTx.Bin", earlierImage(40));
  directory.write("VexarPL.Bin", earlierImage(10));
  PlanThroughPipe plan(directory);
  ASSERT_TRUE(plan.ready());
  Contents expected = directory.contents();
  // The receive image is the only difference expected. It did not exist before, and as the first
  // to be renamed it is in place when the transmit copy turns out to be missing. No entry is added
  // for a copy, so the one for VexarPL.Bin has to be gone as well.
  expected["VexarRx.Bin"] = exampleReceiveImage();
  RunOptions options = withArguments({}, {"--atomic"});
  options.cue = RunCue{transmitRecordWritten(directory, "VexarTx.Bin.vexar-new"), [&](pid_t) {
                         // The copy must be gone before the plan is closed: closing lets the run
                         // read to the end and go on to its renames, which could otherwise come
                         // first.
                         std::filesystem::remove(directory.pathOf("VexarTx.Bin.vexar-new"));
                         plan.close();
                       }};

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedWithStatus(run, 53));
  EXPECT_EQ(run.output,
            exampleChannelRows() + errorReport(53, ErrorPlace::replaceImage) +
                "Images replaced: VexarRx.Bin; left as before: VexarTx.Bin VexarPL.Bin\n");
  EXPECT_EQ(directory.contents(), expected);
}

}  // namespace
}  // namespace vexar
