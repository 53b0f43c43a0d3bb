// check over any plan in a folder that may hold images, one of them perhaps
// read-only or no ordinary file, or that may take no new file: check writes
// nothing, stops where the run over the same folder stops, with the same
// error, and tells the same summary whether it writes every finding or only
// the first of each kind.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "check/plan_check.h"
#include "errors/run_error.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/memory_run.h"
#include "run/run_steps.h"

namespace vexar {
namespace {

const std::string kOldImage = "\x0A\x03\x0C\x09\x00\x0C\x03\x00\x00\xFF\xFF";

// The plan, and after it one byte that lays out the folder: bits 0-2 the
// images that exist, bits 3-4 the fault (none, a read-only image, an image
// that is no ordinary file, no new files), bits 5-6 the image it hits.
MemoryFileSystem folderOf(const std::string& plan, std::uint8_t layout) {
  MemoryFileSystem files;
  files.put(std::string(kPlanName), plan);
  for (std::size_t i = 0; i < kImageNames.size(); ++i) {
    if ((layout & (1u << i)) != 0) files.put(kImageNames[i], kOldImage);
  }
  const std::string& hit = kImageNames[((layout >> 5) & 3u) % kImageNames.size()];
  switch ((layout >> 3) & 3u) {
    case 1:
      if (files.exists(hit)) files.file(hit).readOnly = true;
      break;
    case 2:
      if (files.exists(hit)) files.file(hit).regular = false;
      break;
    case 3: files.creationError = error::kAccessDenied; break;
    default: break;
  }
  return files;
}

struct CheckOutcome {
  int status = 0;
  std::string text;
};

CheckOutcome checkOf(MemoryFileSystem files, bool writeAll) {
  const auto before = files.allBytes();
  CheckOutcome outcome;
  outcome.status =
      checkPlan(files, writeAll, [&outcome](std::string_view text) { outcome.text += text; });
  if (files.allBytes() != before) failFuzzCase("check changed the folder");
  return outcome;
}

std::string lastLine(const std::string& text) {
  if (text.empty() || text.back() != '\n') failFuzzCase("check's output ends without a line end");
  const std::size_t start = text.find_last_of('\n', text.size() - 2);
  return text.substr(start == std::string::npos ? 0 : start + 1);
}

void checkAgainstRun(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  MemoryFileSystem files =
      folderOf(std::string(reinterpret_cast<const char*>(data), size - 1), data[size - 1]);
  const CheckOutcome all = checkOf(files, true);
  const CheckOutcome first = checkOf(files, false);
  if (all.status != first.status || lastLine(all.text) != lastLine(first.text)) {
    failFuzzCase("check --all ends with " + std::to_string(all.status) + ", " + lastLine(all.text) +
                 "check ends with " + std::to_string(first.status) + ", " + lastLine(first.text));
  }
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
  vexar::checkAgainstRun(data, size);
  return 0;
}
