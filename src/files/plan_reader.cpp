/*
 * Reads a channel plan line by line through a block buffer. peekByte refills the block once it is
 * used up and shows the next byte; readPlanLine takes bytes by moving blockStart_, while
 * atEndOfPlan only looks. A Ctrl-Z is not taken, so later calls meet it again and the plan stays
 * ended.
 */
#include "files/plan_reader.h"

#include <cstring>

#include "errors/run_error.h"

namespace vexar {
namespace {

constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kLineFeed = 0x0A;
constexpr unsigned char kEndOfPlan = 0x1A;  // Ctrl-Z
constexpr std::size_t kLongestLine = 32750;

}  // namespace

int PlanReader::peekByte() {
  if (blockStart_ == blockEnd_) {
    if (endOfFile_) return -1;
    const platform::IoResult got = file_->read(block_.data(), block_.size());
    if (got.error != 0) raiseRunError(got.error, ErrorPlace::readChannelPlan);
    blockStart_ = 0;
    blockEnd_ = got.count;
    if (got.count == 0) {
      // Remembered so that later calls do not read the file again past its end.
      endOfFile_ = true;
      return -1;
    }
  }
  return block_[blockStart_];
}

PlanReader openChannelPlan(platform::FileSystem& files, std::string_view name,
                           std::size_t blockSize) {
  platform::OpenResult opened = files.openExisting(name, platform::FileAccess::readOnly);
  if (opened.error != 0) raiseRunError(opened.error, ErrorPlace::openChannelPlan);
  return PlanReader(std::move(opened.file), blockSize);
}

std::string_view readPlanLine(PlanReader& plan) {
  std::string& line = plan.line_;
  line.clear();
  for (;;) {
    const int next = plan.peekByte();
    if (next < 0 || next == kEndOfPlan) {
      // A last line without a CR is still returned; an empty line that ends in a CR is no error,
      // as it returns further down.
      if (line.empty()) raiseRunError(error::kInputPastEnd, ErrorPlace::planPastEnd);
      return line;
    }
    if (next == kCarriageReturn) {
      ++plan.blockStart_;
      // This peek may refill the block, so an LF that opens the next block still goes with its CR.
      if (plan.peekByte() == kLineFeed) ++plan.blockStart_;
      return line;
    }
    // The bytes of the line up to the block's next CR or Ctrl-Z go in at once.
    const unsigned char* const first = plan.block_.data() + plan.blockStart_;
    std::size_t count = plan.blockEnd_ - plan.blockStart_;
    if (const void* end = std::memchr(first, kCarriageReturn, count)) {
      count = static_cast<std::size_t>(static_cast<const unsigned char*>(end) - first);
    }
    // Searches only the bytes before a CR found above, so the nearer of the two ends the piece.
    // The first byte is neither, so count is at least 1 and the loop moves on.
    if (const void* end = std::memchr(first, kEndOfPlan, count)) {
      count = static_cast<std::size_t>(static_cast<const unsigned char*>(end) - first);
    }
    // Tested before the append; a line of exactly 32,750 bytes passes.
    if (line.size() + count > kLongestLine) raiseRunError(error::kLineTooLong, ErrorPlace::planLineTooLong);
    line.append(reinterpret_cast<const char*>(first), count);
    plan.blockStart_ += count;
  }
}

bool atEndOfPlan(PlanReader& plan) {
  const int next = plan.peekByte();
  return next < 0 || next == kEndOfPlan;
}

}  // namespace vexar
