#include "report/plan_sheet.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "run/run_test_support.h"
#include "support/example_channel.h"

namespace vexar {
namespace {

std::size_t opensOf(const MemoryFileSystem& disk, const std::string& name) {
  std::size_t opens = 0;
  for (const MemoryFileSystem::LoggedOperation& operation : disk.operations) {
    if (operation.kind == MemoryFileSystem::Operation::open && operation.name == name) ++opens;
  }
  return opens;
}

// The sheet reads the plan once, also when a line or the header stops the run.
TEST(PlanSheet, OpensThePlanOnce) {
  const std::string badTone = "146.5200  147.1200     2            .0125        101.0       88.5";
  const std::vector<std::vector<std::string>> plans = {
      {kExampleChannelLine}, {kExampleChannelLine, badTone, kExampleChannelLine}, {}};
  for (const std::vector<std::string>& lines : plans) {
    MemoryFileSystem disk;
    putPlan(disk, lines);
    const PlanSheet sheet = collectPlanSheet(disk);
    EXPECT_EQ(sheet.planError, 0);
    EXPECT_EQ(opensOf(disk, "Vexar.Chn"), 1U);
    EXPECT_EQ(sheetLineCount(sheet), lines.size() > 1 ? 2U : lines.size());
    EXPECT_EQ(sheet.stoppingLine.has_value(), lines.size() > 1);
  }
  MemoryFileSystem headerOnly;
  headerOnly.put("Vexar.Chn", "ONE\r\nTWO\r\n");
  const PlanSheet stopped = collectPlanSheet(headerOnly);
  EXPECT_EQ(opensOf(headerOnly, "Vexar.Chn"), 1U);
  EXPECT_EQ(stopped.title, "ONE");
  EXPECT_EQ(sheetLineCount(stopped), 0U);
}

// The findings are check's over the plan read and the images of the disk:
// a read-only image stops the run there, though the plan converts.
TEST(PlanSheet, FindingsMeetTheImagesOfTheDisk) {
  MemoryFileSystem disk;
  putPlan(disk, {kExampleChannelLine});
  disk.put("VexarRx.Bin", "");
  disk.file("VexarRx.Bin").readOnly = true;
  const PlanSheet sheet = collectPlanSheet(disk);
  EXPECT_FALSE(sheet.images.failure.has_value());
  bool readOnlyTold = false;
  for (const SheetFinding& finding : sheet.findings) {
    readOnlyTold =
        readOnlyTold || (finding.severity == Severity::error &&
                         finding.text.find("VexarRx.Bin is read-only") != std::string::npos);
  }
  EXPECT_TRUE(readOnlyTold) << sheet.checkSummary;
}

}  // namespace
}  // namespace vexar
