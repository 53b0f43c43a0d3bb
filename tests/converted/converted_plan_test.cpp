#include "converted/converted_plan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check/plan_check.h"
#include "plan/channel_line_layout.h"
#include "platform/memory_file_system.h"
#include "support/example_channel.h"

namespace vexar {
namespace {

std::string planOf(const std::vector<std::string>& lines) {
  std::string plan = planHeaderLines("A PLAN");
  for (const std::string& line : lines) plan += line + "\r\n";
  return plan;
}

// The example line with one field's text replaced.
std::string exampleWith(FieldIndex field, const std::string& text) {
  ChannelFieldTexts fields = {"146.5200", "147.1200", "1", ".0125", "100.0", "88.5"};
  fields[field] = text;
  return layOutChannelLine(fields);
}

// How often the disk opened the file; without a name, any file.
std::size_t opensOf(const MemoryFileSystem& disk, const std::optional<std::string>& name = {}) {
  std::size_t opens = 0;
  for (const MemoryFileSystem::LoggedOperation& operation : disk.operations) {
    if (operation.kind != MemoryFileSystem::Operation::open) continue;
    if (!name || operation.name == *name) ++opens;
  }
  return opens;
}

// The plans of the stops that check tells, each kind of place once.
std::vector<std::pair<const char*, std::string>> stoppingPlans() {
  return {
      {"a plan that converts", planOf({kExampleChannelLine, kExampleChannelLine})},
      {"a tone that is not in the table",
       planOf({kExampleChannelLine, exampleWith(kFirstToneField, "101.0")})},
      {"a second tone that is not in the table",
       planOf({exampleWith(kSecondToneField, "89.0"), kExampleChannelLine})},
      {"a negative step", planOf({exampleWith(kStepField, "-.012")})},
      {"a receive frequency below the offset", planOf({exampleWith(kReceiveField, "1.0")})},
      {"a field too large for its width", planOf({exampleWith(kChannelNumberField, "1E9")})},
      {"a blank line within the plan", planOf({kExampleChannelLine, "", kExampleChannelLine})},
      {"a blank line after the last channel", planOf({kExampleChannelLine, ""})},
      {"a plan that ends within its header", "ONE\r\nTWO\r\n"},
      {"a plan whose lines end in LF alone",
       "ONE\nTWO\nTHREE\nFOUR\n" + kExampleChannelLine + "\n"},
      {"a header line too long", std::string(40000, 'H') + "\r\n"},
      {"a channel line too long", planOf({kExampleChannelLine, std::string(40000, '1')})},
  };
}

// The converted plan words its stop as check does, from its one run.
TEST(ConvertedPlan, TellsTheStopAsCheckDoes) {
  for (const auto& [name, bytes] : stoppingPlans()) {
    SCOPED_TRACE(name);
    const ConvertedPlan plan = convertPlanBytes(bytes);
    std::string checked;
    Findings findings(true, [&checked](std::string_view text) { checked += text; });
    const int status = checkPlanOf(bytes, findings);
    findings.finishKinds();
    EXPECT_EQ(plan.stop.has_value(), plan.images.failure.has_value());
    ASSERT_EQ(plan.stop.has_value(), status > 1) << checked;
    if (!plan.stop) continue;
    EXPECT_EQ(plan.images.failure->number, status);
    // Check's finding that tells the stop, which comes first of its errors.
    const std::size_t error = checked.find(": error: ");
    ASSERT_NE(error, std::string::npos) << checked;
    const std::size_t start = checked.rfind('\n', error);
    const std::size_t end = checked.find('\n', error);
    EXPECT_EQ(runStopLine(*plan.stop, "Vexar.Chn"),
              checked.substr(start == std::string::npos ? 0 : start + 1,
                             end + 1 - (start == std::string::npos ? 0 : start + 1)));
  }
}

// A read of the plan that fails is told where check tells it: the read that
// looks for a line after the last one read fails at that line.
TEST(ConvertedPlan, TellsAFailedReadWhereCheckDoes) {
  for (const int failingRead : {1, 2}) {
    SCOPED_TRACE(failingRead);
    const auto planFailingAt = [failingRead](const std::string& name) {
      auto disk = std::make_unique<MemoryFileSystem>();
      disk->put(name, planOf({kExampleChannelLine}));
      int reads = 0;
      MemoryFileSystem& files = *disk;
      files.onOperation = [&files, name, failingRead, reads]() mutable {
        const MemoryFileSystem::LoggedOperation& last = files.operations.back();
        if (last.kind != MemoryFileSystem::Operation::read || last.name != name) return;
        if (++reads == failingRead) {
          files.fault = MemoryFileSystem::Fault{files.operations.size() - 1, 1,
                                                MemoryFileSystem::Condition::mediaFault};
        }
      };
      return disk;
    };
    const auto disk = planFailingAt("some.chn");
    const ConvertedPlan plan = convertPlanFile(*disk, "some.chn");
    ASSERT_TRUE(plan.stop.has_value());
    const auto folder = planFailingAt("Vexar.Chn");
    std::string checked;
    checkPlan(*folder, true, [&checked](std::string_view text) { checked += text; });
    EXPECT_NE(checked.find(runStopLine(*plan.stop, "Vexar.Chn")), std::string::npos) << checked;
    EXPECT_EQ(plan.stop->line, failingRead == 1 ? 1 : 5);
  }
}

// What a walk tells, one event a line.
class WalkRecord : public PlanWalkVisitor {
 public:
  std::vector<std::string> events;

  void header(const std::vector<std::string>& lines) override {
    events.push_back("header of " + std::to_string(lines.size()));
  }
  void line(const ConvertedLine& line) override {
    events.push_back("line " + std::to_string(line.number));
  }
  void stop(const RunStop& stop, const RunError& failure, const ConvertedLine* line,
            const LineAlone* alone) override {
    events.push_back("stop at " + std::to_string(stop.line) + " with " +
                     std::to_string(failure.number) + (line ? ", its line" : "") +
                     (alone ? alone->failure ? ", alone fails" : ", alone gets through" : ""));
  }
  void lineAfterStop(const ConvertedLine& line, const LineAlone& alone) override {
    events.push_back("after " + std::to_string(line.number) + " channel " +
                     std::to_string(line.step.record.channel) +
                     (alone.failure ? " fails with " + std::to_string(alone.failure->number) +
                                          " at column " + std::to_string(alone.why.column)
                                    : ""));
  }
  void unreadAfterStop(int lineNumber, const RunError& failure) override {
    events.push_back("unread at " + std::to_string(lineNumber) + " with " +
                     std::to_string(failure.number));
  }
};

// The walk tells the header, each line the run gets through, its stop and
// then every later line on its own, from one opening of the plan; it meets
// the folder's images and writes nothing.
TEST(WalkPlan, GoesOnPastTheStopWithEachLineOnItsOwn) {
  const std::string badTone = exampleWith(kFirstToneField, "101.0");
  const std::string lines =
      planOf({kExampleChannelLine, badTone, exampleWith(kChannelNumberField, "7"),
              exampleWith(kStepField, "-.012")});
  struct Case {
    bool readOnlyImage;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {false,
       {"header of 4", "line 5", "stop at 6 with 9, its line", "after 7 channel 7",
        "after 8 channel 1 fails with 5 at column 37"}},
      // The image refuses the first record: the line on its own tells the rest.
      {true,
       {"header of 4", "stop at 5 with 75, its line, alone gets through",
        "after 6 channel 1 fails "
        "with 9 at column 50",
        "after 7 channel 7", "after 8 channel 1 fails with 5 at column 37"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.readOnlyImage);
    MemoryFileSystem folder;
    folder.put("Vexar.Chn", lines);
    if (c.readOnlyImage) {
      folder.put("VexarRx.Bin", "");
      folder.file("VexarRx.Bin").readOnly = true;
    }
    const auto before = folder.allBytes();
    WalkRecord record;
    const ConvertedPlan plan = walkPlan(folder, record);
    EXPECT_EQ(record.events, c.events);
    EXPECT_TRUE(plan.lines.empty());
    EXPECT_EQ(opensOf(folder, "Vexar.Chn"), 1U);
    EXPECT_EQ(folder.allBytes(), before);
  }
}

// Each line the run got through keeps its number, its text and its step;
// the line that stops it keeps what its step computed before the failure.
TEST(ConvertedPlan, HoldsEachLineAndTheStoppingLineWithItsPartialStep) {
  const std::string badTone = exampleWith(kSecondToneField, "89.0");
  const ConvertedPlan plan =
      convertPlanBytes(planOf({kExampleChannelLine, badTone, kExampleChannelLine}));
  ASSERT_EQ(plan.lines.size(), 1U);
  EXPECT_EQ(plan.lines[0].number, 5);
  EXPECT_EQ(plan.lines[0].text, kExampleChannelLine);
  EXPECT_EQ(plan.lines[0].step.receive.n, 156);
  EXPECT_EQ(plan.lines[0].step.transmit.a, 10);
  ASSERT_TRUE(plan.stoppingLine.has_value());
  EXPECT_EQ(plan.stoppingLine->number, 6);
  EXPECT_EQ(plan.stoppingLine->text, badTone);
  // Both records were appended and the first tone stored before the second failed.
  EXPECT_EQ(plan.stoppingLine->step.record.channel, 1);
  EXPECT_EQ(plan.stoppingLine->step.transmit.n, 183);
  EXPECT_TRUE(plan.stoppingLine->step.firstToneStored);

  const ConvertedPlan negative = convertPlanBytes(planOf({exampleWith(kTransmitField, "-1.0")}));
  ASSERT_TRUE(negative.stoppingLine.has_value());
  EXPECT_EQ(negative.stoppingLine->number, 5);
  EXPECT_EQ(negative.stoppingLine->step.receive.n, 156);
  EXPECT_FALSE(negative.stoppingLine->step.firstToneStored);

  // A stop at a read, not at a channel line, leaves no stopping line.
  EXPECT_FALSE(convertPlanBytes("ONE\r\n").stoppingLine.has_value());
  EXPECT_FALSE(convertPlanBytes(planOf({kExampleChannelLine})).stoppingLine.has_value());
}

// The plan file is opened once, however its run ends, and nothing is written.
TEST(ConvertedPlan, OpensThePlanFileOnce) {
  for (const auto& [name, bytes] : stoppingPlans()) {
    SCOPED_TRACE(name);
    MemoryFileSystem disk;
    disk.put("some.chn", bytes);
    const auto before = disk.allBytes();
    const ConvertedPlan plan = convertPlanFile(disk, "some.chn");
    EXPECT_EQ(opensOf(disk, "some.chn"), 1U);
    EXPECT_EQ(opensOf(disk), 1U) << "only the plan is opened";
    EXPECT_EQ(disk.allBytes(), before);
    EXPECT_EQ(plan.stop.has_value(), plan.images.failure.has_value());
  }
}

TEST(ConvertedPlan, MissingPlanFileStopsAtItsOpening) {
  MemoryFileSystem disk;
  const ConvertedPlan plan = convertPlanFile(disk, "gone.chn");
  ASSERT_TRUE(plan.images.failure.has_value());
  EXPECT_EQ(plan.images.failure->number, error::kFileNotFound);
  ASSERT_TRUE(plan.stop.has_value());
  EXPECT_EQ(plan.stop->text, "the plan is missing; the run stops here with error 53");
  EXPECT_EQ(opensOf(disk, "gone.chn"), 1U);
}

// Visited, the lines go by one at a time as the run converts them, the
// same as those held; the plan then holds none.
TEST(ConvertedPlan, VisitedGivesEachLineAndHoldsNone) {
  const std::string bytes = planOf({kExampleChannelLine, exampleWith(kChannelNumberField, "7"),
                                    exampleWith(kStepField, "-.01"), kExampleChannelLine});
  MemoryFileSystem disk;
  disk.put("p.chn", bytes);
  std::vector<ConvertedLine> visited;
  const ConvertedPlan plan = convertPlanFile(
      disk, "p.chn", [&visited](const ConvertedLine& line) { visited.push_back(line); });
  const ConvertedPlan held = convertPlanFile(disk, "p.chn");
  EXPECT_TRUE(plan.lines.empty());
  ASSERT_EQ(visited.size(), held.lines.size());
  ASSERT_EQ(visited.size(), 2U);
  for (std::size_t i = 0; i < visited.size(); ++i) {
    EXPECT_EQ(visited[i].number, held.lines[i].number);
    EXPECT_EQ(visited[i].text, held.lines[i].text);
    EXPECT_EQ(visited[i].step.record.channel, held.lines[i].step.record.channel);
  }
  ASSERT_TRUE(plan.stoppingLine.has_value());
  EXPECT_EQ(plan.stoppingLine->number, 7);
  ASSERT_TRUE(plan.stop.has_value());
  EXPECT_EQ(plan.stop->text, held.stop->text);
}

}  // namespace
}  // namespace vexar
