#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/listed_line.h"

namespace vexar {

// Where the run stops: its error, the plan line and the column (none for the
// plan as a whole) and the place that its report gives after "pgm-ctr:"
// (none where the report gives none).
struct PlanJsonStop {
  int error = 0;
  std::optional<int> line;
  std::optional<int> column;
  std::optional<std::uint32_t> place;
};

// vexar plan --json: one JSON document, ended by a line feed, of the plan's
// name and each listed line (asked texts escaped as the table shows them,
// made values as numbers, tone codes as two hexadecimal digits) and the stop.
std::string planJsonText(std::string_view planName, const std::vector<ListedLine>& lines,
                         const std::optional<PlanJsonStop>& stop);

}  // namespace vexar
