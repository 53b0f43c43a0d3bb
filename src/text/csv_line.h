#pragma once

#include <string>
#include <vector>

namespace vexar {

// The fields as one line of comma-separated values, as every CSV that vexar
// writes has it: ended by CR LF, as RFC 4180 ends its lines; a field that
// holds a comma, a quote, a CR or a LF quoted, its quotes doubled.
std::string csvLine(const std::vector<std::string>& fields);

}  // namespace vexar
