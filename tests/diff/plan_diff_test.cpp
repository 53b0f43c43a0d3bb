#include "diff/plan_diff.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "plan/channel_line_layout.h"
#include "platform/memory_file_system.h"

namespace vexar {
namespace {

// The example channel's fields: 146.52 / 147.12 MHz on channel 1, step
// .0125, tones 100.0 and 88.5 Hz.
ChannelFieldTexts exampleFields() {
  // The texts stand in the order of the field indices: transmit, receive, channel number, step,
  // first tone, second tone. exampleWith relies on this when it replaces one of them by index.
  return {"146.5200", "147.1200", "1", ".0125", "100.0", "88.5"};
}

std::string lineOf(const ChannelFieldTexts& fields) { return layOutChannelLine(fields); }

// The example line with one field's text replaced.
std::string exampleWith(FieldIndex field, const std::string& text) {
  ChannelFieldTexts fields = exampleFields();
  fields[field] = text;
  return lineOf(fields);
}

std::string planOf(const std::vector<std::string>& lines) {
  std::string plan = planHeaderLines("A PLAN");
  for (const std::string& line : lines) plan += line + "\r\n";
  return plan;
}

PlanDiff diffOf(const std::vector<std::string>& oldLines, const std::vector<std::string>& newLines,
                bool csv = false) {
  MemoryFileSystem disk;
  disk.put("old.Chn", planOf(oldLines));
  disk.put("new.Chn", planOf(newLines));
  // Taken after both plans are stored and compared after the run, so a file that diff adds, alters
  // or removes fails the test.
  const auto before = disk.allBytes();
  const PlanDiff diff = diffPlans(disk, {"old.Chn", "new.Chn", csv});
  EXPECT_EQ(disk.allBytes(), before) << "diff wrote to the disk";
  return diff;
}

// status is the expected result of the whole diff; errors is not part of a case, because
// expectDiffs does not look at it.
struct DiffCase {
  const char* name;
  std::vector<std::string> oldLines;
  std::vector<std::string> newLines;
  std::string output;
  int status;
};

void expectDiffs(const std::vector<DiffCase>& cases, bool csv) {
  for (const DiffCase& c : cases) {
    // Names the failing case, since all cases of a table share the same two checks.
    SCOPED_TRACE(c.name);
    const PlanDiff diff = diffOf(c.oldLines, c.newLines, csv);
    EXPECT_EQ(diff.output, c.output);
    EXPECT_EQ(diff.status, c.status);
  }
}

const std::string kExample = lineOf(exampleFields());
// The whole output for two equal plans: with no value changed, the line for each image and the
// burn advice are all that remains.
const std::string kSameImages =
    "VexarRx.Bin: unchanged\nVexarTx.Bin: unchanged\nVexarPL.Bin: unchanged\n"
    "burn again: none, the images are the same\n";

// Status follows the images, not the text: moving receive from 147.1200 to 147.1210 still gives R
// 60, N 156, A 58, so the status is 0. Transmit at 146.5500 is 11724 steps of 0.0125, or 64 x 183
// + 12, so A goes from 10 to 12 and one byte changes.
TEST(PlanDiff, TellsEachChangedValueAndWhereTheImagesChange) {
  // A second channel that differs from the example in its number alone. Its tones take slots 2 and
  // 130, next to slots 1 and 129 of channel 1, so filling or emptying a slot can shift the codes
  // behind it.
  ChannelFieldTexts channelTwo = exampleFields();
  channelTwo[kChannelNumberField] = "2";
  const std::string kChannelTwo = lineOf(channelTwo);
  // A byte count can be less than the span it lies in. Doubling the step turns receive's 0A 03 0C
  // 09 00 0C 03 00 into 0D 01 0E 04 00 0E 01 00: 6 bytes differ between 0x0000 and 0x0006, as N's
  // high byte stays 0. Tone codes are packed in slot order without gaps, so slots 1, 2, 129 and
  // 130 give 4 codes; emptying 129 leaves 3, and only offset 3 changes because both second tones
  // are equal. Moving channel 1 to 7 keeps the order and thus the bytes.
  expectDiffs(
      {
          {"the same plan", {kExample}, {kExample}, kSameImages, 0},
          {"a transmit frequency", {kExample}, {exampleWith(kTransmitField, "146.5500")},
           "line 5 (channel 1): transmit 146.5200 -> 146.5500 MHz (made 146.525000 -> 146.550000; R 60, N 183, A 10 -> 12)\n"
           "VexarRx.Bin: unchanged\n"
           "VexarTx.Bin: 1 byte at 0x0000 (record 1)\n"
           "VexarPL.Bin: unchanged\n"
           "burn again: VexarTx.Bin (11 bytes, sum 0x022B, CRC-32 0xD6D2FAE0)\n", 1},
          {"a receive frequency that the dividers do not make either way",
           {kExample}, {exampleWith(kReceiveField, "147.1210")},
           "line 5 (channel 1): receive 147.1200 -> 147.1210 MHz (made 147.125000; R 60, N 156, A 58)\n"
           "VexarRx.Bin: unchanged\n"
           "VexarTx.Bin: unchanged\n"
           "VexarPL.Bin: unchanged\n"
           "burn again: none, the images are the same\n", 0},
          {"a step", {kExample}, {exampleWith(kStepField, ".025")},
           "line 5 (channel 1): step 12.5000 -> 25.0000 kHz (receive made 147.125000; R 60 -> 30, N 156 -> 78, A 58 -> 29; transmit made 146.525000; R 60 -> 30, N 183 -> 91, A 10 -> 37)\n"
           "VexarRx.Bin: 6 bytes from 0x0000 to 0x0006 (record 1)\n"
           "VexarTx.Bin: 6 bytes from 0x0000 to 0x0006 (record 1)\n"
           "VexarPL.Bin: unchanged\n"
           "burn again: VexarRx.Bin (11 bytes, sum 0x022D, CRC-32 0xBA151882), VexarTx.Bin (11 bytes, sum 0x0224, CRC-32 0x6DDC0715)\n", 1},
          {"a first tone", {kExample}, {exampleWith(kFirstToneField, "103.5")},
           "line 5 (channel 1): first tone 100.0 -> 103.5 Hz, slot 1\n"
           "VexarRx.Bin: unchanged\n"
           "VexarTx.Bin: unchanged\n"
           "VexarPL.Bin: 1 byte at 0x0000 (code 1)\n"
           "burn again: VexarPL.Bin (2 bytes, sum 0x002A, CRC-32 0xCB5B633E)\n", 1},
          {"a second tone emptied", {kExample, kChannelTwo},
           {exampleWith(kSecondToneField, ""), kChannelTwo},
           "line 5 (channel 1): second tone 88.5 Hz -> none, slot 129\n"
           "VexarRx.Bin: unchanged\n"
           "VexarTx.Bin: unchanged\n"
           "VexarPL.Bin: 1 byte at 0x0003 (code 4; slot 129 emptied: every code after a slot that was filled or emptied moves); 4 -> 3 bytes\n"
           "burn again: VexarPL.Bin (3 bytes, sum 0x0074, CRC-32 0xE3265177)\n", 1},
          {"a channel number, whose tone codes stay where they were", {kExample},
           {exampleWith(kChannelNumberField, "7")},
           "line 5 (channel 1 -> 7): channel 1 -> 7 (tone slots 1 and 129 -> 7 and 135)\n"
           "VexarRx.Bin: unchanged\n"
           "VexarTx.Bin: unchanged\n"
           "VexarPL.Bin: unchanged\n"
           "burn again: none, the images are the same\n", 0},
          {"the text alone", {kExample}, {exampleWith(kTransmitField, "146.52") + "  x"},
           "line 5 (channel 1): same records; text only\n"
           "VexarRx.Bin: unchanged\n"
           "VexarTx.Bin: unchanged\n"
           "VexarPL.Bin: unchanged\n"
           "burn again: none, the images are the same\n", 0},
          {"a line added", {kExample}, {kExample, kChannelTwo},
           "line 6 (channel 2): added: \"146.5200  147.1200     2            .0125        100.0       88.5\"\n"
           "VexarRx.Bin: 11 bytes from 0x0008 to 0x0012 (record 2 and the trailer); 11 -> 19 bytes\n"
           "VexarTx.Bin: 11 bytes from 0x0008 to 0x0012 (record 2 and the trailer); 11 -> 19 bytes\n"
           "VexarPL.Bin: 3 bytes from 0x0001 to 0x0003 (codes 2 to 4; slots 2 and 130 filled: every code after a slot that was filled or emptied moves); 2 -> 4 bytes\n"
           "burn again: VexarRx.Bin (19 bytes, sum 0x0260, CRC-32 0xEC6037F9), VexarTx.Bin (19 bytes, sum 0x0254, CRC-32 0x1F8BF941), VexarPL.Bin (4 bytes, sum 0x0090, CRC-32 0x0881710C)\n", 1},
          {"a line removed", {kExample, kChannelTwo}, {kExample},
           "line 6 (channel 2): removed: \"146.5200  147.1200     2            .0125        100.0       88.5\"\n"
           "VexarRx.Bin: 11 bytes from 0x0008 to 0x0012 (record 2 and the trailer); 19 -> 11 bytes\n"
           "VexarTx.Bin: 11 bytes from 0x0008 to 0x0012 (record 2 and the trailer); 19 -> 11 bytes\n"
           "VexarPL.Bin: 3 bytes from 0x0001 to 0x0003 (codes 2 to 4; slots 2 and 130 emptied: every code after a slot that was filled or emptied moves); 4 -> 2 bytes\n"
           "burn again: VexarRx.Bin (11 bytes, sum 0x022F, CRC-32 0x15201200), VexarTx.Bin (11 bytes, sum 0x0229, CRC-32 0x3E6730A3), VexarPL.Bin (2 bytes, sum 0x0048, CRC-32 0x6CE9251E)\n", 1},
          {"the new plan stops the run", {kExample, kExample},
           {exampleWith(kFirstToneField, "103.5"), exampleWith(kFirstToneField, "141.4"), kExample},
           "line 5 (channel 1): first tone 100.0 -> 103.5 Hz, slot 1\n"
           "new.Chn:6:50: error: \"141.4\" is not one of the 38 standard tones (nearest: 141.3); the run stops here with error 9\n", 9},
          {"the old plan stops the run", {exampleWith(kStepField, "-.01")}, {kExample},
           "old.Chn:5:37: error: the step \"-.01\" is negative, which gives R = -75 and N = -197; the run stops here with error 5\n"
           "VexarRx.Bin: 10 bytes from 0x0000 to 0x000A (record 1 and the trailer); 2 -> 11 bytes\n"
           "VexarTx.Bin: 11 bytes from 0x0000 to 0x000A (record 1 and the trailer); 0 -> 11 bytes\n"
           "VexarPL.Bin: 2 bytes from 0x0000 to 0x0001 (codes 1 to 2); 0 -> 2 bytes\n"
           "burn again: VexarRx.Bin (11 bytes, sum 0x022F, CRC-32 0x15201200), VexarTx.Bin (11 bytes, sum 0x0229, CRC-32 0x3E6730A3), VexarPL.Bin (2 bytes, sum 0x0048, CRC-32 0x6CE9251E)\n", 1},
      },
      false);
}

// One row per changed value; a run's stop goes to the errors, the images to
// nobody.
TEST(PlanDiff, AsCsvGivesOneRowPerChangedValue) {
  ChannelFieldTexts changed = exampleFields();
  changed[kReceiveField] = "147.1500";
  changed[kChannelNumberField] = "3";
  changed[kFirstToneField] = "";
  changed[kSecondToneField] = "";
  const std::string header = "line,channel,what,old,new\r\n";
  expectDiffs(
      {
          {"the same plan", {kExample}, {kExample}, header, 0},
          {"several values of a line, and a line added", {kExample}, {lineOf(changed), kExample},
           header + "5,3,rx_mhz,147.1200,147.1500\r\n"
                    "5,3,channel,1,3\r\n"
                    "5,3,first_tone_hz,100.0,\r\n"
                    "5,3,second_tone_hz,88.5,\r\n"
                    "6,1,line,,146.5200  147.1200     1            .0125        100.0       88.5\r\n",
           1},
          {"a text with a comma and a quote", {kExample}, {kExample + " \"a,b\""},
           header + "5,1,line," + kExample + ",\"" + kExample + " \"\"a,b\"\"\"\r\n", 0},
          {"a step that the new plan's run stops at", {kExample},
           {exampleWith(kStepField, ".0125"), exampleWith(kStepField, "-.01")}, header, 5},
      },
      true);
  const PlanDiff stopped = diffOf({kExample}, {exampleWith(kStepField, "-.01")}, true);
  EXPECT_EQ(stopped.errors,
            "new.Chn:5:37: error: the step \"-.01\" is negative, which gives R = -75 and N = "
            "-197; the run stops here with error 5\n");
}

// The stop of a plan is told as check's finding, the plan's path escaped
// once like the field's text in it.
TEST(PlanDiff, TellsTheStopOfAPlanUnderItsPathEscaped) {
  MemoryFileSystem disk;
  disk.put("old.Chn", planOf({kExample}));
  const std::string newPath = "new\x1b[2J\\.Chn";
  disk.put(newPath, planOf({exampleWith(kFirstToneField, "14\x1b")}));
  const PlanDiff diff = diffPlans(disk, {"old.Chn", newPath, false});
  EXPECT_EQ(diff.status, 9);
  const std::string stop = "new\\x1B[2J\\\\.Chn:5:50: error: \"14\\x1B\" ";
  EXPECT_NE(diff.output.find(stop), std::string::npos) << diff.output;
}

// The plan is the file named, whatever the folder holds: neither its
// Vexar.Chn nor its images, read-only or not, change what diff finds.
TEST(PlanDiff, ReadsOnlyThePlansNamed) {
  MemoryFileSystem disk;
  disk.put("old.Chn", planOf({kExample}));
  disk.put("new.Chn", planOf({exampleWith(kFirstToneField, "103.5")}));
  disk.put("Vexar.Chn", planOf({exampleWith(kFirstToneField, "141.4")}));
  disk.put("VexarPL.Bin", "");
  disk.file("VexarPL.Bin").readOnly = true;
  const PlanDiff diff = diffPlans(disk, {"old.Chn", "new.Chn", false});
  EXPECT_EQ(diff.status, 1);
  EXPECT_NE(diff.output.find("VexarPL.Bin: 1 byte at 0x0000 (code 1)\n"), std::string::npos)
      << diff.output;
  const PlanDiff missing = diffPlans(disk, {"old.Chn", "gone.Chn", false});
  EXPECT_EQ(missing.status, 53);
  EXPECT_EQ(missing.output, "");
  EXPECT_EQ(missing.errors, "vexar diff: cannot read gone.Chn: file not found (error 53)\n");
}

// Each plan is opened once, also when a line of it stops the run.
TEST(PlanDiff, OpensEachPlanOnce) {
  const std::vector<std::pair<const char*, std::string>> newPlans = {
      {"a plan that converts", planOf({exampleWith(kFirstToneField, "103.5")})},
      {"a plan that stops the run", planOf({kExample, exampleWith(kStepField, "-.01")})},
      {"a plan that ends within its header", "ONE\r\n"},
  };
  for (const auto& [name, bytes] : newPlans) {
    SCOPED_TRACE(name);
    MemoryFileSystem disk;
    disk.put("old.Chn", planOf({kExample, exampleWith(kStepField, "-.01")}));
    disk.put("new.Chn", bytes);
    diffPlans(disk, {"old.Chn", "new.Chn", false});
    std::map<std::string, int> opens;
    for (const MemoryFileSystem::LoggedOperation& operation : disk.operations) {
      if (operation.kind == MemoryFileSystem::Operation::open) ++opens[operation.name];
    }
    EXPECT_EQ(opens, (std::map<std::string, int>{{"new.Chn", 1}, {"old.Chn", 1}}));
  }
}

}  // namespace
}  // namespace vexar
