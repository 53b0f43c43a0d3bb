#include "format/plan_file.h"

#include <cstddef>

#include "image/image_reader.h"

namespace vexar {
namespace {

constexpr std::size_t kLongestLine = 32750;
constexpr char kEndOfPlan = '\x1A';  // Ctrl-Z

// The longest line of each way of cutting the plan, as the bytes go by.
class LineLengths {
 public:
  // Takes the byte; false once a stretch without CR and LF is too long in
  // either way of cutting.
  bool take(char byte) {
    if (ended_) return true;
    if (byte == kEndOfPlan) {
      ended_ = true;
      return true;
    }
    const bool afterCarriageReturn = afterCarriageReturn_;
    afterCarriageReturn_ = byte == '\r';
    if (byte == '\r') {
      sawCarriageReturn_ = true;
      crLine_.end();
      return true;
    }
    // An LF right after a CR belongs to the line's end.
    if (byte != '\n' || !afterCarriageReturn) crLine_.grow();
    if (byte == '\n') {
      lfLine_.end();
      stretch_ = 0;
      return true;
    }
    lfLine_.grow();
    return ++stretch_ <= kLongestLine;
  }

  // The first line too long, in the plan's own way of cutting; 0 for none.
  int longLine() const {
    const Lines& lines = sawCarriageReturn_ ? crLine_ : lfLine_;
    return lines.firstLong;
  }

 private:
  struct Lines {
    int number = 1;
    std::size_t length = 0;
    int firstLong = 0;
    void grow() {
      if (++length > kLongestLine && firstLong == 0) firstLong = number;
    }
    void end() {
      ++number;
      length = 0;
    }
  };
  Lines crLine_;
  Lines lfLine_;
  std::size_t stretch_ = 0;
  bool sawCarriageReturn_ = false;
  bool afterCarriageReturn_ = false;
  bool ended_ = false;
};

}  // namespace

PlanFile readPlanFile(platform::FileSystem& files, const std::string& name) {
  PlanFile plan;
  ImageReader reader(files, name);
  LineLengths lengths;
  unsigned char block[kImageBlockSize];
  for (;;) {
    const std::size_t got = reader.take(block, sizeof block);
    for (std::size_t i = 0; i < got; ++i) {
      if (lengths.take(static_cast<char>(block[i]))) continue;
      // Both ways of cutting hold this line whole: no more is read.
      plan.longLine = lengths.longLine();
      plan.bytes = std::string();
      return plan;
    }
    plan.bytes.append(reinterpret_cast<const char*>(block), got);
    if (got < sizeof block) break;
  }
  plan.error = reader.error();
  if (plan.error == 0) plan.longLine = lengths.longLine();
  if (plan.error != 0 || plan.longLine != 0) plan.bytes = std::string();
  return plan;
}

}  // namespace vexar
