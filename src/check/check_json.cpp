#include "check/check_json.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

#include "check/plan_check.h"
#include "run/run_steps.h"
#include "text/escaped_text.h"

namespace vexar {
namespace {

// Keys in the order the manual page lists them.
using Json = nlohmann::ordered_json;

// A number of a place, null where the place has none (0).
Json placeNumber(long long number) { return number > 0 ? Json(number) : Json(nullptr); }

Json findingJson(const Finding& finding) {
  return {{"file", shownFile(finding)},
          {"line", placeNumber(finding.line)},
          {"column", placeNumber(finding.column)},
          {"field", finding.field.empty() ? Json(nullptr) : Json(finding.field)},
          {"severity", severityName(finding.severity)},
          {"kind", finding.kind},
          {"message", shownMessage(finding)}};
}

// The findings go out one at a time as they come, within the document's
// array, so that a plan of many findings is never held whole.
class FindingsArray {
 public:
  explicit FindingsArray(const Findings::Output& output) : output_(output) {}
  void add(const Finding& finding) {
    pending_ += (first_ ? "" : ",") + findingJson(finding).dump();
    first_ = false;
    if (pending_.size() >= kPendingLimit) flush();
  }
  void flush() {
    if (!pending_.empty()) output_(pending_);
    pending_.clear();
  }

 private:
  static constexpr std::size_t kPendingLimit = 65536;
  const Findings::Output& output_;
  std::string pending_;
  bool first_ = true;
};

}  // namespace

int checkPlanAsJson(platform::FileSystem& disk, const Findings::Output& output) {
  const Json plan = escapedText(kPlanName);
  output("{\"plan\":" + plan.dump() + ",\"findings\":[");
  FindingsArray array(output);
  Findings findings([&array](const Finding& finding) { array.add(finding); });
  const CheckOutcome outcome = checkPlanWith(disk, findings);
  array.flush();
  Json stop = nullptr;
  if (outcome.stop) {
    stop = {{"error", outcome.stop->error},
            {"line", placeNumber(outcome.stop->line)},
            {"column", placeNumber(outcome.stop->column)},
            {"place", placeNumber(outcome.stop->place)}};
  }
  const Json summary = {{"channels", outcome.channels},
                        {"errors", findings.count(Severity::error)},
                        {"warnings", findings.count(Severity::warning)},
                        {"notes", findings.count(Severity::note)}};
  output("],\"summary\":" + summary.dump() + ",\"stop\":" + stop.dump() + "}\n");
  return outcome.status;
}

}  // namespace vexar
