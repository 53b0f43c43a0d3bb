/*
 * Injects faults into conversions over an in-memory file system and checks their exit status,
 * screen, closing order and files. A run without a fault first yields the log of operations, whose
 * indexes say where a fault can start. One test lets every logged operation fail in several ways
 * and takes the expected end from the replay model. The other states a few ends in full, so it
 * does not depend on that model.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "run/faulted_run_model.h"
#include "run/run_conversion.h"
#include "run/run_test_support.h"
#include "support/example_channel.h"
#include "screen/console_screen.h"

namespace vexar {
namespace {

using Condition = MemoryFileSystem::Condition;
using Operation = MemoryFileSystem::Operation;
using Fault = MemoryFileSystem::Fault;
using Names = std::vector<std::string>;

// As a fault's count it outlasts the run, so the closing and the removal of copies after the
// failure fail too.
constexpr std::size_t kEveryLaterOperation = std::numeric_limits<std::size_t>::max();

// Two channels with tones; an older, longer receive image and tone image,
// and no transmit image, so that the run creates one, keeps a tail and cuts.
void prepare(MemoryFileSystem& files) {
  // The second channel has the tones of the first swapped, so their codes differ and a mixed-up
  // slot would show. The run writes 19 bytes over the 40 of the receive image and leaves 4 codes
  // of the tone image's 10 bytes.
  putPlan(files, {kExampleChannelLine,
                  "146.5250  147.1250     2            .0125         88.5      100.0"});
  files.file("VexarRx.Bin").bytes = earlierImage(40);
  files.file("VexarPL.Bin").bytes = earlierImage(10);
}

RunEnd runOver(MemoryFileSystem& files, ConsoleScreen& screen, bool atomic) {
  ScriptedKeyboard keyboard;
  // The run is over once end exists; only then do the rows, the closing order and the files read
  // below show its result.
  RunEnd end{runConversion(files, keyboard, screen, settingsOf(atomic)), {}, {}, {}};
  end.rows = trimmedRows(screen);
  end.closeOrder = files.closeOrder;
  end.files = snapshot(files);
  return end;
}

FaultFreeRun runWithoutFault(bool atomic) {
  MemoryFileSystem files;
  prepare(files);
  ConsoleScreen screen(80);
  FaultFreeRun run;
  // The model pairs cursorRows[i] with operations[i], so the hook must be set before the run and
  // read the very screen that the run draws on.
  files.onOperation = [&] { run.cursorRows.push_back(screen.cursorRow()); };
  run.end = runOver(files, screen, atomic);
  run.operations = files.operations;
  return run;
}

RunEnd runUnder(const Fault& fault, bool atomic) {
  MemoryFileSystem files;
  prepare(files);
  files.fault = fault;
  ConsoleScreen screen(80);
  return runOver(files, screen, atomic);
}

const char* nameOf(Operation kind) {
  // Indexed by the enumerator's value, so the names must stand in the order in which Operation
  // declares them.
  static constexpr const char* kNames[] = {"open",  "create", "read",  "write",  "setEnd",
                                           "close", "copy",   "flush", "rename", "removal"};
  return kNames[static_cast<int>(kind)];
}

const char* nameOf(Condition condition) {
  // Bound to the order of Condition in the same way; a new condition needs its name at the
  // matching place.
  static constexpr const char* kNames[] = {"not found",    "access denied",       "write-protected",
                                           "full disk",    "read or write fault", "too many files",
                                           "out of memory"};
  return kNames[static_cast<int>(condition)];
}

// The first operation of the kind on the file (of a write: of that many
// bytes, unless 0).
struct FirstOf {
  Operation kind;
  const char* name;
  std::size_t bytes = 0;
};

// The index in the log is also the number at which a fault starts, as the run goes like the
// fault-free one until the fault strikes. Without a match the result is the number of operations,
// which the caller has to rule out.
std::size_t numberOf(const FaultFreeRun& run, const FirstOf& where) {
  std::size_t number = 0;
  for (const MemoryFileSystem::LoggedOperation& o : run.operations) {
    if (o.kind == where.kind && o.name == where.name &&
        (where.bytes == 0 || o.bytes.size() == where.bytes)) {
      break;
    }
    ++number;
  }
  return number;
}

void expectSameEnd(const RunEnd& actual, const RunEnd& expected) {
  EXPECT_EQ(actual.status, expected.status);
  EXPECT_EQ(actual.rows, expected.rows);
  EXPECT_EQ(actual.closeOrder, expected.closeOrder);
  EXPECT_EQ(actual.files, expected.files);
}

// Each operation of the run fails in turn, with each condition, once or for
// longer: the screen, the closing and the files are what the file rules make
// of that failure.
TEST(FileFaults, EveryOperationMayFailWithEveryCondition) {
  const Condition conditions[] = {Condition::notFound,       Condition::accessDenied,
                                  Condition::writeProtected, Condition::fullDisk,
                                  Condition::mediaFault,     Condition::tooManyFiles,
                                  Condition::outOfMemory};
  for (const bool atomic : {false, true}) {
    const FaultFreeRun run = runWithoutFault(atomic);
    // The model replays a run that succeeded; a log cut short by a failure would give it wrong
    // ends.
    ASSERT_EQ(run.end.status, 0);
    MemoryFileSystem files;
    prepare(files);
    const FileContents before = files.allBytes();
    for (std::size_t first = 0; first < run.operations.size(); ++first) {
      for (const Condition condition : conditions) {
        // An image's opening is tried up to three times, so the counts 1, 2 and 3 reach each
        // fallback and the final refusal. The last count also strikes the closing after the error.
        for (const std::size_t count :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, kEveryLaterOperation}) {
          const Fault fault{first, count, condition};
          SCOPED_TRACE(testing::Message()
                       << (atomic ? "atomic, " : "") << "operation " << first << " ("
                       << nameOf(run.operations[first].kind) << " " << run.operations[first].name
                       << "), " << nameOf(condition) << ", "
                       << (count == kEveryLaterOperation ? "every later operation"
                                                         : std::to_string(count))
                       << " failing");
          expectSameEnd(runUnder(fault, atomic), expectedEndUnderFault(run, before, fault, atomic));
          // One case's failures tell enough.
          if (::testing::Test::HasFailure()) return;
        }
      }
    }
  }
}

// Both channels have the example channel's records.
const std::string kRecord(kExampleReceiveRecord);
const std::string kTransmitRecord(kExampleTransmitRecord);
const std::string kReceiveImage = exampleReceiveImage(2);
const std::string kTransmitImage = exampleTransmitImage(2);
// In slot order: channel 1 gives 2C for 100.0 in slot 1 and 1C for 88.5 in slot 129, channel 2 the
// reverse in slots 2 and 130. The empty slots between them have no byte in the file.
const std::string kToneImage = "2C 1C 1C 2C";  // slots 1, 2, 129, 130
// The receive image before the run, and its tail behind the new bytes.
const std::string kEarlierReceive = hexOf(earlierImage(40));
const std::string kEarlierTone = hexOf(earlierImage(10));
// What is left behind the first bytes written: 21 of 40 after a whole image of 19. It is built as
// a shorter earlier image, which works only while the bytes of earlierImage do not depend on their
// position.
std::string earlierTail(std::size_t after) { return " " + hexOf(earlierImage(40 - after)); }

// Where a fault starts, for how long, and what it meets.
struct ChosenFault {
  FirstOf where;  // the first failing operation
  std::size_t count;
  Condition condition;
};

// The row that tells how the run ended, and its exit status.
struct EndRow {
  // Counts from 1, so the text is in rows[row - 1].
  int row;
  const char* text;
  int status;
};

struct ChosenFaultCase {
  const char* name;
  bool atomic;
  ChosenFault fault;
  EndRow end;
  Names closeOrder;
  Snapshot images;  // every file but the plan
};

// A few faults whose ends are written out in full, as the file rules give them.
TEST(FileFaults, ChosenFaultsEndAsTheFileRulesSay) {
  const Names allClosed{"Vexar.Chn", "VexarPL.Bin", "VexarTx.Bin", "VexarRx.Bin"};
  const Snapshot fullRun{{"VexarRx.Bin", kReceiveImage + earlierTail(19)},
                         {"VexarTx.Bin", kTransmitImage},
                         {"VexarPL.Bin", kToneImage}};
  const Snapshot asBefore{{"VexarRx.Bin", kEarlierReceive}, {"VexarPL.Bin", kEarlierTone}};
  // The transmit image is there but empty: its opening created it before the first append to the
  // receive image failed.
  const Snapshot receiveRefused{
      {"VexarRx.Bin", kEarlierReceive}, {"VexarTx.Bin", ""}, {"VexarPL.Bin", kEarlierTone}};
  // The flush follows the writing, so by then the copies hold complete images, the earlier tail
  // included.
  Snapshot copiesLeft = asBefore;
  copiesLeft["VexarRx.Bin.vexar-new"] = kReceiveImage + earlierTail(19);
  copiesLeft["VexarTx.Bin.vexar-new"] = kTransmitImage;
  copiesLeft["VexarPL.Bin.vexar-new"] = kToneImage;
  const FirstOf receiveOpening{Operation::open, "VexarRx.Bin"};
  const FirstOf receiveCopyFlush{Operation::flush, "VexarRx.Bin.vexar-new"};
  const EndRow completed{7, "Completed - Hit Any Key to Continue", 0};
  // The trailer is the write of 3 bytes, told from the records of 8 by its length; half of 3
  // rounds down to 1, so one byte of it arrives. A receive image that cannot be opened leaves no
  // file to close, hence the empty order. A close that fails after the completion message in row 7
  // is reported in row 9, below an empty row.
  const std::vector<ChosenFaultCase> cases = {
      {"an opening refused once falls back to writing only", false,
       {receiveOpening, 1, Condition::accessDenied}, completed, allClosed, fullRun},
      {"refused twice, to reading only: the first append is refused", false,
       {receiveOpening, 2, Condition::accessDenied}, {4, "Error 75 at pgm-ctr: 128", 75},
       allClosed, receiveRefused},
      {"refused three times: the last failure stops the run", false,
       {receiveOpening, 3, Condition::writeProtected}, {2, "Error 70 at pgm-ctr: 121", 70}, {},
       asBefore},
      {"an image not found is created anew, without the earlier tail", false,
       {receiveOpening, 1, Condition::notFound}, completed, allClosed,
       {{"VexarRx.Bin", kReceiveImage},
        {"VexarTx.Bin", kTransmitImage},
        {"VexarPL.Bin", kToneImage}}},
      {"a full disk at the trailer keeps the byte it took", false,
       {{Operation::write, "VexarRx.Bin", 3}, 1, Condition::fullDisk},
       {8, "Error 61 at pgm-ctr: 129", 61}, allClosed,
       {{"VexarRx.Bin", kRecord + " " + kRecord + " 00" + earlierTail(17)},
        {"VexarTx.Bin", kTransmitRecord + " " + kTransmitRecord},
        {"VexarPL.Bin", kEarlierTone}}},
      {"a failure that remains: the closing after it stops at its first close", false,
       {{Operation::write, "VexarRx.Bin"}, kEveryLaterOperation, Condition::mediaFault},
       {4, "Error 72 at pgm-ctr: 127", 72}, {"Vexar.Chn"}, receiveRefused},
      {"a close failing at the end: the files after it are still closed", false,
       {{Operation::close, "VexarPL.Bin"}, 1, Condition::mediaFault},
       {9, "Error 72 at pgm-ctr: 130", 72}, allClosed, fullRun},
      {"atomic: a flush failing once leaves the images and removes the copies", true,
       {receiveCopyFlush, 1, Condition::mediaFault}, {8, "Error 72 at pgm-ctr: 133", 72},
       {"Vexar.Chn", "VexarPL.Bin.vexar-new", "VexarTx.Bin.vexar-new", "VexarRx.Bin.vexar-new"},
       asBefore},
      {"atomic: a failure that remains leaves copies that cannot be removed", true,
       {receiveCopyFlush, kEveryLaterOperation, Condition::writeProtected},
       {8, "Error 70 at pgm-ctr: 133", 70}, {"Vexar.Chn"}, copiesLeft},
  };
  for (const ChosenFaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FaultFreeRun run = runWithoutFault(c.atomic);
    const std::size_t first = numberOf(run, c.fault.where);
    // A fault that starts at the end of the log would miss the operation the case is about.
    ASSERT_LT(first, run.operations.size());

    const RunEnd end = runUnder({first, c.fault.count, c.fault.condition}, c.atomic);

    EXPECT_EQ(end.status, c.end.status);
    const auto row = static_cast<std::size_t>(c.end.row);
    EXPECT_EQ(end.rows[row - 1], c.end.text);
    if (c.end.status != 0) {
      EXPECT_EQ(end.rows[row - 2], "") << "no empty row above the report";
    }
    EXPECT_EQ(end.closeOrder, c.closeOrder);
    Snapshot images = end.files;
    images.erase("Vexar.Chn");
    EXPECT_EQ(images, c.images);
  }
}

}  // namespace
}  // namespace vexar
