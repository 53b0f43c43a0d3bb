#include "check/check_json.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

#include "check/plan_check.h"
#include "check/run_stop_json.h"
#include "run/run_steps.h"
#include "text/json_text.h"

namespace vexar {
namespace {

using Json = nlohmann::ordered_json;

// What is written waits until it fills a block, so that a plan of many
// findings is never held whole.
constexpr std::size_t kBlockSize = 65536;

// A number of a place, null where the place has none (0).
Json placeNumber(long long number) { return number > 0 ? Json(number) : Json(nullptr); }

void writeFinding(JsonWriter& json, const Finding& finding) {
  json.beginObject();
  json.member("file", shownFile(finding));
  json.member("line", placeNumber(finding.line));
  json.member("column", placeNumber(finding.column));
  json.member("field", finding.field.empty() ? Json(nullptr) : Json(finding.field));
  json.member("severity", severityName(finding.severity));
  json.member("kind", finding.kind);
  json.member("message", shownMessage(finding));
  json.end();
}

}  // namespace

int checkPlanAsJson(platform::FileSystem& disk, const Findings::Output& output) {
  std::string pending;
  JsonWriter json(pending);
  json.beginObject();
  json.member("plan", jsonText(kPlanName));
  json.beginArray("findings");
  Findings findings([&](const Finding& finding) {
    writeFinding(json, finding);
    if (pending.size() >= kBlockSize) {
      output(pending);
      pending.clear();
    }
  });
  const CheckOutcome outcome = checkPlanWith(disk, findings);
  json.end();
  json.beginObject("summary");
  json.member("channels", outcome.channels);
  json.member("errors", findings.count(Severity::error));
  json.member("warnings", findings.count(Severity::warning));
  json.member("notes", findings.count(Severity::note));
  json.end();
  if (outcome.failure) {
    writeRunStop(json, "stop", *outcome.failure, outcome.stop);
  } else {
    json.member("stop", nullptr);
  }
  json.end();
  output(pending);
  return outcome.status;
}

}  // namespace vexar
