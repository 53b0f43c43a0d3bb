#include "converted/plan_images.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "errors/run_error.h"
#include "platform/memory_file_system.h"
#include "run/run_test_support.h"
#include "support/example_channel.h"

namespace vexar {
namespace {

// Old images on the disk change nothing of the result, and stay as they are.
TEST(PlanImages, AreThoseOfARunIntoAFolderWithoutImages) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string receive;
    std::string transmit;
    std::string tone;
    std::optional<int> failure;
    std::vector<int> recordLines;
    std::vector<std::pair<int, int>> toneCodes = {};  // each code's slot and plan line
  };
  const std::string kReceive(kExampleReceiveRecord);
  const std::string kTransmit(kExampleTransmitRecord);
  const std::string kBlankTones = "146.5200  147.1200     2            .0125";
  const std::vector<Case> cases = {
      {"one channel",
       {kExampleChannelLine},
       exampleReceiveImage(),
       exampleTransmitImage(),
       std::string(kExampleToneImage),
       std::nullopt,
       {5},
       {{1, 5}, {129, 5}}},
      {"two channels",
       {kBlankTones, kExampleChannelLine},
       exampleReceiveImage(2),
       exampleTransmitImage(2),
       std::string(kExampleToneImage),
       std::nullopt,
       {5, 6},
       {{1, 6}, {129, 6}}},
      {"a repeated channel's tones replace those of its earlier line",
       {kExampleChannelLine.substr(0, 21) + "  2" + kExampleChannelLine.substr(24),
        kExampleChannelLine, kExampleChannelLine.substr(0, 21) + "  2" +
        kExampleChannelLine.substr(24, 25) + "100.0"},
       exampleReceiveImage(3),
       exampleTransmitImage(3),
       "2C 2C 1C",
       std::nullopt,
       {5, 6, 7},
       {{1, 6}, {2, 7}, {129, 6}}},
      {"no channel", {}, "00 FF FF", "00 FF FF", "", std::nullopt, {}},
      {"a blank line stops at its third byte",
       {kExampleChannelLine, ""},
       kReceive + " 0E 03",
       kTransmit,
       "",
       error::kByteOutOfRange,
       {5, 6}},
      {"a tone without a row",
       {kExampleChannelLine.substr(0, 49) + "141.4"},
       kReceive,
       kTransmit,
       "",
       error::kSubscriptOutOfRange,
       {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem disk;
    putPlan(disk, c.lines);
    disk.put("VexarRx.Bin", std::string(20, '\x55'));
    disk.file("VexarPL.Bin").readOnly = true;
    const PlanImages images = computePlanImages(disk);
    EXPECT_EQ(hexOf(images.receive), c.receive);
    EXPECT_EQ(hexOf(images.transmit), c.transmit);
    EXPECT_EQ(hexOf(images.tone), c.tone);
    EXPECT_EQ(images.failure ? std::optional<int>(images.failure->number) : std::nullopt,
              c.failure);
    EXPECT_EQ(images.recordLines, c.recordLines);
    std::vector<std::pair<int, int>> toneCodes;
    for (const ToneCodeSource& code : images.toneCodes) toneCodes.emplace_back(code.slot, code.planLine);
    EXPECT_EQ(toneCodes, c.toneCodes);
    EXPECT_EQ(disk.bytesOf("VexarRx.Bin"), std::string(20, '\x55'));
    EXPECT_EQ(disk.names(), (std::vector<std::string>{"Vexar.Chn", "VexarPL.Bin", "VexarRx.Bin"}));
  }
}

TEST(PlanImages, AMissingPlanIsTheRunsError) {
  MemoryFileSystem disk;
  const PlanImages images = computePlanImages(disk);
  ASSERT_TRUE(images.failure);
  EXPECT_EQ(images.failure->number, error::kFileNotFound);
  EXPECT_EQ(images.failure->place, ErrorPlace::openChannelPlan);
  EXPECT_TRUE(disk.names().empty());
}

}  // namespace
}  // namespace vexar
