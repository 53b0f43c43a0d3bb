#pragma once

#include <optional>
#include <string_view>

#include "check/plan_check.h"
#include "errors/run_error.h"
#include "text/json_text.h"

namespace vexar {

// Where the run stops, as the JSON forms give it: the member key of the
// object that the writer has open, {"error", "line", "column", "place"}: the
// error's number, the line and column of check's stop (null for a file as a
// whole) and the number that the error's report shows after "pgm-ctr:".
void writeRunStop(JsonWriter& json, std::string_view key, const RunError& failure,
                  const std::optional<RunStop>& stop);

}  // namespace vexar
