/*
 * Checks what a run leaves of longer images that are already in its directory. The receive image
 * is overwritten from its start and keeps the old bytes after the new trailer, whereas the tone
 * image is cut after its last code unless every slot is filled.
 */
#include <string>
#include <vector>

#include "all_slots_plan.h"
#include "earlier_image.h"
#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using ExistingImages = WholeRun;

TEST_F(ExistingImages, LongerSynthesizerImageKeepsItsTail) {
  const std::string earlier = earlierImage(100);
  directory.write("VexarRx.Bin", earlier);
  writePlan(planText({channelLine(kExampleChannel), channelLine(kExampleChannel)}));

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 0));
  const std::string written = bytesFromHex(exampleReceiveImage(2));
  // Two records of 8 bytes and the 3-byte trailer make 19 new bytes.
  EXPECT_EQ(hexOf(directory.read("VexarRx.Bin")), hexOf(written + earlier.substr(19)));
}

TEST_F(ExistingImages, LongerToneImageIsCutAfterItsLastCode) {
  directory.write("VexarPL.Bin", earlierImage(100));
  ChannelFields second = kExampleChannel;
  second.channel = "2";
  second.firstTone = "67.0";
  second.secondTone = "250.3";
  writePlan(planText({channelLine(kExampleChannel), channelLine(second)}));

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 0));
  // First tones come before second tones: 2C 3F, then 1C 00. The final 00 is the code of 250.3, so
  // the cut must not drop it.
  EXPECT_EQ(hexOf(directory.read("VexarPL.Bin")), "2C 3F 1C 00");
}

TEST_F(ExistingImages, AllSlotsFilledKeepTheTailOfALongerToneImage) {
  const std::string earlier = earlierImage(300);
  directory.write("VexarPL.Bin", earlier);
  const AllSlotsPlan plan = allSlotsPlan();
  writePlan(plan.text);

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 0));
  // With 255 codes written, the last 45 of the 300 old bytes stay.
  EXPECT_EQ(hexOf(directory.read("VexarPL.Bin")), hexOf(plan.toneImage + earlier.substr(255)));
}

TEST_F(ExistingImages, OneEmptySlotCutsALongerToneImage) {
  directory.write("VexarPL.Bin", earlierImage(300));
  const AllSlotsPlan plan = allSlotsPlan(178);
  writePlan(plan.text);

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 0));
  const std::string toneImage = directory.read("VexarPL.Bin");
  // One empty slot leaves 254 codes.
  EXPECT_EQ(toneImage.size(), 254U);
  EXPECT_EQ(hexOf(toneImage), hexOf(plan.toneImage));
}

}  // namespace
}  // namespace vexar
