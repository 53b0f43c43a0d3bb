#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>

#include "check/plan_check.h"
#include "errors/run_error.h"

namespace vexar {

// Where the run stops, as the JSON forms give it: {"error", "line",
// "column", "place"}, the error's number, the line and column of check's
// stop (null for a file as a whole) and the number that the error's report
// shows after "pgm-ctr:".
nlohmann::ordered_json runStopJson(const RunError& failure, const std::optional<RunStop>& stop);

}  // namespace vexar
