/*
 * Checks the verify command, which compares dumps of the three chips with the images that the plan
 * gives. The tests change one byte, the padding or the length of a dump and look for the line of
 * the report that names the place. The status tells the outcomes apart: 0 when all match, 1 for a
 * difference or a dump that cannot be read, and the error number of a plan that stops the run. The
 * directory is checked too where verify must leave no files behind.
 */
#include <cstddef>
#include <string>
#include <vector>

#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Verify = WholeRun;

// Three channels: the receive image is three example records and the trailer.
std::string threeChannelPlan() {
  std::vector<std::string> lines;
  for (const char* channel : {"1", "2", "3"}) {
    ChannelFields fields = kExampleChannel;
    fields.channel = channel;
    lines.push_back(channelLine(fields));
  }
  return planText(lines);
}

struct DumpCase {
  const char* name;
  std::string receive;  // the receive chip's bytes; the others hold the plan's
  std::vector<std::string> extraArguments;
  int status;
  std::string reportHas;
};

TEST_F(Verify, ChipsAgainstThePlan) {
  const std::string receive = bytesFromHex(exampleReceiveImage(3));
  std::string changed = receive;
  // Offset 0x12 is 18 = 2 * 8 + 2, the third byte of the third record of 8 bytes. Between 0C and
  // 05 only the low four bits differ, so the report names just the field in bits 0-3.
  changed[0x12] = '\x05';
  // The 27 bytes are three records of 8 and a trailer of 3, so 0x001A is the last trailer byte and
  // 0x001B the first fill byte. A chip of 2048 bytes leaves 2021 to fill. Fill is expected to be
  // FF unless --fill says otherwise, and a dump cut at 20 bytes ends inside the third record.
  const std::vector<DumpCase> cases = {
      {"the images as a run writes them", receive, {}, 0, "VexarRx: matches: 27 bytes, then 0 fill bytes FF"},
      {"padded with FF to a chip", receive + std::string(2048 - 27, '\xFF'), {}, 0,
       "VexarRx: matches: 27 bytes, then 2021 fill bytes FF"},
      {"padded with 00, told so", receive + std::string(5, '\0'), {"--fill", "00"}, 0,
       "then 5 fill bytes 00"},
      {"padded with 00, not told", receive + std::string(5, '\0'), {}, 1,
       "VexarRx: offset 0x001B: fill: chip 00, plan FF"},
      {"a wrong nibble", changed, {}, 1,
       "VexarRx: offset 0x0012: record 3 (plan line 7), byte 3 (N bits 0-3): chip 05, plan 0C"},
      {"a wrong trailer", receive.substr(0, 26) + std::string(1, '\0'), {}, 1,
       "VexarRx: offset 0x001A: trailer byte 3: chip 00, plan FF"},
      {"a chip that ends early", receive.substr(0, 20), {}, 1,
       "VexarRx: the chip ends at offset 0x0014, inside the plan's 27-byte image"},
  };
  for (const DumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", threeChannelPlan());
    caseDirectory.write("rx.dump", c.receive);
    caseDirectory.write("tx.dump", bytesFromHex(exampleTransmitImage(3)));
    // The codes of the first tones of channels 1 to 3, then those of their second tones, because
    // slots 129 to 131 come after slots 1 to 3.
    caseDirectory.write("pl.dump", bytesFromHex("2C 2C 2C 1C 1C 1C"));
    const auto before = caseDirectory.snapshot();
    RunOptions options;
    options.arguments = {"verify", "rx.dump", "tx.dump", "pl.dump"};
    options.arguments.insert(options.arguments.end(), c.extraArguments.begin(),
                             c.extraArguments.end());

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, c.status));
    EXPECT_NE(run.output.find(c.reportHas), std::string::npos) << run.output;
    // The tone chip is right in each case, so its line has to appear even after a difference in
    // the receive chip: one mismatch does not end the comparison.
    EXPECT_NE(run.output.find("VexarPL: matches: 6 bytes"), std::string::npos) << run.output;
    EXPECT_EQ(caseDirectory.snapshot(), before) << "verify changed the directory";
  }
}

// Channels 1 to 4 and 9 on lines 5 to 9, first tones 67.0 to 79.7 Hz, and a
// second tone on the last line: the tone image holds slots 1 to 4, 9 and 137.
TEST_F(Verify, ToneCodeDifferencesNameTheirSlotAndPlanLine) {
  const char* const channels[] = {"1", "2", "3", "4", "9"};
  const char* const tones[] = {"67.0", "71.9", "74.4", "77.0", "79.7"};
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < 5; ++i) {
    ChannelFields fields = kExampleChannel;
    fields.channel = channels[i];
    fields.firstTone = tones[i];
    fields.secondTone = i == 4 ? "88.5" : "";
    lines.push_back(channelLine(fields));
  }
  const std::string tone = bytesFromHex("3F 3E 1F 3C 2F 1C");
  struct ToneCase {
    std::size_t offset;
    std::string difference;
  };
  // An offset counts filled slots only. Offset 4 is the fifth code but belongs to slot 9, since
  // slots 5 to 8 are empty, and offset 5 is slot 9 + 128 = 137.
  const std::vector<ToneCase> cases = {
      {0, "VexarPL: offset 0x0000: tone code 1 (slot 1, plan line 5, first tone): chip 00, plan 3F"},
      {4, "VexarPL: offset 0x0004: tone code 5 (slot 9, plan line 9, first tone): chip 00, plan 2F"},
      {5, "VexarPL: offset 0x0005: tone code 6 (slot 137, plan line 9, second tone): chip 00, plan "
          "1C"},
  };
  for (const ToneCase& c : cases) {
    SCOPED_TRACE(c.difference);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", planText(lines));
    RunOptions convert;
    convert.arguments = {"--no-wait", "--plain"};
    ASSERT_TRUE(endedWithStatus(runVexarIn(caseDirectory, convert), 0));
    ASSERT_EQ(caseDirectory.read("VexarPL.Bin"), tone);
    std::string dump = tone;
    // None of the six codes is 00, so this makes a difference at whichever offset is tested.
    dump[c.offset] = '\0';
    caseDirectory.write("pl.dump", dump);
    RunOptions options;
    // The receive and transmit dumps are the images just made from the same plan, which leaves the
    // tone chip as the one source of status 1.
    options.arguments = {"verify", "VexarRx.Bin", "VexarTx.Bin", "pl.dump"};

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 1));
    EXPECT_NE(run.output.find(c.difference + "\n"), std::string::npos) << run.output;
  }
}

TEST_F(Verify, PlanThatFailsGivesItsErrorNumber) {
  ChannelFields fields = kExampleChannel;
  // The tone table has 141.3 but no 141.4, so the plan stops with error 9.
  fields.firstTone = "141.4";
  writePlan(planText({channelLine(fields)}));
  directory.write("dump", "");
  RunOptions options;
  options.arguments = {"verify", "dump", "dump", "dump"};

  const ProcessResult run = runVexar(options);

  EXPECT_TRUE(endedWithStatus(run, 9));
  EXPECT_NE(run.output.find("the run stops with error 9"), std::string::npos) << run.output;
  // The plan's error decides the status although the empty dump could match no image, and no image
  // file is left behind.
  EXPECT_EQ(directory.entries(), (std::vector<std::string>{"Vexar.Chn", "dump"}));
}

TEST_F(Verify, DumpThatCannotBeReadIsAMismatch) {
  writePlan(planText({channelLine(kExampleChannel)}));
  RunOptions options;
  options.arguments = {"verify", "missing.rx", "missing.tx", "missing.pl"};
  const ProcessResult run = runVexar(options);
  // A missing dump counts as a difference; its error number 53 appears in the report but does not
  // become the status.
  EXPECT_TRUE(endedWithStatus(run, 1));
  EXPECT_NE(run.output.find("VexarRx: cannot read missing.rx: file not found (error 53)"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(directory.entries(), std::vector<std::string>{"Vexar.Chn"});
}

}  // namespace
}  // namespace vexar
