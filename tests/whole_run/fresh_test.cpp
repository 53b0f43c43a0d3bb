/*
 * Runs vexar with --fresh over older, longer image files and checks that no old bytes stay behind
 * the new end. Both tests go through their cases in place and through copies with --atomic, and
 * expect the same files either way. The first uses a plan of one channel. The second fills the
 * whole tone image, and also lets the run fail, where the old tone image must survive.
 */
#include <string>
#include <vector>

#include "all_slots_plan.h"
#include "earlier_image.h"
#include "example_images.h"
#include "expected_output.h"
#include "plan_text.h"
#include "whole_run_fixture.h"

namespace vexar {
namespace {

using Fresh = WholeRun;

// The tone file must be longer than a full tone image, or there would be no old tail to cut: 300
// bytes against 255 leave 45 over.
void writeEarlierImages(const RunDirectory& directory) {
  directory.write("VexarRx.Bin", std::string(100, 'r'));
  directory.write("VexarTx.Bin", std::string(100, 't'));
  directory.write("VexarPL.Bin", std::string(300, 'p'));
}

struct FreshCase {
  const char* name;
  std::vector<std::string> arguments;
};

TEST_F(Fresh, OlderLongerImagesEndAfterWhatTheRunWrote) {
  const std::vector<FreshCase> cases = {
      {"in place", {"--fresh"}},
      {"through copies", {"--fresh", "--atomic"}},
  };
  for (const FreshCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", planText({channelLine(kExampleChannel)}));
    writeEarlierImages(caseDirectory);
    RunOptions options;
    options.arguments = c.arguments;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, 0));
    EXPECT_EQ(run.output, exampleChannelRows() + std::string(kCompletionLine));
    EXPECT_TRUE(holdsExampleImages(caseDirectory));
    // The exact list also shows that the --atomic run left no copy behind.
    EXPECT_EQ(caseDirectory.entries(),
              (std::vector<std::string>{"Vexar.Chn", "VexarPL.Bin", "VexarRx.Bin", "VexarTx.Bin"}));
  }
}

struct EverySlotCase {
  const char* name;
  std::vector<std::string> arguments;
  bool failing;  // the plan ends in a line with a tone without a row
};

// With every tone slot filled no empty slot cuts the tone image, so the run
// itself cuts it after the 255th code; a failing run writes no tone image.
TEST_F(Fresh, ToneImageOfEverySlotOverALongerOneEndsAfterItsLastCode) {
  const std::string earlier = earlierImage(300);
  const AllSlotsPlan plan = allSlotsPlan();
  // Its line goes after the full plan, so the failing run meets the bad tone only at the end and
  // stops with status 9.
  ChannelFields badTone = kExampleChannel;
  badTone.firstTone = "101.0";
  const std::vector<EverySlotCase> cases = {
      {"in place", {"--fresh"}, false},
      {"through copies", {"--fresh", "--atomic"}, false},
      {"a failing run in place", {"--fresh"}, true},
      {"a failing run through copies", {"--fresh", "--atomic"}, true},
  };
  for (const EverySlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory caseDirectory;
    caseDirectory.write("Vexar.Chn", c.failing ? plan.text + channelLine(badTone) : plan.text);
    writeEarlierImages(caseDirectory);
    // Replaces the file that writeEarlierImages has just put there, so it has to come second.
    caseDirectory.write("VexarPL.Bin", earlier);
    RunOptions options;
    options.arguments = c.arguments;

    const ProcessResult run = runVexarIn(caseDirectory, options);

    EXPECT_TRUE(endedWithStatus(run, c.failing ? 9 : 0));
    const std::string toneImage = caseDirectory.read("VexarPL.Bin");
    // The length is compared by itself first, since a leftover tail shows more plainly as 300
    // against 255 than in two long hex strings.
    EXPECT_EQ(toneImage.size(), c.failing ? 300U : 255U);
    EXPECT_EQ(hexOf(toneImage), hexOf(c.failing ? earlier : plan.toneImage));
    EXPECT_EQ(caseDirectory.entries(),
              (std::vector<std::string>{"Vexar.Chn", "VexarPL.Bin", "VexarRx.Bin", "VexarTx.Bin"}));
  }
}

}  // namespace
}  // namespace vexar
