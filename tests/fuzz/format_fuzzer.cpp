// format over any plan, with --snap or without: where it would write the plan
// laid out anew, the run over the new plan ends as the run over the old one
// does (over the old one with CR LF line ends, for a plan of line feeds), with
// the same images; laid out once more without --snap, the new plan stays as it
// is. Its notes, its findings and its unified diff show no byte of the plan
// that a terminal takes for a control.
#include <cstddef>
#include <cstdint>
#include <string>

#include "format/format_plan.h"
#include "format/plan_text.h"
#include "format/unified_diff.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/memory_run.h"
#include "fuzz/shown_text.h"
#include "run/run_steps.h"

namespace vexar {
namespace {

const std::string kName(kPlanName);

// The first byte: bit 0 for --snap; the plan after it.
void formatCase(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const bool snap = (data[0] & 1) != 0;
  const std::string plan(reinterpret_cast<const char*>(data) + 1, size - 1);
  const FormattedPlan formatted = layOutPlan(plan, kName, snap);
  expectShownText("a note", formatted.notes);
  expectShownText("a finding", formatted.imageChanges);
  const UnifiedDiff diff = unifiedDiff(kName, plan, formatted.bytes);
  expectShownText("the diff", diff.text, true);
  if (diff.text.empty() != (formatted.bytes == plan)) {
    failFuzzCase("the diff is empty where the plans differ, or the other way round");
  }
  if (!formatted.imageChanges.empty()) return;

  const PlanText lines = splitPlanText(plan);
  const PlanRun before = runOfPlan(lines.lineFeedEnds ? withCrLfEnds(lines) : plan);
  const PlanRun after = runOfPlan(formatted.bytes);
  if (before.status != after.status || before.images != after.images) {
    failFuzzCase("format would write a plan whose run differs: status " +
                 std::to_string(before.status) + ", then " + std::to_string(after.status) +
                 "\nold:\n" + before.images + "new:\n" + after.images);
  }
  if (snap) return;
  const FormattedPlan again = layOutPlan(formatted.bytes, kName, false);
  if (again.bytes != formatted.bytes || !again.changedLines.empty()) {
    failFuzzCase("the plan laid out anew is laid out differently once more:\n" +
                 hexOf(formatted.bytes) + "\n" + hexOf(again.bytes));
  }
}

}  // namespace
}  // namespace vexar

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vexar::formatCase(data, size);
  return 0;
}
