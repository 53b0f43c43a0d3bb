#include "check/check_json.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

#include "check/plan_check.h"
#include "run/run_steps.h"
#include "text/escaped_text.h"

namespace vexar {
namespace {

using Json = nlohmann::json;

// "KEY": as a member of an object begins.
std::string memberName(std::string_view key) { return Json(key).dump() + ":"; }

// An object of the document, its members in the order the manual page lists
// them, each value written by nlohmann-json. Objects and arrays of the
// library are not used: it destroys them through a stack on the heap in a
// destructor that may not throw, so that memory running out there would end
// the process instead of with error 7.
class JsonObject {
 public:
  JsonObject& add(std::string_view key, const Json& value) {
    text_ += (text_.empty() ? "{" : ",") + memberName(key) + value.dump();
    return *this;
  }
  std::string text() const { return text_.empty() ? "{}" : text_ + "}"; }

 private:
  std::string text_;
};

// A number of a place, null where the place has none (0).
Json placeNumber(long long number) { return number > 0 ? Json(number) : Json(nullptr); }

std::string findingText(const Finding& finding) {
  return JsonObject()
      .add("file", shownFile(finding))
      .add("line", placeNumber(finding.line))
      .add("column", placeNumber(finding.column))
      .add("field", finding.field.empty() ? Json(nullptr) : Json(finding.field))
      .add("severity", severityName(finding.severity))
      .add("kind", finding.kind)
      .add("message", shownMessage(finding))
      .text();
}

// The findings go out one at a time as they come, within the document's
// array, so that a plan of many findings is never held whole.
class FindingsArray {
 public:
  explicit FindingsArray(const Findings::Output& output) : output_(output) {}
  void add(const Finding& finding) {
    pending_ += (first_ ? "" : ",") + findingText(finding);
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
  // The document's own object, written around the findings as they come.
  output("{" + memberName("plan") + Json(escapedText(kPlanName)).dump() + "," +
         memberName("findings") + "[");
  FindingsArray array(output);
  Findings findings([&array](const Finding& finding) { array.add(finding); });
  const CheckOutcome outcome = checkPlanWith(disk, findings);
  array.flush();
  std::string stop = Json(nullptr).dump();
  if (outcome.stop) {
    stop = JsonObject()
               .add("error", outcome.stop->error)
               .add("line", placeNumber(outcome.stop->line))
               .add("column", placeNumber(outcome.stop->column))
               .add("place", placeNumber(outcome.stop->place))
               .text();
  }
  const std::string summary = JsonObject()
                                  .add("channels", outcome.channels)
                                  .add("errors", findings.count(Severity::error))
                                  .add("warnings", findings.count(Severity::warning))
                                  .add("notes", findings.count(Severity::note))
                                  .text();
  output("]," + memberName("summary") + summary + "," + memberName("stop") + stop + "}\n");
  return outcome.status;
}

}  // namespace vexar
