#include "diff/held_lines.h"

#include <algorithm>
#include <iterator>

namespace vexar {
namespace {

// Far more than a line, which is never longer than 32,750 bytes.
constexpr std::size_t kTextBlockSize = 1 << 20;

}  // namespace

void HeldLines::hold(const ConvertedLine& line) {
  if (texts_.empty() || texts_.back().capacity() - texts_.back().size() < line.text.size()) {
    texts_.emplace_back();
    texts_.back().reserve(std::max(kTextBlockSize, line.text.size()));
    firstLineOfBlock_.push_back(lines_.size());
  }
  std::string& block = texts_.back();
  lines_.push_back({line.step.record, line.step.receive, line.step.transmit, line.number,
                    static_cast<std::uint32_t>(block.size())});
  block += line.text;
}

ConvertedLine HeldLines::line(std::size_t index) const {
  const Line& held = lines_[index];
  const auto next = std::upper_bound(firstLineOfBlock_.begin(), firstLineOfBlock_.end(), index);
  const std::size_t block =
      static_cast<std::size_t>(std::distance(firstLineOfBlock_.begin(), next)) - 1;
  const bool lastOfBlock =
      next == firstLineOfBlock_.end() ? index + 1 == lines_.size() : *next == index + 1;
  const std::size_t end = lastOfBlock ? texts_[block].size() : lines_[index + 1].offset;
  ChannelStep step;
  step.record = held.record;
  step.receive = held.receive;
  step.transmit = held.transmit;
  // A line that the run got through stored both of its tones.
  step.firstToneStored = true;
  return {held.number, texts_[block].substr(held.offset, end - held.offset), step};
}

}  // namespace vexar
