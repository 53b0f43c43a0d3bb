#include <optional>
#include <string>
#include <vector>

#include "earlier_image.h"
#include "expected_output.h"
#include "plan_text.h"
#include "tone_codes.h"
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
  const std::string written =
      bytesFromHex(std::string(kExampleReceiveRecord) + " " + std::string(kExampleReceiveRecord) +
                   " " + std::string(kTrailer));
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
  EXPECT_EQ(hexOf(directory.read("VexarPL.Bin")), "2C 3F 1C 00");
}

// Channels 0 to 127 fill the tone slots 1 to 255 (channel 0's first tone goes
// to slot 0, which is never written), slot s with the code of tone s mod 38.
struct AllSlotsPlan {
  std::string text;
  std::string toneImage;
};

AllSlotsPlan allSlotsPlan(std::optional<int> slotLeftEmpty) {
  const auto toneOfSlot = [&](int slot) {
    return slot == slotLeftEmpty ? std::string() : kToneCodes[static_cast<std::size_t>(slot) % kToneCodes.size()].text;
  };
  std::vector<std::string> lines;
  for (int channel = 0; channel <= 127; ++channel) {
    ChannelFields fields = kExampleChannel;
    fields.channel = std::to_string(channel);
    fields.firstTone = toneOfSlot(channel);
    fields.secondTone = toneOfSlot(128 + channel);
    lines.push_back(channelLine(fields));
  }
  AllSlotsPlan plan{planText(lines), ""};
  for (int slot = 1; slot <= 255; ++slot) {
    if (slot == slotLeftEmpty) continue;
    plan.toneImage.push_back(static_cast<char>(kToneCodes[static_cast<std::size_t>(slot) % kToneCodes.size()].code));
  }
  return plan;
}

TEST_F(ExistingImages, AllSlotsFilledKeepTheTailOfALongerToneImage) {
  const std::string earlier = earlierImage(300);
  directory.write("VexarPL.Bin", earlier);
  const AllSlotsPlan plan = allSlotsPlan(std::nullopt);
  writePlan(plan.text);

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 0));
  EXPECT_EQ(hexOf(directory.read("VexarPL.Bin")), hexOf(plan.toneImage + earlier.substr(255)));
}

TEST_F(ExistingImages, OneEmptySlotCutsALongerToneImage) {
  directory.write("VexarPL.Bin", earlierImage(300));
  const AllSlotsPlan plan = allSlotsPlan(178);
  writePlan(plan.text);

  const ProcessResult run = runVexar();

  EXPECT_TRUE(endedWithStatus(run, 0));
  const std::string toneImage = directory.read("VexarPL.Bin");
  EXPECT_EQ(toneImage.size(), 254U);
  EXPECT_EQ(hexOf(toneImage), hexOf(plan.toneImage));
}

}  // namespace
}  // namespace vexar
