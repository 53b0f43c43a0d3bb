// Any plan read in blocks of any size gives the lines of a plain reading of
// its bytes, and every channel line parses or stops with the overflow error
// at one of its fields.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "errors/run_error.h"
#include "files/plan_reader.h"
#include "fuzz/fuzz_support.h"
#include "plan/channel_line.h"
#include "run/run_steps.h"

namespace vexar {
namespace {

constexpr std::size_t kLongestLine = 32750;
constexpr std::size_t kLargestBlock = 8192;

struct PlanLines {
  std::vector<std::string> lines;
  int error = 0;  // the run-time error that stopped the reading

  bool operator==(const PlanLines& other) const {
    return lines == other.lines && error == other.error;
  }
};

// The lines as the run reads them: the header without looking for the end,
// then a line while the plan has not ended.
PlanLines readLines(MemoryFileSystem& files, std::size_t blockSize) {
  PlanLines read;
  try {
    PlanReader plan = openChannelPlan(files, kPlanName, blockSize);
    while (read.lines.size() < kHeaderLines || !atEndOfPlan(plan)) {
      read.lines.emplace_back(readPlanLine(plan));
    }
  } catch (const RunError& failure) {
    read.error = failure.number;
  }
  return read;
}

// The same from all the bytes at once: a line ends at a CR, which takes an LF
// right after it along, and the plan ends at a Ctrl-Z or at its last byte.
PlanLines splitLines(std::string_view bytes) {
  PlanLines split;
  std::size_t next = 0;
  const auto ended = [&] { return next == bytes.size() || bytes[next] == '\x1A'; };
  while (split.lines.size() < kHeaderLines || !ended()) {
    if (ended()) return {split.lines, error::kInputPastEnd};
    const std::size_t end = std::min(bytes.find_first_of(std::string_view("\r\x1A", 2), next),
                                     bytes.size());
    if (end - next > kLongestLine) return {split.lines, error::kLineTooLong};
    split.lines.emplace_back(bytes.substr(next, end - next));
    next = end;
    if (next < bytes.size() && bytes[next] == '\r') {
      ++next;
      if (next < bytes.size() && bytes[next] == '\n') ++next;
    }
  }
  return split;
}

std::string describe(const PlanLines& plan) {
  std::string text = std::to_string(plan.lines.size()) + " lines, error " +
                     std::to_string(plan.error) + ":";
  for (const std::string& line : plan.lines) text += "\n  [" + hexOf(line) + "]";
  return text;
}

bool isFieldPlace(ErrorPlace place) {
  return place >= ErrorPlace::transmitFrequencyField && place <= ErrorPlace::secondToneField;
}

void parseEachChannelLine(const PlanLines& plan) {
  for (std::size_t i = kHeaderLines; i < plan.lines.size(); ++i) {
    try {
      parseChannelLine(plan.lines[i]);
    } catch (const RunError& failure) {
      if (failure.number != error::kOverflow || !isFieldPlace(failure.place)) {
        failFuzzCase("line " + std::to_string(i + 1) + " stops with error " +
                     std::to_string(failure.number) + " at " +
                     std::to_string(static_cast<unsigned>(failure.place)));
      }
    }
  }
}

void checkPlanLines(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto blockSize = input.ConsumeIntegralInRange<std::size_t>(1, kLargestBlock);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  MemoryFileSystem files;
  files.put(std::string(kPlanName), bytes);
  const PlanLines read = readLines(files, blockSize);
  const PlanLines expected = splitLines(bytes);
  if (!(read == expected)) {
    failFuzzCase("blocks of " + std::to_string(blockSize) + " give " + describe(read) +
                 "\nexpected " + describe(expected));
  }
  parseEachChannelLine(read);
}

}  // namespace
}  // namespace vexar

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vexar::checkPlanLines(data, size);
  return 0;
}
