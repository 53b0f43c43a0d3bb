#include "format/plan_text.h"

#include <algorithm>

namespace vexar {

PlanTextLines::PlanTextLines(std::string_view bytes) {
  const std::size_t readEnd = std::min(bytes.find('\x1A'), bytes.size());
  read_ = bytes.substr(0, readEnd);
  rest_ = bytes.substr(readEnd);
  lineFeedEnds_ = read_.find('\r') == std::string_view::npos;
}

std::optional<PlanTextLine> PlanTextLines::next() {
  if (start_ >= read_.size()) return std::nullopt;
  const char ender = lineFeedEnds_ ? '\n' : '\r';
  const std::size_t found = read_.find(ender, start_);
  if (found == std::string_view::npos) {
    const PlanTextLine last{read_.substr(start_), {}};
    start_ = read_.size();
    return last;
  }
  std::size_t endLength = 1;
  if (ender == '\r' && found + 1 < read_.size() && read_[found + 1] == '\n') endLength = 2;
  const PlanTextLine line{read_.substr(start_, found - start_), read_.substr(found, endLength)};
  start_ = found + endLength;
  return line;
}

PlanText splitPlanText(std::string_view bytes) {
  PlanTextLines lines(bytes);
  PlanText plan;
  plan.rest = lines.rest();
  plan.lineFeedEnds = lines.lineFeedEnds();
  // Room for every line at once, so that a long plan's lines are not moved
  // as they are found.
  const std::string_view read = bytes.substr(0, bytes.size() - plan.rest.size());
  const char ender = plan.lineFeedEnds ? '\n' : '\r';
  plan.lines.reserve(static_cast<std::size_t>(std::count(read.begin(), read.end(), ender)) + 1);
  while (const std::optional<PlanTextLine> line = lines.next()) plan.lines.push_back(*line);
  return plan;
}

std::string withCrLfEnds(const PlanText& plan) {
  std::string bytes;
  for (const PlanTextLine& line : plan.lines) {
    bytes += line.text;
    // An unended last line stays unended, so no line end is put before a Ctrl-Z.
    if (!line.end.empty()) bytes += "\r\n";
  }
  bytes += plan.rest;
  return bytes;
}

}  // namespace vexar
