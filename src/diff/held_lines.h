#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "converted/converted_plan.h"

namespace vexar {

// Channel lines as the run converted them, held compactly: of each, what a
// comparison needs (its number, its record, its dividers and its text),
// in 64 bytes and its text's own bytes.
class HeldLines {
 public:
  void hold(const ConvertedLine& line);
  std::size_t count() const { return lines_.size(); }
  // The line at the index, as the run converted it.
  ConvertedLine line(std::size_t index) const;

 private:
  struct Line {
    ChannelRecord record;
    DividerSet receive;
    DividerSet transmit;
    int number;
    // Where the text starts in its block; it ends where the next line's
    // starts, or at the end of the block.
    std::uint32_t offset;
  };

  std::deque<Line> lines_;
  // The texts one after another, in blocks that are never moved once made;
  // the index of the first line of each block.
  std::vector<std::string> texts_;
  std::vector<std::size_t> firstLineOfBlock_;
};

}  // namespace vexar
