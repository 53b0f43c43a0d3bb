#include "files/plan_reader.h"

#include <cstring>

#include "errors/run_error.h"

namespace vexar {
namespace {

constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kLineFeed = 0x0A;
constexpr unsigned char kEndOfPlan = 0x1A;  // Ctrl-Z
constexpr std::size_t kLongestLine = 32750;

// Makes sure the block holds the next byte unless the file has ended.
bool fillBlock(PlanReader& plan) {
  if (plan.blockStart < plan.blockEnd) return true;
  if (plan.endOfFile) return false;
  const platform::IoResult got = plan.file->read(plan.block.data(), plan.block.size());
  if (got.error != 0) raiseRunError(got.error, ErrorPlace::readChannelPlan);
  plan.blockStart = 0;
  plan.blockEnd = got.count;
  if (got.count == 0) plan.endOfFile = true;
  return got.count > 0;
}

// The next byte without taking it, or -1 at the end of the file.
int peekByte(PlanReader& plan) {
  return fillBlock(plan) ? plan.block[plan.blockStart] : -1;
}

}  // namespace

PlanReader openChannelPlan(platform::FileSystem& files, std::string_view name,
                           std::size_t blockSize) {
  platform::OpenResult opened = files.openExisting(name, platform::FileAccess::readOnly);
  if (opened.error != 0) raiseRunError(opened.error, ErrorPlace::openChannelPlan);
  PlanReader plan;
  plan.file = std::move(opened.file);
  plan.block.resize(blockSize);
  return plan;
}

std::string_view readPlanLine(PlanReader& plan) {
  std::string& line = plan.line;
  line.clear();
  for (;;) {
    const int next = peekByte(plan);
    if (next < 0 || next == kEndOfPlan) {
      if (line.empty()) raiseRunError(error::kInputPastEnd, ErrorPlace::planPastEnd);
      return line;
    }
    if (next == kCarriageReturn) {
      ++plan.blockStart;
      if (peekByte(plan) == kLineFeed) ++plan.blockStart;
      return line;
    }
    // The bytes of the line up to the block's next CR or Ctrl-Z go in at once.
    const unsigned char* const first = plan.block.data() + plan.blockStart;
    std::size_t count = plan.blockEnd - plan.blockStart;
    if (const void* end = std::memchr(first, kCarriageReturn, count)) {
      count = static_cast<std::size_t>(static_cast<const unsigned char*>(end) - first);
    }
    if (const void* end = std::memchr(first, kEndOfPlan, count)) {
      count = static_cast<std::size_t>(static_cast<const unsigned char*>(end) - first);
    }
    if (line.size() + count > kLongestLine) raiseRunError(error::kLineTooLong, ErrorPlace::planLineTooLong);
    line.append(reinterpret_cast<const char*>(first), count);
    plan.blockStart += count;
  }
}

bool atEndOfPlan(PlanReader& plan) {
  const int next = peekByte(plan);
  return next < 0 || next == kEndOfPlan;
}

}  // namespace vexar
