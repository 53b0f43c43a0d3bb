/*
 * Runs whole conversions over an in-memory file system and checks two settings: one works on
 * copies named with ".vexar-new" and renames them over the images, the other ends the images where
 * the new bytes end. Several tests prepare the same directory twice and take the expected status,
 * screen and files from a normal run with both settings off. The others state the expected bytes,
 * names or reports themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "platform/memory_file_system.h"
#include "run/run_conversion.h"
#include "run/run_test_support.h"
#include "screen/console_screen.h"

namespace vexar {
namespace {

using Names = std::vector<std::string>;

struct RunOutcome {
  int status;
  std::vector<std::string> rows;  // rows 1 to 25, without trailing blanks
};

// Each call has its own keyboard and screen, while the files stay with the caller, who can set
// faults before the run and inspect them after it. The callback runs at the key wait and so sees
// the files in the middle of a run.
RunOutcome runWith(MemoryFileSystem& files, const RunSettings& settings,
                   std::function<void()> atKeyWait = [] {}) {
  ScriptedKeyboard keyboard(std::move(atKeyWait));
  ConsoleScreen screen(80);
  const int status = runConversion(files, keyboard, screen, settings);
  return {status, trimmedRows(screen)};
}

// The files of a directory before a run, and what the run may meet there.
struct Directory {
  const char* name;
  std::function<void(MemoryFileSystem&)> prepare;
};

// One directory prepared twice: run as a normal run, and run with the settings.
struct ComparedRuns {
  RunOutcome normal;
  Snapshot normalFiles;
  RunOutcome run;
  Snapshot before;  // the files before the run with the settings
  Snapshot files;
};

// Prepares two separate file systems, since the normal run changes the files it works on and would
// hand its images to the second run.
ComparedRuns compareWithNormalRun(const Directory& directory, const RunSettings& settings) {
  ComparedRuns runs;
  MemoryFileSystem normal;
  directory.prepare(normal);
  runs.normal = runWith(normal, settingsOf(false, false));
  runs.normalFiles = snapshot(normal);
  MemoryFileSystem files;
  directory.prepare(files);
  runs.before = snapshot(files);
  runs.run = runWith(files, settings);
  runs.files = snapshot(files);
  return runs;
}

const std::vector<std::string> kTwoChannels{kExampleChannelLine, kExampleChannelLine};

const std::vector<Directory> kSucceedingDirectories = {
    {"no images", [](MemoryFileSystem& files) { putPlan(files); }},
    {"longer images keep their tails but the tone image",
     [](MemoryFileSystem& files) {
       putPlan(files, kTwoChannels);
       putEarlierImages(files, 100);
     }},
    {"shorter images", [](MemoryFileSystem& files) {
       putPlan(files, kTwoChannels);
       files.file("VexarTx.Bin").bytes = earlierImage(3);
     }},
};

TEST(AtomicRun, ImagesAndScreenAreThoseOfANormalRunAndNoCopyIsLeft) {
  for (const Directory& directory : kSucceedingDirectories) {
    SCOPED_TRACE(directory.name);
    const ComparedRuns runs = compareWithNormalRun(directory, settingsOf(true, false));

    EXPECT_EQ(runs.run.status, 0);
    EXPECT_EQ(runs.run.rows, runs.normal.rows);
    // A snapshot maps file names to bytes, so equal snapshots also mean that no copy stayed behind
    // under its own name.
    EXPECT_EQ(runs.files, runs.normalFiles);
  }
}

// The images are in place when the completion message asks for the key; the
// plan closes at the end as ever.
TEST(AtomicRun, CopiesReplaceTheImagesBeforeTheKeyWait) {
  MemoryFileSystem files;
  putPlan(files);
  files.file("VexarTx.Bin").bytes = earlierImage(20);
  Names atKeyWait;
  Bytes transmitAtKeyWait;
  const RunOutcome run = runWith(files, settingsOf(true, false), [&] {
    atKeyWait = files.names();
    transmitAtKeyWait = files.file("VexarTx.Bin").bytes;
  });
  EXPECT_EQ(run.rows[3], "Completed - Hit Any Key to Continue");
  EXPECT_EQ(atKeyWait, (Names{"Vexar.Chn", "VexarPL.Bin", "VexarRx.Bin", "VexarTx.Bin"}));
  // One channel writes fewer than 20 bytes, so the unchanged length shows that the copy began with
  // the earlier bytes and kept their tail.
  EXPECT_EQ(transmitAtKeyWait.size(), 20u);
  EXPECT_EQ(transmitAtKeyWait[0], 0x0A);
  EXPECT_TRUE(files.file("VexarTx.Bin").flushed);
  // The copies are closed before they are renamed, last opened first. The plan comes at the end
  // here, whereas a normal run closes it first.
  EXPECT_EQ(files.closeOrder, (Names{"VexarPL.Bin.vexar-new", "VexarTx.Bin.vexar-new",
                                     "VexarRx.Bin.vexar-new", "Vexar.Chn"}));
}

// Channels 0 to 127 with both tones fill the tone slots 1 to 255: 127 codes
// of 100.0 Hz, then 128 of 88.5 Hz. No slot is empty, so no append cuts the
// tone image.
std::vector<std::string> allSlotsChannelLines() {
  std::vector<std::string> lines;
  // Channel n takes slots n and 128 + n: channel 1 fills 1 and 129, channel 127 fills 127 and 255.
  // Channel 0 adds only slot 128, as the image starts at slot 1.
  for (int channel = 0; channel <= 127; ++channel) {
    const std::string number = std::to_string(channel);
    // The number is right-aligned in the three characters at offsets 21 to 23: 7 gets two blanks,
    // 127 none. The subtraction is unsigned, so a number of four digits would wrap around.
    lines.push_back(kExampleChannelLine.substr(0, 21) + std::string(3 - number.size(), ' ') +
                    number + kExampleChannelLine.substr(24));
  }
  return lines;
}

const std::vector<Directory> kFailingDirectories = {
    {"a tone without a row",
     [](MemoryFileSystem& files) {
       putPlan(files, {"146.5200  147.1200     1            .0125        101.0       88.5"});
       files.file("VexarRx.Bin").bytes = earlierImage(30);
     }},
    {"a full disk in the trailer",
     [](MemoryFileSystem& files) {
       putPlan(files);
       files.file("VexarTx.Bin").bytes = earlierImage(30);
       // Two records of 8 bytes and 2 bytes more, so the space ends inside the trailer of 3 bytes.
       files.diskSpace = 8 + 8 + 2;
     }},
    {"a read-only transmit image",
     [](MemoryFileSystem& files) {
       putPlan(files);
       files.file("VexarRx.Bin").bytes = earlierImage(30);
       files.file("VexarTx.Bin") = {earlierImage(5), true};
     }},
    {"a missing plan",
     [](MemoryFileSystem& files) { files.file("VexarPL.Bin").bytes = earlierImage(4); }},
    {"a plan of three lines",
     [](MemoryFileSystem& files) { files.put("Vexar.Chn", "1\r\n2\r\n3\r\n"); }},
    {"every tone slot filled, then a tone without a row",
     [](MemoryFileSystem& files) {
       std::vector<std::string> lines = allSlotsChannelLines();
       lines.push_back("146.5200  147.1200     1            .0125        101.0       88.5");
       putPlan(files, lines);
       // 300 bytes are 45 more than the 255 slots, so a cut after the last slot would show in the
       // files.
       files.file("VexarPL.Bin").bytes = earlierImage(300);
     }},
};

// The same failure at the same point as a normal run, with the same screen;
// but every file is as it was before the run.
TEST(AtomicRun, FailingRunReportsAsANormalRunAndChangesNothing) {
  for (const Directory& directory : kFailingDirectories) {
    SCOPED_TRACE(directory.name);
    const ComparedRuns runs = compareWithNormalRun(directory, settingsOf(true, false));

    EXPECT_NE(runs.normal.status, 0);
    EXPECT_EQ(runs.run.status, runs.normal.status);
    EXPECT_EQ(runs.run.rows, runs.normal.rows);
    // Compared with the start and not with the normal run, which may leave new or partly written
    // images behind.
    EXPECT_EQ(runs.files, runs.before);
  }
}

// The fault that a copy of the run meets at the commit.
using CopyFault = std::function<void(const std::string&, MemoryFileSystem::Content&)>;

// The member pointer chooses which operation of the copy fails, and number is the error it fails
// with. The closure captures by value because it outlives this call.
CopyFault faultOn(std::string copyName, int MemoryFileSystem::Content::*fault, int number) {
  return [=](const std::string& name, MemoryFileSystem::Content& copy) {
    if (name == copyName) copy.*fault = number;
  };
}

struct CommitFailureCase {
  const char* name;
  CopyFault fault;
  std::string report;
  std::string replacedRow;  // the row after the report; empty without one
  Names replaced;
};

TEST(AtomicRun, FailingCommitSaysWhichImagesWereReplaced) {
  using Content = MemoryFileSystem::Content;
  // The copies are flushed and closed before the first rename, so a failing flush or close
  // replaces nothing and adds no row about images. The renames go VexarRx.Bin, VexarTx.Bin,
  // VexarPL.Bin and stop at the one that fails: if the second fails, the first image is new and
  // the other two are listed as left.
  const std::vector<CommitFailureCase> cases = {
      {"flush", faultOn("VexarTx.Bin.vexar-new", &Content::flushFailure, error::kMediaError),
       "Error 72 at pgm-ctr: 133", "", {}},
      {"close", faultOn("VexarTx.Bin.vexar-new", &Content::closeFailure, error::kMediaError),
       "Error 72 at pgm-ctr: 130", "", {}},
      {"first rename",
       faultOn("VexarRx.Bin.vexar-new", &Content::replaceFailure, error::kAccessDenied),
       "Error 75 at pgm-ctr: 134",
       "Images replaced: none; left as before: VexarRx.Bin VexarTx.Bin VexarPL.Bin", {}},
      {"second rename",
       faultOn("VexarTx.Bin.vexar-new", &Content::replaceFailure, error::kWriteProtected),
       "Error 70 at pgm-ctr: 134",
       "Images replaced: VexarRx.Bin; left as before: VexarTx.Bin VexarPL.Bin", {"VexarRx.Bin"}},
      {"third rename",
       faultOn("VexarPL.Bin.vexar-new", &Content::replaceFailure, error::kAccessDenied),
       "Error 75 at pgm-ctr: 134",
       "Images replaced: VexarRx.Bin VexarTx.Bin; left as before: VexarPL.Bin",
       {"VexarRx.Bin", "VexarTx.Bin"}},
  };
  const auto prepare = [](MemoryFileSystem& files) {
    putPlan(files);
    putEarlierImages(files, 40);
  };
  // A normal run on the same directory supplies the bytes that a replaced image must hold.
  MemoryFileSystem normal;
  prepare(normal);
  const Snapshot before = snapshot(normal);
  runWith(normal, settingsOf(false, false));
  for (const CommitFailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    prepare(files);
    files.onCopy = c.fault;

    const RunOutcome run = runWith(files, settingsOf(true, false));

    // Row 4 holds the completion message when a run succeeds; the commit fails before that, so the
    // row stays empty above the report.
    EXPECT_EQ(run.rows[3], "");
    EXPECT_EQ(run.rows[4], c.report);
    EXPECT_EQ(run.rows[5], c.replacedRow);
    // Starts from the old files and overlays only the replaced images, so a copy left behind also
    // fails the comparison.
    Snapshot expected = before;
    for (const std::string& image : c.replaced) expected[image] = hexOf(normal.file(image).bytes);
    EXPECT_EQ(snapshot(files), expected);
  }
}

struct FreshCase {
  const char* name;
  bool atomic;
};

// Each synthesizer image ends at its trailer; the tone image ends after its
// last code anyway.
TEST(FreshRun, SynthesizerImagesHoldExactlyWhatTheRunWrote) {
  for (const FreshCase& c : {FreshCase{"in place", false}, FreshCase{"through copies", true}}) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    putPlan(files);
    putEarlierImages(files, 100);

    EXPECT_EQ(runWith(files, settingsOf(c.atomic, true)).status, 0);

    EXPECT_EQ(files.names(), (Names{"Vexar.Chn", "VexarPL.Bin", "VexarRx.Bin", "VexarTx.Bin"}));
    EXPECT_TRUE(holdsExampleImages(files));
  }
}

TEST(FreshRun, ToneImageOfEverySlotEndsAfterItsLastCode) {
  // One code for each of the 255 slots, 0x2C for 100.0 Hz and 0x1C for 88.5 Hz. The earlier 300
  // bytes must lose their last 45.
  Bytes codes(127, 0x2C);
  codes.insert(codes.end(), 128, 0x1C);
  for (const FreshCase& c : {FreshCase{"in place", false}, FreshCase{"through copies", true}}) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    putPlan(files, allSlotsChannelLines());
    files.file("VexarPL.Bin").bytes = earlierImage(300);

    EXPECT_EQ(runWith(files, settingsOf(c.atomic, true)).status, 0);

    EXPECT_EQ(files.names(), (Names{"Vexar.Chn", "VexarPL.Bin", "VexarRx.Bin", "VexarTx.Bin"}));
    EXPECT_EQ(files.file("VexarPL.Bin").bytes, codes);
  }
}

TEST(FreshRun, FailingRunCutsNothing) {
  for (const Directory& directory : kFailingDirectories) {
    SCOPED_TRACE(directory.name);
    // Fresh but in place: what the run wrote before it failed stays, as in a normal run, and so do
    // the earlier tails, since only a successful run cuts.
    const ComparedRuns runs = compareWithNormalRun(directory, settingsOf(false, true));

    EXPECT_EQ(runs.run.status, runs.normal.status);
    EXPECT_EQ(runs.run.rows, runs.normal.rows);
    EXPECT_EQ(runs.files, runs.normalFiles);
  }
}

}  // namespace
}  // namespace vexar
