// diff over any two plans, as text and as CSV: both end with the same status,
// which is the new plan's own error where its run stops, else 1 where the runs
// over the two plans leave different images or the old one stops, else 0. A
// plan against itself changes no line. Nothing diff tells shows a byte of a
// plan that a terminal takes for a control.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "diff/plan_diff.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/memory_run.h"
#include "fuzz/shown_text.h"
#include "platform/memory_file_system.h"

namespace vexar {
namespace {

constexpr char kCsvHeader[] = "line,channel,what,old,new\r\n";

PlanDiff diffOf(const std::string& oldPlan, const std::string& newPlan, bool csv) {
  MemoryFileSystem files;
  files.put("old.chn", oldPlan);
  files.put("new.chn", newPlan);
  const auto before = files.allBytes();
  const PlanDiff diff = diffPlans(files, {"old.chn", "new.chn", csv});
  if (files.allBytes() != before) failFuzzCase("diff changed the folder");
  // The CSV's lines end in CR LF.
  expectShownText(csv ? "diff --csv's output" : "diff's output", diff.output, csv);
  expectShownText(csv ? "diff --csv's errors" : "diff's errors", diff.errors);
  return diff;
}

// What the runs over the two plans tell of diff's status.
int expectedStatus(const std::string& oldPlan, const std::string& newPlan) {
  const PlanRun oldRun = runOfPlan(oldPlan);
  const PlanRun newRun = runOfPlan(newPlan);
  if (newRun.status != 0) return newRun.status;
  return oldRun.status != 0 || oldRun.images != newRun.images ? 1 : 0;
}

// The first plan's length, then the first plan, then the second.
void diffCase(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string oldPlan = input.ConsumeRandomLengthString(size);
  const std::string newPlan = input.ConsumeRemainingBytesAsString();
  const PlanDiff text = diffOf(oldPlan, newPlan, false);
  const PlanDiff csv = diffOf(oldPlan, newPlan, true);
  if (text.status != csv.status) {
    failFuzzCase("diff ends with " + std::to_string(text.status) + ", diff --csv with " +
                 std::to_string(csv.status));
  }
  const int expected = expectedStatus(oldPlan, newPlan);
  if (text.status != expected) {
    failFuzzCase("diff ends with " + std::to_string(text.status) + ", the runs tell " +
                 std::to_string(expected) + ":\n" + text.output);
  }
  const PlanDiff same = diffOf(newPlan, newPlan, true);
  if (same.output != kCsvHeader) failFuzzCase("a plan against itself changes:\n" + same.output);
}

}  // namespace
}  // namespace vexar

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vexar::diffCase(data, size);
  return 0;
}
