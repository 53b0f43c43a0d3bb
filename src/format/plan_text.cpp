#include "format/plan_text.h"

#include <algorithm>

namespace vexar {

PlanText splitPlanText(std::string_view bytes) {
  PlanText plan;
  const std::size_t readEnd = std::min(bytes.find('\x1A'), bytes.size());
  const std::string_view read = bytes.substr(0, readEnd);
  plan.rest = bytes.substr(readEnd);
  plan.lineFeedEnds = read.find('\r') == std::string_view::npos;
  const char ender = plan.lineFeedEnds ? '\n' : '\r';
  // Room for every line at once, so that a long plan's lines are not moved
  // as they are found.
  plan.lines.reserve(static_cast<std::size_t>(std::count(read.begin(), read.end(), ender)) + 1);
  std::size_t start = 0;
  while (start < read.size()) {
    const std::size_t found = read.find(ender, start);
    if (found == std::string_view::npos) {
      plan.lines.push_back({read.substr(start), {}});
      break;
    }
    std::size_t endLength = 1;
    if (ender == '\r' && found + 1 < read.size() && read[found + 1] == '\n') endLength = 2;
    plan.lines.push_back({read.substr(start, found - start), read.substr(found, endLength)});
    start = found + endLength;
  }
  return plan;
}

std::string withCrLfEnds(const PlanText& plan) {
  std::string bytes;
  for (const PlanTextLine& line : plan.lines) {
    bytes += line.text;
    if (!line.end.empty()) bytes += "\r\n";
  }
  bytes += plan.rest;
  return bytes;
}

}  // namespace vexar
