#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexar {

// Why a frequency that its dividers do not make stays as written.
struct KeptFrequency {
  int column = 0;
  std::string reason;
};

struct SnappedLine {
  std::string line;
  std::vector<KeptFrequency> kept;
};

// The laid-out channel line with each frequency that its dividers do not
// make written as the frequency they make, where that frequency's own text
// fits the field and gives the same records. A line whose values stop the
// run stays as it is.
SnappedLine snapFrequencies(std::string_view line);

}  // namespace vexar
