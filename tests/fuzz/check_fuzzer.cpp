// check over any plan: it writes nothing, stops where the run stops, with
// the same error, and tells the same summary whether it writes every
// finding or only the first of each kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "check/plan_check.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/memory_run.h"
#include "run/run_steps.h"

namespace vexar {
namespace {

struct CheckOutcome {
  int status = 0;
  std::string text;
};

CheckOutcome checkOf(const std::string& plan, bool writeAll) {
  MemoryFileSystem files;
  putFile(files, std::string(kPlanName), plan);
  CheckOutcome outcome;
  outcome.status =
      checkPlan(files, writeAll, [&outcome](std::string_view text) { outcome.text += text; });
  if (files.names() != std::vector<std::string>{std::string(kPlanName)} ||
      fileBytes(files, std::string(kPlanName)) != plan) {
    failFuzzCase("check changed the folder");
  }
  return outcome;
}

std::string lastLine(const std::string& text) {
  if (text.empty() || text.back() != '\n') failFuzzCase("check's output ends without a line end");
  const std::size_t start = text.find_last_of('\n', text.size() - 2);
  return text.substr(start == std::string::npos ? 0 : start + 1);
}

void checkAgainstRun(const std::string& plan) {
  const CheckOutcome all = checkOf(plan, true);
  const CheckOutcome first = checkOf(plan, false);
  if (all.status != first.status || lastLine(all.text) != lastLine(first.text)) {
    failFuzzCase("check --all ends with " + std::to_string(all.status) + ", " + lastLine(all.text) +
                 "check ends with " + std::to_string(first.status) + ", " + lastLine(first.text));
  }
  MemoryFileSystem files;
  putFile(files, std::string(kPlanName), plan);
  const int runStatus = runInMemory(files).status;
  const bool same = runStatus == 0 ? all.status == 0 || all.status == 1 : all.status == runStatus;
  if (!same) {
    failFuzzCase("check ends with " + std::to_string(all.status) + ", the run with " +
                 std::to_string(runStatus) + ":\n" + all.text);
  }
}

}  // namespace
}  // namespace vexar

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vexar::checkAgainstRun(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
