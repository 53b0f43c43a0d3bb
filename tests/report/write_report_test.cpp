#include "report/write_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "errors/failure_words.h"
#include "errors/run_error.h"
#include "platform/memory_file_system.h"
#include "report/plan_sheet.h"
#include "report/sheet_html.h"
#include "run/run_test_support.h"
#include "support/collected_streams.h"
#include "support/example_channel.h"

namespace vexar {
namespace {

// A plan whose sheet is some hundreds of kilobytes.
MemoryFileSystem diskWithALongPlan() {
  MemoryFileSystem disk;
  putPlan(disk, std::vector<std::string>(1000, kExampleChannelLine));
  return disk;
}

// The sheet goes into its copy in blocks as it is made, none of them more
// than a small part of it, and the copy holds the whole sheet's bytes.
TEST(WriteReport, WritesTheSheetInBlocksAsItIsMade) {
  MemoryFileSystem disk = diskWithALongPlan();
  const std::string whole = sheetHtml(collectPlanSheet(disk), {});
  disk.operations.clear();
  CollectedStreams collected;
  ASSERT_EQ(writeReport(disk, {}, collected.streams), 0) << collected.errors;

  std::size_t writes = 0;
  std::size_t largest = 0;
  for (const MemoryFileSystem::LoggedOperation& operation : disk.operations) {
    if (operation.kind != MemoryFileSystem::Operation::write) continue;
    ++writes;
    largest = std::max(largest, operation.bytes.size());
  }
  EXPECT_GT(whole.size(), 400'000u);
  EXPECT_GT(writes, 4u);
  EXPECT_LT(largest, whole.size() / 4);
  EXPECT_EQ(disk.bytesOf("Vexar.html"), whole);
}

// A disk that fills halfway through the sheet leaves the old sheet as it
// was and no copy, and the report says that nothing was written.
TEST(WriteReport, ADiskThatFillsHalfwayLeavesTheOldSheet) {
  MemoryFileSystem disk = diskWithALongPlan();
  disk.put("Vexar.html", "older");
  disk.diskSpace = 200'000;
  const std::map<std::string, std::string> before = disk.allBytes();
  ReportSettings settings;
  settings.force = true;
  CollectedStreams collected;

  EXPECT_EQ(writeReport(disk, settings, collected.streams), 1);

  EXPECT_EQ(disk.allBytes(), before);
  EXPECT_EQ(collected.output, "");
  EXPECT_EQ(collected.errors, "vexar report: cannot write Vexar.html: " +
                                  std::string(failureText(error::kDiskFull).view()) +
                                  "\nvexar report: nothing written\n");
}

}  // namespace
}  // namespace vexar
