#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexar {

// One line of a plan as the run reads it, with the bytes that end it in the
// file: CR LF, a CR alone, an LF alone (in a plan without any CR), or
// nothing (the last line, or one that a Ctrl-Z ends).
struct PlanTextLine {
  std::string_view text;
  std::string_view end;
};

// A plan's bytes cut into its lines. A plan with no CR before its Ctrl-Z
// (or its end) reads, in the run, as one long line; here it is cut at its
// LFs, the lines it was meant to have.
struct PlanText {
  std::vector<PlanTextLine> lines;
  // From the first Ctrl-Z on: what the run never reads.
  std::string_view rest;
  bool lineFeedEnds = false;
};

// The lines of the bytes one at a time, cut as splitPlanText cuts them,
// pointing into the bytes.
class PlanTextLines {
 public:
  explicit PlanTextLines(std::string_view bytes);
  // The next line, or nothing after the last one.
  std::optional<PlanTextLine> next();
  std::string_view rest() const { return rest_; }
  bool lineFeedEnds() const { return lineFeedEnds_; }

 private:
  std::string_view read_;
  std::string_view rest_;
  bool lineFeedEnds_ = false;
  std::size_t start_ = 0;
};

// The lines of the bytes, which the result points into.
PlanText splitPlanText(std::string_view bytes);

// The plan's bytes with every line ended by CR LF, the rest as it is.
std::string withCrLfEnds(const PlanText& plan);

}  // namespace vexar
